/*
 * Measures distances from points to segments and resolves arcs from two ray points. Integer
 * coordinates are widened to 64 bits before subtraction, positions along a segment are worked out
 * in floating point, and the result is made integral and clamped before the final distance is
 * taken from it. Arc angles are measured with y up while points keep y down, so the sign of y is
 * turned once on the way in and once on the way out.
 */
#include "platform/gdi/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orv {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Squares of 64-bit differences (each below 2^32 in magnitude) fit in an unsigned 64-bit
// value; their sum saturates.
std::int64_t SumOfSquares(std::int64_t dx, std::int64_t dy) {
    const std::uint64_t ax = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    const std::uint64_t ay = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
    const std::uint64_t sx = ax * ax;
    const std::uint64_t sy = ay * ay;
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The second test subtracts from the limit instead of adding, because the sum of two large
    // squares could wrap round even in unsigned 64 bits. The first test keeps that subtraction
    // from going below zero.
    if (sx > kMax || sy > kMax - sx) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(sx + sy);
}

std::int32_t ClampToInt32(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for values
    // outside the target range.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// The interpolated coordinate, kept within the segment's own span (float rounding of huge
// coordinates could otherwise step past an end).
std::int32_t Interpolate(std::int32_t a, std::int32_t b, float t, NearestRounding rounding) {
    const double d = static_cast<double>(b) - static_cast<double>(a);
    const double offset = d * static_cast<double>(t);
    std::int64_t v;
    // The rules differ in what they round: the offset here, the finished coordinate below. From 0
    // to -5 at t 0.5, HalfDown gives -3 and TowardZero gives -2.
    if (rounding == NearestRounding::HalfDown)
        v = std::int64_t{a} + RoundToNearest(offset);
    else
        v = static_cast<std::int64_t>(std::trunc(static_cast<double>(a) + offset));
    const std::int64_t lo = std::min<std::int64_t>(a, b);
    const std::int64_t hi = std::max<std::int64_t>(a, b);
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

double NormalizeAngle(double a) {
    // fmod keeps the sign of its argument, so a negative angle needs one turn added: -pi/2 becomes
    // 3*pi/2.
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a;
}

}  // namespace

std::int64_t DistanceSquared(POINT a, POINT b) {
    return SumOfSquares(std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y);
}

std::int32_t RoundToNearest(double v) {
    if (std::isnan(v)) return 0;
    const double f = std::floor(v);
    const double r = (v - f > 0.5) ? f + 1.0 : f;
    return ClampToInt32(r);
}

// For a (0,0), b (10,0) and p (4,3), dot is 40 and len2 is 100, so t is 0.4, the nearest point is
// (4,0) and the result 9. The distance is measured to the rounded point, not to the exact foot of
// the perpendicular.
std::int64_t SegmentDistanceSquared(POINT a, POINT b, POINT p, POINT* nearest,
                                    NearestRounding rounding) {
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    // Stands as the answer when both ends coincide, where dividing by len2 would be a division by
    // zero.
    POINT n = a;
    if (dx != 0 || dy != 0) {
        // Exact for every diagram-sized coordinate; long double keeps huge ones close.
        const long double len2 =
            static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy;
        const long double dot = static_cast<long double>(std::int64_t{p.y} - a.y) * dy +
                                static_cast<long double>(std::int64_t{p.x} - a.x) * dx;
        const float t = static_cast<float>(dot / len2);
        // The ends are copied rather than interpolated, so they come out exact.
        if (t <= 0.0f) {
            n = a;
        } else if (t >= 1.0f) {
            n = b;
        } else {
            n.x = Interpolate(a.x, b.x, t, rounding);
            n.y = Interpolate(a.y, b.y, t, rounding);
        }
    }
    if (nearest) *nearest = n;
    return DistanceSquared(p, n);
}

ArcShape ResolveArc(double cx, double cy, double rx, double ry, double sx, double sy, double ex,
                    double ey) {
    ArcShape arc;
    arc.cx = cx;
    arc.cy = cy;
    arc.rx = std::fabs(rx);
    arc.ry = std::fabs(ry);
    // Parametric angle of the ray's meeting point: the ray direction scaled to the unit
    // circle, with y turned up so that counter-clockwise on the screen is positive.
    auto angleOf = [&](double px, double py) {
        // A zero radius leaves the difference unscaled, which avoids dividing by zero in a flat
        // ellipse.
        const double ux = arc.rx > 0 ? (px - cx) / arc.rx : (px - cx);
        const double uy = arc.ry > 0 ? -(py - cy) / arc.ry : -(py - cy);
        if (ux == 0 && uy == 0) return 0.0;
        return NormalizeAngle(std::atan2(uy, ux));
    };
    const double a0 = angleOf(sx, sy);
    const double a1 = angleOf(ex, ey);
    // An arc crossing angle 0 has a negative difference: from 3*pi/2 to pi/2 it is -pi, normalised
    // to a sweep of pi.
    double sweep = NormalizeAngle(a1 - a0);
    // Equal rays would give an empty sweep; the small tolerance absorbs rounding between the two
    // angles.
    if (sweep <= 1e-12) {
        sweep = kTwoPi;
        arc.fullEllipse = true;
    }
    arc.startAngle = a0;
    arc.sweep = sweep;
    EllipsePoint(arc, a0, &arc.startX, &arc.startY);
    EllipsePoint(arc, a0 + sweep, &arc.endX, &arc.endY);
    return arc;
}

// Subtracting the sine turns y back down, so pi/2 gives the top of the ellipse.
void EllipsePoint(const ArcShape& arc, double angle, double* x, double* y) {
    *x = arc.cx + arc.rx * std::cos(angle);
    *y = arc.cy - arc.ry * std::sin(angle);
}

}  // namespace orv
