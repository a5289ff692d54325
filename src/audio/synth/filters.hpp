// The little filtering clips get, over a whole buffer at once: a one-pole low-pass that takes
// the edge off bright partials, a one-pole high-pass that keeps rumble and offset out, and a
// feedback echo that gives the music some room. The `circular` forms treat the buffer as a loop
// (state carried from the end into the start), which is how the music stays seamless.
#pragma once

#include <span>

namespace audio {

void lowPass(std::span<float> samples, float cutoffHz, bool circular = false);
void highPass(std::span<float> samples, float cutoffHz, bool circular = false);
// out[n] += feedback · out[n − delay], read around the loop's end.
void circularEcho(std::span<float> samples, float delaySeconds, float feedback);

// Scales the buffer so its largest magnitude is `peak`; returns the gain used.
float normalise(std::span<float> samples, float peak);
float peakOf(std::span<const float> samples);

}  // namespace audio
