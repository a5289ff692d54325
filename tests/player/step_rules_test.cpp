// The step rules on their own: room for a step and a complete round by the floor of moves123 in
// single precision, and the exact, bounds-checked comparison of a step with the expected path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/step_rules.hpp"

namespace game {
namespace {

TEST(StepRules, RoundLengthIsTheFloorOfMoves123) {
    struct Case {
        float moves123;
        std::int32_t clearMeter;
        bool room;
        bool complete;
    };
    const Case cases[] = {
        {3.0f, 0, true, false},
        {3.0f, 2, true, false},
        {3.0f, 3, false, true},
        {3.8f, 2, true, false},
        {3.8f, 3, false, true},
        {4.0f, 3, true, false},
        {4.0f, 4, false, true},
        // Just below a whole number in single precision, as after ten advances of 0.2.
        {std::nextafter(5.0f, 0.0f), 4, false, true},
        // A round shorter than one tile is never complete: it would clear in every frame.
        {0.5f, 0, false, false},
        {0.0f, 0, false, false},
        {-2.0f, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves123 << " with " << c.clearMeter << " right");
        EXPECT_EQ(roundHasRoom(c.moves123, c.clearMeter), c.room);
        EXPECT_EQ(roundComplete(c.moves123, c.clearMeter), c.complete);
    }
}

TEST(StepRules, StepIsRightOnlyOnExactEqualityOfAnExistingEntry) {
    const std::vector<runtime::Vec3> expected{{2, 0, 1}, {0, 0, 0}};
    struct Case {
        const char* what;
        std::vector<runtime::Vec3> placed;
        std::int32_t index;
        bool right;
    };
    const Case cases[] = {
        {"same point", {{2, 0, 1}}, 0, true},
        {"second entry", {{2, 0, 1}, {0, 0, 0}}, 1, true},
        {"x differs", {{1, 0, 1}}, 0, false},
        {"z differs", {{2, 0, 2}}, 0, false},
        {"y a hair off", {{2, std::numeric_limits<float>::denorm_min(), 1}}, 0, false},
        {"no expected entry", {{2, 0, 1}, {0, 0, 0}, {1, 0, 1}}, 2, false},
        {"no placed entry", {{2, 0, 1}}, 1, false},
        {"negative index", {{2, 0, 1}}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isRightStep(c.placed, expected, c.index), c.right);
    }
}

}  // namespace
}  // namespace game
