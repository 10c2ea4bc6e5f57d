// The PV-profile file as the PV graph chooser reads it: a line of column names (the bus
// voltages, then the total load), the base row, then the points of the curve in the order
// of growing load. The chooser keeps the curve up to where the load turns and orders the
// bus voltages by their drop from the base row, largest drop first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::analysis {

struct PvProfile {
    bool curveFound = false;          // the file holds a usable curve
    int columns = 0;                  // fields of the first line: the variables and the x column
    std::string xColumn;              // the last name of the first line
    std::vector<std::string> names;   // the variables, in file order
    std::vector<double> drops;        // current - base of each variable (when a curve was found)
    std::vector<int> order;           // display order: indices into names, largest drop first
};

// Bounds on what the chooser reads: the whole file, and each line.
inline constexpr std::size_t kPvProfileMaxBytes = std::size_t(256) << 20;
inline constexpr std::size_t kPvProfileMaxLine = std::size_t(4) << 20;

// Reads the file; a file that cannot be read gives no curve.
PvProfile ReadPvProfile(const std::string& path);
PvProfile ReadPvProfileText(std::string_view text);

// The selection sort of the chooser: order starts as 0..n-1; for each position from the
// first, the smallest drop among the later positions (the first of equal ones) is swapped in
// when it is smaller than the drop at that position.
std::vector<int> OrderByDrop(const std::vector<double>& drops);

}  // namespace orv::analysis
