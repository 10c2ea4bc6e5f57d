// A record cursor over two lists of records, with the model's filters (set 0 buses,
// 1 branches; filter 1 PQ buses, 2 PV buses, 3 lines, 4 transformers): its own lists that
// the test fills, or the lists of a RecordBuilder, read as they are at each Reset.
#pragma once

#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"

#include <cstddef>
#include <deque>

namespace orv::test {

class VectorCursor : public solver::IRecordCursor {
public:
    std::deque<solver::BusRecord> buses;
    std::deque<solver::BranchRecord> branches;

    VectorCursor() = default;
    // Reads the lists `buses` and `branches` of the network, which outlives the cursor.
    template <class Network>
    explicit VectorCursor(const Network& net) : m_buses(&net.buses), m_branches(&net.branches) {}
    VectorCursor(const VectorCursor&) = delete;
    VectorCursor& operator=(const VectorCursor&) = delete;

    int Reset() override {
        m_pos = 0;
        m_current = m_set;
        return (m_current == 0 ? !m_buses->empty() : !m_branches->empty()) ? 1 : 0;
    }
    bool Next(void* record) override {
        if (m_current == 0) {
            while (m_pos < m_buses->size()) {
                const solver::BusRecord& b = (*m_buses)[m_pos++];
                const bool take = m_filter == 0 ||
                                  (m_filter == 1 && solver::IsPqBusType(b.busType)) ||
                                  (m_filter == 2 && solver::IsPvBusType(b.busType));
                if (take) {
                    *static_cast<solver::BusRecord*>(record) = b;
                    return true;
                }
            }
            return false;
        }
        while (m_pos < m_branches->size()) {
            const solver::BranchRecord& r = (*m_branches)[m_pos++];
            const bool take = m_filter == 0 || (m_filter == 3 && r.transformerKind == 0) ||
                              (m_filter == 4 && r.transformerKind != 0);
            if (take) {
                *static_cast<solver::BranchRecord*>(record) = r;
                return true;
            }
        }
        return false;
    }
    int GetCount() override { return 0; }
    bool SetCursor(int) override { return false; }
    void Select(int set, int filter) override {
        m_set = set;
        m_filter = filter;
    }
    void Release() override {}

private:
    const std::deque<solver::BusRecord>* m_buses = &buses;
    const std::deque<solver::BranchRecord>* m_branches = &branches;
    std::size_t m_pos = 0;
    int m_set = 0;
    int m_current = 0;
    int m_filter = 0;
};

}  // namespace orv::test
