/*
 * Backs a case with string storage whose pointers stay put, a bus-number lookup that keeps the
 * first entry, and the arithmetic turning a bank position into reactive power.
 */
#include "platform/solver/Network.h"

namespace orv::solver {

const char* Network::Keep(const char* text) {
    // Growing a deque at its end leaves existing strings in place, so earlier pointers hold until
    // Clear(); null becomes "".
    strings_.emplace_back(text ? text : "");
    return strings_.back().c_str();
}

void Network::Clear() {
    baseMVA = 100.0;
    title.clear();
    buses.clear();
    branches.clear();
    bankSteps.clear();
    circuits.clear();
    strings_.clear();
}

bool BusIndex::Add(int number, int index) {
    if (number >= 0 && number < kDenseLimit) {
        if (static_cast<size_t>(number) >= dense_.size()) {
            size_t size = dense_.empty() ? 1024 : dense_.size();
            while (size <= static_cast<size_t>(number)) size *= 2;
            dense_.resize(size, -1);
        }
        // -1 marks a free slot, so stored indices must be non-negative.
        if (dense_[number] >= 0) return false;
        dense_[number] = index;
        return true;
    }
    return sparse_.emplace(number, index).second;
}

int BusIndex::Find(int number) const {
    if (number >= 0 && number < kDenseLimit)
        return static_cast<size_t>(number) < dense_.size() ? dense_[number] : -1;
    auto it = sparse_.find(number);
    return it == sparse_.end() ? -1 : it->second;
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
        // Takes back the unused part of the group: base 0, groups 2x10 and 3x5, position 4 gives
        // 35 - 5 = 30.
        if (remaining <= 0) return q + static_cast<double>(remaining) * steps[i].value;
    }
    return steps[0].value;  // beyond the last step
}

int BankMaxPosition(const BankStepList& steps) {
    // Summed in 64 bits so large counts cannot overflow before the cap.
    long long total = 0;
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].count > 0) total += steps[i].count;
    return total > 1000000 ? 1000000 : static_cast<int>(total);
}

} // namespace orv::solver
