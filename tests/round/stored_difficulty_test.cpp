// The stored difficulty: play-scene guides write the starting values at their first frame, revive
// guides take the values their play scene stored and continue from them without writing, and a
// revive guide that finds no usable value keeps its own (instead of a round that never ends).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "assembly/registration.hpp"
#include "guide_stage.hpp"
#include "round/guide.hpp"
#include "support/type_names.hpp"

namespace {

using round_testing::EasyReviveGuide;
using round_testing::GuideStage;
using runtime::LogLevel;
using runtime::Vec3;

std::size_t warnings(runtime::Runtime& runtime) {
    std::size_t n = 0;
    for (const auto& entry : runtime.log().captured()) n += entry.level == LogLevel::Warning;
    return n;
}

// ---- the six classes as the game registers them

// Each game class with its registered name, its scene kind and its own starting hop time.
#define GUIDE_ROW(Row, Class, Play, Start)           \
    struct Row {                                     \
        using Guide = game::Class;                   \
        static constexpr const char* kName = #Class; \
        static constexpr bool kPlay = Play;          \
        static constexpr float kStart = Start;       \
    }
GUIDE_ROW(EasyPlay, NewBehaviourScript, true, 1.4f);
GUIDE_ROW(HardPlay, NewBehaviourScript2, true, 1.1f);
GUIDE_ROW(CrazyPlay, NewBehaviourScript3, true, 0.9f);
GUIDE_ROW(EasyRevive, RNewBehaviourScript, false, 1.5f);
GUIDE_ROW(HardRevive, RRNewBehaviourScript2, false, 1.1f);
GUIDE_ROW(CrazyRevive, RRRNewBehaviourScript3, false, 0.9f);
#undef GUIDE_ROW

template <class T>
struct StoredDifficulty : testing::Test {};

using Rows = testing::Types<EasyPlay, HardPlay, CrazyPlay, EasyRevive, HardRevive, CrazyRevive>;
TYPED_TEST_SUITE(StoredDifficulty, Rows, testing_support::NamedTypes);

std::string sceneWith(const std::string& className) {
    // Every registered field set as the game expects it; no "Character", so the guide goes no
    // further than looking for it.
    return R"({"objects": [
        {"name": "Sphere", "components": [{"type": "renderer", "mesh": "sphere"}],
         "behaviours": [{"class": ")" +
           className + R"(", "fields": {
            "moves123": 3.0, "canMove": false, "secondround": false, "endParticle": true, "x": 0,
            "lastitem": 2, "rend": {"object": "Sphere"},
            "VenomSpell": {"object": "Venom"}, "ParticleSystem": {"object": "Sparks"}}}]},
        {"name": "Venom", "components": [{"type": "particles", "looping": true, "playing": true}]},
        {"name": "Sparks", "components": [{"type": "particles", "looping": true, "playing": true}]}]})";
}

TYPED_TEST(StoredDifficulty, FirstFrameWritesOrTakesTheStoredDifficulty) {
    using R = TypeParam;
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.runtime().settings().setFloat("moves123", 4.2f);
    f.runtime().settings().setFloat("movementDuration", 1.25f);
    f.writeScene("Level", sceneWith(R::kName));
    ASSERT_TRUE(f.host().loadScene("Level"));
    f.host().step();
    auto& guide = *f.runtime().scene().find("Sphere")->behaviour<typename R::Guide>();
    const auto& settings = f.runtime().settings();
    if (R::kPlay) {
        // Whatever the level: 3.0 and 1.5, while the guide starts from its own hop time.
        EXPECT_EQ(settings.getFloat("moves123", 0.0f), 3.0f);
        EXPECT_EQ(settings.getFloat("movementDuration", 0.0f), 1.5f);
        EXPECT_EQ(guide.moves123, 3.0f);
        EXPECT_EQ(guide.hopDuration(), R::kStart);
    } else {
        EXPECT_EQ(settings.getFloat("moves123", 0.0f), 4.2f);
        EXPECT_EQ(settings.getFloat("movementDuration", 0.0f), 1.25f);
        EXPECT_EQ(guide.moves123, 4.2f);
        EXPECT_EQ(guide.hopDuration(), 1.25f);
    }
    EXPECT_FALSE(f.runtime().scene().find("Venom")->get<runtime::ParticleEffect>()->playing);
    EXPECT_FALSE(f.runtime().scene().find("Sparks")->get<runtime::ParticleEffect>()->playing);
    EXPECT_TRUE(guide.arrayList.empty());
    EXPECT_FALSE(guide.busy());
    EXPECT_EQ(warnings(f.runtime()), 0u);
}

TYPED_TEST(StoredDifficulty, WithoutStoredValuesRevivesKeepTheirStartingValuesAndWarnOnce) {
    using R = TypeParam;
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("Level", sceneWith(R::kName));
    ASSERT_TRUE(f.host().loadScene("Level"));
    f.host().step(5);
    auto& guide = *f.runtime().scene().find("Sphere")->behaviour<typename R::Guide>();
    EXPECT_EQ(guide.moves123, 3.0f);
    EXPECT_EQ(guide.hopDuration(), R::kStart);
    EXPECT_EQ(warnings(f.runtime()), R::kPlay ? 0u : 1u);
}

// ---- continuing in a revive scene

TEST(ReviveGuide, ContinuesFromTheStoredDifficultyAndLeavesItStored) {
    // As a play scene leaves it after two cleared rounds: path length 3, hops of 1.3 s.
    const float moves = 3.0f + 0.2f + 0.2f;
    const float duration = 1.4f - 0.05f - 0.05f;
    GuideStage<EasyReviveGuide> stage;
    stage.runtime().settings().setFloat("moves123", moves);
    stage.runtime().settings().setFloat("movementDuration", duration);
    ASSERT_TRUE(stage.load());
    ASSERT_GT(stage.stepUntilPlayersTurn(), 0);
    auto& guide = stage.guide();
    EXPECT_EQ(guide.arrayList.size(), 3u);
    EXPECT_EQ(guide.hopDuration(), duration);
    // The first round mirrors x, whatever the play scene had reached.
    const Vec3 last = stage.sphere().worldPosition();
    EXPECT_EQ(guide.arrayList.back(), Vec3(2.0f - last.x, 0, last.z));

    stage.advance();
    EXPECT_EQ(guide.moves123, moves + 0.2f);
    EXPECT_EQ(guide.hopDuration(), duration - 0.05f);
    EXPECT_EQ(stage.runtime().settings().getFloat("moves123", 0.0f), moves);
    EXPECT_EQ(stage.runtime().settings().getFloat("movementDuration", 0.0f), duration);
}

TEST(ReviveGuide, UnusableStoredValuesAreReplacedByTheGuidesOwnSoTheRoundStillHandsOver) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::optional<float> moves;
        std::optional<float> duration;
        float expectedMoves;
        float expectedDuration;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, 3.0f, 1.5f, 1},
        {"zeros", 0.0f, 0.0f, 3.0f, 1.5f, 1},
        {"negative path measure", -1.0f, 1.2f, 3.0f, 1.2f, 1},
        {"no hop time", 4.2f, std::nullopt, 4.2f, 1.5f, 1},
        {"hop time not a number", 3.4f, nan, 3.4f, 1.5f, 1},
        {"both usable", 3.4f, 1.2f, 3.4f, 1.2f, 0},
    };
    for (const Case& c : cases) {
        GuideStage<EasyReviveGuide> stage;
        if (c.moves) stage.runtime().settings().setFloat("moves123", *c.moves);
        if (c.duration) stage.runtime().settings().setFloat("movementDuration", *c.duration);
        ASSERT_TRUE(stage.load()) << c.what;
        ASSERT_GT(stage.stepUntilPlayersTurn(), 0) << c.what;
        const auto& guide = stage.guide();
        EXPECT_EQ(guide.moves123, c.expectedMoves) << c.what;
        EXPECT_EQ(guide.hopDuration(), c.expectedDuration) << c.what;
        EXPECT_EQ(guide.arrayList.size(), static_cast<std::size_t>(std::floor(c.expectedMoves)))
            << c.what;
        EXPECT_EQ(warnings(stage.runtime()), c.warnings) << c.what;
    }
}

}  // namespace
