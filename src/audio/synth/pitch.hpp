// Note names to frequencies, equal temperament around A4 = 440 Hz. Every clip and the music
// keep to C major pentatonic (C D E G A), so any effect sounds right over the music.
#pragma once

#include <cmath>

namespace audio::pitch {

// MIDI note numbers of the naturals in octave 4; add 12 per octave up.
inline constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;

inline float hz(int midiNote) {
    return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace audio::pitch
