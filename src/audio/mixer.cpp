#include "audio/mixer.hpp"

#include <algorithm>

namespace audio {

namespace {

constexpr float kRampStep = 1.0f / static_cast<float>(Mixer::kRampFrames);

// One ramp step of `value` towards `target`.
float towards(float value, float target) {
    if (value < target) return std::min(target, value + kRampStep);
    if (value > target) return std::max(target, value - kRampStep);
    return value;
}

// Volumes from scene data or stored settings, kept to [0, 1]; anything else (NaN) is silence.
float audible(float volume) {
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

Mixer::Mixer(const ClipBank& clips) : clips_(clips) {}

int Mixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::apply(const MixerCommand& command) {
    using Kind = MixerCommand::Kind;
    switch (command.kind) {
        case Kind::Play:
            play(command);
            break;
        case Kind::Stop:
        case Kind::SetVolume:
            for (Voice& voice : voices_) {
                if (!voice.active || voice.stopping || voice.source != command.source) continue;
                if (command.kind == Kind::Stop) {
                    voice.stopping = true;
                    voice.target = 0.0f;
                } else {
                    voice.target = audible(command.volume);
                }
            }
            break;
        case Kind::SetListenerVolume:
            listenerTarget_ = audible(command.volume);
            // Nothing is sounding: no ramp is needed, and a sound that starts now (a game
            // started with the sound off) must not be heard for the length of one.
            if (activeVoices() == 0) listener_ = listenerTarget_;
            break;
        case Kind::Pause:
            paused_ = true;
            break;
        case Kind::Resume:
            paused_ = false;
            break;
    }
}

void Mixer::play(const MixerCommand& command) {
    // Only clips that are made: the music's samples are being written until it is ready.
    if (command.clip >= clips_.size() || !clips_.ready(command.clip)) return;
    // A source plays one clip at a time: a new play fades the last one out.
    for (Voice& voice : voices_) {
        if (voice.active && voice.source == command.source && command.source != 0) {
            voice.stopping = true;
            voice.target = 0.0f;
            voice.source = 0;
        }
    }
    Voice* voice = freeVoice();
    if (voice == nullptr) return;
    const std::span<const float> samples = clips_.samples(command.clip);
    if (samples.empty()) return;
    // Clips start from silence, so the voice starts at its full level without a click.
    const float volume = audible(command.volume);
    // Loops are the music: on the page they are queued far ahead, one-shots just ahead.
    *voice = Voice{samples.data(), samples.size(), 0,
                   command.source, command.loop,   command.loop ? Bus::Music : Bus::Effects,
                   true,           false,          volume,
                   volume};
}

// A free voice, else the one-shot nearest its end (the least missed), else none.
Mixer::Voice* Mixer::freeVoice() {
    Voice* best = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.active) return &voice;
        if (voice.loop) continue;
        if (best == nullptr || voice.length - voice.position < best->length - best->position)
            best = &voice;
    }
    return best;
}

void Mixer::mixVoice(Voice& voice, float* mono, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (voice.gain != voice.target) voice.gain = towards(voice.gain, voice.target);
        mono[i] += voice.samples[voice.position] * voice.gain;
        if (++voice.position == voice.length) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            voice.position = 0;
        }
        if (voice.stopping && voice.gain == 0.0f) {
            voice.active = false;
            return;
        }
    }
}

void Mixer::renderChunk(float* out, int frames, int channels) {
    const auto total = static_cast<std::size_t>(frames * channels);
    // Paused and faded out: time stands still for every voice.
    if (paused_ && pauseGain_ == 0.0f) {
        std::fill(out, out + total, 0.0f);
        return;
    }
    float* mono = mono_.data();
    std::fill(mono, mono + frames, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.active) mixVoice(voice, mono, frames);
    }
    const float pauseTarget = paused_ ? 0.0f : 1.0f;
    for (int i = 0; i < frames; ++i) {
        listener_ = towards(listener_, listenerTarget_);
        pauseGain_ = towards(pauseGain_, pauseTarget);
        const float sample = limiter_.process(mono[i] * listener_ * pauseGain_);
        for (int c = 0; c < channels; ++c) out[i * channels + c] = sample;
    }
}

void Mixer::takeCommands() {
    MixerCommand command;
    while (commands_.pop(command)) apply(command);
}

void Mixer::render(float* out, int frames, int channels) {
    takeCommands();
    for (int done = 0; done < frames;) {
        const int n = std::min(kChunk, frames - done);
        renderChunk(out + static_cast<std::size_t>(done * channels), n, channels);
        done += n;
    }
    framesRendered_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_release);
}

void Mixer::renderBusChunk(Bus bus, float* out, int frames) {
    float& pauseGain = busPauseGain_[static_cast<std::size_t>(bus)];
    std::fill(out, out + frames, 0.0f);
    // Paused and faded out: time stands still for the bus's voices.
    if (paused_ && pauseGain == 0.0f) return;
    for (Voice& voice : voices_) {
        if (voice.active && voice.bus == bus) mixVoice(voice, out, frames);
    }
    const float pauseTarget = paused_ ? 0.0f : 1.0f;
    for (int i = 0; i < frames; ++i) {
        pauseGain = towards(pauseGain, pauseTarget);
        out[i] *= pauseGain;
    }
}

void Mixer::renderBus(Bus bus, float* out, int frames) {
    takeCommands();
    for (int done = 0; done < frames;) {
        const int n = std::min(kChunk, frames - done);
        renderBusChunk(bus, out + done, n);
        done += n;
    }
}

}  // namespace audio
