/*
 * Turns whichever level's classes the scene holds into one plain PlayView. readPlayView lists six
 * class sets, readFirst tries them in order, and Level::read looks up the objects and copies the
 * state for one set. The result borrows the guide's path, so use it only while that guide lives.
 */
#include "bot/play_view.hpp"

#include "gameflow/countdown_bar.hpp"
#include "gameflow/game_over_control.hpp"
#include "gameflow/score_display.hpp"
#include "menu/starscount.hpp"
#include "player/player_piece.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"

namespace game::bot {

namespace {

// One level's classes, as the autoplayer needs them.
template <class GuideT, class PieceT, class TimerT, class GameOverT, class DisplayT, int Board>
struct Level {
    static bool read(const runtime::Scene& scene, PlayView& view) {
        runtime::GameObject* sphere = scene.find(objects::kGuide);
        runtime::GameObject* character = scene.find(objects::kPlayerPiece);
        if (sphere == nullptr || character == nullptr) return false;
        auto* guide = sphere->behaviour<GuideT>();
        auto* piece = character->behaviour<PieceT>();
        if (guide == nullptr || piece == nullptr) return false;
        // Nothing is written before this point, so a set that does not match leaves the view at
        // its defaults for the next one.
        view.canMove = guide->canMove;
        view.moves123 = guide->moves123;
        // A pointer to the guide's own list, not a copy.
        view.expected = &guide->arrayList;
        view.boardSize = Board;
        view.lineVertical = guide->orientation() != 0.0f;
        view.moves = piece->moves;
        view.clearMeter = piece->ClearMeter;
        view.touchytouchy = piece->touchytouchy;
        view.timerstop = piece->timerstop;
        view.wrongStep = piece->isOver;
        // Timer and canvas are optional: without them timeUp, barElapsed and gameOver keep their
        // defaults and the read still succeeds.
        if (runtime::GameObject* timer = scene.find(objects::kTimer)) {
            if (auto* bar = timer->behaviour<TimerT>()) {
                view.timeUp = bar->isOver;
                view.barElapsed = bar->elapsedFraction();
            }
        }
        if (runtime::GameObject* canvas = scene.find(objects::kCanvas)) {
            if (auto* over = canvas->behaviour<GameOverT>()) view.gameOver = over->gameOver;
        }
        view.score = DisplayT::score;
        return true;
    }
};

template <class... Levels>
std::optional<PlayView> readFirst(const runtime::Scene& scene) {
    PlayView view;
    // The fold stops at the first set that reads, so later ones cannot overwrite its values.
    if ((Levels::read(scene, view) || ...)) return view;
    return std::nullopt;
}

}  // namespace

std::optional<PlayView> readPlayView(const runtime::Scene& scene) {
    // The last argument is tiles per side: with 3 the autoplayer searches x and z from 0 to 2,
    // nine tiles; with 4, sixteen.
    return readFirst<
        Level<NewBehaviourScript, Character, TimerEasy, GameoverManager, ScoreManager, 3>,
        Level<NewBehaviourScript2, Character2, TimerHard, GameoverManager2, ScoreManager, 4>,
        Level<NewBehaviourScript3, Character3, TimerCrazy, GameoverManager3, ScoreManager, 4>,
        Level<RNewBehaviourScript, RCharacter, RTimerEasy, RGameoverManager, RScoreManager, 3>,
        Level<RRNewBehaviourScript2, RRCharacter2, RRTimerHard, RRGameoverManager2, RRScoreManager2,
              4>,
        Level<RRRNewBehaviourScript3, RRRCharacter3, RRRTimerCrazy, RRRGameoverManager3,
              RRRScoreManager3, 4>>(scene);
}

int starCount() {
    return starscount::score;
}

}  // namespace game::bot
