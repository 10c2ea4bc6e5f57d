// Bus sensitivity factors from the Jacobian at the solved point.
#include "platform/solver/PowerFlow.h"
#include "platform/solver/SparseLu.h"

namespace orv::solver {

bool PowerFlow::BusSensitivities(int busId, std::vector<double>& dVdQ, std::vector<int>& dVdQIds,
                                 std::vector<double>& dThetadP, std::vector<int>& dThetadPIds) {
    dVdQ.clear();
    dVdQIds.clear();
    dThetadP.clear();
    dThetadPIds.clear();
    if (!hasSolution_) return false;
    auto it = byId_.find(busId);
    if (it == byId_.end()) return false;
    const int k = it->second;
    if (!alive_[k]) return false;
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    AssembleJacobian();
    if (!lu_->Factor(jac_.ax, true)) return false;
    std::vector<double> x(jac_.dim, 0.0);
    // J dx = -df, and a load at k enters its row with +1: dx = -J^-1 e.
    if (qRow_[k] == QRow::Q) {
        x[2 * k + 1] = 1.0;
        if (!lu_->Solve(x)) return false;
        for (size_t i = 0; i < n_; ++i) {
            if (!alive_[i] || island_[i] != island_[k] || qRow_[i] != QRow::Q || vCol_[i] != VCol::V)
                continue;
            dVdQ.push_back(-x[2 * i + 1]);
            dVdQIds.push_back(net_.buses[i].busId);
        }
    }
    if (pRow_[k] == PRow::P) {
        std::fill(x.begin(), x.end(), 0.0);
        x[2 * k] = 1.0;
        if (!lu_->Solve(x)) return false;
        for (size_t i = 0; i < n_; ++i) {
            if (!alive_[i] || island_[i] != island_[k] || pRow_[i] != PRow::P) continue;
            dThetadP.push_back(-x[2 * i]);
            dThetadPIds.push_back(net_.buses[i].busId);
        }
    }
    return !dVdQ.empty() || !dThetadP.empty();
}

} // namespace orv::solver
