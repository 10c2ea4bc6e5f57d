// Truncation of stored doubles to integers, defined for every input.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace orv {

// A double truncated toward zero to a 32-bit integer, clamped to the integer's range first;
// NaN gives 0.
inline std::int32_t TruncateToInt32(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (v <= lo)
        return std::numeric_limits<std::int32_t>::min();
    if (v >= hi)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

}  // namespace orv
