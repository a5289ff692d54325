// Whole rounds with the game's own classes: the real guide demonstrates, the test taps the
// projected centre of each expected tile through the main camera, and the real tile picker,
// player piece and game-over controller do the rest, on the 3x3 and a 4x4 board.
#include <gtest/gtest.h>

#include <cmath>

#include "assembly/registration.hpp"
#include "board_scene.hpp"
#include "gameflow/game_over_control.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "menu/starscount.hpp"
#include "player/player_piece.hpp"
#include "player/tile_picker.hpp"
#include "round/guide.hpp"
#include "support/headless_fixture.hpp"

namespace player_testing {
namespace {

using runtime::Vec3;

template <class GuideT, class PieceT, class PickerT, class OverT, class DisplayT, class BoardT>
struct Level {
    using Guide = GuideT;
    using Piece = PieceT;
    using Picker = PickerT;
    using Over = OverT;
    using Display = DisplayT;
    using Board = BoardT;
};
using Easy = Level<game::NewBehaviourScript, game::Character, game::CameraPerspective,
                   game::GameoverManager, game::ScoreManager, game::ScoreboardManager>;
using Hard = Level<game::NewBehaviourScript2, game::Character2, game::CameraPerspective2,
                   game::GameoverManager2, game::ScoreManager, game::ScoreboardManager2>;

template <class L>
class RealBoard {
public:
    RealBoard(int rows, const char* suffix) : fixture_(game::gameRegistry()) {
        L::Guide::m = 0;
        L::Display::score = 0;
        L::Board::score = 0;
        game::starscount::score = 0;
        BoardScene scene;
        scene.rows = rows;
        scene.pickerClass = std::string("CameraPerspective") + suffix;
        scene.pieceClass = std::string("Character") + suffix;
        scene.guideClass = std::string("NewBehaviourScript") + suffix;
        scene.gameOverClass = std::string("GameoverManager") + suffix;
        scene.guideFields =
            R"("VenomSpell": {"object": "GuideSparks"}, "ParticleSystem": {"object": "GuideGlow"})";
        fixture_.writeScene("Board", boardSceneJson(scene));
    }

    bool load() { return fixture_.host().loadScene("Board"); }
    hosts::HeadlessHost& host() { return fixture_.host(); }
    typename L::Guide& guide() { return *find("Sphere")->template behaviour<typename L::Guide>(); }
    typename L::Piece& piece() {
        return *find("Character")->template behaviour<typename L::Piece>();
    }
    typename L::Over& over() { return *find("Canvas")->template behaviour<typename L::Over>(); }
    typename L::Picker& picker() {
        return *find("Main Camera")->template behaviour<typename L::Picker>();
    }

    // Runs the demonstration, tapping a tile now and then: none of those taps may give a step.
    bool demonstrationUntilPlayersTurn() {
        const std::int32_t movesBefore = piece().moves;
        for (int frame = 0; frame < 20000; ++frame) {
            if (guide().canMove && piece().touchytouchy) return piece().moves == movesBefore;
            if (frame % 40 == 39) fixture_.tapWorld({1, 0, 1});
            host().step();
        }
        return false;
    }
    // The entry of the expected path that the next step is compared with.
    Vec3 nextExpected() { return guide().arrayList.at(static_cast<std::size_t>(piece().moves)); }
    void tap(Vec3 world, int finger = 0) {
        fixture_.tapWorld(world, finger);
        host().step();
    }
    testing_support::HeadlessFixture& fixture() { return fixture_; }

private:
    runtime::GameObject* find(const char* name) { return fixture_.runtime().scene().find(name); }
    testing_support::HeadlessFixture fixture_;
};

// Plays one round of right steps; the last one clears the round in its own frame.
template <class L>
void playRound(RealBoard<L>& board, int round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    ASSERT_TRUE(board.demonstrationUntilPlayersTurn());
    auto& piece = board.piece();
    const int length = static_cast<int>(std::floor(board.guide().moves123));
    ASSERT_EQ(board.guide().arrayList.size(), static_cast<std::size_t>(piece.moves + length));
    const std::int32_t scoreBefore = L::Display::score;
    for (int k = 0; k < length; ++k) {
        const Vec3 target = board.nextExpected();
        board.tap(target);
        ASSERT_FALSE(piece.isOver) << "step " << k + 1;
        EXPECT_EQ(board.piece().arrayList2.back(), target);
        if (k + 1 < length) {
            EXPECT_EQ(piece.ClearMeter, k + 1);
        }
    }
    EXPECT_EQ(piece.ClearMeter, 0);
    EXPECT_FALSE(piece.touchytouchy);
    EXPECT_EQ(board.picker().code, 17);
    EXPECT_EQ(L::Display::score, scoreBefore + 1);
    EXPECT_EQ(L::Board::score, scoreBefore + 1);
    EXPECT_EQ(game::starscount::score, scoreBefore + 1);

    // The 1.2 s after the clear: the board is held and taps do nothing.
    const std::int32_t moves = piece.moves;
    board.tap({1, 0, 1});
    board.tap({0, 0, 2});
    EXPECT_EQ(piece.moves, moves);
    EXPECT_TRUE(piece.timerstop);
}

TEST(RealGuide, EasyBoardPlaysRoundsByTouchUntilAWrongStep) {
    RealBoard<Easy> board(9, "");
    ASSERT_TRUE(board.load());
    playRound(board, 1);
    EXPECT_EQ(board.piece().moves, 3);

    // Round two: the first step is compared with entry 3, the one after round one's last. A held
    // touch gives one step, a tap on the tile taken last none, two fingers only the first's.
    ASSERT_TRUE(board.demonstrationUntilPlayersTurn());
    auto& piece = board.piece();
    ASSERT_EQ(board.guide().arrayList.size(), 6u);
    const Vec3 first = board.nextExpected();
    EXPECT_EQ(first, board.guide().arrayList[3]);
    board.host().touchDown(board.fixture().screenPointOf(first));
    board.host().step(30);
    board.host().touchUp();
    board.host().step();
    EXPECT_EQ(piece.moves, 4);
    EXPECT_EQ(piece.ClearMeter, 1);
    board.tap(first);
    EXPECT_EQ(piece.moves, 4);
    const Vec3 second = board.nextExpected();
    const Vec3 elsewhere = second == Vec3(0, 0, 0) ? Vec3(2, 0, 2) : Vec3(0, 0, 0);
    board.host().touchDown(board.fixture().screenPointOf(second), 0);
    board.host().touchDown(board.fixture().screenPointOf(elsewhere), 1);
    board.host().step();
    board.host().touchUp(0);
    board.host().touchUp(1);
    board.host().step();
    EXPECT_EQ(piece.moves, 5);
    EXPECT_EQ(piece.ClearMeter, 2);
    board.tap(board.nextExpected());
    EXPECT_EQ(game::ScoreManager::score, 2);

    playRound(board, 3);
    EXPECT_EQ(board.piece().moves, 9);

    // Round four: a wrong step. The controller raises gameOver, and no step follows.
    ASSERT_TRUE(board.demonstrationUntilPlayersTurn());
    const Vec3 expected = board.nextExpected();
    Vec3 wrong = expected;
    for (int t = 0; t < 9 && (wrong == expected || wrong == piece.arrayList2.back()); ++t) {
        wrong = tilePoint(t / 3, t % 3);
    }
    board.tap(wrong);
    EXPECT_TRUE(piece.isOver);
    EXPECT_EQ(piece.moves, 10);
    board.host().step();
    EXPECT_TRUE(board.over().gameOver);
    board.tap(expected);
    EXPECT_EQ(piece.moves, 10);
    EXPECT_EQ(game::ScoreManager::score, 3);
    EXPECT_EQ(game::ScoreboardManager::score, 3);
    EXPECT_GT(board.host().framesRun(), 4u * 200u);  // four demonstrations were shown
}

// On a 4x4 board the mirrored tiles reach the fourth column or row, and the mirror line may
// change between rounds; every expected tile is still taken by its own tap.
TEST(RealGuide, HardBoardPlaysRoundsByTouch) {
    RealBoard<Hard> board(16, "2");
    ASSERT_TRUE(board.load());
    for (int round = 1; round <= 4; ++round) playRound(board, round);
    EXPECT_EQ(board.piece().moves, 12);
    EXPECT_FALSE(board.piece().isOver);
    EXPECT_EQ(game::ScoreboardManager2::score, 4);
    bool reachedEdge = false;
    for (const Vec3& p : board.guide().arrayList) reachedEdge |= p.x == 3.0f || p.z == 3.0f;
    EXPECT_TRUE(reachedEdge);
}

}  // namespace
}  // namespace player_testing
