#include "audio/synth/tone.hpp"

#include <algorithm>
#include <cmath>

#include "audio/synth/sample_rate.hpp"
#include "audio/synth/sine_table.hpp"

namespace audio {

namespace {

// Smoothstep: rises from 0 to 1 with zero slope at both ends, so a ramp adds no click.
float smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// A small fast generator for the noise partial; clips must come out the same on every run.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed | 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace

float envelopeAt(const Tone& tone, std::int64_t i, std::int64_t count) {
    const float t = static_cast<float>(i) / kSampleRateF;
    const float left = static_cast<float>(count - 1 - i) / kSampleRateF;
    const float rise = tone.attack > 0.0f ? smooth(t / tone.attack) : 1.0f;
    const float fall = tone.release > 0.0f ? smooth(left / tone.release) : 1.0f;
    const float decay = tone.decay > 0.0f ? std::exp(-t / tone.decay) : 1.0f;
    return rise * fall * decay;
}

namespace {

// The parts of the oscillator a tone uses. One loop tests them per sample rather than one loop
// compiled per combination: the tests are the same every sample, so they cost little, and 64
// copies of the loop were 26 KB of the phone's download.
enum Part : unsigned { kFm = 1, kHarmonics = 2, kOctave = 4, kTwin = 8, kNoise = 16, kGlide = 32 };

struct ToneRun {
    const Tone& tone;
    unsigned parts;
    float attackSamples;
    float releaseSamples;
    float decayStep;
    float glideStep;
    float detuneRatio;
    std::int64_t count;
};

void renderTone(std::span<float> out, std::int64_t first, bool wrap, const ToneRun& run) {
    const Tone& tone = run.tone;
    const bool hasFm = (run.parts & kFm) != 0;
    const bool hasHarmonics = (run.parts & kHarmonics) != 0;
    const bool hasOctave = (run.parts & kOctave) != 0;
    const bool hasTwin = (run.parts & kTwin) != 0;
    const bool hasNoise = (run.parts & kNoise) != 0;
    const bool hasGlide = (run.parts & kGlide) != 0;
    const SineTable& sine = sineTable();
    const auto size = static_cast<std::int64_t>(out.size());
    float increment = tone.frequency / kSampleRateF;  // cycles per sample
    Phase phase = 0;
    Phase twinPhase = 1u << 30;  // a quarter turn apart, so the two do not start as one
    Phase modPhase = 0;
    float decay = 1.0f;
    NoiseSource noise(static_cast<std::uint32_t>(tone.frequency * 977.0f) + 12345u);
    const float partialsGain = 1.0f / (1.0f + tone.harmonics * (1.0f / 9.0f + 1.0f / 25.0f));
    Phase step = phaseIncrement(increment);
    const Phase twinStep = phaseIncrement(increment * run.detuneRatio);
    const Phase modStep = phaseIncrement(increment * tone.fmRatio);

    std::int64_t at = first;
    if (at >= size) {
        if (!wrap) return;
        at %= size;
    }
    for (std::int64_t i = 0; i < run.count; ++i, ++at) {
        if (at == size) {
            if (!wrap) return;
            at = 0;
        }
        const float fi = static_cast<float>(i);
        float gain = tone.level * decay;
        if (fi < run.attackSamples) gain *= smooth(fi / run.attackSamples);
        const float left = static_cast<float>(run.count - 1 - i);
        if (left < run.releaseSamples) gain *= smooth(left / run.releaseSamples);

        Phase fm = 0;
        if (hasFm) fm = phaseOffset(tone.fmDepth * decay * sine.at(modPhase));
        float value = sine.at(phase + fm);
        if (hasHarmonics) {
            // Odd partials with alternating signs and 1/n² levels: the start of a triangle.
            value -= tone.harmonics * (1.0f / 9.0f) * sine.at(3u * phase + fm);
            value += tone.harmonics * (1.0f / 25.0f) * sine.at(5u * phase + fm);
            value *= partialsGain;
        }
        if (hasOctave) value += tone.octave * sine.at(2u * phase);
        if (hasTwin) value = 0.5f * (value + sine.at(twinPhase + fm));
        if (hasNoise) value += tone.noise * noise.next();
        out[static_cast<std::size_t>(at)] += gain * value;

        if (hasGlide) {
            // Partials of a gliding tone follow the carrier's increment, recomputed each sample.
            increment *= run.glideStep;
            step = phaseIncrement(increment);
            if (hasTwin) twinPhase += phaseIncrement(increment * run.detuneRatio);
            if (hasFm) modPhase += phaseIncrement(increment * tone.fmRatio);
        } else {
            if (hasTwin) twinPhase += twinStep;
            if (hasFm) modPhase += modStep;
        }
        phase += step;
        decay *= run.decayStep;
    }
}

}  // namespace

void addTone(std::span<float> out, const Tone& tone, bool wrap) {
    if (out.empty()) return;
    const std::int64_t count = samplesFor(tone.length);
    unsigned parts = 0;
    if (tone.fmRatio > 0.0f && tone.fmDepth > 0.0f) parts |= kFm;
    if (tone.harmonics > 0.0f) parts |= kHarmonics;
    if (tone.octave > 0.0f) parts |= kOctave;
    if (tone.detune != 0.0f) parts |= kTwin;
    if (tone.noise > 0.0f) parts |= kNoise;
    if (tone.glide != 1.0f) parts |= kGlide;
    const ToneRun run{tone,
                      parts,
                      tone.attack * kSampleRateF,
                      tone.release * kSampleRateF,
                      tone.decay > 0.0f ? std::exp(-1.0f / (tone.decay * kSampleRateF)) : 1.0f,
                      count > 1 ? std::pow(tone.glide, 1.0f / static_cast<float>(count - 1)) : 1.0f,
                      std::exp2(tone.detune / 1200.0f),
                      count};
    renderTone(out, samplesFor(tone.start), wrap, run);
}

}  // namespace audio
