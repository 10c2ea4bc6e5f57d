/*
 * Steps through the solved buses or branches and fills one caller-supplied record per call. Select
 * only stores the choice; Reset makes the chosen set current and rewinds, so it must follow a
 * change of set. Next reads the filter on each call and builds records from the solver's present
 * state.
 */
#include "platform/solver/ResultCursor.h"

#include "platform/solver/PowerFlow.h"

namespace orv::solver {

int ResultCursor::Reset() {
    m_currentSet = m_set;
    m_pos = 0;
    // Tells whether the set has records before filtering; Next may still find no match.
    return m_currentSet == kSetBuses ? m_flow.BusCount() > 0 : m_flow.BranchCount() > 0;
}

bool ResultCursor::Next(void* record) {
    if (!record) return false;
    if (m_currentSet == kSetBuses) {
        if (m_filter != kFilterAll && m_filter != kFilterPqBuses && m_filter != kFilterPvBuses) return false;
        while (m_pos < m_flow.BusCount()) {
            // Advance before filtering, so that a skipped bus is not visited again.
            const size_t i = m_pos++;
            const int type = m_flow.GetNetwork().buses[i].busType;
            if (m_filter == kFilterPqBuses && !IsPqBusType(type)) continue;
            if (m_filter == kFilterPvBuses && !IsPvBusType(type)) continue;
            m_flow.FillBusResult(i, *static_cast<BusRecord*>(record));
            return true;
        }
        return false;
    }
    if (m_filter != kFilterAll && m_filter != kFilterLines && m_filter != kFilterTransformers) return false;
    while (m_pos < m_flow.BranchCount()) {
        const size_t k = m_pos++;
        const int kind = m_flow.GetNetwork().branches[k].transformerKind;
        if (m_filter == kFilterLines && kind != 0) continue;
        if (m_filter == kFilterTransformers && kind == 0) continue;
        m_flow.FillBranchResult(k, *static_cast<BranchRecord*>(record));
        return true;
    }
    return false;
}

} // namespace orv::solver
