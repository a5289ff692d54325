/*
 * Walks the scene's objects once, skipping destroyed ones, and builds a fresh MenuView from the
 * sound toggle and unlock behaviours it finds.
 */
#include "bot/menu_view.hpp"

#include "menu/unlock_level.hpp"
#include "presentation/sound.hpp"
#include "runtime/ui_layout.hpp"

namespace game::bot {

namespace {

template <class Unlock>
void readUnlock(const runtime::GameObject& object, std::string_view level, MenuView& view) {
    if (const auto* unlock = object.behaviour<Unlock>()) {
        // Filled by position, so the order must follow UnlockView's fields.
        view.unlocks.push_back({level, Unlock::kPrice, unlock->refusals(), unlock->waiting()});
    }
}

}  // namespace

MenuView readMenuView(const runtime::Scene& scene) {
    MenuView view;
    for (const runtime::GameObject* object : scene.objects()) {
        if (object->destroyed()) continue;
        // A hidden toggle leaves soundOn empty, while unlocks below are listed even when not on
        // screen.
        if (const auto* sound = object->behaviour<Sound>();
            sound != nullptr && runtime::shownOnScreen(*object)) {
            view.soundOn = !sound->isMute;
        }
        // The selector's names: the hard level reads MEDIUM, the crazy one HARD.
        readUnlock<UnlockLevel>(*object, "MEDIUM", view);
        readUnlock<UnlockLevel2>(*object, "HARD", view);
    }
    return view;
}

}  // namespace game::bot
