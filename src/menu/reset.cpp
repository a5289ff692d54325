#include "menu/reset.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/difficulty.hpp"
#include "menu/starscount.hpp"
#include "menu/unlock_level.hpp"
#include "roster/playback.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

constexpr float kShowSeconds = 0.2f;    // the ease-in; its buttons answer only after it
constexpr float kLeaveSeconds = 0.16f;  // the ease-out, which no answer waits for
constexpr float kSlide = 48.0f;         // reference pixels the panel rises while it shows
constexpr float kNoticeSeconds = 2.5f;  // "progress reset" on the menu a reset loaded

float easeOut(float t) {
    const float rest = 1.0f - t;
    return 1.0f - rest * rest * rest;
}

// How much of the panel still shows while it leaves: it sets off slowly and speeds up.
float easeInLeaving(float t) {
    return 1.0f - t * t * t;
}

void setCanvasEnabled(const runtime::ObjectRef& ref, bool enabled) {
    runtime::GameObject* object = ref.get();
    if (object == nullptr) return;
    if (auto* canvas = object->get<runtime::Canvas>()) {
        canvas->enabled = enabled;
    } else {
        object->setActive(enabled);
    }
}

}  // namespace

void reset::onFirstFrame() {
    faded_.clear();
    if (runtime::GameObject* root = confirmation.get()) faded_.collect(*root);
    if (runtime::GameObject* p = panel.get()) {
        if (const auto* layout = p->get<runtime::RectLayout>()) panelPlace_ = layout->position;
    }
    close();
    const bool showNotice = justReset;
    justReset = false;
    if (runtime::GameObject* n = notice.get()) n->setActive(showNotice);
    noticeFor_ = showNotice ? kNoticeSeconds : -1.0f;
}

void reset::onFrame() {
    const float dt = runtime().clock().deltaTime();
    if (noticeFor_ >= 0.0f) {
        noticeFor_ -= dt;
        if (noticeFor_ < 0.0f) {
            if (runtime::GameObject* n = notice.get()) n->setActive(false);
        }
    }
    if (leftFor_ >= 0.0f) {
        leftFor_ += dt;
        if (leftFor_ >= kLeaveSeconds) {
            close();
        } else {
            showAt(easeInLeaving(leftFor_ / kLeaveSeconds));
        }
    }
    if (!asking_) return;
    // Both keys are claimed, so neither quits the game from under the question.
    runtime::Input& input = runtime().input();
    const bool escape = input.claimKey(runtime::Key::Escape);
    const bool back = input.claimKey(runtime::Key::Back);
    if (escape || back) {
        CancelReset();
        return;
    }
    if (shownFor_ < kShowSeconds) {
        shownFor_ += dt;
        showAt(easeOut(std::min(shownFor_ / kShowSeconds, 1.0f)));
        if (shownFor_ >= kShowSeconds) setAnswerable(true);
    }
}

void reset::AskReset() {
    if (asking_) return;
    if (!confirmation) {
        // Without its question the button wipes nothing: progress is never lost in one tap.
        runtime().log().error("scene \"" + std::string(runtime().sceneName()) + "\", object \"" +
                              object().name() +
                              "\": field \"confirmation\" of reset names no object, so RESET "
                              "cannot ask and resets nothing");
        return;
    }
    playSound(askSound);
    asking_ = true;
    shownFor_ = 0.0f;
    leftFor_ = -1.0f;
    setCanvasEnabled(confirmation, true);
    setAnswerable(false);
    showAt(0.0f);
}

void reset::CancelReset() {
    if (!asking_) return;
    playSound(cancelSound);
    asking_ = false;
    setAnswerable(false);
    // From what shows now, so a question cancelled while it still eases in does not jump.
    const float shown = easeOut(std::min(shownFor_ / kShowSeconds, 1.0f));
    leftFor_ = kLeaveSeconds * std::cbrt(1.0f - shown);
    showAt(shown);
}

// Stored progress and the run's copy of it go together, so nothing comes back on the next frame
// and the menu that loads matches what is stored.
void reset::Reset() {
    playSound(confirmSound);
    runtime().settings().deleteAll();
    starscount::score = 0;
    UnlockLevel::score = 0;
    UnlockLevel2::score = 0;
    Difficulty::unlock = 1;
    Difficulty::unlock2 = 1;
    justReset = true;
    runtime().requestSceneLoad(scenes::kMenu);
}

// Under reduced motion the panel only fades, in its place.
void reset::showAt(float k) {
    const float slide = runtime().reducedMotion() ? 0.0f : kSlide;
    faded_.show(k);
    if (runtime::GameObject* p = panel.get()) {
        if (auto* layout = p->get<runtime::RectLayout>())
            layout->position = panelPlace_ + runtime::Vec2(0.0f, slide * (1.0f - k));
    }
}

void reset::setAnswerable(bool answerable) {
    for (const auto* ref : {&outside, &cancelButton, &confirmButton}) {
        if (runtime::Button* button = ref->get()) button->interactable = answerable;
    }
}

void reset::close() {
    asking_ = false;
    shownFor_ = 0.0f;
    leftFor_ = -1.0f;
    setAnswerable(false);
    showAt(1.0f);
    setCanvasEnabled(confirmation, false);
}

void reset::describe(runtime::ClassBuilder<reset>& c) {
    c.field("confirmation", &reset::confirmation)
        .field("panel", &reset::panel)
        .field("outside", &reset::outside)
        .field("cancelButton", &reset::cancelButton)
        .field("confirmButton", &reset::confirmButton)
        .field("notice", &reset::notice)
        .field("askSound", &reset::askSound)
        .field("cancelSound", &reset::cancelSound)
        .field("confirmSound", &reset::confirmSound)
        .operation("AskReset", &reset::AskReset)
        .operation("CancelReset", &reset::CancelReset)
        .operation("Reset", &reset::Reset);
}

}  // namespace game
