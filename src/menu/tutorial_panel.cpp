#include "menu/tutorial_panel.hpp"

namespace game {

void setTutorialOpen(const platform::ObjectRef& panel,
                     const platform::ComponentRef<platform::Button>& exitButton,
                     const platform::ObjectRef& sphere, bool open) {
    if (platform::GameObject* s = sphere.get()) {
        if (auto* renderer = s->get<platform::Renderer>()) renderer->visible = !open;
    }
    if (platform::GameObject* p = panel.get()) {
        if (auto* image = p->get<platform::Image>()) image->enabled = open;
    }
    if (platform::Button* button = exitButton.get()) button->interactable = open;
}

}  // namespace game
