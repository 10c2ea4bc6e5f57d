// The buses a solve did not reach (islands without a slack bus, buses without
// branches), counted from a result cursor, so that whoever solved can tell the user.
#pragma once

#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"

namespace orv::solver {

struct UnsolvedBuses {
    int count = 0;
    double pLoadMW = 0.0, qLoadMVAr = 0.0;
    double pGenMW = 0.0, qGenMVAr = 0.0;

    // Counts one more bus left out, with its load and generation.
    void Add(const BusRecord& bus) {
        ++count;
        pLoadMW += bus.pLoad;
        qLoadMVAr += bus.qLoad;
        pGenMW += bus.pGen;
        qGenMVAr += bus.qGen;
    }
};

// Sums the bus records of `results` (the cursor of ISolver::GetResults) whose
// solved voltage is 0. `limit` bounds the records read.
inline UnsolvedBuses CountUnsolvedBuses(IRecordCursor* results, long limit = 1L << 26) {
    UnsolvedBuses unsolved;
    if (results == nullptr) return unsolved;
    results->Select(kSetBuses, kFilterAll);
    if (!results->Reset()) return unsolved;
    SolverRecordArea area;
    for (long n = 0; n < limit && results->Next(&area); ++n) {
        if (area.bus.voltage == 0.0) unsolved.Add(area.bus);
    }
    return unsolved;
}

} // namespace orv::solver
