// The page's sound: the game's audio (clips, mixer, scene link) played through Web Audio. The
// page makes its audio graph at the player's first touch (browsers refuse sound before one) and
// takes the mixer's samples from here in chunks of up to kBufferFrames frames at 48 kHz, mono.
// Where the browser has an AudioWorklet the page queues the mixer's two buses in it, topped up
// after every frame and from a timer: the music far ahead, so a stalled main thread is not heard,
// the effects a frame ahead, so a tap is heard at once; the worklet sums them at the listener
// volume (the sound toggle, sent from here as it changes, ramped there over 5 ms so both buses
// turn at once) through the mixer's limiter. Else a script processor node pulls the ordinary
// render as it is played, the listener volume applied by the mixer as on the desktop. The music
// loop is made a step per frame (there are no threads on the page). Blocks of music the worklet
// had to fill with silence are counted and said in the verbose log.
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
    void renderBus(audio::Bus bus, int frames);

private:
    runtime::Runtime& runtime_;
    audio::ClipBank clips_{audio::MusicMaking::InSteps};
    audio::GameAudio audio_;
    std::array<float, kBufferFrames> buffer_{};
    int underruns_ = 0;
    float volume_ = -1.0f;  // none sent yet
};

}  // namespace hosts::web
