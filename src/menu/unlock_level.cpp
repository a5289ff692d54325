#include "menu/unlock_level.hpp"

#include <algorithm>
#include <cmath>

#include "menu/difficulty.hpp"
#include "menu/shown.hpp"
#include "menu/starscount.hpp"
#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

// An unlock the stars do not reach yet: the plum gone dark and a quieter price (the same as
// render/art/palette.hpp's kButtonMuted and kMutedWords, where the contrast of words on it is
// checked).
constexpr runtime::Colour kMutedFace = runtime::colourFromBytes(0x12, 0x14, 0x1B, 255);
constexpr runtime::Colour kMutedPrice = runtime::colourFromBytes(0xD6, 0xCE, 0xDB, 255);
// The star before a price not yet reached, greyed so it does not promise.
constexpr runtime::Colour kMutedStar = runtime::colourFromBytes(150, 150, 160, 255);

// Whether the selector shows a level that is still locked. Paying for one level must not open
// the play button for the other one while that one is on show with its lock image.
bool showsLockedLevel(const Difficulty* selector) {
    if (selector == nullptr) return false;
    if (selector->mode == 1.0f) return Difficulty::unlock != 0;
    if (selector->mode == 2.0f) return Difficulty::unlock2 != 0;
    return false;
}

}  // namespace

template <template <class> class Level>
void UnlockButton<Level>::tap() {
    // Nothing to sell: the level is open already, or its unlock is being shown happening.
    if (waiting() || levelUnlocked()) return;
    applyStoredVolume(this->runtime());
    score = storedStars();
    if (score < kPrice) {
        ++refusals_;
        playSound(MusicSource6);
        this->begin(imageShake());
        return;
    }
    playSound(MusicSource7);
    playEffect(UnlockedParticle, this->runtime());
    carryOut();
    waiting_ = true;
    this->begin(Wait());
}

template <template <class> class Level>
bool UnlockButton<Level>::levelUnlocked() const {
    return LevelPart::selectorFlag() == 0 ||
           this->runtime().settings().getInt(LevelPart::kStoredKey, 1) == 0;
}

template <template <class> class Level>
std::int32_t UnlockButton<Level>::storedStars() const {
    return this->runtime().settings().getInt(keys::kStarsScore, score);
}

// The unlock itself, all at once: in memory and in the stored settings, so whatever ends the
// program next (a hidden page is written out at once) keeps it.
template <template <class> class Level>
void UnlockButton<Level>::carryOut() {
    runtime::Settings& settings = this->runtime().settings();
    if (auto counter = this->template findBehaviour<starscount>(objects::kStarCount)) {
        counter->spend(kPrice, kRunDownSeconds);
    } else {
        starscount::score -= kPrice;
        settings.setInt(keys::kStarsScore, starscount::score);
    }
    LevelPart::selectorFlag() = 0;
    settings.setInt(LevelPart::kStoredKey, LevelPart::storedValue());
}

template <template <class> class Level>
void UnlockButton<Level>::onFirstFrame() {
    if (auto* image = this->object().template get<runtime::Image>()) face_ = image->colour;
    if (runtime::Text* price = priceText.get()) priceColour_ = price->colour;
    if (runtime::Image* star = priceStar.get()) starColour_ = star->colour;
}

template <template <class> class Level>
void UnlockButton<Level>::onFrame() {
    if (waiting_) return;  // the wait shows its own progress
    if (levelUnlocked()) {
        // Done: nothing left to buy here.
        this->object().setActive(false);
        return;
    }
    showLook();
}

template <template <class> class Level>
void UnlockButton<Level>::showLook() {
    affordableLook_ = storedStars() >= kPrice;
    if (auto* image = this->object().template get<runtime::Image>())
        image->colour = affordableLook_ ? face_ : kMutedFace;
    if (runtime::Text* price = priceText.get())
        price->colour = affordableLook_ ? priceColour_ : kMutedPrice;
    if (runtime::Image* star = priceStar.get())
        star->colour = affordableLook_ ? starColour_ : kMutedStar;
}

// The unlock shown happening: the button's price runs down with the star count, and the lock on
// show (opened at the tap) fades over the last moments.
template <template <class> class Level>
void UnlockButton<Level>::showProgress(float elapsed) {
    if (runtime::Text* price = priceText.get()) {
        const float left = 1.0f - runDownShare(elapsed, kRunDownSeconds);
        price->text = std::to_string(static_cast<std::int32_t>(std::lround(kPrice * left)));
    }
    if (runtime::GameObject* lock = this->lockImage().get()) {
        if (auto* image = lock->get<runtime::Image>()) {
            const float fade = std::clamp((kWaitSeconds - elapsed) / kFadeSeconds, 0.0f, 1.0f);
            image->colour.a = lockColour_.a * fade;
        }
    }
}

template <template <class> class Level>
runtime::Routine UnlockButton<Level>::Wait() {
    if (auto* image = this->object().template get<runtime::Image>()) image->colour = face_;
    if (runtime::Text* price = priceText.get()) price->colour = priceColour_;
    if (runtime::Image* star = priceStar.get()) star->colour = starColour_;
    if (runtime::Text* words = label.get()) words->text = "UNLOCKING…";
    runtime::Image* lockImage = nullptr;
    if (runtime::GameObject* lock = this->lockImage().get())
        lockImage = lock->get<runtime::Image>();
    if (lockImage != nullptr) {
        closedLock_ = lockImage->sprite;
        lockColour_ = lockImage->colour;
        if (!openedLock.name.empty()) lockImage->sprite = openedLock;
    }

    float elapsed = 0.0f;
    while (elapsed < kWaitSeconds) {
        co_await runtime::nextFrame();
        elapsed += this->runtime().clock().deltaTime();
        showProgress(elapsed);
    }

    waiting_ = false;
    if (runtime::GameObject* lock = this->lockImage().get()) {
        if (auto* image = lock->get<runtime::Image>()) {
            image->sprite = closedLock_;
            image->colour = lockColour_;
        }
    }
    setShown(this->lockImage(), false);
    lockedScene = this->find(objects::kPlayButton);
    const auto selector = this->template findBehaviour<Difficulty>(objects::kDifficultyButton);
    if (!showsLockedLevel(selector.get())) {
        if (runtime::GameObject* playButton = lockedScene.get()) {
            if (auto* button = playButton->get<runtime::Button>()) button->interactable = true;
        }
    }
    this->object().setActive(false);  // done
}

template <template <class> class Level>
runtime::Routine UnlockButton<Level>::imageShake() {
    if (shaking_) {
        shakeElapsed_ = 0.0f;
        co_return;
    }
    runtime::GameObject* target = shake.get();
    if (target == nullptr) co_return;
    shaking_ = true;
    shakeElapsed_ = 0.0f;
    shakeRest_ = target->worldRotation();
    while (shakeElapsed_ < damageTime) {
        shakeElapsed_ += this->runtime().clock().deltaTime();
        // Drawn under reduced motion too, so the game's random numbers run on as ever; only the
        // turn is left out (a turn a frame would flicker), and the refusal's sound tells it.
        const float offset = this->runtime().random().value() * shakeRange + shakeRange * -0.5f;
        runtime::GameObject* shaken = this->runtime().reducedMotion() ? nullptr : shake.get();
        if (shaken != nullptr) {
            runtime::Vec3 angles = runtime::eulerDegreesFromRotation(shakeRest_);
            angles.z += offset;
            shaken->setWorldRotation(runtime::rotationFromEulerDegrees(angles));
        }
        co_await runtime::nextFrame();
    }
    if (runtime::GameObject* shaken = shake.get()) shaken->setWorldRotation(shakeRest_);
    shaking_ = false;
}

template <template <class> class Level>
void UnlockButton<Level>::describe(runtime::ClassBuilder<UnlockButton>& c) {
    LevelPart::describeLevel(c);
    c.field("MusicSource6", &UnlockButton::MusicSource6)
        .field("MusicSource7", &UnlockButton::MusicSource7)
        .field("UnlockedParticle", &UnlockButton::UnlockedParticle)
        .field("shake", &UnlockButton::shake)
        .field("damageTime", &UnlockButton::damageTime)
        .field("shakeRange", &UnlockButton::shakeRange)
        .field("label", &UnlockButton::label)
        .field("priceText", &UnlockButton::priceText)
        .field("priceStar", &UnlockButton::priceStar)
        .field("openedLock", &UnlockButton::openedLock);
}

template class UnlockButton<HardLevelUnlock>;
template class UnlockButton<CrazyLevelUnlock>;

}  // namespace game
