// Walking the bus or the branch records of a record cursor (the model's or a solved case's).
#pragma once

#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"

#include <type_traits>

namespace orv::analysis {

// Calls fn(record) for each record of the set that passes the filter, in cursor order;
// records of another kind are passed over. fn returns false to stop the walk. True when
// the walk reached the end.
template <class Record, class Fn>
bool ForEachRecord(solver::IRecordCursor& cursor, int set, int filter, Fn&& fn) {
    constexpr bool kBus = std::is_same_v<Record, solver::BusRecord>;
    cursor.Select(set, filter);
    cursor.Reset();
    solver::SolverRecordArea area;
    while (cursor.Next(&area)) {
        if constexpr (kBus) {
            if (area.kind == solver::kBusRecordKind && !fn(static_cast<const Record&>(area.bus)))
                return false;
        } else {
            if (area.kind == solver::kBranchRecordKind &&
                !fn(static_cast<const Record&>(area.branch)))
                return false;
        }
    }
    return true;
}

template <class Fn>
bool ForEachBus(solver::IRecordCursor& cursor, int filter, Fn&& fn) {
    return ForEachRecord<solver::BusRecord>(cursor, solver::kSetBuses, filter, fn);
}

template <class Fn>
bool ForEachBranch(solver::IRecordCursor& cursor, int filter, Fn&& fn) {
    return ForEachRecord<solver::BranchRecord>(cursor, solver::kSetBranches, filter, fn);
}

}  // namespace orv::analysis
