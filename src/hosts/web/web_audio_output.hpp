// The page's sound: the game's audio (clips, mixer, scene link) played through Web Audio. The
// page makes its audio graph at the player's first touch (browsers refuse sound before one) and
// takes the mixer's samples from here in chunks of up to kBufferFrames frames at 48 kHz, mono.
// Where the browser has an AudioWorklet the page keeps a lead of mixed audio queued in it,
// topped up after every frame and from a timer, so a stalled main thread is not heard; else a
// script processor node pulls each chunk as it is played. The listener volume (the sound toggle)
// is applied by the mixer, with its 5 ms ramp, as on the desktop. The music loop is made a step
// per frame (there are no threads on the page). Blocks the worklet had to fill with silence are
// counted and said in the verbose log.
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

    // After every Runtime::frame: the scene's sounds reach the mixer, then the page's queue is
    // topped up with what they make.
    void update() override;
    // The page hidden and shown: every sound pauses with the frame clock.
    void pause(bool paused) override;

    // ---- called by the page's audio node
    float* buffer() { return buffer_.data(); }
    void render(int frames);

private:
    runtime::Runtime& runtime_;
    audio::ClipBank clips_{audio::MusicMaking::InSteps};
    audio::GameAudio audio_;
    std::array<float, kBufferFrames> buffer_{};
    int underruns_ = 0;
};

}  // namespace hosts::web
