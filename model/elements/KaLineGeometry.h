// Small numeric helpers of the line family: conversions of doubles to integers of a given
// range that never overflow (values may come from files), midpoints and offsets of points.
// Truncation into the 32-bit range is TruncateToInt32 (platform/text/Truncate.h).
#pragma once

#include "platform/gdi/WinTypes.h"

#include <cstdint>

namespace orv::line_detail {

// Truncation toward zero, clamped to [lo, hi] first; NaN gives 0 (or lo when 0 is
// outside the range).
std::int64_t TruncClamped(double v, std::int64_t lo, std::int64_t hi);
// ((a.x + b.x) / 2, (a.y + b.y) / 2) with integer halves truncated toward zero.
POINT Midpoint(POINT a, POINT b);
// p + (dx, dy) with 32-bit wrap-around.
POINT Offset(POINT p, std::int32_t dx, std::int32_t dy);

}  // namespace orv::line_detail
