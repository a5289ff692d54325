// The star counter: the class-wide star count, shown by the menu's text and spent on unlocks.
// Stars, once earned, are kept: every round clear adds one to the stored count as well as the
// running one (earnStar), so the two always agree and a menu visit can never lose stars.
#pragma once

#include <cstdint>

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"
#include "platform/settings.hpp"

namespace game {

class starscount : public platform::Behaviour {
public:
    static inline std::int32_t score = 0;  // the star count, for the whole run

    // One star earned by a round clear: stored "starsscore" (default: the running count) + 1,
    // written back and taken as the running count.
    static void earnStar(platform::Settings& settings);

    void onCreate() override;
    void onFrame() override;

    static void describe(platform::ClassBuilder<starscount>& c);

private:
    platform::ComponentRef<platform::Text> text;
};

}  // namespace game
