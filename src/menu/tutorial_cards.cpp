#include "menu/tutorial_cards.hpp"

#include <algorithm>

#include "runtime/runtime.hpp"

namespace game {

namespace {

constexpr float kEaseSeconds = 0.2f;
constexpr float kSlide = 40.0f;  // reference pixels the card rises while it shows

// Which card shows: the current dot is larger and mint, the other small and grey, so the two
// differ in size as well as in colour.
constexpr float kDotCurrent = 40.0f, kDotOther = 26.0f;
const runtime::Colour kDotCurrentColour{0.745f, 1.0f, 0.941f, 1.0f};
const runtime::Colour kDotOtherColour{0.42f, 0.50f, 0.60f, 1.0f};

// One curve both ways: opening it eases out, and run backwards while closing it eases in.
float ease(float shown) {
    const float rest = 1.0f - shown;
    return 1.0f - rest * rest * rest;
}

void setActive(const runtime::ObjectRef& ref, bool active) {
    if (runtime::GameObject* o = ref.get()) o->setActive(active);
}

void setDot(const runtime::ObjectRef& ref, bool current) {
    runtime::GameObject* o = ref.get();
    if (o == nullptr) return;
    if (auto* layout = o->get<runtime::RectLayout>())
        layout->size = runtime::Vec2(current ? kDotCurrent : kDotOther);
    if (auto* image = o->get<runtime::Image>()) {
        const float alpha = image->colour.a;
        image->colour = current ? kDotCurrentColour : kDotOtherColour;
        image->colour.a = alpha;
    }
}

}  // namespace

void TutorialCards::onFirstFrame() {
    faded_.clear();
    if (runtime::GameObject* p = panel.get()) {
        for (runtime::GameObject* child : p->children()) faded_.add(*child);
    }
    if (runtime::GameObject* c = card.get()) {
        if (const auto* layout = c->get<runtime::RectLayout>()) cardPlace_ = layout->position;
    }
    open_ = false;
    shown_ = 0.0f;
    showPage(0);
    setPressable(false);
    setActive(keys, runtime().input().keyboardUsed());
    apply();
}

bool TutorialCards::panelOpen() const {
    const runtime::GameObject* p = panel.get();
    const runtime::Image* image = p != nullptr ? p->get<runtime::Image>() : nullptr;
    return image != nullptr && image->enabled;
}

void TutorialCards::onFrame() {
    setActive(keys, runtime().input().keyboardUsed());
    const bool open = panelOpen();
    if (open && !open_) {
        showPage(0);
        setPressable(false);
    } else if (!open && open_) {
        setPressable(false);
    }
    open_ = open;
    if (open_) {
        // Both keys are claimed, so neither leaves the menu from under the open tutorial.
        runtime::Input& input = runtime().input();
        const bool escape = input.claimKey(runtime::Key::Escape);
        const bool back = input.claimKey(runtime::Key::Back);
        if ((escape || back) && close) {
            runtime::Button* button = close.get();
            // Pressed as a tap would press it: its sound, then its ExitTutorial.
            const std::vector<runtime::ClickHandler> handlers = button->onClick;
            for (const runtime::ClickHandler& handler : handlers) {
                if (handler.owner.valid() && runtime().scene().get(handler.owner) == nullptr)
                    continue;
                if (handler.call) handler.call();
            }
            return;
        }
    }
    const float step = runtime().clock().deltaTime() / kEaseSeconds;
    const float target = open_ ? 1.0f : 0.0f;
    if (shown_ == target) return;
    shown_ = open_ ? std::min(shown_ + step, 1.0f) : std::max(shown_ - step, 0.0f);
    apply();
    if (open_ && shown_ >= 1.0f) setPressable(true);
}

void TutorialCards::Next() {
    if (!open_ || page_ + 1 > 1) return;
    showPage(page_ + 1);
}

void TutorialCards::showPage(int page) {
    page_ = page;
    setActive(first, page == 0);
    setActive(second, page == 1);
    setDot(firstDot, page == 0);
    setDot(secondDot, page == 1);
}

// Under reduced motion the card only fades, in its place.
void TutorialCards::apply() {
    const float k = ease(shown_);
    const float slide = runtime().reducedMotion() ? 0.0f : kSlide;
    faded_.show(k);
    if (runtime::GameObject* c = card.get()) {
        if (auto* layout = c->get<runtime::RectLayout>())
            layout->position = cardPlace_ + runtime::Vec2(0.0f, slide * (1.0f - k));
    }
    // Hidden, the card holds nothing that could be drawn or pressed.
    setActive(card, shown_ > 0.0f || open_);
}

void TutorialCards::setPressable(bool pressable) {
    for (const auto* ref : {&next, &done}) {
        if (runtime::Button* button = ref->get()) button->interactable = pressable;
    }
}

void TutorialCards::describe(runtime::ClassBuilder<TutorialCards>& c) {
    c.field("panel", &TutorialCards::panel)
        .field("card", &TutorialCards::card)
        .field("first", &TutorialCards::first)
        .field("second", &TutorialCards::second)
        .field("firstDot", &TutorialCards::firstDot)
        .field("secondDot", &TutorialCards::secondDot)
        .field("next", &TutorialCards::next)
        .field("done", &TutorialCards::done)
        .field("close", &TutorialCards::close)
        .field("keys", &TutorialCards::keys)
        .operation("Next", &TutorialCards::Next);
}

}  // namespace game
