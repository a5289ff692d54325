// Decoration: its object bobs up and down on the vertical axis through the origin, at height
// cos(t) for t the seconds since the game started. Under reduced motion it rests at the middle
// of that swing (height 0), x and z still held at 0 every frame.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace game {

class floatingsphere : public runtime::Behaviour {
public:
    void onFrame() override;

    static void describe(runtime::ClassBuilder<floatingsphere>& c);
};

}  // namespace game
