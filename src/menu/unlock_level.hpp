// The unlock buttons of the hard and crazy levels: one template over the level's struct
// (unlock_levels.hpp); the game's classes `UnlockLevel` and `UnlockLevel2` are its aliases.
//
// A tap with too few stars plays the refusal sound and shakes `shake` for `damageTime` seconds.
// A tap with enough plays the success sound and the particle effect and, 3.5 s later, spends
// the price, stores the level as unlocked, hides its lock image and enables the play button
// (unless the selector now shows the other level, still locked).
// A tap on a level that is already unlocked, or while this button's unlock is still waiting,
// does nothing, and stars held by a waiting unlock cannot be spent again: the count never goes
// below zero. Leaving the menu before the wait ends spends nothing.
#pragma once

#include <cstdint>

#include "menu/star_hold.hpp"
#include "menu/unlock_levels.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <template <class> class Level>
class UnlockButton : public Level<UnlockButton<Level>> {
    using LevelPart = Level<UnlockButton>;

public:
    static constexpr std::int32_t kPrice = LevelPart::kPrice;

    // Stored stars as read by the last tap, for the price test.
    static inline std::int32_t score = 0;
    runtime::ComponentRef<runtime::AudioSource> MusicSource6;  // refusal sound
    runtime::ComponentRef<runtime::AudioSource> MusicSource7;  // success sound
    runtime::ComponentRef<runtime::ParticleEffect> UnlockedParticle;
    runtime::ObjectRef shake;  // turned to and fro on a refusal
    float damageTime = 0.1f;   // seconds
    float shakeRange = 20.0f;  // full width of the turn, degrees

    // What the level's unlock operation does.
    void tap();

    bool waiting() const { return hold_.active(); }
    bool shaking() const { return shaking_; }

    static void describe(runtime::ClassBuilder<UnlockButton>& c);

private:
    bool levelUnlocked() const;
    runtime::Routine Wait();
    runtime::Routine imageShake();

    runtime::ObjectRef lockedScene;  // "PlayButton", found when the wait ends
    StarHold hold_;
    // The running shake: a refusal during it starts its time again from the same rest pose, so
    // the object always ends as it was before the first refusal.
    bool shaking_ = false;
    float shakeElapsed_ = 0.0f;
    runtime::Quat shakeRest_{1.0f, 0.0f, 0.0f, 0.0f};
};

using UnlockLevel = UnlockButton<HardLevelUnlock>;
using UnlockLevel2 = UnlockButton<CrazyLevelUnlock>;

}  // namespace game
