#include "presentation/mirror_line_look.hpp"

#include <algorithm>
#include <cmath>

#include "roster/playback.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace {

// The rule turns by whole quarters; anything short of a degree apart is the same line.
bool sameTurn(runtime::Quat a, runtime::Quat b) {
    return std::abs(glm::dot(a, b)) > 0.99996f;
}

float easeOutCubic(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

}  // namespace

void MirrorLineLook::onFirstFrame() {
    elapsed_ = turnSeconds;  // the line starts where the rule's is, without a turn
    if (const runtime::Renderer* r = stroke.get()) strokeColour_ = r->colour;
    const runtime::GameObject* board = plane.get();
    if (board == nullptr) return;
    target_ = from_ = board->worldRotation();
    object().setWorldRotation(target_);
}

// After the frame hooks, so a turn the guide made this frame starts being drawn this frame.
void MirrorLineLook::onLateFrame() {
    const runtime::GameObject* board = plane.get();
    if (board == nullptr) return;
    const runtime::Quat rule = board->worldRotation();
    if (!sameTurn(rule, target_)) {
        from_ = object().worldRotation();  // from where it is drawn, even mid-way
        target_ = rule;
        elapsed_ = 0.0f;
        playSound(turnSound);
    }
    if (elapsed_ >= turnSeconds) {
        object().setWorldRotation(target_);
        return;
    }
    elapsed_ += runtime().clock().deltaTime();
    const float u = turnSeconds > 0.0f ? std::clamp(elapsed_ / turnSeconds, 0.0f, 1.0f) : 1.0f;
    if (runtime().reducedMotion()) {
        object().setWorldRotation(u < 0.5f ? from_ : target_);
        showStroke(std::abs(1.0f - 2.0f * u));
        return;
    }
    showStroke(1.0f);
    object().setWorldRotation(glm::slerp(from_, target_, easeOutCubic(u)));
}

void MirrorLineLook::showStroke(float amount) {
    runtime::Renderer* bright = stroke.get();
    if (bright == nullptr) return;
    const runtime::Renderer* dark = edge.get();
    const runtime::Colour to = dark != nullptr ? dark->colour : strokeColour_;
    const float k = std::clamp(amount, 0.0f, 1.0f);
    bright->colour = {to.r + (strokeColour_.r - to.r) * k, to.g + (strokeColour_.g - to.g) * k,
                      to.b + (strokeColour_.b - to.b) * k, strokeColour_.a};
}

void MirrorLineLook::describe(runtime::ClassBuilder<MirrorLineLook>& c) {
    c.field("plane", &MirrorLineLook::plane)
        .field("turnSound", &MirrorLineLook::turnSound)
        .field("turnSeconds", &MirrorLineLook::turnSeconds)
        .field("stroke", &MirrorLineLook::stroke)
        .field("edge", &MirrorLineLook::edge);
}

}  // namespace game
