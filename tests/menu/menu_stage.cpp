/*
 * Builds a menu scene as JSON text, hands it with three tiny play scenes to a headless fixture,
 * and lets tests work it by object name. The constructor resets the class-wide values, installs a
 * scripted random source and writes the scenes; loadMenu() must come next, because the lookups
 * search whichever scene is loaded. Lookups go through object(), which throws when a name is
 * absent. The JSON ties buttons, locks, sounds and labels together purely by name, so renaming an
 * object means changing every string that refers to it.
 */
#include "menu_stage.hpp"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "menu/starscount.hpp"
#include "menu/unlock_level.hpp"
#include "presentation/sound.hpp"
#include "runtime/ui_layout.hpp"

namespace menu_testing {

// These values belong to the process, not to a scene or a host, so without the reset one test's
// stars and opened locks would reach the next.
void startNewRun() {
    game::resetClassWideValues();
}

namespace {

// Returns one JSON object whose button calls a behaviour on that same object, hence `name`
// appearing twice. Strings are pasted in unescaped: `anchor` and `fields` must already be valid
// JSON. A non-empty `components` must end with a comma, since the button component follows it, and
// a non-empty `extra` must begin with one, since it comes after the behaviours.
std::string button(const std::string& name, const std::string& anchor, const std::string& behaviour,
                   const std::string& call, const std::string& fields,
                   const std::string& extra = "", const std::string& components = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "rect", "anchor": )" + anchor +
           R"(, "size": [300, 120]}, )" + components +
           R"({"type": "button", "onClick": [{"object": ")" + name + R"(", "behaviour": ")" +
           behaviour + R"(", "call": ")" + call + R"("}]}], "behaviours": [{"class": ")" +
           behaviour + R"(", "fields": )" + fields + "}]" + extra + "}";
}

// `lockField` is a parameter because the two unlock behaviours name that field differently,
// lockedImage and lockedImage2. `shaken` is the button itself and also the stem of its children's
// names: "UnlockHardButton" refers to "UnlockHardButtonLabel", "UnlockHardButtonPrice" and
// "UnlockHardButtonStar". unlockChildren() must be given the same stem, or the references point at
// nothing.
std::string unlockFields(const char* lockField, const char* lock, const char* refused,
                         const char* accepted, const char* sparkle, const std::string& shaken) {
    // The first piece is made a std::string so that + joins text; two bare character pointers
    // cannot be added.
    return std::string(R"({")") + lockField + R"(": {"object": ")" + lock +
           R"("}, "MusicSource6": {"object": ")" + refused + R"("}, "MusicSource7": {"object": ")" +
           accepted + R"("}, "UnlockedParticle": {"object": ")" + sparkle +
           R"("}, "shake": {"object": ")" + shaken + R"("}, "label": {"object": ")" + shaken +
           R"(Label"}, "priceText": {"object": ")" + shaken +
           R"(Price"}, "priceStar": {"object": ")" + shaken +
           R"(Star"}, "openedLock": {"sprite": "lock_open"}})";
}

// The unlock button's face (a plum image) and its words, price and star.
const std::string kUnlockFace = R"({"type": "image", "colour": [123, 45, 142, 255]}, )";
// Meant for button()'s `extra`, hence the leading comma. The suffixes Label, Star and Price must
// match those in unlockFields(). The price here is only the text shown on the button.
std::string unlockChildren(const std::string& name, const char* words, const char* price) {
    return R"(, "children": [{"name": ")" + name +
           R"(Label", "components": [{"type": "text", "text": ")" + words + R"("}]}, {"name": ")" +
           name + R"(Star", "components": [{"type": "image", "sprite": "star"}]},
           {"name": ")" +
           name + R"(Price", "components": [{"type": "text", "text": ")" + price + R"("}]}])";
}

// Shared by the buttons that open and close the tutorial, so both act on the same panel, exit
// button and sphere.
const std::string kTutorialFields =
    R"({"TutScene": {"object": "TutorialPanel"}, "exitButton": {"object": "ExitTutorialButton"},
        "Sphere": {"object": "MenuSphere"}})";

}  // namespace

// The object names run one step ahead of the words on screen: UnlockHardButton and HardLock go
// with "UNLOCK MEDIUM" at 50, UnlockCrazyButton and CrazyLock with "UNLOCK HARD" at 100. Tests
// look up the object names. The pieces are joined by hand, so each new button needs its own ","
// between it and its neighbours.
std::string menuSceneJson() {
    const std::string ui =
        button("DifficultyButton", "[0.5, 0.5]", "Difficulty", "PlayDifficulty",
               R"({"EasyImage": {"sprite": "easy"}, "HardImage": {"sprite": "hard"},
                   "DarkImage": {"sprite": "dark"}, "Sphere": {"object": "MenuSphere"},
                   "lockedImage": {"object": "HardLock"}, "lockedImage2": {"object": "CrazyLock"}})",
               R"(, "children": [{"name": "DifficultyLabel", "components": [
                   {"type": "text", "text": "SELECT", "colour": [255, 255, 255, 255]}]}])") +
        "," +
        button("PlayButton", "[0.5, 0.65]", "Play", "PlayGame",
               R"({"clip5": {"clip": "play"}, "MusicSource5": {"object": "PlaySound"}})",
               R"(, "children": [{"name": "PlayLabel", "components": [
                   {"type": "text", "text": "PLAY", "fontSize": 90, "colour": [255, 255, 255, 255]}]}])") +
        "," +
        button("UnlockHardButton", "[0.25, 0.8]", "UnlockLevel", "UnlockingLevel",
               unlockFields("lockedImage", "HardLock", "Refused", "Accepted", "Sparkle",
                            "UnlockHardButton"),
               R"(, "rotation": [0, 0, 15])" +
                   unlockChildren("UnlockHardButton", "UNLOCK MEDIUM", "50"),
               kUnlockFace) +
        "," +
        button("UnlockCrazyButton", "[0.75, 0.8]", "UnlockLevel2", "UnlockingLevel2",
               unlockFields("lockedImage2", "CrazyLock", "Refused2", "Accepted2", "Sparkle2",
                            "UnlockCrazyButton"),
               unlockChildren("UnlockCrazyButton", "UNLOCK HARD", "100"), kUnlockFace) +
        "," + button("ResetButton", "[0.5, 0.92]", "reset", "Reset", "{}") + "," +
        button("TutorialButton", "[0.25, 0.1]", "TutManager", "ChooseMode", kTutorialFields) + "," +
        button("ExitTutorialButton", "[0.75, 0.1]", "ExitTutorial", "ExitTut", kTutorialFields) +
        "," +
        R"({"name": "Background", "components": [{"type": "rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
              {"type": "image", "sprite": "start_background"}]},
           {"name": "HardLock", "components": [{"type": "rect", "anchor": [0.3, 0.5], "size": [80, 80]},
              {"type": "image", "sprite": "lock"}]},
           {"name": "CrazyLock", "components": [{"type": "rect", "anchor": [0.7, 0.5], "size": [80, 80]},
              {"type": "image", "sprite": "lock"}]},
           {"name": "TutorialPanel", "components": [{"type": "rect", "anchor": [0.5, 0.3], "size": [600, 300]},
              {"type": "image", "sprite": "tutorial", "enabled": true}],
            "children": [{"name": "TutorialText", "components": [{"type": "text", "text": "Tap the mirror"}]}]},
           {"name": "StarCount", "components": [{"type": "rect", "anchor": [0.9, 0.05], "size": [200, 100]},
              {"type": "text", "text": "?"}], "behaviours": [{"class": "starscount"}]})";
    // The sphere, sounds and particles sit at the top level, while everything in `ui` becomes a
    // child of the canvas. Each unlock button has its own pair of sounds and its own sparkle, so a
    // test can tell which of the two was used. The closing "]}]}" ends the canvas's children, the
    // canvas, the object list and the document, in that order.
    return R"({"objects": [
        {"name": "MenuSphere", "components": [{"type": "renderer", "mesh": "sphere", "colour": [1, 2, 3, 4]}]},
        {"name": "PlaySound", "components": [{"type": "audio"}]},
        {"name": "Refused", "components": [{"type": "audio", "clip": "no"}]},
        {"name": "Accepted", "components": [{"type": "audio", "clip": "yes"}]},
        {"name": "Sparkle", "components": [{"type": "particles", "look": "sparkle"}]},
        {"name": "Refused2", "components": [{"type": "audio", "clip": "no"}]},
        {"name": "Accepted2", "components": [{"type": "audio", "clip": "yes"}]},
        {"name": "Sparkle2", "components": [{"type": "particles", "look": "sparkle"}]},
        {"name": "MenuCanvas", "components": [{"type": "canvas"}], "children": [)" +
           ui + "]}]}";
}

MenuStage::MenuStage(hosts::HeadlessOptions options)
    : fixture_(game::gameRegistry(), std::move(options)) {
    // Runs before any menu is loaded, so the behaviours of the first loadMenu() already see the
    // program-start values.
    startNewRun();
    auto random = std::make_unique<runtime::ScriptedRandom>();
    // The raw pointer is taken before the move, which leaves `random` null. The runtime owns the
    // source from then on; random_ only borrows it and holds good as long as that source stays
    // installed.
    random_ = random.get();
    runtime().setRandom(std::move(random));
    fixture_.writeScene("Menu", menuSceneJson());
    // The play scenes need only exist and load under their names, so that a test can start a level
    // from the menu and check sceneName().
    for (const char* level : {"SampleScene", "HardScene", "CrazyScene"}) {
        fixture_.writeScene(level, R"({"objects": [{"name": "Board"}]})");
    }
}

void MenuStage::loadMenu() {
    if (!host().loadScene("Menu")) {
        // An exception ends the test even from inside a helper, where a gtest assertion would only
        // return from the helper and let the test run on without a menu. The message carries the
        // loader's own errors.
        throw std::logic_error("menu scene refused: " +
                               testing::PrintToString(runtime().lastLoadErrors()));
    }
    host().step();
}

// Returns the first match in scene order, so names should be unique within the scene. The
// reference belongs to the loaded scene; fetch it again after another scene loads.
runtime::GameObject& MenuStage::object(std::string_view name) {
    // Inactive objects too (a hidden lock image): walk the scene, not find().
    for (runtime::GameObject* o : runtime().scene().objects()) {
        if (!o->destroyed() && o->name() == name) return *o;
    }
    throw std::logic_error("no object named " + std::string(name));
}

// Taps by place, not by object: the name only serves to find the rectangle, worked out afresh on
// each call so that a moved element is still hit. Nothing here checks that the element reacted,
// which is left to the test.
void MenuStage::tap(std::string_view name) {
    auto rect = runtime::screenRect(object(name), runtime().screenSize());
    if (!rect) throw std::logic_error(std::string(name) + " is not on screen");
    host().tap(rect->centre());
    host().step(2);
}

// Searches below the object too, so text("PlayButton") gives the text of its child PlayLabel.
runtime::Text& MenuStage::text(std::string_view name) {
    runtime::Text* found = object(name).firstTextInTree();
    if (found == nullptr) throw std::logic_error(std::string(name) + " has no text");
    return *found;
}

// The object must carry a button component, as those made by button() do.
bool MenuStage::interactable(std::string_view name) {
    return object(name).get<runtime::Button>()->interactable;
}

// For objects with an audio component, such as "Refused" or "PlaySound".
int MenuStage::plays(std::string_view audioObject) {
    return object(audioObject).get<runtime::AudioSource>()->playCount;
}

// The Difficulty behaviour sits on DifficultyButton, so the menu must be loaded first, and the
// reference lasts no longer than that scene.
game::Difficulty& MenuStage::selector() {
    return *object("DifficultyButton").behaviour<game::Difficulty>();
}

}  // namespace menu_testing
