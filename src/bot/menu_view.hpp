// What the announcer reads of the menu beyond its texts: the sound toggle and the unlock buttons,
// as their behaviours show them. Read-only; taken anew every frame.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/scene.hpp"

namespace game::bot {

struct UnlockView {
    std::string_view level;  // the name the level selector gives it
    int price = 0;
    int refusals = 0;       // taps answered with the refusal since the menu started
    bool underWay = false;  // the unlock is being shown happening
};

struct MenuView {
    std::optional<bool> soundOn;  // nothing without a sound toggle on show
    std::vector<UnlockView> unlocks;
};

MenuView readMenuView(const runtime::Scene& scene);

}  // namespace game::bot
