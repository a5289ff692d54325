#include "audio/synth/filters.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/synth/sample_rate.hpp"

namespace audio {

namespace {

float onePoleCoefficient(float cutoffHz) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / kSampleRateF);
}

// Runs a one-pole low-pass; returns its state at the end.
float runLowPass(std::span<float> samples, float a, float state, bool write) {
    for (float& s : samples) {
        state += a * (s - state);
        if (write) s = state;
    }
    return state;
}

}  // namespace

void lowPass(std::span<float> samples, float cutoffHz, bool circular) {
    const float a = onePoleCoefficient(cutoffHz);
    // A loop's filter starts where its end leaves it: one silent pass finds that state.
    const float start = circular ? runLowPass(samples, a, 0.0f, false) : 0.0f;
    runLowPass(samples, a, start, true);
}

void highPass(std::span<float> samples, float cutoffHz, bool circular) {
    const float a = onePoleCoefficient(cutoffHz);
    float low = circular ? runLowPass(samples, a, 0.0f, false) : 0.0f;
    for (float& s : samples) {
        low += a * (s - low);
        s -= low;
    }
}

void circularEcho(std::span<float> samples, float delaySeconds, float feedback) {
    const std::size_t size = samples.size();
    const auto delay = static_cast<std::size_t>(samplesFor(delaySeconds));
    if (delay == 0 || delay >= size) return;
    // y[n] = x[n] + feedback · y[n − delay] around the loop. The first turn reads the dry end
    // where the echoes are not made yet; the second turn reads the first turn's result, so the
    // echoes of the last bars land in the first ones and the seam stays whole.
    const std::vector<float> dry(samples.begin(), samples.end());
    for (int turn = 0; turn < 2; ++turn) {
        for (std::size_t n = 0; n < delay; ++n)
            samples[n] = dry[n] + feedback * samples[n + size - delay];
        for (std::size_t n = delay; n < size; ++n)
            samples[n] = dry[n] + feedback * samples[n - delay];
    }
}

float peakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

float normalise(std::span<float> samples, float peak) {
    const float current = peakOf(samples);
    if (current <= 0.0f) return 1.0f;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
    return gain;
}

}  // namespace audio
