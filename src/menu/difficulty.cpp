/*
 * Steps the menu through three looks, one per tap, and keeps the play button in line with the lock
 * flags. onFirstFrame looks up the background and the play button by name and refreshes the flags
 * from the settings. PlayDifficulty then picks a LevelLook by x, applies it through applyLook and
 * advances x. Play and LevelBest read the mode that applyLook leaves behind, so after a tap x is
 * already one step past the level on show.
 */
#include "menu/difficulty.hpp"

#include "menu/shown.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

// One level's look, applied as one block.
struct LevelLook {
    const char* label;
    runtime::Colour labelColour;  // of both labels
    // Names a sprite field, not a sprite, so these shared constants can pick the picture from
    // whichever instance is tapped.
    runtime::Sprite Difficulty::*background;
    // Play and LevelBest compare it for equality with 0, 1 and 2, so it must stay a whole number.
    float mode;
    runtime::Colour sphereColour;  // alpha 0: how the material uses it is the scene's business
};

namespace {

using runtime::colourFromBytes;

// The hard level is labelled "MEDIUM" and the crazy level "HARD".
const LevelLook kEasyLook{"BASIC", colourFromBytes(15, 93, 88, 255), &Difficulty::EasyImage, 0.0f,
                          colourFromBytes(37, 215, 162, 0)};
const LevelLook kHardLook{"MEDIUM", colourFromBytes(19, 40, 60, 255), &Difficulty::HardImage, 1.0f,
                          colourFromBytes(108, 45, 195, 0)};
const LevelLook kCrazyLook{"HARD", colourFromBytes(0, 0, 0, 255), &Difficulty::DarkImage, 2.0f,
                           colourFromBytes(167, 145, 183, 0)};

}  // namespace

void Difficulty::onFirstFrame() {
    yourimage = find(objects::kBackground);
    x = 1.0f;
    yourbutton = find(objects::kPlayButton);
    lockedScene = find(objects::kPlayButton);
    const runtime::Settings& settings = runtime().settings();
    // The current flag is the fallback, so a missing key keeps the run's own value, which a reset
    // has put back to 1.
    unlock = settings.getInt(keys::kUnlocked, unlock);
    unlock2 = settings.getInt(keys::kUnlocked2, unlock2);
    setPlayable(true);
    setShown(lockedImage, false);
    setShown(lockedImage2, false);
}

// A lock flag other than 0 and 1 (never stored by the game) leaves that level's step undone.
void Difficulty::PlayDifficulty() {
    if (x == 0.0f) {
        setShown(lockedImage, false);
        setShown(lockedImage2, false);
        setPlayable(true);
        applyLook(kEasyLook);
    }
    if (x == 1.0f) {
        if (unlock == 0) {
            setShown(lockedImage, false);
            setShown(lockedImage2, false);
            setPlayable(true);
            applyLook(kHardLook);
        }
        // With x at 1 and the flag at 1, a tap shows "MEDIUM" with its lock image, sets mode to 1,
        // switches play off and moves x to 2.
        if (unlock == 1) {
            setShown(lockedImage2, false);
            applyLook(kHardLook);
            setShown(lockedImage, true);
            setPlayable(false);
        }
    }
    if (x == 2.0f) {
        if (unlock2 == 0) {
            setShown(lockedImage, false);
            setShown(lockedImage2, false);
            setPlayable(true);
            applyLook(kCrazyLook);
        }
        if (unlock2 == 1) {
            setShown(lockedImage, false);
            applyLook(kCrazyLook);
            setShown(lockedImage2, true);
            setPlayable(false);
        }
    }
    x = x + 1.0f;
    // x changes only here at the end, so one tap enters at most one level's block.
    if (x == 3.0f) x = 0.0f;
}

// Each target is checked by itself: a missing object loses only its own part, and mode is set
// regardless.
void Difficulty::applyLook(const LevelLook& look) {
    runtime::Text* label = object().firstTextInTree();
    if (label != nullptr) {
        label->text = look.label;
        label->colour = look.labelColour;
    }
    if (runtime::GameObject* button = yourbutton.get()) {
        if (runtime::Text* playLabel = button->firstTextInTree())
            playLabel->colour = look.labelColour;
    }
    if (runtime::GameObject* background = yourimage.get()) {
        if (auto* image = background->get<runtime::Image>()) image->sprite = this->*look.background;
    }
    mode = look.mode;
    if (runtime::GameObject* sphere = Sphere.get()) {
        if (auto* renderer = sphere->get<runtime::Renderer>()) renderer->colour = look.sphereColour;
    }
}

void Difficulty::setPlayable(bool playable) {
    if (runtime::GameObject* button = lockedScene.get()) {
        if (auto* b = button->get<runtime::Button>()) b->interactable = playable;
    }
}

void Difficulty::describe(runtime::ClassBuilder<Difficulty>& c) {
    c.field("x", &Difficulty::x)
        .field("EasyImage", &Difficulty::EasyImage)
        .field("HardImage", &Difficulty::HardImage)
        .field("DarkImage", &Difficulty::DarkImage)
        .field("Sphere", &Difficulty::Sphere)
        .field("mode", &Difficulty::mode)
        .field("lockedImage", &Difficulty::lockedImage)
        .field("lockedImage2", &Difficulty::lockedImage2)
        .operation("PlayDifficulty", &Difficulty::PlayDifficulty);
}

}  // namespace game
