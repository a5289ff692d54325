// Opens the tutorial panel from the tutorial button; the menu always starts with it closed,
// whatever scene data shows.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class TutManager : public runtime::Behaviour {
public:
    runtime::ObjectRef TutScene;  // the panel: only its image is switched
    runtime::ComponentRef<runtime::Button> exitButton;
    runtime::ObjectRef Sphere;  // the menu sphere: only its renderer is switched

    void onFirstFrame() override;
    void ChooseMode();

    static void describe(runtime::ClassBuilder<TutManager>& c);
};

}  // namespace game
