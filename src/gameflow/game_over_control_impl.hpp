// Member definitions of the game-over controller family. assembly/game_over_control_classes.cpp
// instantiates the six game classes; tests include this file to instantiate the family over
// stand-in partners.
#pragma once

#include "gameflow/game_over_control.hpp"
#include "platform/runtime.hpp"
#include "scene/playback.hpp"
#include "scene/roster.hpp"
#include "scene/stored_volume.hpp"

namespace game {

namespace game_over_detail {

inline platform::Canvas* canvasOf(const platform::ObjectRef& object) {
    platform::GameObject* o = object.get();
    return o != nullptr ? o->get<platform::Canvas>() : nullptr;
}

}  // namespace game_over_detail

template <class Traits>
void GameOverControl<Traits>::onFirstFrame() {
    applyStoredVolume(runtime());
    if (platform::Canvas* screen = game_over_detail::canvasOf(CanvasObject))
        screen->enabled = false;
    scriptInstance8 = findBehaviour<PlayerPieceClass>(objects::kPlayerPiece);
    scriptInstance7 = findBehaviour<CountdownBarClass>(objects::kTimer);
    if (platform::AudioSource* source = MusicSource3.get()) source->clip = clip3.name;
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
    if (platform::Canvas* screen = game_over_detail::canvasOf(CanvasObject)) screen->enabled = true;
    gameOver = true;
    if (runOnce) {
        playSound(MusicSource3);
        runOnce = false;
        runtime().vibration().vibrate();
    }
}

template <class Traits>
void GameOverControl<Traits>::describe(platform::ClassBuilder<GameOverControl>& c) {
    c.field("CanvasObject", &GameOverControl::CanvasObject)
        .field("SecondObject", &GameOverControl::SecondObject)
        .field("gameOver", &GameOverControl::gameOver)
        .field("isShowing", &GameOverControl::isShowing)
        .field("clip3", &GameOverControl::clip3)
        .field("MusicSource3", &GameOverControl::MusicSource3);
}

}  // namespace game
