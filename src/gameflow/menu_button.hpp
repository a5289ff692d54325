// The leave button: EndGame, bound to a click by scene data, returns to the menu scene.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/registry.hpp"

namespace game {

class Menu : public platform::Behaviour {
public:
    void EndGame();

    static void describe(platform::ClassBuilder<Menu>& c);
};

}  // namespace game
