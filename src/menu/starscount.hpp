// The star counter: the class-wide star count, shown by the menu's text and spent on unlocks.
// Stars, once earned, are kept: every round clear adds one to the stored count as well as the
// running one (earnStar), so the two always agree and a menu visit can never lose stars.
// Stars spent (spend) leave the count at once; the text runs down to the new count, so the
// player sees them go.
#pragma once

#include <cstdint>

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"
#include "runtime/settings.hpp"

namespace game {

// How much of a run-down has been shown after `elapsed` of its `seconds`, from 0 to 1: quick at
// first and settling at the end, as a counter winding down.
float runDownShare(float elapsed, float seconds);

class starscount : public runtime::Behaviour {
public:
    static inline std::int32_t score = 0;  // the star count, for the whole run

    // One star earned by a round clear: stored "starsscore" (default: the running count) + 1,
    // written back and taken as the running count.
    static void earnStar(runtime::Settings& settings);

    // Spends `stars` now (the count and "starsscore"); the text runs from what it shows down
    // to the new count over `seconds`.
    void spend(std::int32_t stars, float seconds);
    // The count the text shows (during a run-down, between the old count and `score`).
    std::int32_t shown() const;

    void onCreate() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<starscount>& c);

private:
    runtime::ComponentRef<runtime::Text> text;
    // The run-down: from this count to `score`, over these seconds.
    std::int32_t runFrom_ = 0;
    float runElapsed_ = 0.0f;
    float runSeconds_ = 0.0f;
};

}  // namespace game
