// Where the guide stands during a hop: on the target exactly once the hop's time is up, and
// bit for bit on the eased curve before that.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "round/hop_ease.hpp"

namespace {

using runtime::Vec3;

struct Hop {
    Vec3 start;
    Vec3 target;
};

// Hops across the 3x3 and 4x4 boards, in both directions along each axis and diagonally.
const Hop kHops[] = {
    {{0, 0, 0}, {2, 0, 2}}, {{2, 0, 0}, {0, 0, 2}}, {{1, 0, 2}, {1, 0, 0}},
    {{2, 0, 1}, {0, 0, 1}}, {{0, 0, 2}, {3, 0, 0}}, {{2, 0, 2}, {1, 0, 0}},
};

std::array<std::uint32_t, 3> bits(Vec3 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
            std::bit_cast<std::uint32_t>(v.z)};
}

// The eased point as the hop computed it before the last pass was pinned to the target.
Vec3 easedPoint(Vec3 start, Vec3 target, float t) {
    return start + (target - start) * std::clamp(game::smootherstep(t), 0.0f, 1.0f);
}

TEST(HopEase, TheLastPassEndsExactlyOnTheTarget) {
    // 1.0000006 is where the polynomial alone rounds to 0.99999988; the others reach from the
    // first float past 1 to the long frames after a pause.
    const float ts[] = {
        1.0f,  std::nextafter(1.0f, 2.0f), 1.0000006f, 1.0000013f, 1.0000025f, 1.001f, 1.01f,
        1.05f, std::nextafter(1.1f, 0.0f), 1.5f,       2.0f,       1e6f};
    ASSERT_LT(game::smootherstep(1.0000006f), 1.0f);  // the rounding this guards against
    for (const Hop& hop : kHops) {
        for (float t : ts) {
            EXPECT_EQ(bits(game::hopPosition(hop.start, hop.target, t)), bits(hop.target))
                << "t = " << t << " from " << hop.start.x << "," << hop.start.z;
        }
    }
}

TEST(HopEase, EarlierPassesStayOnTheEasedCurveBitForBit) {
    std::vector<float> ts{0.0f, 0.25f, 0.5f, 0.75f, std::nextafter(1.0f, 0.0f)};
    for (int k = 1; k < 4096; ++k) ts.push_back(static_cast<float>(k) / 4096.0f);
    for (int k = 1; k < 126; ++k) ts.push_back(static_cast<float>(k) / 90.0f / 1.4f);
    float nearOne = 1.0f;
    for (int k = 0; k < 64; ++k) ts.push_back(nearOne = std::nextafter(nearOne, 0.0f));
    for (const Hop& hop : kHops) {
        for (float t : ts) {
            if (t >= 1.0f) continue;
            EXPECT_EQ(bits(game::hopPosition(hop.start, hop.target, t)),
                      bits(easedPoint(hop.start, hop.target, t)))
                << "t = " << t;
        }
    }
}

TEST(HopEase, MidpointAndQuarterPointAreExact) {
    const Vec3 start{1, 0, 0};
    const Vec3 target{1, 0, 2};
    EXPECT_EQ(game::hopPosition(start, target, 0.0f), start);
    EXPECT_EQ(game::hopPosition(start, target, 0.5f), Vec3(1, 0, 1));
    EXPECT_EQ(game::hopPosition(start, target, 0.25f), Vec3(1, 0, 2.0f * 53.0f / 512.0f));
    EXPECT_EQ(game::hopPosition(target, start, 0.25f), Vec3(1, 0, 2.0f - 2.0f * 53.0f / 512.0f));
}

}  // namespace
