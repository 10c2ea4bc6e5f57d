// The record cursor over buses and branches that the solver and the reports read.
#include "model/PowerSystem.h"

namespace orv {

// Not built yet: the cursor delivers no record.
int PowerSystem::RecordCursor::Reset() {
    m_model.m_currentSet = m_model.m_selectedSet;
    return 0;
}

bool PowerSystem::RecordCursor::Next(void*) {
    return false;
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
