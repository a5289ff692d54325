// Closes the tutorial panel from its exit button.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class ExitTutorial : public runtime::Behaviour {
public:
    runtime::ObjectRef TutScene;  // the panel: only its image is switched
    runtime::ComponentRef<runtime::Button> exitButton;
    runtime::ObjectRef Sphere;  // the menu sphere: only its renderer is switched

    void ExitTut();

    static void describe(runtime::ClassBuilder<ExitTutorial>& c);
};

}  // namespace game
