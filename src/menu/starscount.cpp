/*
 * Keeps the star count in a class-wide integer and in the settings, and animates the text showing
 * it. Spending changes both at once, while the text is worked out from the run-down's start, its
 * elapsed time and the current count. onFrame writes the count back to the settings, so onCreate
 * has to load it first.
 */
#include "menu/starscount.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

void starscount::earnStar(runtime::Settings& settings) {
    const std::int32_t stored = settings.getInt(keys::kStarsScore, score);
    // At the int32 maximum the count stays put, since adding one would overflow.
    const std::int32_t earned =
        stored < std::numeric_limits<std::int32_t>::max() ? stored + 1 : stored;
    settings.setInt(keys::kStarsScore, earned);
    score = earned;
}

void starscount::onCreate() {
    text = runtime::ComponentRef<runtime::Text>(&object());
    score = runtime().settings().getInt(keys::kStarsScore, score);
}

void starscount::spend(std::int32_t stars, float seconds) {
    // Read before the timer and score change, so a spend during a run-down continues from the
    // number on screen.
    runFrom_ = shown();
    runElapsed_ = 0.0f;
    runSeconds_ = seconds;
    score -= stars;
    runtime().settings().setInt(keys::kStarsScore, score);
    if (runtime::Text* shownText = text.get()) shownText->text = std::to_string(runFrom_);
}

float runDownShare(float elapsed, float seconds) {
    if (!(seconds > 0.0f) || elapsed >= seconds) return 1.0f;
    const float left = 1.0f - std::max(elapsed, 0.0f) / seconds;
    // Halfway, left is 0.5 and the share 0.75: from 120 to 70 the text reads 83 (82.5 rounded).
    return 1.0f - left * left;
}

std::int32_t starscount::shown() const {
    if (runElapsed_ >= runSeconds_) return score;
    const double from = runFrom_;
    const double share = runDownShare(runElapsed_, runSeconds_);
    return static_cast<std::int32_t>(std::lround(from + (score - from) * share));
}

// Writing the value the store already holds is free, so this may run every frame.
void starscount::onFrame() {
    runtime().settings().setInt(keys::kStarsScore, score);
    if (runElapsed_ < runSeconds_) {
        runElapsed_ = std::min(runSeconds_, runElapsed_ + runtime().clock().deltaTime());
    }
    if (runtime::Text* shownText = text.get()) shownText->text = std::to_string(shown());
}

void starscount::describe(runtime::ClassBuilder<starscount>&) {}

}  // namespace game
