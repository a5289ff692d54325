/*
 * Drives the shared panel switch: closed on the first frame, open when ChooseMode runs.
 */
#include "menu/tut_manager.hpp"

#include "menu/tutorial_panel.hpp"

namespace game {

void TutManager::onFirstFrame() {
    setTutorialOpen(TutScene, exitButton, Sphere, false);
}

void TutManager::ChooseMode() {
    // Sets the state rather than toggling it, so a repeated call keeps the panel open.
    setTutorialOpen(TutScene, exitButton, Sphere, true);
}

void TutManager::describe(runtime::ClassBuilder<TutManager>& c) {
    c.field("TutScene", &TutManager::TutScene)
        .field("exitButton", &TutManager::exitButton)
        .field("Sphere", &TutManager::Sphere)
        .operation("ChooseMode", &TutManager::ChooseMode);
}

}  // namespace game
