// The "Names x Sensitivity" graph data file: one line per entry (name, rank, value
// separated by tabs) in rank order, closed by an "F" line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orv::analysis {

struct GraphEntry {
    std::string name;  // element name as stored
    double key = 0.0;  // ranking key, largest first
    double value = 0.0;  // value written
};

// Widest name the file holds; longer names are cut, blanks become '_'.
inline constexpr std::size_t kGraphNameWidth = 20;

// The name as the file holds it: blanks among the first 20 characters replaced by '_',
// cut after 20 characters.
std::string GraphName(const std::string& name);

// Orders entries by key, largest first; equal keys keep their order.
void RankGraphEntries(std::vector<GraphEntry>& entries);

// The file text of the first maxEntries entries (all of them when maxEntries is 0), in the
// order given. Values use six significant digits, whatever the locale.
std::string FormatGraphDataFile(const std::vector<GraphEntry>& entries, std::size_t maxEntries);

// Writes that text to path (owner-only, replacing a file there). False when it could not
// be written; a null path writes nothing and gives false.
bool WriteGraphDataFile(const char* path, const std::vector<GraphEntry>& entries,
                        std::size_t maxEntries);

}  // namespace orv::analysis
