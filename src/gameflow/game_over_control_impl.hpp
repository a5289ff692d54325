// Member definitions of the game-over controller family. assembly/game_over_control_classes.cpp
// instantiates the six game classes; tests include this file to instantiate the family over
// stand-in partners.
#pragma once

#include "gameflow/game_over_control.hpp"
#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace game_over_detail {

inline runtime::Canvas* canvasOf(const runtime::ObjectRef& object) {
    runtime::GameObject* o = object.get();
    return o != nullptr ? o->get<runtime::Canvas>() : nullptr;
}

}  // namespace game_over_detail

template <class Traits>
void GameOverControl<Traits>::onFirstFrame() {
    applyStoredVolume(runtime());
    if (runtime::Canvas* screen = game_over_detail::canvasOf(CanvasObject)) screen->enabled = false;
    scriptInstance8 = findBehaviour<PlayerPieceClass>(objects::kPlayerPiece);
    scriptInstance7 = findBehaviour<CountdownBarClass>(objects::kTimer);
    if (runtime::AudioSource* source = MusicSource3.get()) source->clip = clip3.name;
}

// Either cause ends the game; a partner that is missing simply never raises its cause.
template <class Traits>
void GameOverControl<Traits>::onFrame() {
    const PlayerPieceClass* piece = scriptInstance8.get();
    const CountdownBarClass* bar = scriptInstance7.get();
    const bool wrongStep = piece != nullptr && piece->isOver;
    const bool timeUp = bar != nullptr && bar->isOver;
    if (!wrongStep && !timeUp) return;

    // Shown again every frame, so nothing else can hide the screen while the game is over.
    if (runtime::Canvas* screen = game_over_detail::canvasOf(CanvasObject)) screen->enabled = true;
    gameOver = true;
    if (runOnce) {
        playSound(MusicSource3);
        runOnce = false;
        runtime().vibration().vibrate();
    }
}

template <class Traits>
void GameOverControl<Traits>::describe(runtime::ClassBuilder<GameOverControl>& c) {
    c.field("CanvasObject", &GameOverControl::CanvasObject)
        .field("SecondObject", &GameOverControl::SecondObject)
        .field("gameOver", &GameOverControl::gameOver)
        .field("isShowing", &GameOverControl::isShowing)
        .field("clip3", &GameOverControl::clip3)
        .field("MusicSource3", &GameOverControl::MusicSource3);
}

}  // namespace game
