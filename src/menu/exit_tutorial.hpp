// Closes the tutorial panel from its exit button.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"

namespace game {

class ExitTutorial : public platform::Behaviour {
public:
    platform::ObjectRef TutScene;  // the panel: only its image is switched
    platform::ComponentRef<platform::Button> exitButton;
    platform::ObjectRef Sphere;  // the menu sphere: only its renderer is switched

    void ExitTut();

    static void describe(platform::ClassBuilder<ExitTutorial>& c);
};

}  // namespace game
