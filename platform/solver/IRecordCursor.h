// Cursor over bus and branch records (SolverRecords.h). Implemented by the
// model, by the solver's result object and by the transfer-capability store.
#pragma once

namespace orv::solver {

// Record sets and filters for IRecordCursor::Select.
inline constexpr int kSetBuses = 0;
inline constexpr int kSetBranches = 1;
inline constexpr int kFilterAll = 0;
inline constexpr int kFilterPqBuses = 1;   // bus types 1, 3, 6, 7, 8
inline constexpr int kFilterPvBuses = 2;   // bus types 0, 2, 4, 5
inline constexpr int kFilterLines = 3;     // transformer kind 0
inline constexpr int kFilterTransformers = 4; // transformer kinds 1 and 2

class IRecordCursor {
public:
    // Starts the selected set from its first element; nonzero when it is not empty.
    virtual int Reset() = 0;
    // Fills the next record of the selected set that passes the filter into
    // `record` (a SolverRecordArea, or any area at least that large and aligned);
    // false when none is left.
    virtual bool Next(void* record) = 0;
    // Number of stored snapshots (0 for cursors without snapshots).
    virtual int GetCount() = 0;
    // Chooses a snapshot; false when there is no such snapshot.
    virtual bool SetCursor(int snapshot) = 0;
    // Stores the set (kSetBuses / kSetBranches) and the filter; Reset must follow.
    virtual void Select(int set, int filter) = 0;
    // Gives the cursor up (what that means is the implementer's business).
    virtual void Release() = 0;

    virtual ~IRecordCursor() = default;
};

} // namespace orv::solver
