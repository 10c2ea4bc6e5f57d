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

// Slack 1, generator bus 2, load bus 3 in a triangle.
inline RecordBuilder Triangle(int type2, double loadQ3) {
    RecordBuilder n;
    n.Bus(1, 0, 1.04).hasGenerator = 1;
    BusRecord& g = n.Bus(2, type2, 1.05);
    g.hasGenerator = 1;
    g.pGen = 40.0;
    BusRecord& l = n.Bus(3, 1);
    l.pLoad = 100.0;
    l.qLoad = loadQ3;
    n.Line(1, 2, 0.01, 0.1);
    n.Line(2, 3, 0.01, 0.1);
    n.Line(1, 3, 0.01, 0.1);
    return n;
}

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
