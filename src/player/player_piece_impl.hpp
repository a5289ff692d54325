// Member definitions of the player piece family. assembly/player_piece_classes.cpp instantiates
// the six game classes; tests include this file to instantiate the family over stand-in partners.
#pragma once

#include "player/player_piece.hpp"
#include "player/step_rules.hpp"
#include "player/tile_table.hpp"
#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace piece_timing {
inline constexpr float kClearedSeconds = 1.2f;  // from a round clear to the hand-back
}

template <class Traits>
void PlayerPiece<Traits>::onFirstFrame() {
    stopEffect(VenomSpell2);
    if (runtime::AudioSource* source = MusicSource.get()) source->clip = clip1.name;
    if (runtime::AudioSource* source = MusicSource2.get()) source->clip = clip2.name;
    applyStoredVolume(runtime());
}

// The partners are found once, when the guide has completed a step (its class's m reads 3);
// m outlives scenes, so a scene loaded again while it is 3 finds them in its first frame.
template <class Traits>
void PlayerPiece<Traits>::onFrame() {
    n = GuideClass::m;
    if (n != 3 || !flag) return;
    scriptInstance = findBehaviour<GuideClass>(objects::kGuide);
    scriptInstance2 = findBehaviour<TilePickerClass>(objects::kMainCamera);
    scriptInstanceGameOver = findBehaviour<GameOverClass>(objects::kCanvas);
    flag = false;
}

template <class Traits>
void PlayerPiece<Traits>::onLateFrame() {
    const GuideClass* guide = scriptInstance.get();
    if (guide == nullptr) {
        runtime().log().info("Its null");
        return;
    }
    // A missing picker or game-over controller leaves the step undone.
    TilePickerClass* picker = scriptInstance2.get();
    const GameOverClass* over = scriptInstanceGameOver.get();
    if (picker != nullptr && over != nullptr && roundHasRoom(guide->moves123, ClearMeter) &&
        picker->isTouched && guide->canMove && !over->gameOver) {
        takeStep(*guide);
    }
    // Checked in every frame, so the step that completes the path clears the round at once.
    if (roundComplete(guide->moves123, ClearMeter)) clearRound(picker);
}

template <class Traits>
void PlayerPiece<Traits>::takeStep(const GuideClass& guide) {
    setShown(true);
    object().setWorldPosition({static_cast<float>(xtile), 0.0f, static_cast<float>(ztile)});
    arrayList2.push_back(object().worldPosition());
    if (isRightStep(arrayList2, guide.arrayList, moves)) {
        ClearMeter = raisedByOne(ClearMeter);
        playEffect(Ring, runtime());
        playSound(MusicSource2);
    } else {
        isOver = true;
    }
    moves = raisedByOne(moves);
}

template <class Traits>
void PlayerPiece<Traits>::clearRound(TilePickerClass* picker) {
    touchytouchy = false;
    timerstop = true;
    playSound(MusicSource);
    using Display = typename Traits::ScoreDisplayClass;
    using Board = typename Traits::ScoreboardClass;
    Display::score = raisedByOne(Display::score);
    Board::score = raisedByOne(Board::score);
    Traits::StarCounter::earnStar(runtime().settings());
    ClearMeter = 0;
    playEffect(VenomSpell2, runtime());
    begin(Example());
    // The next round's first tap may take any tile, the last one of this round too.
    if (picker != nullptr) picker->code = kNoTileAfterClear;
}

template <class Traits>
runtime::Routine PlayerPiece<Traits>::Example() {
    co_await runtime::seconds(piece_timing::kClearedSeconds);
    setShown(false);
    MoveOnToNextRound = true;
    timerstop = false;
}

template <class Traits>
void PlayerPiece<Traits>::setShown(bool shown) {
    if (runtime::Renderer* renderer = object().template get<runtime::Renderer>()) {
        renderer->visible = shown;
    }
    if constexpr (Traits::kHasLight) {
        if (runtime::Light* light = object().template get<runtime::Light>()) {
            light->enabled = shown;
        }
    }
}

template <class Traits>
void PlayerPiece<Traits>::describe(runtime::ClassBuilder<PlayerPiece>& c) {
    c.field("moves", &PlayerPiece::moves)
        .field("flag", &PlayerPiece::flag)
        .field("MoveOnToNextRound", &PlayerPiece::MoveOnToNextRound)
        .field("isTouched", &PlayerPiece::isTouched);
    if constexpr (Traits::kHasWeather) {
        c.field("Rain", &PlayerPiece::Rain).field("Snow", &PlayerPiece::Snow);
    }
    c.field("VenomSpell2", &PlayerPiece::VenomSpell2)
        .field("Ring", &PlayerPiece::Ring)
        .field("xtile", &PlayerPiece::xtile)
        .field("ztile", &PlayerPiece::ztile)
        .field("ClearMeter", &PlayerPiece::ClearMeter)
        .field("isOver", &PlayerPiece::isOver)
        .field("timerstop", &PlayerPiece::timerstop)
        .field("clip1", &PlayerPiece::clip1)
        .field("MusicSource", &PlayerPiece::MusicSource)
        .field("clip2", &PlayerPiece::clip2)
        .field("MusicSource2", &PlayerPiece::MusicSource2)
        .field("touchytouchy", &PlayerPiece::touchytouchy);
}

}  // namespace game
