// The record cursor over buses and branches that the solver and the reports read.
#include "model/PowerSystem.h"

#include "model/elements/IKaElement.h"
#include "platform/solver/SolverRecords.h"

#include <limits>

namespace orv {

namespace {

// The walk position before the first element: no element id has a low byte of 0.
constexpr int kBeforeFirst = std::numeric_limits<int>::min();

bool BusFilterAccepts(int filter, int busType) {
    switch (filter) {
    case solver::kFilterAll: return true;
    case solver::kFilterPqBuses: return solver::IsPqBusType(busType);
    case solver::kFilterPvBuses: return solver::IsPvBusType(busType);
    default: return false;
    }
}

bool BranchFilterAccepts(int filter, int transformerKind) {
    switch (filter) {
    case solver::kFilterAll: return true;
    case solver::kFilterLines: return transformerKind == 0;
    case solver::kFilterTransformers: return transformerKind == 1 || transformerKind == 2;
    default: return false;
    }
}

}  // namespace

// The walk keeps the id of the element it handed out last and looks the next one up afresh
// each step, so it stays sound whatever happens to the list between two steps.
int PowerSystem::RecordCursor::Reset() {
    m_model.m_currentSet = m_model.m_selectedSet;
    m_model.m_cursorPosition = kBeforeFirst;
    const ElementList& list =
        m_model.m_currentSet == solver::kSetBuses ? m_model.m_buses : m_model.m_lines;
    return list.IsEmpty() ? 0 : 1;
}

bool PowerSystem::RecordCursor::Next(void* record) {
    if (record == nullptr)
        return false;
    const bool buses = m_model.m_currentSet == solver::kSetBuses;
    const ElementList& list = buses ? m_model.m_buses : m_model.m_lines;
    for (;;) {
        const auto it = list.UpperBound(m_model.m_cursorPosition);
        if (it == list.end())
            return false;
        m_model.m_cursorPosition = it->first;
        IKaElement* element = it->second;
        if (buses) {
            if (element->FillSolverRecord(record) &&
                BusFilterAccepts(m_model.m_filter, static_cast<solver::BusRecord*>(record)->busType))
                return true;
        } else {
            if (element->IsInService() == 0)
                continue;
            if (element->FillSolverRecord(record) &&
                BranchFilterAccepts(m_model.m_filter,
                                    static_cast<solver::BranchRecord*>(record)->transformerKind))
                return true;
        }
    }
}

int PowerSystem::RecordCursor::GetCount() {
    return 0;
}

bool PowerSystem::RecordCursor::SetCursor(int) {
    return false;
}

void PowerSystem::RecordCursor::Select(int set, int filter) {
    m_model.m_selectedSet = set;
    m_model.m_filter = filter;
}

}  // namespace orv
