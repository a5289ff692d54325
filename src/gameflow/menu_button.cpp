#include "gameflow/menu_button.hpp"

#include "platform/runtime.hpp"
#include "scene/roster.hpp"

namespace game {

void Menu::EndGame() {
    runtime().requestSceneLoad(scenes::kMenu);
    runtime().log().info("menu");
}

void Menu::describe(platform::ClassBuilder<Menu>& c) {
    c.operation("EndGame", &Menu::EndGame);
}

}  // namespace game
