// The leave button: EndGame, bound to a click by scene data, returns to the menu scene.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace game {

class Menu : public runtime::Behaviour {
public:
    void EndGame();

    static void describe(runtime::ClassBuilder<Menu>& c);
};

}  // namespace game
