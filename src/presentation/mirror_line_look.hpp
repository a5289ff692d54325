// The drawn mirror line. The rule's line is "Plane"'s turn, which the guide makes at once at a
// round advance; this object is only its picture, kept apart from the board so it can follow
// the turn over a short ease (0.3 s) with a sound, while the rule state has already turned.
// Drawn above the tiles, so it reads over the middle column of the 3x3 board too.
// Under reduced motion the line does not sweep: its bright stroke fades down to the edge's dark
// over the first half of the turn, the line stands at the new turn at the half, and the stroke
// fades back up (meshes are opaque, so the fade runs through the edge's colour).
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/components.hpp"
#include "runtime/math.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class MirrorLineLook : public runtime::Behaviour {
public:
    runtime::ObjectRef plane;                               // what the rule turns
    runtime::ComponentRef<runtime::AudioSource> turnSound;  // at the start of each turn
    float turnSeconds = 0.3f;
    runtime::ComponentRef<runtime::Renderer> stroke;  // the bright middle that fades
    runtime::ComponentRef<runtime::Renderer> edge;    // the dark it fades through

    void onFirstFrame() override;
    void onLateFrame() override;

    // Whether the drawn line is still on its way to the rule's line (tests, screenshots).
    bool turning() const { return elapsed_ < turnSeconds; }

    static void describe(runtime::ClassBuilder<MirrorLineLook>& c);

private:
    // The stroke `amount` of the way from the edge's colour back to its own.
    void showStroke(float amount);

    runtime::Quat from_{1.0f, 0.0f, 0.0f, 0.0f};
    runtime::Quat target_{1.0f, 0.0f, 0.0f, 0.0f};
    float elapsed_ = 0.0f;
    runtime::Colour strokeColour_{};
};

}  // namespace game
