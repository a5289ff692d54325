// The game-over controller on "Canvas": hides the game-over screen at start; at the first frame
// in which the player piece's or the countdown bar's isOver is up, shows it, raises gameOver
// (which stops the piece), plays the game-over sound once and vibrates once.
// Member definitions: game_over_control_impl.hpp (tests instantiate it over stand-in partners).
#pragma once

#include "gameflow/game_over_control_members.hpp"
#include "roster/class_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class GameOverControl : public runtime::Behaviour {
public:
    using PlayerPieceClass = typename Traits::PlayerPiece;
    using CountdownBarClass = typename Traits::CountdownBar;

    runtime::ObjectRef CanvasObject;  // carries the game-over screen's canvas
    runtime::ObjectRef SecondObject;  // declared for scene data; unused
    bool gameOver = false;
    bool isShowing = false;  // unused
    runtime::AudioClip clip3;
    runtime::ComponentRef<runtime::AudioSource> MusicSource3;

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<GameOverControl>& c);

private:
    runtime::BehaviourRef<PlayerPieceClass> scriptInstance8;
    runtime::BehaviourRef<CountdownBarClass> scriptInstance7;
    bool runOnce = true;
};

}  // namespace game
