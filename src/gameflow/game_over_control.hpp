// The game-over controller on "Canvas": hides the game-over screen at start; at the first frame
// in which the player piece's or the countdown bar's isOver is up, shows it, raises gameOver
// (which stops the piece), plays the game-over sound once and vibrates once.
// Member definitions: game_over_control_impl.hpp (tests instantiate it over stand-in partners).
#pragma once

#include "gameflow/game_over_control_members.hpp"
#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"
#include "scene/class_names.hpp"

namespace game {

template <class Traits>
class GameOverControl : public platform::Behaviour {
public:
    using PlayerPieceClass = typename Traits::PlayerPiece;
    using CountdownBarClass = typename Traits::CountdownBar;

    platform::ObjectRef CanvasObject;  // carries the game-over screen's canvas
    platform::ObjectRef SecondObject;  // declared for scene data; unused
    bool gameOver = false;
    bool isShowing = false;  // unused
    platform::AudioClip clip3;
    platform::ComponentRef<platform::AudioSource> MusicSource3;

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(platform::ClassBuilder<GameOverControl>& c);

private:
    platform::BehaviourRef<PlayerPieceClass> scriptInstance8;
    platform::BehaviourRef<CountdownBarClass> scriptInstance7;
    bool runOnce = true;
};

}  // namespace game
