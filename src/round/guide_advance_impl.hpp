// The round advance: a fresh round state, the difficulty ramp (+0.2 path measure, -0.05 s per hop
// down to the class's floor, all in single precision), the stored difficulty in play scenes, and
// from the rotation threshold on a redrawn mirror orientation shown by turning "Plane".
#pragma once

#include <algorithm>

#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "runtime/float_text.hpp"
#include "runtime/runtime.hpp"

namespace game {

template <class Traits>
void Guide<Traits>::roundAdvance() {
    i = 0.0f;
    x = 0;
    m = 0;
    hasArrived = false;
    canMove = false;
    secondround = true;
    timer = 0.0f;
    runtime::Settings& settings = runtime().settings();
    moves123 = moves123 + 0.2f;
    if constexpr (Traits::kPlayScene) settings.setFloat(keys::kMoves123, moves123);
    lowerHopDuration();
    if constexpr (Traits::kPlayScene) settings.setFloat(keys::kMovementDuration, movementDuration);
    stopEffect(VenomSpell);
    endParticle = true;
    if (moves123 >= Traits::kRotationThreshold) redrawOrientation();
    if (PlayerPieceClass* piece = script2Instance.get()) piece->MoveOnToNextRound = false;
}

template <class Traits>
void Guide<Traits>::lowerHopDuration() {
    const float lowered = movementDuration - 0.05f;
    if constexpr (Traits::kLogsFloorClamp) {
        if (lowered <= Traits::kDurationFloor) {
            runtime().log().info(runtime::shortestText(lowered));
            movementDuration = Traits::kDurationFloor;
        } else {
            movementDuration = lowered;
        }
    } else {
        movementDuration = std::max(lowered, Traits::kDurationFloor);
    }
}

// "Plane" starts in the orientation of randomO = 1 and turns a quarter, always the same way,
// only when the orientation changes.
template <class Traits>
void Guide<Traits>::redrawOrientation() {
    randomO = static_cast<float>(runtime().random().range(0, 2));
    runtime::GameObject* plane = find(objects::kPlane);
    if (randomO == 1.0f) {
        if (!vertical && plane != nullptr) plane->turnAboutWorldVertical(90.0f);
        vertical = true;
    }
    if (randomO == 0.0f) {
        if (vertical && plane != nullptr) plane->turnAboutWorldVertical(90.0f);
        vertical = false;
    }
}

}  // namespace game
