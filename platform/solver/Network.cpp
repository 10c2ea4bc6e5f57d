#include "platform/solver/Network.h"

namespace orv::solver {

const char* Network::Keep(const char* text) {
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

double BankSwitchedQ(const BankStepList& steps, int position) {
    if (steps.empty()) return 0.0;
    double q = steps[0].value;
    long long remaining = position;
    if (remaining <= 0) return q;
    for (size_t i = 1; i < steps.size(); ++i) {
        const long long count = steps[i].count > 0 ? steps[i].count : 0;
        remaining -= count;
        q += static_cast<double>(count) * steps[i].value;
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
