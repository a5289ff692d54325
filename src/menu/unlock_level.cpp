#include "menu/unlock_level.hpp"

#include "menu/difficulty.hpp"
#include "menu/shown.hpp"
#include "menu/starscount.hpp"
#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "roster/stored_volume.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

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
    // Nothing to sell: the level is open already, or this unlock is paid for and waiting.
    if (waiting() || levelUnlocked()) return;
    runtime::Settings& settings = this->runtime().settings();
    applyStoredVolume(this->runtime());
    score = settings.getInt(keys::kStarsScore, score);
    const std::int64_t available = static_cast<std::int64_t>(score) - StarHold::heldByAll();
    if (available < kPrice) {
        playSound(MusicSource6);
        this->begin(imageShake());
        return;
    }
    playSound(MusicSource7);
    playEffect(UnlockedParticle, this->runtime());
    hold_.take(kPrice);
    this->begin(Wait());
}

template <template <class> class Level>
bool UnlockButton<Level>::levelUnlocked() const {
    return LevelPart::selectorFlag() == 0 ||
           this->runtime().settings().getInt(LevelPart::kStoredKey, 1) == 0;
}

template <template <class> class Level>
runtime::Routine UnlockButton<Level>::Wait() {
    co_await runtime::seconds(3.5f);
    hold_.release();
    // The stars went meanwhile (the reset button): the unlock is not carried out.
    if (starscount::score < kPrice) co_return;
    runtime::Settings& settings = this->runtime().settings();
    starscount::score -= kPrice;
    settings.setInt(keys::kStarsScore, starscount::score);
    LevelPart::selectorFlag() = 0;
    settings.setInt(LevelPart::kStoredKey, LevelPart::storedValue());
    setShown(this->lockImage(), false);
    lockedScene = this->find(objects::kPlayButton);
    const auto selector = this->template findBehaviour<Difficulty>(objects::kDifficultyButton);
    if (showsLockedLevel(selector.get())) co_return;
    if (runtime::GameObject* playButton = lockedScene.get()) {
        if (auto* button = playButton->get<runtime::Button>()) button->interactable = true;
    }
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
        const float offset = this->runtime().random().value() * shakeRange + shakeRange * -0.5f;
        if (runtime::GameObject* shaken = shake.get()) {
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
        .field("shakeRange", &UnlockButton::shakeRange);
}

template class UnlockButton<HardLevelUnlock>;
template class UnlockButton<CrazyLevelUnlock>;

}  // namespace game
