#include "model/elements/KaLineGeometry.h"

#include <cmath>
#include <limits>

namespace orv::line_detail {

std::int64_t TruncClamped(double v, std::int64_t lo, std::int64_t hi) {
    if (std::isnan(v)) return (lo <= 0 && 0 <= hi) ? 0 : lo;
    if (v <= static_cast<double>(lo)) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    return static_cast<std::int64_t>(v);
}

std::int32_t TruncToInt32(double v) {
    return static_cast<std::int32_t>(TruncClamped(v, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

POINT Midpoint(POINT a, POINT b) {
    return POINT{static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                 static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
}

POINT Offset(POINT p, std::int32_t dx, std::int32_t dy) {
    return POINT{WrapAdd(p.x, dx), WrapAdd(p.y, dy)};
}

}  // namespace orv::line_detail
