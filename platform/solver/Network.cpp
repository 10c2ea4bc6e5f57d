/*
 * Owns the case's strings, maps bus numbers to positions and turns bank positions into reactive
 * power. Loading a case adds every bus number before looking up branch ends, and checks stored
 * bank positions against the maximum computed here.
 */
#include "platform/solver/Network.h"

namespace orv::solver {

const char* Network::Keep(const char* text) {
    // Growing a deque at its end leaves existing strings in place, so pointers returned earlier
    // stay valid until Clear.
    m_strings.emplace_back(text ? text : "");
    return m_strings.back().c_str();
}

void Network::Clear() {
    baseMVA = 100.0;
    title.clear();
    buses.clear();
    branches.clear();
    bankSteps.clear();
    circuits.clear();
    m_strings.clear();
}

bool BusIndex::Add(int number, int index) {
    if (number >= 0 && number < kDenseLimit) {
        if (static_cast<size_t>(number) >= m_dense.size()) {
            // Doubles until the number fits: 1500 in an empty table gives 2048 slots.
            size_t size = m_dense.empty() ? 1024 : m_dense.size();
            while (size <= static_cast<size_t>(number)) size *= 2;
            m_dense.resize(size, -1);
        }
        if (m_dense[number] >= 0) return false;
        m_dense[number] = index;
        return true;
    }
    return m_sparse.emplace(number, index).second;
}

int BusIndex::Find(int number) const {
    if (number >= 0 && number < kDenseLimit)
        return static_cast<size_t>(number) < m_dense.size() ? m_dense[number] : -1;
    auto it = m_sparse.find(number);
    return it == m_sparse.end() ? -1 : it->second;
}

double BankSwitchedQ(const BankStepList& steps, int position) {
    if (steps.empty()) return 0.0;
    double q = steps[0].value;
    long long remaining = position;
    if (remaining <= 0) return q;
    for (size_t i = 1; i < steps.size(); ++i) {
        const long long count = steps[i].count > 0 ? steps[i].count : 0;
        remaining -= count;
        q += static_cast<double>(count) * steps[i].value;
        // A negative remainder takes back the overshoot: groups 2x10 and 3x5 at position 3 add 35,
        // then -2x5, leaving 25.
        if (remaining <= 0) return q + static_cast<double>(remaining) * steps[i].value;
    }
    return steps[0].value;  // beyond the last step
}

int BankMaxPosition(const BankStepList& steps) {
    long long total = 0;
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].count > 0) total += steps[i].count;
    return total > 1000000 ? 1000000 : static_cast<int>(total);
}

} // namespace orv::solver
