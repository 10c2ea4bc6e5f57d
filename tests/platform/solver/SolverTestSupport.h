// The engine tests' view of the shared fixtures (record builder, record cursor, temporary
// folder) and helpers to read a solver's results.
#pragma once

#include "platform/solver/ISolver.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/SolverRecords.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VectorCursor.h"

#include <deque>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace orv::solver::test {

using orv::test::RecordBuilder;
using orv::test::TempFolder;
using orv::test::VectorCursor;

// Everything a result cursor delivers, copied out.
struct Results {
    std::vector<BusRecord> buses;
    std::vector<BranchRecord> branches;
    const BusRecord& Bus(int number) const {
        for (const BusRecord& b : buses)
            if (b.busNumber == number) return b;
        static BusRecord none;
        return none;
    }
};

inline Results ReadResults(IRecordCursor* c) {
    Results r;
    c->Select(0, 0);
    c->Reset();
    SolverRecordArea a;
    while (c->Next(&a)) r.buses.push_back(a.bus);
    c->Select(1, 0);
    c->Reset();
    while (c->Next(&a)) r.branches.push_back(a.branch);
    return r;
}

} // namespace orv::solver::test
