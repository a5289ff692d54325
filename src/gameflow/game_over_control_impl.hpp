// Member definitions of the game-over controller family. assembly/game_over_control_classes.cpp
// instantiates the six game classes; tests include this file to instantiate the family over
// stand-in partners.
#pragma once

#include <algorithm>
#include <cstddef>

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

inline runtime::RectLayout* layoutOf(const runtime::ObjectRef& object) {
    runtime::GameObject* o = object.get();
    return o != nullptr ? o->get<runtime::RectLayout>() : nullptr;
}

inline void hide(const runtime::ObjectRef& mark) {
    if (runtime::GameObject* o = mark.get()) o->setActive(false);
}

// The mark keeps its own height above the board: only the tile's place is taken over.
inline void markTile(const runtime::ObjectRef& mark, runtime::Vec3 tile) {
    runtime::GameObject* o = mark.get();
    if (o == nullptr) return;
    const runtime::Vec3 at = o->worldPosition();
    o->setWorldPosition({tile.x, at.y, tile.z});
    o->setActive(true);
}

}  // namespace game_over_detail

template <class Traits>
void GameOverControl<Traits>::onFirstFrame() {
    applyStoredVolume(runtime());
    if (runtime::Canvas* screen = game_over_detail::canvasOf(CanvasObject)) screen->enabled = false;
    guide_ = findBehaviour<GuideClass>(objects::kGuide);
    scriptInstance8 = findBehaviour<PlayerPieceClass>(objects::kPlayerPiece);
    scriptInstance7 = findBehaviour<CountdownBarClass>(objects::kTimer);
    if (runtime::AudioSource* source = MusicSource3.get()) source->clip = clip3.name;
    if (const runtime::RectLayout* rect = game_over_detail::layoutOf(Panel))
        panelPlace_ = rect->position;
    if (runtime::GameObject* panel = Panel.get()) panelLook_.collect(*panel);
    if (const runtime::Image* dim = Dim.get()) dimAlpha_ = dim->colour.a;
    if (runtime::Image* guard = Guard.get()) guard->enabled = true;
    game_over_detail::hide(WrongMark);
    game_over_detail::hide(RightMark);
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
    if (secondsOver_ < 0.0f) {
        secondsOver_ = 0.0f;
        showWhatHappened(wrongStep);
    } else {
        secondsOver_ += runtime().clock().deltaTime();
    }
    easeIn();
}

// A wrong tile is the cause whenever there is one: the bar may empty in the same frame, but the
// tap is what the player did.
template <class Traits>
void GameOverControl<Traits>::showWhatHappened(bool wrongStep) {
    if (runtime::Text* cause = Cause.get())
        cause->text = wrongStep ? game_over_texts::kWrongTile : game_over_texts::kTimeUp;
    const PlayerPieceClass* piece = scriptInstance8.get();
    if (piece == nullptr) return;
    if (wrongStep && !piece->arrayList2.empty())
        game_over_detail::markTile(WrongMark, piece->arrayList2.back());
    // The step the path wanted: the one just missed, or the one the bar ran out on.
    const GuideClass* guide = guide_.get();
    const std::int32_t index = wrongStep ? piece->moves - 1 : piece->moves;
    if (guide != nullptr && index >= 0 &&
        static_cast<std::size_t>(index) < guide->arrayList.size()) {
        game_over_detail::markTile(RightMark, guide->arrayList[static_cast<std::size_t>(index)]);
    }
}

// An ease-out from above, so the panel slows as it arrives. The board's marks show in full until
// the panel comes down over them. Under reduced motion the panel stands in its place and fades in
// over the same time instead.
template <class Traits>
void GameOverControl<Traits>::easeIn() {
    using namespace game_over_timing;
    const auto easeOut = [](float u) {
        const float left = 1.0f - std::clamp(u, 0.0f, 1.0f);
        return 1.0f - left * left * left;
    };
    const float dropped = easeOut((secondsOver_ - kHoldSeconds) / kEaseSeconds);
    const bool still = runtime().reducedMotion();
    if (runtime::RectLayout* rect = game_over_detail::layoutOf(Panel)) {
        const float above = still ? 0.0f : kDropReference * (1.0f - dropped);
        rect->position = panelPlace_ - runtime::Vec2(0.0f, above);
    }
    // Only while it comes in: once shown, the panel's own looks (a button greyed) are its own.
    if (still && secondsOver_ <= kHoldSeconds + kEaseSeconds) panelLook_.show(dropped);
    if (runtime::Image* dim = Dim.get())
        dim->colour.a = dimAlpha_ * easeOut(secondsOver_ / (kHoldSeconds + kEaseSeconds));
    if (runtime::Image* guard = Guard.get()) guard->enabled = secondsOver_ < kGuardSeconds;
}

template <class Traits>
void GameOverControl<Traits>::describe(runtime::ClassBuilder<GameOverControl>& c) {
    c.field("CanvasObject", &GameOverControl::CanvasObject)
        .field("SecondObject", &GameOverControl::SecondObject)
        .field("gameOver", &GameOverControl::gameOver)
        .field("isShowing", &GameOverControl::isShowing)
        .field("clip3", &GameOverControl::clip3)
        .field("MusicSource3", &GameOverControl::MusicSource3)
        .field("Panel", &GameOverControl::Panel)
        .field("Dim", &GameOverControl::Dim)
        .field("Guard", &GameOverControl::Guard)
        .field("Cause", &GameOverControl::Cause)
        .field("WrongMark", &GameOverControl::WrongMark)
        .field("RightMark", &GameOverControl::RightMark);
}

}  // namespace game
