// Files written from a solved case: IEEE Common Data Format, the solution text
// file of the file mode, and the full-precision result table.
#pragma once

#include "platform/solver/PowerFlow.h"

#include <string>

namespace orv::solver {

// The writers replace an existing file only with a complete one; on failure *error (when
// given) says why, with the system's reason.

// The solved case as CDF cards (CR LF line ends).
std::string FormatCdf(const PowerFlow& flow);
bool WriteCdf(const PowerFlow& flow, const char* path, std::string* error);
inline bool WriteCdf(const PowerFlow& flow, const char* path) { return WriteCdf(flow, path, nullptr); }

// The solution text file read back by the model's solution reader.
std::string FormatSolution(const PowerFlow& flow);
bool WriteSolution(const PowerFlow& flow, const char* path, std::string* error);
inline bool WriteSolution(const PowerFlow& flow, const char* path) { return WriteSolution(flow, path, nullptr); }

// bus<TAB>number<TAB>Vm<TAB>Va_deg<TAB>Pg_MW<TAB>Qg_MVAr per bus, then
// branch<TAB>index<TAB>from<TAB>to<TAB>Pf<TAB>Qf<TAB>Pt<TAB>Qt per branch (%.10g).
std::string FormatResultTable(const PowerFlow& flow);
bool WriteResultTable(const PowerFlow& flow, const char* path, std::string* error);
inline bool WriteResultTable(const PowerFlow& flow, const char* path) {
    return WriteResultTable(flow, path, nullptr);
}

} // namespace orv::solver
