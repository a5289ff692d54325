// The tile picker through the real path: a tap's screen point, the main camera's ray, the
// nearest collider, its object's name, the tile table. The piece stays unwired here (the guide's
// m is 0), so only the picker acts on the taps.
#include <gtest/gtest.h>

#include "piece_stage.hpp"

namespace player_testing {
namespace {

template <class Stage>
void startTurn(Stage& stage) {
    ASSERT_TRUE(stage.load()) << testing::PrintToString(stage.runtime().lastLoadErrors());
    stage.guide().canMove = true;
    stage.piece().touchytouchy = true;
}

// Every tile of each board, tapped in turn, gives its coordinates and its code; on the 4x4 board
// the fourth column's codes follow the rows, not the names ("Cube13" is 15, "Cube15" is 13).
TEST(TilePicking, EveryTileGivesItsCoordinatesAndCode) {
    EasyStage easy;
    startTurn(easy);
    CrazyStage crazy;
    startTurn(crazy);
    const auto check = [](auto& stage, std::size_t rows) {
        for (std::size_t r = 0; r < rows; ++r) {
            const PlacedTile& tile = kPlacedTiles[r];
            SCOPED_TRACE(std::string(tile.name));
            stage.tapTile(tile.x, tile.z);
            EXPECT_TRUE(stage.picker().isTouched);
            EXPECT_EQ(stage.picker().code, tile.code);
            EXPECT_EQ(stage.piece().xtile, tile.x);
            EXPECT_EQ(stage.piece().ztile, tile.z);
        }
    };
    check(easy, 9);
    check(crazy, 16);
}

struct Miss {
    const char* what;
    runtime::Vec3 point;
};

// A tap on anything that is no tile of this board changes nothing; on the 3x3 board that
// includes an object named like a tile of the 4x4 boards.
TEST(TilePicking, TapsOnWhatIsNoTileOfTheBoardChangeNothing) {
    const Miss misses[] = {{"ground beside the board", kGroundPoint},
                           {"nothing at all", kEmptyPoint},
                           {"\"Cube13\" on the 3x3 board", kStrayCube13}};
    for (const Miss& miss : misses) {
        SCOPED_TRACE(miss.what);
        EasyStage stage;
        startTurn(stage);
        stage.tapTile(1, 2);  // code 6
        stage.host().step();
        stage.tapAt(miss.point);
        EXPECT_FALSE(stage.picker().isTouched);
        EXPECT_EQ(stage.picker().code, 6);
        EXPECT_EQ(stage.piece().xtile, 1);
        EXPECT_EQ(stage.piece().ztile, 2);
        EXPECT_EQ(stage.picker().rayCasts(), 2);
    }
}

// While the guide demonstrates the picker does nothing at all; while the piece is not armed it
// only lowers isTouched. Either way the tap is not kept for later.
TEST(TilePicking, TapsAreIgnoredUntilTheGuideAndThePieceAllowThem) {
    struct Case {
        const char* what;
        bool canMove;
        bool touchytouchy;
        bool isTouchedAfter;
    };
    const Case cases[] = {{"guide demonstrating", false, true, true},
                          {"piece not armed", true, false, false},
                          {"neither", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EasyStage stage;
        startTurn(stage);
        stage.picker().isTouched = true;
        stage.picker().code = 4;
        stage.guide().canMove = c.canMove;
        stage.piece().touchytouchy = c.touchytouchy;
        stage.tapTile(2, 2);
        EXPECT_EQ(stage.picker().isTouched, c.isTouchedAfter);
        EXPECT_EQ(stage.picker().code, 4);
        EXPECT_EQ(stage.piece().xtile, 0);
        EXPECT_EQ(stage.picker().rayCasts(), 0);

        stage.guide().canMove = true;
        stage.piece().touchytouchy = true;
        stage.host().step(3);
        EXPECT_FALSE(stage.picker().isTouched);
        EXPECT_EQ(stage.picker().code, 4);
    }
}

// A held touch is taken in its began frame only: one ray cast, however long it is held.
TEST(TilePicking, HeldTouchIsTakenOnceWithOneRayCast) {
    EasyStage stage;
    startTurn(stage);
    stage.host().step(30);
    EXPECT_EQ(stage.picker().rayCasts(), 0);

    stage.host().touchDown(stage.fixture().screenPointOf(tilePoint(2, 1)));
    stage.host().step();
    EXPECT_TRUE(stage.picker().isTouched);
    EXPECT_EQ(stage.picker().code, 8);
    stage.host().step();
    EXPECT_FALSE(stage.picker().isTouched);
    stage.host().step(60);
    EXPECT_FALSE(stage.picker().isTouched);
    EXPECT_EQ(stage.picker().rayCasts(), 1);
    stage.host().touchUp();
    stage.host().step(2);
    EXPECT_EQ(stage.picker().rayCasts(), 1);
}

// The tile taken last is refused until a round clear sets code 17; other tiles are taken.
TEST(TilePicking, TileTakenLastIsRefusedUntilCodeSeventeen) {
    EasyStage stage;
    startTurn(stage);
    stage.tapTile(0, 2);
    EXPECT_EQ(stage.picker().code, 3);
    stage.host().step();

    stage.piece().xtile = -1;
    stage.tapTile(0, 2);
    EXPECT_FALSE(stage.picker().isTouched);
    EXPECT_EQ(stage.picker().code, 3);
    EXPECT_EQ(stage.piece().xtile, -1);

    stage.tapTile(1, 1);
    EXPECT_TRUE(stage.picker().isTouched);
    EXPECT_EQ(stage.picker().code, 5);
    stage.host().step();

    stage.picker().code = 17;
    stage.tapTile(1, 1);
    EXPECT_TRUE(stage.picker().isTouched);
    EXPECT_EQ(stage.picker().code, 5);
}

// With two fingers only the first touch counts: its began frame takes its tile, and a second
// finger that begins while the first is held is not looked at.
TEST(TilePicking, OnlyTheFirstTouchCounts) {
    EasyStage stage;
    startTurn(stage);
    stage.host().touchDown(stage.fixture().screenPointOf(tilePoint(0, 0)), 0);
    stage.host().touchDown(stage.fixture().screenPointOf(tilePoint(2, 2)), 1);
    stage.host().step();
    EXPECT_EQ(stage.picker().code, 1);
    EXPECT_EQ(stage.picker().rayCasts(), 1);

    stage.fixture().tapWorld(tilePoint(2, 0), 2);
    stage.host().step();
    EXPECT_FALSE(stage.picker().isTouched);
    EXPECT_EQ(stage.picker().code, 1);
    EXPECT_EQ(stage.picker().rayCasts(), 1);
}

// A quick tap right after another, its finger landing in the frame in which the last one is
// listed as lifted, is the first touch on the screen and takes its tile.
TEST(TilePicking, ATapRightAfterALiftedOneIsTaken) {
    EasyStage stage;
    startTurn(stage);
    stage.host().tap(stage.fixture().screenPointOf(tilePoint(0, 0)), 0);
    stage.host().step();
    EXPECT_EQ(stage.picker().code, 1);
    stage.host().tap(stage.fixture().screenPointOf(tilePoint(2, 2)), 1);
    stage.host().step();
    EXPECT_TRUE(stage.picker().isTouched);
    EXPECT_NE(stage.picker().code, 1);
    EXPECT_EQ(stage.picker().rayCasts(), 2);
}

// Without its piece, its guide or a camera the picker takes no taps and nothing breaks. The tap
// is at the screen's centre, where the camera shows the middle tile.
TEST(TilePicking, MissingPartnersOrCameraTakeNoTaps) {
    struct Case {
        const char* what;
        bool guide;
        bool piece;
        bool camera;
    };
    const Case cases[] = {{"no guide", false, true, true},
                          {"no piece", true, false, true},
                          {"no camera", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageOptions options;
        options.scene.withGuide = c.guide;
        options.scene.withPiece = c.piece;
        options.scene.cameraComponent = c.camera;
        EasyStage stage(options);
        ASSERT_TRUE(stage.load());
        if (c.guide) stage.guide().canMove = true;
        if (c.piece) stage.piece().touchytouchy = true;
        stage.host().tap({540.0f, 960.0f});
        stage.host().step(2);
        EXPECT_FALSE(stage.picker().isTouched);
        EXPECT_EQ(stage.picker().code, 0);
        EXPECT_EQ(stage.picker().rayCasts(), 0);
    }
}

}  // namespace
}  // namespace player_testing
