// Everything a host needs for sound, without any device: the mixer over the game's clips and the
// link from the runtime's scene to the mixer. A host makes the clips and then this after its
// runtime, calls update() after every frame, pause() when its window or page is hidden and shown
// again, and hands render() to its device's callback (SDL's audio thread on the desktop, Web
// Audio on the web).
//
//   audio::ClipBank clips(audio::MusicMaking::OnWorker);  // InSteps on the web
//   audio::GameAudio sound(runtime, clips);
//   runtime.frame(dt); sound.update();
//   device callback: sound.render(out, frames, channels);
#pragma once

#include "audio/audio_sync.hpp"
#include "audio/clip_bank.hpp"
#include "audio/mixer.hpp"
#include "runtime/runtime.hpp"

namespace audio {

class GameAudio {
public:
    // Listens for the runtime's scene changes; the runtime and the clips must outlive it. Clips
    // whose music is made in steps get one step per update until it is done.
    GameAudio(runtime::Runtime& runtime, ClipBank& clips);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // ---- the frame loop's thread
    void update() {
        clips_.makeMusicStep();
        sync_.update(runtime_.scene(), runtime_.listenerVolume());
    }
    void pause(bool paused) { sync_.pause(paused); }

    // ---- the audio thread
    void render(float* out, int frames, int channels) { mixer_.render(out, frames, channels); }
    void renderBus(Bus bus, float* out, int frames) { mixer_.renderBus(bus, out, frames); }

    const ClipBank& clips() const { return clips_; }
    // Whether the music is made (tests wait for it).
    bool musicReady() const { return clips_.ready(*clips_.find("music")); }
    const Mixer& mixer() const { return mixer_; }

private:
    runtime::Runtime& runtime_;
    ClipBank& clips_;
    Mixer mixer_;
    AudioSync sync_;
};

}  // namespace audio
