#include "menu/starscount.hpp"

#include <limits>

#include "scene/roster.hpp"

namespace game {

void starscount::earnStar(platform::Settings& settings) {
    const std::int32_t stored = settings.getInt(keys::kStarsScore, score);
    const std::int32_t earned = stored < std::numeric_limits<std::int32_t>::max() ? stored + 1 : stored;
    settings.setInt(keys::kStarsScore, earned);
    score = earned;
}

void starscount::onCreate() {}
void starscount::onFrame() {}
void starscount::describe(platform::ClassBuilder<starscount>&) {}

}  // namespace game
