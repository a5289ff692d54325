// Decoration: each press of the space key drops a copy of `testObject` at a random place, which
// lasts 5 seconds.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class Test : public runtime::Behaviour {
public:
    runtime::ObjectRef testObject;

    void onFrame() override;

    static void describe(runtime::ClassBuilder<Test>& c);
};

}  // namespace game
