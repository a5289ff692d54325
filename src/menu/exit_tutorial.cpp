/*
 * Hands the panel, exit button and sphere to the shared setTutorialOpen with false, so one call
 * closes the tutorial for all three.
 */
#include "menu/exit_tutorial.hpp"

#include "menu/tutorial_panel.hpp"

namespace game {

void ExitTutorial::ExitTut() {
    setTutorialOpen(TutScene, exitButton, Sphere, false);
}

void ExitTutorial::describe(runtime::ClassBuilder<ExitTutorial>& c) {
    c.field("TutScene", &ExitTutorial::TutScene)
        .field("exitButton", &ExitTutorial::exitButton)
        .field("Sphere", &ExitTutorial::Sphere)
        .operation("ExitTut", &ExitTutorial::ExitTut);
}

}  // namespace game
