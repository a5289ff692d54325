#include "render/art/sprite_catalogue.hpp"

#include "render/art/sprite_drawings.hpp"

namespace render::art {

const std::vector<SpriteRecipe>& spriteCatalogue() {
    // Borders hold the rounded corners and the shadow margin whole (see sprites_interface.cpp).
    static const std::vector<SpriteRecipe> catalogue = {
        {"blank", 8, 8, {0, 0, 0, 0}, 1.0f, draw::blank},
        {"button", 128, 136, {46, 42, 46, 54}, 2.0f, draw::button},
        {"button_video", 128, 136, {46, 42, 46, 54}, 2.0f, draw::buttonVideo},
        {"panel", 200, 200, {84, 84, 84, 84}, 2.0f, draw::panel},
        {"focus_ring", 160, 160, {68, 68, 68, 68}, 2.0f, draw::focusRing},
        {"bar", 96, 48, {26, 22, 26, 22}, 2.0f, draw::bar},
        // The hurry's banded face repeats its middle rather than stretch it, so its bands keep
        // their slant along the whole bar.
        {"bar_hurry", 96, 48, {26, 22, 26, 22}, 2.0f, draw::barHurry, SpriteFit::RepeatMiddle},
        {"bar_back", 96, 48, {26, 22, 26, 22}, 2.0f, draw::barBack},
        {"sound_icon", 150, 150, {}, 2.0f, draw::soundIcon},
        {"sound_icon_off", 150, 150, {}, 2.0f, draw::soundIconOff},
        {"video_icon", 110, 110, {}, 2.0f, draw::videoIcon},
        {"padlock", 120, 120, {}, 2.0f, draw::padlock},
        {"padlock_open", 120, 120, {}, 2.0f, draw::padlockOpen},
        {"star", 180, 180, {}, 2.0f, draw::star},
        {"try_again_label", 700, 180, {}, 2.0f, draw::tryAgainLabel},
        {"continue_label", 700, 180, {}, 2.0f, draw::continueLabel},
        {"medal_none", 230, 230, {}, 2.0f, draw::medalNone},
        {"medal_bronze", 230, 230, {}, 2.0f, draw::medalBronze},
        {"medal_silver", 230, 230, {}, 2.0f, draw::medalSilver},
        {"medal_gold", 230, 230, {}, 2.0f, draw::medalGold},
        {"medal_platinum", 230, 230, {}, 2.0f, draw::medalPlatinum},
        {"easy_background", 1080, 1920, {}, 0.125f, draw::easyBackground, SpriteFit::Cover},
        {"hard_background", 1080, 1920, {}, 0.1875f, draw::hardBackground, SpriteFit::Cover},
        {"crazy_background", 1080, 1920, {}, 0.1875f, draw::crazyBackground, SpriteFit::Cover},
        // The tutorial's cards: 960 x 1500 on the scene's grid (menu scene, TutorialCard), drawn a
        // little coarser than the buttons: two of them at 0.5 took the atlas past 1024 x 1024 and
        // the start's heap peak from 30 to 41 MiB, and their soft boards lose little scaled up.
        {"tutorial", 960, 1500, {}, 0.375f, draw::tutorial, SpriteFit::Contain},
        {"tutorial_turn", 960, 1500, {}, 0.375f, draw::tutorialTurn, SpriteFit::Contain},
        {"close_icon", 140, 140, {}, 2.0f, draw::closeIcon},
        {"dot", 40, 40, {}, 2.0f, draw::dot},
        {"particle_glow", 128, 128, {}, 1.0f, draw::particleGlow},
        {"particle_ring", 128, 128, {}, 1.0f, draw::particleRing},
        {"particle_sparks", 32, 128, {}, 1.0f, draw::particleSparks},
        {"particle_confetti", 32, 22, {}, 1.0f, draw::particleConfetti},
        {"particle_sparkle", 96, 96, {}, 1.0f, draw::particleSparkle},
        {"shadow", 128, 128, {}, 1.0f, draw::blobShadow},
    };
    return catalogue;
}

}  // namespace render::art
