// The guide's hooks: the stored difficulty at the first frame, and the frame hook's phases in
// their order. What each phase does is in the path, demonstration and advance files.
#pragma once

#include <cmath>
#include <string>

#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "runtime/runtime.hpp"

namespace game {

template <class Traits>
void Guide<Traits>::onFirstFrame() {
    stopEffect(VenomSpell);
    stopEffect(ParticleSystem);
    if constexpr (Traits::kPlayScene) {
        // What a revive scene entered before any round was cleared starts from, on every level.
        runtime::Settings& settings = runtime().settings();
        settings.setFloat(keys::kMoves123, 3.0f);
        settings.setFloat(keys::kMovementDuration, 1.5f);
    } else {
        takeStoredDifficulty();
    }
}

// A revive scene continues from the difficulty its play scene stored. A value that is missing or
// not above 0 would leave a round that never hands over (path length 0) or a guide that never
// moves, so the guide keeps its own starting value for that field and says so once.
template <class Traits>
void Guide<Traits>::takeStoredDifficulty() {
    const runtime::Settings& settings = runtime().settings();
    std::string kept;
    const float storedMoves = settings.getFloat(keys::kMoves123, 0.0f);
    if (storedMoves > 0.0f) {
        moves123 = storedMoves;
    } else {
        kept = "\"moves123\"";
    }
    const float storedDuration = settings.getFloat(keys::kMovementDuration, 0.0f);
    if (storedDuration > 0.0f) {
        movementDuration = storedDuration;
    } else {
        kept += kept.empty() ? "\"movementDuration\"" : " and \"movementDuration\"";
    }
    if (!kept.empty()) {
        runtime().log().warning("Stored " + kept +
                                " missing or not above 0; the guide keeps its starting value");
    }
}

template <class Traits>
void Guide<Traits>::onFrame() {
    // 1. The player piece, looked up anew every frame; without it the guide waits.
    script2Instance = findBehaviour<PlayerPieceClass>(objects::kPlayerPiece);
    PlayerPieceClass* piece = script2Instance.get();
    if (piece == nullptr) return;
    // 2. The round was cleared: advance, and go on with the new round's first tile.
    if (piece->MoveOnToNextRound) roundAdvance();
    // 3. A step is running, or it is the player's turn.
    if (hasArrived) return;
    const float pathLength = std::floor(moves123);
    // 4. The round's first tile.
    if (i == 0.0f) {
        showFirstTile();
        return;
    }
    // 5. The next hop.
    if (i >= 1.0f && i < pathLength) {
        beginNextHop();
        return;
    }
    // 6. One frame of the hand-over to the player.
    if (i == pathLength) handOverFrame();
}

template <class Traits>
void Guide<Traits>::describe(runtime::ClassBuilder<Guide>& c) {
    c.field("moves123", &Guide::moves123)
        .field("canMove", &Guide::canMove)
        .field("secondround", &Guide::secondround)
        .field("endParticle", &Guide::endParticle)
        .field("VenomSpell", &Guide::VenomSpell)
        .field("ParticleSystem", &Guide::ParticleSystem)
        .field("HopSound", &Guide::HopSound)
        .field("x", &Guide::x)
        .field("rend", &Guide::rend)
        .field("lastitem", &Guide::lastitem);
}

}  // namespace game
