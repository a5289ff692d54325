// The mixer: every playing voice summed in float at 48 kHz, each at its source's volume times
// the listener volume, through a soft limiter, into whatever buffer the device asks for.
//
// Two threads meet here and nowhere else. The frame loop (one producer) posts commands; the
// audio callback (one consumer) takes them at the start of each render and applies them, so a
// sound played in a frame starts at the first sample of the next buffer. No lock is shared and
// render never allocates: voices, the command queue and the scratch buffer are fixed arrays.
// Gain changes (volume, stop, pause, the sound toggle) ramp over 5 ms, so none of them clicks.
//
// A host whose audio thread cannot call back into the mixer (the page) renders two buses
// instead, each on its own clock: the music (looping voices), queued far ahead so a stalled
// thread is not heard, and the effects (one-shots), queued only a frame ahead so a tap is heard
// at once. Their sum, at the listener volume and through the same limiter, is the ordinary
// render within rounding; the host applies both where it plays them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "audio/clip_bank.hpp"
#include "audio/command_queue.hpp"
#include "audio/limiter.hpp"

namespace audio {

// Who plays a voice: one key per audio source (0 names none). A new play of the same source
// restarts it; a stop or volume change reaches every voice of that source.
using SourceKey = std::uint64_t;

enum class Bus : std::uint8_t { Music, Effects };

struct MixerCommand {
    enum class Kind : std::uint8_t { Play, Stop, SetVolume, SetListenerVolume, Pause, Resume };
    Kind kind = Kind::Stop;
    SourceKey source = 0;
    ClipId clip = 0;
    float volume = 1.0f;
    bool loop = false;
};

class Mixer {
public:
    static constexpr int kVoices = 32;
    static constexpr int kRampFrames = 240;  // 5 ms
    static constexpr int kQueueCapacity = 256;

    // The bank must outlive the mixer.
    explicit Mixer(const ClipBank& clips);

    // ---- the frame loop's side
    // False when the queue is full (the caller posts it again later).
    bool post(const MixerCommand& command) { return commands_.push(command); }

    // ---- the audio callback's side
    // Fills `frames` frames of `channels` interleaved samples (the same signal in each).
    void render(float* out, int frames, int channels);
    // One bus alone, mono, without the listener volume and the limiter: the host sums the
    // buses, applies those and keeps each bus's lead. Either bus takes the posted commands; a
    // voice plays on when its own bus is rendered.
    void renderBus(Bus bus, float* out, int frames);
    // Frames rendered by render() since the mixer was made (read from any thread).
    std::uint64_t framesRendered() const { return framesRendered_.load(std::memory_order_acquire); }
    int activeVoices() const;

private:
    static constexpr int kChunk = 256;

    struct Voice {
        const float* samples = nullptr;
        std::size_t length = 0;
        std::size_t position = 0;
        SourceKey source = 0;
        bool loop = false;
        Bus bus = Bus::Effects;
        bool active = false;
        bool stopping = false;  // fading out, then free
        float gain = 0.0f;
        float target = 0.0f;
    };

    void apply(const MixerCommand& command);
    void play(const MixerCommand& command);
    Voice* freeVoice();
    void mixVoice(Voice& voice, float* mono, int frames);
    void renderChunk(float* out, int frames, int channels);
    void renderBusChunk(Bus bus, float* out, int frames);
    void takeCommands();

    const ClipBank& clips_;
    CommandQueue<MixerCommand, kQueueCapacity> commands_;
    std::array<Voice, kVoices> voices_{};
    std::array<float, kChunk> mono_{};
    SoftLimiter limiter_;
    float listener_ = 1.0f;
    float listenerTarget_ = 1.0f;
    float pauseGain_ = 1.0f;
    std::array<float, 2> busPauseGain_{1.0f, 1.0f};
    bool paused_ = false;
    std::atomic<std::uint64_t> framesRendered_{0};
};

}  // namespace audio
