// The reset button: forgets all stored progress. Besides deleting every stored key it clears
// what the run holds in memory (the star count, the lock flags) and reloads "Menu", so the stars
// do not come back on the next frame and the menu on show matches what is stored.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/registry.hpp"

namespace game {

class reset : public platform::Behaviour {
public:
    void Reset();

    static void describe(platform::ClassBuilder<reset>& c);
};

}  // namespace game
