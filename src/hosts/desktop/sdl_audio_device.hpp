// The desktop's sound: the game's audio (clips, mixer, scene link) played through an SDL audio
// device at 48 kHz float stereo in buffers of 512 frames (about 11 ms). Without a usable device
// it reopens on SDL's dummy driver and runs silent, with one warning in the log. The host wires
// it in with two lines:
//
//   hosts::SdlAudioDevice sound(runtime);   // after the runtime, before the first frame
//   runtime.frame(dt); sound.update();      // every frame; sound.pause(hidden) on hide/show
//
// It makes the clips itself (the effects at once, the music on a worker thread) unless given a
// bank to share (the tests do).
#pragma once

#include <SDL.h>

#include <memory>

#include "audio/game_audio.hpp"
#include "hosts/session/sound_output.hpp"
#include "runtime/runtime.hpp"

namespace hosts {

class SdlAudioDevice final : public SoundOutput {
public:
    static constexpr int kBufferFrames = 512;
    static constexpr int kChannels = 2;

    explicit SdlAudioDevice(runtime::Runtime& runtime);
    SdlAudioDevice(runtime::Runtime& runtime, audio::ClipBank& clips);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // After every Runtime::frame.
    void update() override { audio_.update(); }
    // Pauses and resumes every sound with the frame clock (the window hidden and shown).
    void pause(bool paused) override { audio_.pause(paused); }

    // True when no real device could be opened and the sound goes nowhere.
    bool silent() const { return silent_; }
    const audio::GameAudio& audio() const { return audio_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void open(runtime::Runtime& runtime);
    bool openDevice();

    std::unique_ptr<audio::ClipBank> ownClips_;
    audio::GameAudio audio_;
    SDL_AudioDeviceID device_ = 0;
    bool audioInitialised_ = false;
    bool silent_ = false;
};

}  // namespace hosts
