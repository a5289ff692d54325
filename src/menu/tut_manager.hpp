// Opens the tutorial panel from the tutorial button; the menu always starts with it closed,
// whatever scene data shows.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"

namespace game {

class TutManager : public platform::Behaviour {
public:
    platform::ObjectRef TutScene;  // the panel: only its image is switched
    platform::ComponentRef<platform::Button> exitButton;
    platform::ObjectRef Sphere;  // the menu sphere: only its renderer is switched

    void onFirstFrame() override;
    void ChooseMode();

    static void describe(platform::ClassBuilder<TutManager>& c);
};

}  // namespace game
