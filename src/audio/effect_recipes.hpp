// The recipes of the short effects: which tones each one is made of, how bright it may be and
// how loud it ends up. One place, so a sound changes in one line.
#pragma once

#include <string>
#include <vector>

#include "audio/synth/tone.hpp"

namespace audio {

struct EffectRecipe {
    std::string name;
    std::vector<Tone> tones;
    float lowPassHz = 12000.0f;  // takes the edge off the brightest partials
    float peakDb = -3.0f;        // the clip is normalised to this peak (dBFS)
};

// The guide's hop tones, one clip per tile of a path ("hop_0" for its first tile), rising; a
// longer path holds the highest. The game names them the same way (roster/clip_names.hpp).
inline constexpr int kHopTones = 12;
std::string hopClipName(int step);

// Every effect the scenes name, music aside.
std::vector<EffectRecipe> effectRecipes();

}  // namespace audio
