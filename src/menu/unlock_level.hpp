// The unlock buttons of the hard and crazy levels: one template over the level's struct
// (unlock_levels.hpp); the game's classes `UnlockLevel` and `UnlockLevel2` are its aliases.
//
// A tap with too few stars plays the refusal sound and shakes `shake` for `damageTime` seconds
// (under reduced motion it draws the same random turns but stands still).
// A tap with enough plays the success sound and the particle effect: that answer promises the
// unlock, so it is carried out in the same tap (the price spent, the level stored and flagged as
// unlocked). Whatever ends the menu afterwards (PLAY, the program ending, the page hidden or
// closed) finds it done, and nothing can carry it out twice. The 3.5 s wait after it shows it
// happening: the lock on show opens and fades, the price on the button and the star count run
// down; when it ends the lock image is hidden, the play button enabled (unless the selector now
// shows the other level, still locked) and the button goes, as for every unlocked level.
// The button reads as what a tap would do: the plum face with a star and the price when the stars
// reach it, a muted face when they do not yet (a tap still answers with the refusal).
// A tap on a level that is already unlocked, or while its unlock is shown happening, does nothing.
#pragma once

#include <cstdint>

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
    static constexpr float kWaitSeconds = 3.5f;
    // The price runs down within the wait, so the count has settled before the lock goes.
    static constexpr float kRunDownSeconds = 2.5f;
    // The opened lock fades out over the end of the wait.
    static constexpr float kFadeSeconds = 0.8f;

    // Stored stars as read by the last tap, for the price test.
    static inline std::int32_t score = 0;
    runtime::ComponentRef<runtime::AudioSource> MusicSource6;  // refusal sound
    runtime::ComponentRef<runtime::AudioSource> MusicSource7;  // success sound
    runtime::ComponentRef<runtime::ParticleEffect> UnlockedParticle;
    runtime::ObjectRef shake;  // turned to and fro on a refusal
    float damageTime = 0.1f;   // seconds
    float shakeRange = 20.0f;  // full width of the turn, degrees
    // The button's words, its price and the star before it, and the lock's open look (scene
    // data; each may be left out).
    runtime::ComponentRef<runtime::Text> label;
    runtime::ComponentRef<runtime::Text> priceText;
    runtime::ComponentRef<runtime::Image> priceStar;
    runtime::Sprite openedLock;

    // What the level's unlock operation does.
    void tap();

    bool waiting() const { return waiting_; }
    bool shaking() const { return shaking_; }
    // Taps answered with the refusal so far (a refusal during the shake counts too).
    int refusals() const { return refusals_; }
    // Whether the button reads as affordable (the plum face), else muted.
    bool looksAffordable() const { return affordableLook_; }

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<UnlockButton>& c);

private:
    bool levelUnlocked() const;
    std::int32_t storedStars() const;
    void carryOut();
    void showLook();
    void showProgress(float elapsed);
    runtime::Routine Wait();
    runtime::Routine imageShake();

    runtime::ObjectRef lockedScene;  // "PlayButton", found when the wait ends
    bool waiting_ = false;
    int refusals_ = 0;
    bool affordableLook_ = true;
    // The looks the scene gave: the face and the price as they read when the stars reach it.
    runtime::Colour face_{1.0f, 1.0f, 1.0f, 1.0f};
    runtime::Colour priceColour_{1.0f, 1.0f, 1.0f, 1.0f};
    runtime::Colour starColour_{1.0f, 1.0f, 1.0f, 1.0f};
    // The lock as it was before it opened, put back when it is hidden.
    runtime::Sprite closedLock_;
    runtime::Colour lockColour_{1.0f, 1.0f, 1.0f, 1.0f};
    // The running shake: a refusal during it starts its time again from the same rest pose, so
    // the object always ends as it was before the first refusal.
    bool shaking_ = false;
    float shakeElapsed_ = 0.0f;
    runtime::Quat shakeRest_{1.0f, 0.0f, 0.0f, 0.0f};
};

using UnlockLevel = UnlockButton<HardLevelUnlock>;
using UnlockLevel2 = UnlockButton<CrazyLevelUnlock>;

}  // namespace game
