// Member definitions of the countdown bar family. assembly/countdown_bar_classes.cpp instantiates
// the six game classes; tests include this file to instantiate the family over stand-in partners.
#pragma once

#include "gameflow/countdown_bar.hpp"
#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace countdown_detail {

// The remaining fraction of the turn for an elapsed fraction t: 1 - t with t held to [0, 1], so
// the bar reads exactly 0 once t reaches 1, however far past 1 a long frame carried it. A t that
// is not a number (a nonsensical path length) reads as a full bar rather than spreading.
inline float remainingFraction(float t) {
    const float held = t >= 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f);
    return 1.0f - held;
}

}  // namespace countdown_detail

template <class Traits>
void CountdownBar<Traits>::onFirstFrame() {
    applyStoredVolume(runtime());
    scriptInstance6 = findBehaviour<GuideClass>(objects::kGuide);
    scriptInstance5 = findBehaviour<PlayerPieceClass>(objects::kPlayerPiece);
    if (runtime::AudioSource* source = MusicSource4.get()) source->clip = clip4.name;
}

// The countdown step. Without its guide or its player piece the bar has nothing to time and
// stays as it is.
template <class Traits>
void CountdownBar<Traits>::onFrame() {
    GuideClass* guide = scriptInstance6.get();
    PlayerPieceClass* piece = scriptInstance5.get();
    if (guide == nullptr || piece == nullptr) return;
    runtime::GameObject* bar = image2.object();

    // Running: the player's turn, neither lost nor cleared.
    if (!piece->isOver && guide->canMove && !piece->timerstop) {
        const float v = countdown_detail::remainingFraction(t);
        if (bar != nullptr) bar->localScale = runtime::Vec3(v, 1.0f, 1.0f);
        t += runtime().clock().deltaTime() * (1.0f / (guide->moves123 * Traits::kTimeFactor));
        x = v;  // what the bar shows this frame: t before this frame's advance
        if (x < 0.3f && runOnce) {
            runOnce = false;
            playSound(MusicSource4);
        }
        if (!Traits::kCutWarningOnRefill && piece->MoveOnToNextRound) {
            stopSound(MusicSource4);
        }
        if (x == 0.0f) {
            stopSound(MusicSource4);
            isOver = true;
        }
    }
    // Refill: the guide is demonstrating, so the next turn starts full with the warning armed.
    if (!guide->canMove) {
        if (bar != nullptr) bar->localScale = runtime::Vec3(1.0f);
        if (Traits::kCutWarningOnRefill) stopSound(MusicSource4);
        t = 0.0f;
        runOnce = true;
    }
    if (piece->isOver) stopSound(MusicSource4);
}

template <class Traits>
void CountdownBar<Traits>::describe(runtime::ClassBuilder<CountdownBar>& c) {
    c.field("image2", &CountdownBar::image2)
        .field("minimum", &CountdownBar::minimum)
        .field("maximum", &CountdownBar::maximum)
        .field("x", &CountdownBar::x)
        .field("isOver", &CountdownBar::isOver)
        .field("clip4", &CountdownBar::clip4)
        .field("MusicSource4", &CountdownBar::MusicSource4);
}

}  // namespace game
