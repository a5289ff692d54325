// The player piece with the real tile picker over stand-in partners: the wiring on the guide's
// m, steps checked against the expected path, the round clear and its counters, and the 1.2 s
// hand-back. Taps go through the real picking path.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "piece_stage.hpp"

namespace player_testing {
namespace {

using runtime::AudioSource;
using runtime::Light;
using runtime::ParticleEffect;
using runtime::Renderer;
using runtime::Vec3;

StageOptions quarterSecondFrames() {
    StageOptions o;
    o.dt = 0.25f;
    return o;
}

template <class Stage>
void loadAndWire(Stage& stage) {
    ASSERT_TRUE(stage.load()) << testing::PrintToString(stage.runtime().lastLoadErrors());
    stage.wire();
}

TEST(PlayerPiece, UnwiredPieceLogsItsNullAndTakesNoSteps) {
    EasyStage stage;
    ASSERT_TRUE(stage.load());
    stage.playersTurn({{2, 0, 0}, {1, 0, 1}, {2, 0, 2}});
    stage.tapTile(2, 0);
    stage.tapTile(1, 1);
    stage.host().step(3);
    const auto& log = stage.runtime().log();
    EXPECT_EQ(log.count(runtime::LogLevel::Info, "Its null"), 5u);
    EXPECT_EQ(log.captured().size(), 5u);
    EXPECT_EQ(stage.piece().moves, 0);
    EXPECT_TRUE(stage.piece().arrayList2.empty());
    EXPECT_TRUE(stage.piece().flag);
    EXPECT_FALSE(stage.component<Renderer>("Character").visible);

    // The guide's m reads 3: found in that frame, and no more messages.
    StandInGuide::m = 3;
    stage.host().step();
    EXPECT_FALSE(stage.piece().flag);
    StandInGuide::m = 0;  // the round advance; the partners stay found
    stage.host().step(2);
    EXPECT_EQ(log.count(runtime::LogLevel::Info, "Its null"), 5u);
    stage.tapTile(2, 0);
    EXPECT_EQ(stage.piece().moves, 1);
}

// m outlives the scene: a scene loaded while it is still 3 finds its partners in its first frame.
TEST(PlayerPiece, PieceLoadedWhileMIsThreeIsWiredInItsFirstFrame) {
    EasyStage stage;
    StandInGuide::m = 3;
    ASSERT_TRUE(stage.load());
    stage.host().step();
    EXPECT_FALSE(stage.piece().flag);
    EXPECT_EQ(stage.runtime().log().count(runtime::LogLevel::Info, "Its null"), 0u);
}

TEST(PlayerPiece, FirstFrameStopsTheClearEffectSetsClipsAndStoredVolume) {
    struct Case {
        const char* what;
        bool stored;
        float volume;
    };
    for (const Case& c : {Case{"sound off", true, 0.0f}, Case{"never chosen", false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        EasyStage stage;
        if (c.stored) stage.runtime().settings().setFloat("volume", 0.0f);
        stage.runtime().setListenerVolume(0.5f);
        ASSERT_TRUE(stage.load());
        stage.host().step();
        EXPECT_FALSE(stage.template component<ParticleEffect>("Celebration").playing);
        EXPECT_EQ(stage.template component<AudioSource>("ClearSound").clip, "round_clear");
        EXPECT_EQ(stage.template component<AudioSource>("StepSound").clip, "right_step");
        EXPECT_EQ(stage.runtime().listenerVolume(), c.volume);
    }
}

// Two rounds played by touch: right steps, the clear in the late-frame hook of the last right
// step, the 1.2 s hold, and the next round's first step compared with the entry that follows the
// last round's, on the very tile the last round ended on.
TEST(PlayerPiece, WholeRoundsOfRightStepsClearAndHandBack) {
    EasyStage stage(quarterSecondFrames());
    loadAndWire(stage);
    stage.playersTurn({{2, 0, 0}, {1, 0, 1}, {2, 0, 2}});
    auto& piece = stage.piece();
    auto& ring = stage.component<ParticleEffect>("RingEffect");
    auto& stepSound = stage.component<AudioSource>("StepSound");
    auto& clearSound = stage.component<AudioSource>("ClearSound");
    auto& celebration = stage.component<ParticleEffect>("Celebration");
    auto& shown = stage.component<Renderer>("Character");

    stage.tapTile(2, 0);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(stage.object("Character").worldPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(piece.ClearMeter, 1);
    EXPECT_EQ(piece.moves, 1);
    EXPECT_EQ(ring.playCount, 1);
    EXPECT_EQ(stepSound.playCount, 1);
    stage.tapTile(1, 1);
    EXPECT_EQ(piece.ClearMeter, 2);
    EXPECT_EQ(DisplayCounter::score, 0);

    stage.tapTile(2, 2);  // the last right step: cleared in the same late-frame hook
    EXPECT_EQ(piece.moves, 3);
    EXPECT_EQ(piece.arrayList2, (std::vector<Vec3>{{2, 0, 0}, {1, 0, 1}, {2, 0, 2}}));
    EXPECT_EQ(ring.playCount, 3);
    EXPECT_EQ(piece.ClearMeter, 0);
    EXPECT_FALSE(piece.touchytouchy);
    EXPECT_TRUE(piece.timerstop);
    EXPECT_EQ(stage.picker().code, 17);
    EXPECT_EQ(clearSound.playCount, 1);
    EXPECT_EQ(celebration.playCount, 1);
    EXPECT_EQ(DisplayCounter::score, 1);
    EXPECT_EQ(BoardCounter::score, 1);
    EXPECT_EQ(game::starscount::score, 1);
    EXPECT_EQ(stage.runtime().settings().getInt("starsscore", -1), 1);

    // The 1.2 s hold: taps do nothing, nothing is counted twice, the piece still shows.
    stage.tapTile(0, 0);
    stage.host().step(2);
    EXPECT_EQ(piece.moves, 3);
    EXPECT_EQ(DisplayCounter::score, 1);
    EXPECT_TRUE(shown.visible);
    EXPECT_FALSE(piece.MoveOnToNextRound);
    stage.host().step();  // 1.0 s
    EXPECT_FALSE(piece.MoveOnToNextRound);
    EXPECT_TRUE(piece.timerstop);
    stage.host().step();  // 1.25 s
    EXPECT_TRUE(piece.MoveOnToNextRound);
    EXPECT_FALSE(piece.timerstop);
    EXPECT_FALSE(shown.visible);

    // Round two: taps during the demonstration are ignored and not kept.
    stage.advance(3.2f);
    stage.tapTile(2, 2);
    stage.guide().canMove = true;
    stage.host().step();
    stage.guide().canMove = false;
    EXPECT_EQ(piece.moves, 3);
    stage.playersTurn({{2, 0, 2}, {1, 0, 2}, {0, 0, 2}});
    stage.host().step(2);
    EXPECT_EQ(piece.moves, 3);

    stage.tapTile(2, 2);  // entry 3, on the tile taken last in round one
    EXPECT_EQ(piece.moves, 4);
    EXPECT_EQ(piece.ClearMeter, 1);
    EXPECT_FALSE(piece.isOver);
    EXPECT_TRUE(shown.visible);
    stage.tapTile(1, 2);
    stage.tapTile(0, 2);
    EXPECT_EQ(DisplayCounter::score, 2);
    EXPECT_EQ(BoardCounter::score, 2);
    EXPECT_EQ(game::starscount::score, 2);
    EXPECT_EQ(stage.runtime().settings().getInt("starsscore", -1), 2);
    EXPECT_FALSE(piece.isOver);
}

TEST(PlayerPiece, RoundClearsAtTheFloorOfMoves123) {
    const std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}};
    for (const auto& [moves123, length] :
         {std::pair{3.0f, 3}, std::pair{3.4f, 3}, std::pair{3.8f, 3}, std::pair{4.0f, 4}}) {
        SCOPED_TRACE(moves123);
        EasyStage stage;
        loadAndWire(stage);
        stage.guide().moves123 = moves123;
        stage.playersTurn(path);
        for (int k = 0; k < length; ++k) {
            EXPECT_EQ(DisplayCounter::score, 0) << "before step " << k + 1;
            stage.tapTile(static_cast<std::int32_t>(path[static_cast<std::size_t>(k)].x),
                          static_cast<std::int32_t>(path[static_cast<std::size_t>(k)].z));
        }
        EXPECT_EQ(DisplayCounter::score, 1);
        EXPECT_EQ(stage.piece().ClearMeter, 0);
        EXPECT_EQ(stage.piece().moves, length);
    }
}

// A wrong step sets isOver and advances moves, but counts nothing; once the controller has seen
// it no step follows.
TEST(PlayerPiece, WrongStepEndsTheGameWithoutScore) {
    EasyStage stage;
    loadAndWire(stage);
    stage.playersTurn({{2, 0, 0}, {1, 0, 1}, {2, 0, 2}});
    auto& piece = stage.piece();
    stage.tapTile(2, 0);
    stage.tapTile(1, 0);  // (1, 0, 0) where (1, 0, 1) was expected
    EXPECT_TRUE(piece.isOver);
    EXPECT_EQ(piece.moves, 2);
    EXPECT_EQ(piece.ClearMeter, 1);
    EXPECT_EQ(stage.component<ParticleEffect>("RingEffect").playCount, 1);
    EXPECT_EQ(stage.object("Character").worldPosition(), Vec3(1, 0, 0));

    stage.gameOver().gameOver = true;  // what the controller does in its next frame hook
    stage.tapTile(1, 1);
    stage.tapTile(2, 2);
    EXPECT_EQ(piece.moves, 2);
    EXPECT_TRUE(piece.isOver);
    EXPECT_EQ(DisplayCounter::score, 0);
    EXPECT_EQ(BoardCounter::score, 0);
    EXPECT_EQ(game::starscount::score, 0);
}

// However the touch goes, one tap gives one step.
TEST(PlayerPiece, OneTapGivesOneStep) {
    struct Case {
        const char* what;
        std::function<void(EasyStage&)> touch;
    };
    const auto pointOf = [](EasyStage& s, std::int32_t x, std::int32_t z) {
        return s.fixture().screenPointOf(tilePoint(x, z));
    };
    const Case cases[] = {
        {"held for a second",
         [&](EasyStage& s) {
             s.host().touchDown(pointOf(s, 2, 0));
             s.host().step(60);
         }},
        {"same tile again later",
         [](EasyStage& s) {
             s.tapTile(2, 0);
             s.host().step(5);
             s.tapTile(2, 0);
         }},
        {"same tile again in the next frame",
         [](EasyStage& s) {
             s.tapTile(2, 0);
             s.tapTile(2, 0);
         }},
        {"a miss in the next frame",
         [](EasyStage& s) {
             s.tapTile(2, 0);
             s.tapAt(kGroundPoint);
         }},
        {"two fingers at once",
         [&](EasyStage& s) {
             s.host().touchDown(pointOf(s, 2, 0), 0);
             s.host().touchDown(pointOf(s, 1, 1), 1);
             s.host().step(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EasyStage stage;
        loadAndWire(stage);
        stage.playersTurn({{2, 0, 0}, {1, 0, 1}, {2, 0, 2}});
        c.touch(stage);
        stage.host().step(2);
        EXPECT_EQ(stage.piece().moves, 1);
        EXPECT_EQ(stage.piece().ClearMeter, 1);
        EXPECT_FALSE(stage.piece().isOver);
    }
}

// On the crazy boards the light follows the renderer; other members leave their light alone.
TEST(PlayerPiece, LightFollowsThePieceOnlyWhereTheMemberSaysSo) {
    CrazyStage crazy(quarterSecondFrames());
    loadAndWire(crazy);
    crazy.guide().moves123 = 1.0f;
    crazy.playersTurn({{3, 0, 1}});
    crazy.tapTile(3, 1);
    EXPECT_TRUE(crazy.component<Renderer>("Character").visible);
    EXPECT_TRUE(crazy.component<Light>("Character").enabled);
    crazy.host().step(5);
    EXPECT_FALSE(crazy.component<Renderer>("Character").visible);
    EXPECT_FALSE(crazy.component<Light>("Character").enabled);

    EasyStage easy;
    loadAndWire(easy);
    easy.playersTurn({{2, 0, 0}});
    easy.tapTile(2, 0);
    EXPECT_TRUE(easy.component<Renderer>("Character").visible);
    EXPECT_FALSE(easy.component<Light>("Character").enabled);
}

// Without the game-over controller or the picker no step is taken; without the guide the piece
// stays unwired. Nothing breaks either way.
TEST(PlayerPiece, MissingPartnersLeaveTheStepUndone) {
    struct Case {
        const char* what;
        bool canvas;
        bool camera;
        bool guide;
        std::size_t itsNull;
    };
    const Case cases[] = {{"no controller", false, true, true, 0},
                          {"no picker", true, false, true, 0},
                          {"no guide", true, true, false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageOptions options;
        options.scene.withCanvas = c.canvas;
        options.scene.withCamera = c.camera;
        options.scene.withGuide = c.guide;
        EasyStage stage(options);
        ASSERT_TRUE(stage.load());
        stage.wire();
        stage.piece().touchytouchy = true;
        if (c.guide) stage.playersTurn({{2, 0, 0}});
        if (c.camera) {
            stage.tapTile(2, 0);
        } else {
            stage.host().step();
        }
        stage.host().step(2);
        EXPECT_EQ(stage.piece().moves, 0);
        EXPECT_EQ(DisplayCounter::score, 0);
        EXPECT_EQ(stage.runtime().log().count(runtime::LogLevel::Info, "Its null"), c.itsNull);
    }
}

// Odd starting values from scene data neither crash nor count: a round shorter than one tile is
// never cleared, and counters at their largest value stay there.
TEST(PlayerPiece, OddSceneDataNeitherCrashesNorScores) {
    {
        StageOptions options;
        options.scene.guideFields = R"("moves123": 0.5)";
        EasyStage stage(options);
        loadAndWire(stage);
        stage.playersTurn({});
        stage.tapTile(2, 0);
        stage.host().step(30);
        EXPECT_EQ(stage.piece().moves, 0);
        EXPECT_EQ(DisplayCounter::score, 0);
        EXPECT_EQ(game::starscount::score, 0);
        EXPECT_FALSE(stage.piece().timerstop);
    }
    {
        StageOptions options;
        options.scene.pieceFields = R"("moves": 2147483647)";
        EasyStage stage(options);
        loadAndWire(stage);
        stage.playersTurn({{2, 0, 0}});
        stage.tapTile(2, 0);  // no expected entry at that index: not a right step
        EXPECT_TRUE(stage.piece().isOver);
        EXPECT_EQ(stage.piece().moves, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(stage.piece().ClearMeter, 0);
    }
}

}  // namespace
}  // namespace player_testing
