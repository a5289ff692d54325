// The countdown bar on "Timer": times the player's turn. The bar (image2's object's local
// x-scale) shrinks from 1 to 0 over moves123 x the member's time factor seconds; a warning sound
// plays once below 0.3; at exactly 0 it raises isOver. Held full while the guide demonstrates.
// Member definitions: countdown_bar_impl.hpp (tests instantiate it over stand-in partners).
#pragma once

#include "gameflow/countdown_bar_members.hpp"
#include "roster/class_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class CountdownBar : public runtime::Behaviour {
public:
    using GuideClass = typename Traits::Guide;
    using PlayerPieceClass = typename Traits::PlayerPiece;

    runtime::ComponentRef<runtime::Image> image2;  // the bar

    float minimum = -1.0f;  // read by no behaviour
    float maximum = 1.0f;   // read by no behaviour
    float x = 0.0f;         // the bar's x-scale as set this frame
    bool isOver = false;
    runtime::AudioClip clip4;
    runtime::ComponentRef<runtime::AudioSource> MusicSource4;

    void onFirstFrame() override;
    void onFrame() override;

    float elapsedFraction() const { return t; }
    static void describe(runtime::ClassBuilder<CountdownBar>& c);

private:
    float t = 0.0f;
    runtime::BehaviourRef<GuideClass> scriptInstance6;
    runtime::BehaviourRef<PlayerPieceClass> scriptInstance5;
    bool runOnce = true;
};

}  // namespace game
