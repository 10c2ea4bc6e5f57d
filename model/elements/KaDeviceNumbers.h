// Number conversions shared by the element classes and their records.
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

// (a + b) / 2 taken in 64-bit, truncated toward zero: the middle of two coordinates.
inline std::int32_t HalfSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
}

// The low bits of the truncated value, as the records store them.
inline std::uint8_t TruncateToLow8(double v) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(TruncateToInt32(v)) & 0xFFu);
}
inline std::uint16_t TruncateToLow16(double v) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(TruncateToInt32(v)) & 0xFFFFu);
}

}  // namespace orv
