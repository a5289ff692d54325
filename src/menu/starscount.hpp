// The star counter: the class-wide star count, shown by the menu's text and spent on unlocks.
// Stars, once earned, are kept: every round clear adds one to the stored count as well as the
// running one (earnStar), so the two always agree and a menu visit can never lose stars.
#pragma once

#include <cstdint>

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"
#include "runtime/settings.hpp"

namespace game {

class starscount : public runtime::Behaviour {
public:
    static inline std::int32_t score = 0;  // the star count, for the whole run

    // One star earned by a round clear: stored "starsscore" (default: the running count) + 1,
    // written back and taken as the running count.
    static void earnStar(runtime::Settings& settings);

    void onCreate() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<starscount>& c);

private:
    runtime::ComponentRef<runtime::Text> text;
};

}  // namespace game
