// Helpers of the IEEE Common Data Format cards written by the model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::cdf {

// Bus numbers of the cards: the element id shifted right by 8.
inline std::int32_t BusNumberOf(std::int32_t id) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) >> 8);
}

// The name as a card carries it: white space at both ends removed, every blank (and any
// other character that would break the fixed columns) replaced by an underscore, cut to 12.
std::string CardName(std::string_view name);

// The CDF bus type written for a bus type 0..8: 0 -> 3 (swing); 1, 3 -> 0; 6, 7 -> 1;
// 2, 4, 5, 8 -> 2. Anything else is written as a load bus (0).
int CdfBusType(int busType);

}  // namespace orv::cdf
