// The mirror rule on both boards and both orientations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "round/mirror.hpp"

namespace {

using runtime::Vec3;

struct MirrorCase {
    const char* what;
    // Highest tile coordinate on the board, 2 for 3x3 and 3 for 4x4; the mirrored coordinate is k
    // minus the tile's, so z = 2 on 4x4 becomes 3 - 2 = 1.
    float k;
    // 1 mirrors x and keeps z; 0 mirrors z and keeps x.
    float orientation;
    Vec3 tile;
    Vec3 expected;
};

TEST(MirrorRule, AppendsExactlyOneMirroredPointPerBoardAndOrientation) {
    const MirrorCase cases[] = {
        {"3x3, mirror x", 2.0f, 1.0f, {0, 0, 2}, {2, 0, 2}},
        {"3x3, mirror z", 2.0f, 0.0f, {0, 0, 2}, {0, 0, 0}},
        {"4x4, mirror x", 3.0f, 1.0f, {0, 0, 2}, {3, 0, 2}},
        {"4x4, mirror z", 3.0f, 0.0f, {0, 0, 2}, {0, 0, 1}},
        {"3x3, mirror x of the far corner", 2.0f, 1.0f, {2, 0, 1}, {0, 0, 1}},
        {"4x4, mirror z of an edge tile", 3.0f, 0.0f, {1, 0, 0}, {1, 0, 3}},
    };
    for (const MirrorCase& c : cases) {
        std::vector<Vec3> path{{9, 9, 9}};  // earlier points stay
        game::appendMirror(path, c.tile, c.orientation, c.k);
        // Fatal, because path[1] below would be read out of bounds if nothing had been appended.
        ASSERT_EQ(path.size(), 2u) << c.what;
        EXPECT_EQ(path[0], Vec3(9, 9, 9)) << c.what;
        // Exact comparison holds since small whole floats subtract without rounding.
        EXPECT_EQ(path[1], c.expected) << c.what;
    }
}

}  // namespace
