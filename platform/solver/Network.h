// The solver's own copy of a case: the bus and branch records as read, with the
// strings and bank step lists they point at held here.
#pragma once

#include "platform/solver/SolverRecords.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv::solver {

struct Network {
    double baseMVA = 100.0;
    std::string title;
    std::vector<BusRecord> buses;
    std::vector<BranchRecord> branches;
    // Step lists of the banks, one per bus (empty: no bank). bus.bank.steps keeps
    // pointing at the producer's list so results hand the same reference back.
    std::vector<BankStepList> bankSteps;
    // Branch circuit numbers (1 when the source does not say).
    std::vector<int> circuits;

    // Copies `text` into storage that lives as long as the network and returns it.
    const char* Keep(const char* text);

    void Clear();

private:
    std::deque<std::string> m_strings;
};

// Bus number -> position: a plain table for the usual small numbers, a hash
// map beyond.
class BusIndex {
public:
    // False when the number is already there.
    bool Add(int number, int index);
    int Find(int number) const;  // -1 when absent
    void Clear() {
        m_dense.clear();
        m_sparse.clear();
    }

private:
    static constexpr int kDenseLimit = 1 << 22;
    std::vector<int> m_dense;
    std::unordered_map<int, int> m_sparse;
};

// Bank reactive power (MVAr at 1 p.u.) at `position`: the value of step 0 plus one
// step of the current group for each position switched in.
double BankSwitchedQ(const BankStepList& steps, int position);
// Largest position the step list allows.
int BankMaxPosition(const BankStepList& steps);

} // namespace orv::solver
