#include "menu/starscount.hpp"

#include <limits>
#include <string>

#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

void starscount::earnStar(runtime::Settings& settings) {
    const std::int32_t stored = settings.getInt(keys::kStarsScore, score);
    const std::int32_t earned =
        stored < std::numeric_limits<std::int32_t>::max() ? stored + 1 : stored;
    settings.setInt(keys::kStarsScore, earned);
    score = earned;
}

void starscount::onCreate() {
    text = runtime::ComponentRef<runtime::Text>(&object());
    score = runtime().settings().getInt(keys::kStarsScore, score);
}

// Writing the value the store already holds is free, so this may run every frame.
void starscount::onFrame() {
    runtime().settings().setInt(keys::kStarsScore, score);
    if (runtime::Text* shown = text.get()) shown->text = std::to_string(score);
}

void starscount::describe(runtime::ClassBuilder<starscount>&) {}

}  // namespace game
