// The level selector on "DifficultyButton". Each tap moves it one step along easy -> hard ->
// crazy -> easy and shows that level's look: the button's label and colours, the background
// picture, the menu sphere's colour, and the level's lock image and whether play can be pressed.
// A locked level is still selected (`mode` names it); only the play button is switched off.
//
// It also owns the run-long lock flags of the hard and crazy levels (1 locked, 0 unlocked): read
// from "unlocked" / "unlocked2" at every menu start, cleared by an accepted unlock, set back by
// the reset button.
#pragma once

#include <cstdint>

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

struct LevelLook;

class Difficulty : public runtime::Behaviour {
public:
    float x = 1.0f;  // the look the next tap applies: 0 easy, 1 hard, 2 crazy
    runtime::Sprite EasyImage;
    runtime::Sprite HardImage;
    runtime::Sprite DarkImage;
    runtime::ObjectRef Sphere;              // the menu sphere; its colour follows the level
    float mode = 0.0f;                      // the level on show, which the play button starts
    static inline std::int32_t unlock = 1;  // hard level, for the whole run
    runtime::ObjectRef lockedImage;
    static inline std::int32_t unlock2 = 1;  // crazy level, for the whole run
    runtime::ObjectRef lockedImage2;

    void onFirstFrame() override;
    void PlayDifficulty();

    static void describe(runtime::ClassBuilder<Difficulty>& c);

private:
    void applyLook(const LevelLook& look);
    void setPlayable(bool playable);

    runtime::ObjectRef yourimage;    // "Background"
    runtime::ObjectRef yourbutton;   // "PlayButton": its label is recoloured
    runtime::ObjectRef lockedScene;  // "PlayButton": its button is switched
};

}  // namespace game
