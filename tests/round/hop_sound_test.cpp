// The guide sounds each tile of the path as it lands there, a tone higher per tile, and starts
// again from the lowest at the next round; the sound is heard where the guide stands, and the
// demonstration's timing is the same with it as without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide_stage.hpp"
#include "roster/clip_names.hpp"

namespace {

using round_testing::GuideStage;
using round_testing::HardPlayGuide;
using runtime::Vec3;

struct Landing {
    std::string clip;
    Vec3 at;
    int frame;
};

// The landings sounded up to the player's turn, and the frame that turn began.
std::vector<Landing> landingsOfOneRound(GuideStage<HardPlayGuide>& stage, int& turnFrame) {
    std::vector<Landing> out;
    const runtime::AudioSource* hop =
        stage.runtime().scene().find("Hop")->get<runtime::AudioSource>();
    int seen = hop->playCount;
    for (int frame = 1; frame < 20000; ++frame) {
        stage.host().step();
        if (hop->playCount != seen) {
            EXPECT_EQ(hop->playCount, seen + 1) << "one play per landing";
            seen = hop->playCount;
            out.push_back({hop->clip, stage.sphere().worldPosition(), frame});
        }
        if (stage.guide().canMove) {
            turnFrame = frame;
            return out;
        }
    }
    ADD_FAILURE() << "the player's turn never came";
    return out;
}

const std::string kHopObject =
    R"({"name": "Hop", "components": [{"type": "audio", "clip": "hop_0"}]})";

TEST(HopSound, EachTileOfThePathSoundsOneToneHigherFromTheLowestEachRound) {
    GuideStage<HardPlayGuide> stage(
        {.guideFields = R"("moves123": 5.0, "HopSound": {"object": "Hop"})",
         .moreObjects = kHopObject});
    stage.random().queueTiles({{0, 0}, {1, 2}, {3, 3}, {2, 0}, {0, 1}});
    ASSERT_TRUE(stage.load());
    int turn = 0;
    const std::vector<Landing> first = landingsOfOneRound(stage, turn);
    ASSERT_EQ(first.size(), 5u);
    const std::vector<Vec3>& path = stage.guide().arrayList;  // mirrored over x = 3
    ASSERT_EQ(path.size(), 5u);
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k].clip, game::clips::hopClip(static_cast<int>(k))) << k;
        EXPECT_EQ(first[k].at, Vec3(3.0f - path[k].x, 0.0f, path[k].z))
            << "sounded as it lands on tile " << k;
    }

    // The next round climbs again from the lowest tone, sounded in the frame of the advance.
    stage.random().queueTiles({{2, 2}, {0, 3}, {1, 1}, {3, 0}, {2, 1}});
    stage.random().queueOrientations({1});
    const auto* hop = stage.runtime().scene().find("Hop")->get<runtime::AudioSource>();
    const int before = hop->playCount;
    stage.advance();
    EXPECT_EQ(hop->playCount, before + 1);
    EXPECT_EQ(hop->clip, "hop_0");
    const std::vector<Landing> second = landingsOfOneRound(stage, turn);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second.front().clip, "hop_1");
}

// The same path with and without the sound reaches the player's turn in the same frame.
TEST(HopSound, LeavesTheDemonstrationsTimingAlone) {
    int frames[2] = {};
    for (int withSound = 0; withSound < 2; ++withSound) {
        round_testing::StageOptions options;
        if (withSound == 1) {
            options.guideFields = R"("HopSound": {"object": "Hop"})";
            options.moreObjects = kHopObject;
        }
        GuideStage<HardPlayGuide> stage(options);
        stage.random().queueTiles({{0, 0}, {1, 2}, {3, 3}});
        ASSERT_TRUE(stage.load());
        frames[withSound] = stage.stepUntilPlayersTurn();
    }
    EXPECT_GT(frames[0], 0);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST(HopSound, ALongerPathHoldsTheHighestTone) {
    EXPECT_EQ(game::clips::hopClip(0), "hop_0");
    EXPECT_EQ(game::clips::hopClip(game::clips::kHopTones - 1),
              "hop_" + std::to_string(game::clips::kHopTones - 1));
    EXPECT_EQ(game::clips::hopClip(game::clips::kHopTones + 7),
              game::clips::hopClip(game::clips::kHopTones - 1));
}

}  // namespace
