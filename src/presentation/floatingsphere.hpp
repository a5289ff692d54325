// Decoration: its object bobs up and down on the vertical axis through the origin, at height
// cos(t) for t the seconds since the game started.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/registry.hpp"

namespace game {

class floatingsphere : public platform::Behaviour {
public:
    void onFrame() override;

    static void describe(platform::ClassBuilder<floatingsphere>& c);
};

}  // namespace game
