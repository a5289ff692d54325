// Decoration: each press of the space key drops a copy of `testObject` at a random place, which
// lasts 5 seconds.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"

namespace game {

class Test : public platform::Behaviour {
public:
    platform::ObjectRef testObject;

    void onFrame() override;

    static void describe(platform::ClassBuilder<Test>& c);
};

}  // namespace game
