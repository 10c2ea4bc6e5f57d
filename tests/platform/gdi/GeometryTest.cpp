#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/gdi/Geometry.h"

namespace orv {
namespace {

TEST(Geometry, RoundToNearestSendsHalvesDown) {
    const struct {
        double v;
        std::int32_t expected;
    } cases[] = {
        {2.5, 2}, {-2.5, -3}, {2.500001, 3}, {-0.5, -1}, {0.49, 0}, {-0.51, -1},
        {7.0, 7}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToNearest(c.v), c.expected) << c.v;
}

struct SegmentCase {
    const char* what;
    POINT a, b, p;
    NearestRounding rounding;
    POINT nearest;
    std::int64_t distance;
};

TEST(Geometry, SegmentDistanceByRule) {
    using R = NearestRounding;
    const SegmentCase cases[] = {
        // t = 0.45: 1.8 and 3.6 are truncated by one rule and rounded by the other.
        {"truncating", {0, 0}, {4, 8}, {1, 4}, R::TowardZero, {1, 3}, 1},
        {"rounding", {0, 0}, {4, 8}, {1, 4}, R::HalfDown, {2, 4}, 1},
        // Truncation applies to a + d*t, not to the offset alone: -8.2 becomes -8.
        {"truncating left of zero", {-10, 0}, {-6, 8}, {-9, 4}, R::TowardZero, {-8, 3}, 2},
        // t = 0.5 exactly: offsets 2.5 and 0.5 go down; -2.5 and -0.5 too.
        {"half down", {0, 0}, {5, 1}, {2, 3}, R::HalfDown, {2, 0}, 9},
        {"half down negative", {0, 0}, {-5, -1}, {-2, -3}, R::HalfDown, {-3, -1}, 5},
        {"toward zero negative", {0, 0}, {-5, -1}, {-2, -3}, R::TowardZero, {-2, 0}, 9},
        {"degenerate segment", {3, 4}, {3, 4}, {0, 0}, R::HalfDown, {3, 4}, 25},
        {"before the start", {10, 10}, {20, 10}, {0, 13}, R::HalfDown, {10, 10}, 109},
        {"beyond the end", {10, 10}, {20, 10}, {25, 10}, R::TowardZero, {20, 10}, 25},
        {"exactly at the end", {10, 10}, {20, 10}, {20, 7}, R::HalfDown, {20, 10}, 9},
        {"exactly at the start", {10, 10}, {20, 10}, {10, 7}, R::TowardZero, {10, 10}, 9},
        // 50000^2 does not fit 32 bits.
        {"long segment", {0, 0}, {50000, 0}, {25000, 3}, R::HalfDown, {25000, 0}, 9},
    };
    for (const SegmentCase& c : cases) {
        POINT n{-777, -777};
        EXPECT_EQ(SegmentDistanceSquared(c.a, c.b, c.p, &n, c.rounding), c.distance) << c.what;
        EXPECT_EQ(n, c.nearest) << c.what;
    }
}

TEST(Geometry, SquaredDistancesUse64Bits) {
    EXPECT_EQ(DistanceSquared(POINT{0, 0}, POINT{1 << 30, 1 << 30}), std::int64_t{1} << 61);
    EXPECT_EQ(DistanceSquared(POINT{-3, 4}, POINT{0, 0}), 25);
    // Opposite corners of the 32-bit plane: more than 63 bits, saturated.
    EXPECT_EQ(DistanceSquared(POINT{INT32_MIN, INT32_MIN}, POINT{INT32_MAX, INT32_MAX}),
              std::numeric_limits<std::int64_t>::max());
    POINT n{};
    const std::int64_t d = SegmentDistanceSquared(POINT{INT32_MIN, INT32_MIN}, POINT{INT32_MAX, INT32_MAX},
                                                  POINT{INT32_MAX, INT32_MIN}, &n,
                                                  NearestRounding::TowardZero);
    EXPECT_GT(d, 0);
    EXPECT_NEAR(static_cast<double>(n.x), 0.0, 512.0);  // the middle of the diagonal
    EXPECT_NEAR(static_cast<double>(n.y), 0.0, 512.0);
}

TEST(Geometry, ArcStartsAndEndsWhereTheRaysMeetTheEllipse) {
    // Ray through (10, -10) on a 20 x 10 ellipse: the meeting point lies on the 45-degree
    // ray, not at the parametric angle of 45 degrees.
    const ArcShape arc = ResolveArc(0, 0, 20, 10, 10, -10, -30, 0);
    const double s = 1.0 / std::sqrt(0.25 + 1.0);
    EXPECT_NEAR(arc.startX, 10 * s, 1e-9);
    EXPECT_NEAR(arc.startY, -10 * s, 1e-9);
    EXPECT_NEAR(arc.endX, -20, 1e-9);
    EXPECT_NEAR(arc.endY, 0, 1e-9);
    EXPECT_FALSE(arc.fullEllipse);
}

TEST(Geometry, ArcRunsCounterClockwiseOnTheScreen) {
    // From the bottom point to the top point (y down): counter-clockwise passes the right.
    const ArcShape bump = ResolveArc(0, 0, 6, 3, 0, 3, 0, -3);
    EXPECT_NEAR(bump.sweep, std::numbers::pi, 1e-12);
    double mx, my;
    EllipsePoint(bump, bump.startAngle + bump.sweep / 2, &mx, &my);
    EXPECT_NEAR(mx, 6, 1e-9);
    EXPECT_NEAR(my, 0, 1e-9);

    // From the right to just below the right: almost the whole turn.
    const ArcShape ring = ResolveArc(100, 100, 10, 10, 110, 100, 110, 101);
    EXPECT_FALSE(ring.fullEllipse);
    EXPECT_NEAR(ring.sweep, 2 * std::numbers::pi - std::atan(0.1), 1e-9);

    // Top to right: three quarters, passing the left and the bottom.
    const ArcShape three = ResolveArc(0, 0, 10, 10, 0, -10, 10, 0);
    EXPECT_NEAR(three.sweep, 1.5 * std::numbers::pi, 1e-12);
}

TEST(Geometry, ArcWithOneRayIsTheWholeEllipse) {
    const ArcShape full = ResolveArc(0, 0, 8, 4, 3, 1, 6, 2);  // same direction
    EXPECT_TRUE(full.fullEllipse);
    EXPECT_NEAR(full.sweep, 2 * std::numbers::pi, 1e-12);
}

}  // namespace
}  // namespace orv
