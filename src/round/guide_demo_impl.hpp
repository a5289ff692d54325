// The demonstration: the guide shown on the round's first tile, the eased hops with their rests,
// one mirrored point of the expected path per step, and the hand-over to the player.
#pragma once

#include "roster/clip_names.hpp"
#include "roster/playback.hpp"
#include "round/guide.hpp"
#include "round/hop_ease.hpp"
#include "round/mirror.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace guide_timing {
inline constexpr float kRestSeconds = 0.5f;  // after the first tile and after every hop
}

template <class Traits>
void Guide<Traits>::showFirstTile() {
    setShown(true);
    hasArrived = true;
    const runtime::Vec3 tile = drawFirstTile();
    playEffect(VenomSpell, runtime());
    playEffect(ParticleSystem, runtime());
    begin(Wait());
    object().setWorldPosition(tile);
    recordMirror();
    soundLanding();
}

template <class Traits>
void Guide<Traits>::beginNextHop() {
    hasArrived = true;
    const runtime::Vec3 tile = drawNextTile();
    begin(MoveToPoint(tile));
}

template <class Traits>
runtime::Routine Guide<Traits>::Wait() {
    co_await runtime::seconds(guide_timing::kRestSeconds);
    stopEffect(VenomSpell);
    completeStep();
}

// The first pass runs in the frame hook that begins the hop; the last has t >= 1 and puts the
// guide exactly on the target, so the recorded mirror is a whole-number point.
template <class Traits>
runtime::Routine Guide<Traits>::MoveToPoint(runtime::Vec3 target) {
    float elapsed = 0.0f;
    const runtime::Vec3 start = object().worldPosition();
    while (elapsed < movementDuration) {
        elapsed += runtime().clock().deltaTime();
        object().setWorldPosition(hopPosition(start, target, elapsed / movementDuration));
        co_await runtime::nextFrame();
    }
    // Played at every arrival; stopped only at the round advance.
    playEffect(VenomSpell, runtime());
    soundLanding();
    co_await runtime::seconds(guide_timing::kRestSeconds);
    recordMirror();
    completeStep();
}

template <class Traits>
void Guide<Traits>::handOverFrame() {
    // Armed in every hand-over frame, even if the player piece cleared it in between.
    if (PlayerPieceClass* piece = script2Instance.get()) piece->touchytouchy = true;
    timer += runtime().clock().deltaTime();
    if (timer < timerMax && endParticle) {
        setShown(false);
        endParticle = false;
    }
    if (timer >= timerMax) {
        hasArrived = true;
        canMove = true;
    }
}

template <class Traits>
void Guide<Traits>::recordMirror() {
    appendMirror(arrayList, object().worldPosition(), randomO, Traits::kMirror);
}

template <class Traits>
void Guide<Traits>::completeStep() {
    m = 3;
    hasArrived = false;
    EscapeLoop = 0.0f;
    i = i + 1.0f;
    secondround = true;
}

// The steps done so far number the tile landed on: 0 for the round's first tile.
template <class Traits>
void Guide<Traits>::soundLanding() {
    runtime::AudioSource* source = HopSound.get();
    if (source == nullptr) return;
    source->clip = clips::hopClip(static_cast<int>(i));
    source->play();
}

template <class Traits>
void Guide<Traits>::setShown(bool shown) {
    if (auto* renderer = object().template get<runtime::Renderer>()) renderer->visible = shown;
    if constexpr (Traits::kHasLight) {
        if (auto* light = object().template get<runtime::Light>()) light->enabled = shown;
    }
}

}  // namespace game
