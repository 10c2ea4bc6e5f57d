/*
 * Keeps coordinate arithmetic of the line family defined for extreme input, by clamping before the
 * cast and wrapping or halving through shared helpers.
 */
#include "model/elements/KaLineGeometry.h"

#include "model/elements/KaDeviceNumbers.h"

#include <cmath>

namespace orv::line_detail {

std::int64_t TruncClamped(double v, std::int64_t lo, std::int64_t hi) {
    // NaN compares false with both bounds, so it has to be caught before them.
    if (std::isnan(v)) return (lo <= 0 && 0 <= hi) ? 0 : lo;
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<std::int64_t>(v);
}

POINT Midpoint(POINT a, POINT b) {
    return POINT{HalfSum(a.x, b.x), HalfSum(a.y, b.y)};
}

POINT Offset(POINT p, std::int32_t dx, std::int32_t dy) {
    return POINT{WrapAdd(p.x, dx), WrapAdd(p.y, dy)};
}

}  // namespace orv::line_detail
