/*
 * Switches the panel image, exit button and menu sphere together, looking each up separately.
 */
#include "menu/tutorial_panel.hpp"

namespace game {

void setTutorialOpen(const runtime::ObjectRef& panel,
                     const runtime::ComponentRef<runtime::Button>& exitButton,
                     const runtime::ObjectRef& sphere, bool open) {
    if (runtime::GameObject* s = sphere.get()) {
        if (auto* renderer = s->get<runtime::Renderer>()) renderer->visible = !open;
    }
    if (runtime::GameObject* p = panel.get()) {
        // TutorialCards polls this flag each frame to start easing its card in or out.
        if (auto* image = p->get<runtime::Image>()) image->enabled = open;
    }
    if (runtime::Button* button = exitButton.get()) button->interactable = open;
}

}  // namespace game
