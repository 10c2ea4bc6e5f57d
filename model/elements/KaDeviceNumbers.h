// Number conversions shared by the element classes and their records.
#pragma once

#include "platform/text/Truncate.h"

#include <cstdint>

namespace orv {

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
