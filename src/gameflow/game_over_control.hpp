// The game-over controller on "Canvas": hides the game-over screen at start; at the first frame
// in which the player piece's or the countdown bar's isOver is up, shows it, raises gameOver
// (which stops the piece), plays the game-over sound once and vibrates once. All of that happens
// in that frame; what follows only shows it: the tapped tile and the right one are marked on the
// board, the panel names the cause and eases in from above while the dim fades in, and a guard
// over the screen keeps every touch that begins before the panel has settled from its buttons.
// Member definitions: game_over_control_impl.hpp (tests instantiate it over stand-in partners).
#pragma once

#include "gameflow/game_over_control_members.hpp"
#include "roster/class_names.hpp"
#include "roster/faded_group.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/components.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

namespace game_over_timing {
// The board's marks show alone for a moment, then the panel eases in; the dim fades in over
// both, and all of it is over within 0.3 s.
inline constexpr float kHoldSeconds = 0.05f;
inline constexpr float kEaseSeconds = 0.25f;
// Taps meant for the board land here for a moment after a wrong tile; this outlasts the ease,
// so every press the buttons take began on a panel at rest.
inline constexpr float kGuardSeconds = 0.35f;
static_assert(kGuardSeconds >= kHoldSeconds + kEaseSeconds, "the guard outlasts the ease-in");
inline constexpr float kDropReference = 1920.0f;  // the panel starts this far above its place
}  // namespace game_over_timing

namespace game_over_texts {
inline constexpr const char* kWrongTile = "Wrong tile";
inline constexpr const char* kTimeUp = "Time's up";
}  // namespace game_over_texts

template <class Traits>
class GameOverControl : public runtime::Behaviour {
public:
    using GuideClass = typename Traits::Guide;
    using PlayerPieceClass = typename Traits::PlayerPiece;
    using CountdownBarClass = typename Traits::CountdownBar;

    runtime::ObjectRef CanvasObject;  // carries the game-over screen's canvas
    runtime::ObjectRef SecondObject;  // declared for scene data; unused
    bool gameOver = false;
    bool isShowing = false;  // unused
    runtime::AudioClip clip3;
    runtime::ComponentRef<runtime::AudioSource> MusicSource3;
    // What the screen shows; each is optional scene data.
    runtime::ObjectRef Panel;                     // eased in by its layout position
    runtime::ComponentRef<runtime::Image> Dim;    // faded in to its scene alpha
    runtime::ComponentRef<runtime::Image> Guard;  // takes touches until the panel has settled
    runtime::ComponentRef<runtime::Text> Cause;   // "Wrong tile" or "Time's up"
    runtime::ObjectRef WrongMark;                 // put on the tapped tile
    runtime::ObjectRef RightMark;                 // put on the tile the path wanted

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<GameOverControl>& c);

private:
    void showWhatHappened(bool wrongStep);
    void easeIn();

    runtime::BehaviourRef<GuideClass> guide_;
    runtime::BehaviourRef<PlayerPieceClass> scriptInstance8;
    runtime::BehaviourRef<CountdownBarClass> scriptInstance7;
    bool runOnce = true;
    float secondsOver_ = -1.0f;
    runtime::Vec2 panelPlace_{0.0f};
    float dimAlpha_ = 1.0f;
    FadedGroup panelLook_;  // what fades in, in place, under reduced motion
};

}  // namespace game
