// A menu scene for the menu tests, with every object its behaviours use, and the three play
// scenes it loads (nearly empty). MenuStage starts each test from a fresh run: the class-wide
// star count and lock flags back at their program-start values.
//
//   MenuStage stage;
//   stage.loadMenu();
//   stage.tap("DifficultyButton");  // through the screen, as a finger would
#pragma once

#include <string>
#include <string_view>

#include "menu/difficulty.hpp"
#include "runtime/random.hpp"
#include "support/headless_fixture.hpp"

namespace menu_testing {

// Class-wide values as a new run of the program has them.
void startNewRun();

// The menu as its tests expect it. The selector's label starts as "SELECT" in white, and the
// background as "start_background", so a look that was not applied shows.
std::string menuSceneJson();

class MenuStage {
public:
    explicit MenuStage(hosts::HeadlessOptions options = {});

    testing_support::HeadlessFixture& fixture() { return fixture_; }
    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    runtime::Settings& settings() { return runtime().settings(); }
    // Shake offsets come from here (floats queued by the test; 0 once empty).
    runtime::ScriptedRandom& random() { return *random_; }

    // Loads "Menu" and runs its first frame.
    void loadMenu();
    // Taps the middle of a user-interface element and runs the two frames a tap takes.
    void tap(std::string_view name);

    runtime::GameObject& object(std::string_view name);
    runtime::Text& text(std::string_view name);  // first text on the object or below it
    bool active(std::string_view name) { return object(name).activeSelf(); }
    bool interactable(std::string_view name);
    int plays(std::string_view audioObject);  // plays of the object's audio source
    game::Difficulty& selector();
    std::string_view sceneName() { return runtime().sceneName(); }

private:
    testing_support::HeadlessFixture fixture_;
    runtime::ScriptedRandom* random_ = nullptr;
};

}  // namespace menu_testing
