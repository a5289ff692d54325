// The reset button: forgets all stored progress. Besides deleting every stored key it clears
// what the run holds in memory (the star count, the lock flags) and reloads "Menu", so the stars
// do not come back on the next frame and the menu on show matches what is stored.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace game {

class reset : public runtime::Behaviour {
public:
    void Reset();

    static void describe(runtime::ClassBuilder<reset>& c);
};

}  // namespace game
