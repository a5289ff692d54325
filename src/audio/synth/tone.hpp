// One note of a clip as a struct of numbers: an oscillator (sine, odd harmonics towards a
// triangle, a detuned twin, a little FM shimmer, a touch of noise), a pitch glide and an
// envelope with a smooth attack, an exponential decay and a smooth release to exact silence.
// Every effect and every voice of the music is a list of these.
#pragma once

#include <cstdint>
#include <span>

namespace audio {

struct Tone {
    float start = 0.0f;  // seconds from the start of the clip
    float frequency = 440.0f;
    float glide = 1.0f;      // frequency ratio reached at the end, exponentially
    float length = 0.2f;     // seconds, release included
    float level = 1.0f;      // peak amplitude before the clip is normalised
    float attack = 0.004f;   // seconds of a smooth rise from silence
    float decay = 0.0f;      // exponential decay time constant in seconds; 0 holds the level
    float release = 0.05f;   // seconds of a smooth fall to silence at the end
    float fmRatio = 0.0f;    // modulator frequency over carrier frequency; 0 for no FM
    float fmDepth = 0.0f;    // peak phase deviation in cycles; fades with the decay
    float harmonics = 0.0f;  // 0 a pure sine, 1 a soft triangle (3rd and 5th partials)
    float octave = 0.0f;     // level of the partial an octave up (warmth for pads)
    float detune = 0.0f;     // cents of a second oscillator beating against the first
    float noise = 0.0f;      // level of white noise under the same envelope
};

// Adds the tone into `out`. With `wrap` a tone running past the end continues at the start, so a
// loop made this way has no seam.
void addTone(std::span<float> out, const Tone& tone, bool wrap = false);

// The envelope's gain at sample `i` of `count`, for tests of its edges.
float envelopeAt(const Tone& tone, std::int64_t i, std::int64_t count);

}  // namespace audio
