// The recipes of the short effects: which tones each one is made of, how bright it may be and
// how loud it ends up. One place, so a sound changes in one line.
#pragma once

#include <string_view>
#include <vector>

#include "audio/synth/tone.hpp"

namespace audio {

struct EffectRecipe {
    std::string_view name;
    std::vector<Tone> tones;
    float lowPassHz = 12000.0f;  // takes the edge off the brightest partials
    float peakDb = -3.0f;        // the clip is normalised to this peak (dBFS)
};

// Every effect the scenes name, music aside.
std::vector<EffectRecipe> effectRecipes();

}  // namespace audio
