// The countdown bar's hurry look: calm through the first 70 % of a turn; then warm and pulsing in
// brightness while the bar runs, in its banded face; warm and still when the bar stops; calm, in
// its own face, again after a refill.
#include <gtest/gtest.h>

#include <algorithm>

#include "bar_stage.hpp"
#include "gameflow/hurry_look.hpp"

namespace {

using namespace flow_testing;

float luminance(runtime::Colour c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(HurryLook, WarmsAndPulsesThroughTheLastThirtyPercentAndCalmsOnRefill) {
    BarStage<EasyPlayBar> stage;
    const runtime::Colour calm = runtime::colourFromBytes(64, 178, 170, 255);
    stage.guide().canMove = true;
    // Calm while 30 % or more of the turn is left.
    while (stage.scale().x >= game::HurryLook::kHurryBelow) {
        stage.host().step();
        if (stage.scale().x >= game::HurryLook::kHurryBelow) {
            ASSERT_EQ(stage.barColour(), calm) << "at " << stage.scale().x;
            ASSERT_EQ(stage.barSprite(), "bar") << "at " << stage.scale().x;
        }
    }
    // From the frame the warning plays: warm (red over blue), and over half a second of running
    // its brightness swings both ways.
    float dimmest = 1.0f, brightest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const runtime::Colour c = stage.barColour();
        EXPECT_GT(c.r, c.b + 0.3f);
        EXPECT_EQ(stage.barSprite(), "bar_hurry");
        dimmest = std::min(dimmest, luminance(c));
        brightest = std::max(brightest, luminance(c));
        stage.host().step();
    }
    EXPECT_GT(brightest - dimmest, 0.2f) << dimmest << " to " << brightest;
    EXPECT_FALSE(stage.bar().isOver);
    // A cleared round holds the bar: it stays warm and stops pulsing.
    stage.piece().timerstop = true;
    stage.host().step();
    const runtime::Colour held = stage.barColour();
    for (int frame = 0; frame < 20; ++frame) {
        stage.host().step();
        EXPECT_EQ(stage.barColour(), held);
        EXPECT_EQ(stage.barSprite(), "bar_hurry");
    }
    EXPECT_GT(held.r, held.b + 0.3f);
    // The next demonstration refills it: calm again.
    stage.piece().timerstop = false;
    stage.guide().canMove = false;
    stage.host().step();
    EXPECT_EQ(stage.scale().x, 1.0f);
    EXPECT_EQ(stage.barColour(), calm);
    EXPECT_EQ(stage.barSprite(), "bar");
}

// Twice a second: never a flashing (at most 3 a second), the dim end at every whole pulse.
TEST(HurryLook, PulsesBetweenItsTwoEnds) {
    EXPECT_EQ(game::HurryLook::hurryColour(0.0f), game::HurryLook::kWarm);
    EXPECT_EQ(game::HurryLook::hurryColour(0.5f), game::HurryLook::kWarmBright);
    const runtime::Colour again = game::HurryLook::hurryColour(1.0f);
    EXPECT_NEAR(again.g, game::HurryLook::kWarm.g, 1e-5f);
    EXPECT_LE(game::HurryLook{}.pulsesPerSecond, 3.0f);
}

}  // namespace
