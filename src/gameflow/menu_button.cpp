/*
 * Requests the menu scene and logs it; describe exposes EndGame under the name scene data binds.
 */
#include "gameflow/menu_button.hpp"

#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

void Menu::EndGame() {
    runtime().requestSceneLoad(scenes::kMenu);
    runtime().log().info("menu");
}

void Menu::describe(runtime::ClassBuilder<Menu>& c) {
    c.operation("EndGame", &Menu::EndGame);
}

}  // namespace game
