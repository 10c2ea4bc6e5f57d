// Helpers of the IEEE Common Data Format cards written by the model.
#pragma once

#include <string>
#include <string_view>

namespace orv::cdf {

// The name as a card carries it: white space at both ends removed, every blank (and any
// other character that would break the fixed columns) replaced by an underscore, cut to 12.
std::string CardName(std::string_view name);

// The CDF bus type written for a bus type 0..8: 0 -> 3 (swing); 1, 3 -> 0; 6, 7 -> 1;
// 2, 4, 5, 8 -> 2. Anything else is written as a load bus (0).
int CdfBusType(int busType);

}  // namespace orv::cdf
