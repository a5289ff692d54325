// The drawn mirror line. The rule's line is "Plane"'s turn, which the guide makes at once at a
// round advance; this object is only its picture, kept apart from the board so it can follow
// the turn over a short ease (0.3 s) with a sound, while the rule state has already turned.
// Drawn above the tiles, so it reads over the middle column of the 3x3 board too.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/math.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class MirrorLineLook : public runtime::Behaviour {
public:
    runtime::ObjectRef plane;                               // what the rule turns
    runtime::ComponentRef<runtime::AudioSource> turnSound;  // at the start of each turn
    float turnSeconds = 0.3f;

    void onFirstFrame() override;
    void onLateFrame() override;

    // Whether the drawn line is still on its way to the rule's line (tests, screenshots).
    bool turning() const { return elapsed_ < turnSeconds; }

    static void describe(runtime::ClassBuilder<MirrorLineLook>& c);

private:
    runtime::Quat from_{1.0f, 0.0f, 0.0f, 0.0f};
    runtime::Quat target_{1.0f, 0.0f, 0.0f, 0.0f};
    float elapsed_ = 0.0f;
};

}  // namespace game
