// Reader of IEEE Common Data Format files (the fixed-column card layout).
#pragma once

#include "platform/solver/Network.h"

#include <string>
#include <string_view>

namespace orv::solver {

struct CdfReadOptions {
    bool ignoreReactiveLimits = false;  // generator buses as PV without limits
    bool fixedTaps = false;             // every transformer held at its given ratio and shift
};

// Parses the whole text of a CDF file into `network` (replaced). On failure returns
// false, leaves `network` empty and puts a message naming the line into `error`.
bool ReadCdfText(std::string_view text, const CdfReadOptions& options, Network& network,
                 std::string& error);

// Reads the file at `path` (at most 512 MB) and parses it.
bool ReadCdfFile(const char* path, const CdfReadOptions& options, Network& network,
                 std::string& error);

} // namespace orv::solver
