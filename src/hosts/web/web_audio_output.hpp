// The page's sound: the game's audio (clips, mixer, scene link) played through Web Audio. The
// page makes its audio graph at the player's first touch (browsers refuse sound before one) and
// then pulls the mixer's samples through a script processor node of kBufferFrames frames at
// 48 kHz (about 21 ms), mono copied to both channels, into the page's master gain. The listener
// volume (the sound toggle) is applied by the mixer, with its 5 ms ramp, as on the desktop.
// The music loop is made a step per frame (there are no threads on the page).
#pragma once

#include <array>

#include "audio/clip_bank.hpp"
#include "audio/game_audio.hpp"
#include "hosts/session/sound_output.hpp"
#include "runtime/runtime.hpp"

namespace hosts::web {

class WebAudioOutput final : public SoundOutput {
public:
    static constexpr int kBufferFrames = 1024;

    // Hands the page the pull function; the runtime must outlive this.
    explicit WebAudioOutput(runtime::Runtime& runtime);
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // After every Runtime::frame.
    void update() override { audio_.update(); }
    // The page hidden and shown: every sound pauses with the frame clock.
    void pause(bool paused) override;

    // ---- called by the page's audio node
    float* buffer() { return buffer_.data(); }
    void render(int frames);

private:
    audio::ClipBank clips_{audio::MusicMaking::InSteps};
    audio::GameAudio audio_;
    std::array<float, kBufferFrames> buffer_{};
};

}  // namespace hosts::web
