/*
 * Walks the buses or branches of the engine one record at a time, each filled from the engine's
 * state at the moment of the call. Reset latches the set chosen by Select and rewinds, whereas a
 * changed filter acts on the following Next.
 */
#include "platform/solver/ResultCursor.h"

#include "platform/solver/PowerFlow.h"

namespace orv::solver {

int ResultCursor::Reset() {
    currentSet_ = set_;
    pos_ = 0;
    return currentSet_ == kSetBuses ? flow_.BusCount() > 0 : flow_.BranchCount() > 0;
}

bool ResultCursor::Next(void* record) {
    if (!record) return false;
    if (currentSet_ == kSetBuses) {
        // A filter that does not fit the current set ends the walk at once, without touching the
        // record.
        if (filter_ != kFilterAll && filter_ != kFilterPqBuses && filter_ != kFilterPvBuses) return false;
        while (pos_ < flow_.BusCount()) {
            // The position advances before the type test, so a skipped element is not looked at
            // again.
            const size_t i = pos_++;
            const int type = flow_.GetNetwork().buses[i].busType;
            if (filter_ == kFilterPqBuses && !IsPqBusType(type)) continue;
            if (filter_ == kFilterPvBuses && !IsPvBusType(type)) continue;
            flow_.FillBusResult(i, *static_cast<BusRecord*>(record));
            return true;
        }
        return false;
    }
    if (filter_ != kFilterAll && filter_ != kFilterLines && filter_ != kFilterTransformers) return false;
    while (pos_ < flow_.BranchCount()) {
        const size_t k = pos_++;
        const int kind = flow_.GetNetwork().branches[k].transformerKind;
        if (filter_ == kFilterLines && kind != 0) continue;
        if (filter_ == kFilterTransformers && kind == 0) continue;
        flow_.FillBranchResult(k, *static_cast<BranchRecord*>(record));
        return true;
    }
    return false;
}

} // namespace orv::solver
