// Twenty-five cleared rounds of every guide class on the headless host, the stand-in player piece
// clearing each round as soon as it is handed over. After every advance the path measure, the hop
// time, the stored values, the orientation redraws, the board's turns and the log are checked
// against a single-precision computation of the test's own; every round's path against the rules.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "guide_stage.hpp"

namespace {

using namespace round_testing;
using runtime::Vec3;

// The classes' constants as the game's rules give them, written out here on purpose.
struct Expect {
    bool play;
    float startMoves;
    float startDuration;
    float floor;
    float threshold;
    float k;
    bool logsClamp;
    int floorReachedAt;  // advance at which a play guide first holds its floor
    int firstRedrawAt;   // advance of the first orientation redraw
};

template <class G>
struct Run;
template <>
struct Run<EasyPlayGuide> {
    static constexpr const char* kName = "EasyPlay";
    static constexpr Expect e{true, 3.0f, 1.4f, 1.1f, 5.0f, 2.0f, false, 7, 11};
};
template <>
struct Run<HardPlayGuide> {
    static constexpr const char* kName = "HardPlay";
    static constexpr Expect e{true, 3.0f, 1.1f, 0.9f, 1.0f, 3.0f, false, 5, 1};
};
template <>
struct Run<CrazyPlayGuide> {
    static constexpr const char* kName = "CrazyPlay";
    static constexpr Expect e{true, 3.0f, 0.9f, 0.6f, 1.0f, 3.0f, false, 6, 1};
};
// Revive scenes start from what their play scene stored a few cleared rounds in.
template <>
struct Run<EasyReviveGuide> {
    static constexpr const char* kName = "EasyRevive";
    static constexpr Expect e{
        false, 3.0f + 0.2f + 0.2f, 1.4f - 0.05f - 0.05f, 1.1f, 5.0f, 2.0f, false, 0, 9};
};
template <>
struct Run<HardReviveGuide> {
    static constexpr const char* kName = "HardRevive";
    static constexpr Expect e{
        false, 3.0f + 0.2f + 0.2f + 0.2f, 1.1f - 0.05f - 0.05f, 0.9f, 1.0f, 3.0f, true, 0, 1};
};
template <>
struct Run<CrazyReviveGuide> {
    static constexpr const char* kName = "CrazyRevive";
    static constexpr Expect e{false, 3.0f + 0.2f, 0.9f - 0.05f, 0.6f, 1.0f, 3.0f, false, 0, 1};
};

// Path lengths of a guide starting at 3.0, round by round: each length lasts five rounds, except
// that 4 lasts six because the sums fall just short of 5.
constexpr int kPlayLengths[] = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5,
                                5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7};
constexpr int kAdvances = 25;

template <class G>
class DifficultyRamp : public testing::Test {};

using Guides = testing::Types<EasyPlayGuide, HardPlayGuide, CrazyPlayGuide, EasyReviveGuide,
                              HardReviveGuide, CrazyReviveGuide>;
// Test names after the guide each run stands for: DifficultyRamp/HardRevive.
struct GuideNames {
    template <class G>
    static std::string GetName(int) {
        return Run<G>::kName;
    }
};
TYPED_TEST_SUITE(DifficultyRamp, Guides, GuideNames);

bool isCoordinate(float v) {
    return v == 0.0f || v == 1.0f || v == 2.0f;
}

TYPED_TEST(DifficultyRamp, TwentyFiveAdvancesFollowTheSinglePrecisionRamp) {
    constexpr Expect e = Run<TypeParam>::e;
    GuideStage<TypeParam> stage;
    auto& settings = stage.runtime().settings();
    if (!e.play) {
        settings.setFloat("moves123", e.startMoves);
        settings.setFloat("movementDuration", e.startDuration);
    }
    ASSERT_TRUE(stage.load());
    stage.piece().clearsRounds = true;
    const runtime::Quat planeStart = stage.plane()->worldRotation();

    float moves = e.startMoves;
    float duration = e.startDuration;
    float orientation = 1.0f;
    int turns = 0;
    std::size_t pointsBefore = 0;
    std::size_t logged = 0;
    bool previousRound = false;
    Vec3 previousLast{};
    for (int round = 1; round <= kAdvances + 1; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t drawsBefore = stage.random().draws().size();
        ASSERT_GT(stage.stepUntilPlayersTurn(), 0);
        auto& guide = stage.guide();

        // ---- the round just shown
        const auto length = static_cast<std::size_t>(std::floor(moves));
        if (e.play) {
            EXPECT_EQ(length, static_cast<std::size_t>(kPlayLengths[round - 1]));
        }
        ASSERT_EQ(guide.arrayList.size() - pointsBefore, length);
        ASSERT_EQ(guide.arrayListx.size(), length);
        ASSERT_EQ(guide.arrayListz.size(), length);
        EXPECT_EQ(guide.x, static_cast<std::int32_t>(length) - 1);
        for (std::size_t s = 0; s < length; ++s) {
            const Vec3 tile(guide.arrayListx[s], 0.0f, guide.arrayListz[s]);
            EXPECT_TRUE(isCoordinate(tile.x) && isCoordinate(tile.z));  // never 3, on 4x4 too
            if (s > 0) {
                EXPECT_NE(tile, Vec3(guide.arrayListx[s - 1], 0.0f, guide.arrayListz[s - 1]));
            }
            if (s == 0 && previousRound) {
                EXPECT_NE(tile, previousLast);
            }
            const Vec3 expected = orientation == 1.0f ? Vec3(e.k - tile.x, 0.0f, tile.z)
                                                      : Vec3(tile.x, 0.0f, e.k - tile.z);
            EXPECT_EQ(guide.arrayList[pointsBefore + s], expected);
        }
        previousRound = true;
        previousLast = Vec3(guide.arrayListx.back(), 0.0f, guide.arrayListz.back());
        pointsBefore = guide.arrayList.size();
        if (round > kAdvances) break;

        // ---- the advance, raised by the stand-in in the frame the turn began
        ASSERT_TRUE(stage.piece().MoveOnToNextRound);
        const std::size_t drawsAtTurn = stage.random().draws().size();
        for (std::size_t d = drawsBefore; d < drawsAtTurn; ++d) {
            EXPECT_EQ(stage.random().draws()[d].b, 3);
        }
        stage.host().step();
        const int advance = round;
        SCOPED_TRACE("advance " + std::to_string(advance));
        moves = moves + 0.2f;
        const float lowered = duration - 0.05f;
        duration = lowered <= e.floor ? e.floor : lowered;
        EXPECT_EQ(guide.moves123, moves);
        EXPECT_EQ(guide.hopDuration(), duration);
        EXPECT_FALSE(guide.canMove);
        EXPECT_FALSE(stage.piece().MoveOnToNextRound);
        EXPECT_EQ(TypeParam::m, 0);
        if (e.play) {
            EXPECT_EQ(settings.getFloat("moves123", 0.0f), moves);
            EXPECT_EQ(settings.getFloat("movementDuration", 0.0f), duration);
            if (advance == e.floorReachedAt - 1) {
                EXPECT_GT(guide.hopDuration(), e.floor);
            }
            if (advance == e.floorReachedAt) {
                EXPECT_EQ(guide.hopDuration(), e.floor);
            }
        } else {
            EXPECT_EQ(settings.getFloat("moves123", 0.0f), e.startMoves);
            EXPECT_EQ(settings.getFloat("movementDuration", 0.0f), e.startDuration);
        }
        if (e.play && advance == 10) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(guide.moves123), 0x409FFFFEu);
        }

        // Orientation: redrawn from the threshold on; the board turns only when it changes.
        std::size_t redraws = 0;
        for (std::size_t d = drawsAtTurn; d < stage.random().draws().size(); ++d) {
            redraws += stage.random().draws()[d].b == 2;
        }
        EXPECT_EQ(redraws, moves >= e.threshold ? 1u : 0u);
        if (advance < e.firstRedrawAt) {
            EXPECT_EQ(redraws, 0u);
        }
        if (advance == e.firstRedrawAt) {
            EXPECT_EQ(redraws, 1u);
        }
        if (redraws == 1 && guide.orientation() != orientation) ++turns;
        orientation = guide.orientation();
        const runtime::Quat plane =
            glm::angleAxis(glm::radians(90.0f * static_cast<float>(turns)), runtime::kWorldUp) *
            planeStart;
        EXPECT_GT(std::abs(glm::dot(stage.plane()->worldRotation(), plane)), 1.0f - 1e-5f);

        // The log: only the hard revive guide, once per clamped hop time, with its exact value.
        std::vector<std::string> info;
        for (const auto& entry : stage.runtime().log().captured()) {
            if (entry.level == runtime::LogLevel::Info) info.push_back(entry.message);
        }
        const bool logs = e.logsClamp && lowered <= 0.9f;
        ASSERT_EQ(info.size(), logged + (logs ? 1u : 0u));
        if (logs) {
            EXPECT_EQ(std::strtof(info.back().c_str(), nullptr), lowered);
        }
        logged = info.size();
    }
    EXPECT_EQ(stage.runtime().log().captured().size(), logged);  // and no warnings
    EXPECT_GT(turns, 0);
    EXPECT_FALSE(stage.random().outOfRange());
}

}  // namespace
