// Record cursor over the solver's present state.
#pragma once

#include "platform/solver/IRecordCursor.h"

#include <cstddef>

namespace orv::solver {

class PowerFlow;

class ResultCursor final : public IRecordCursor {
public:
    explicit ResultCursor(const PowerFlow& flow) : m_flow(flow) {}
    int Reset() override;
    bool Next(void* record) override;
    int GetCount() override { return 0; }
    bool SetCursor(int) override { return false; }
    void Select(int set, int filter) override {
        m_set = set;
        m_filter = filter;
    }
    void Release() override {}  // lives as long as the solver

private:
    const PowerFlow& m_flow;
    int m_set = 0, m_filter = 0;
    int m_currentSet = 0;
    std::size_t m_pos = 0;
};

} // namespace orv::solver
