// Bus sensitivity factors from the Jacobian at the solved point.
#include "platform/solver/PowerFlow.h"
#include "platform/solver/SparseLu.h"

namespace orv::solver {

// Solves the Jacobian for a unit load at one bus, once for Q and once for P. Values and bus ids
// are parallel lists, cleared first so that a failure at the checks leaves them empty.
bool PowerFlow::BusSensitivities(int busId, std::vector<double>& dVdQ, std::vector<int>& dVdQIds,
                                 std::vector<double>& dThetadP, std::vector<int>& dThetadPIds) {
    dVdQ.clear();
    dVdQIds.clear();
    dThetadP.clear();
    dThetadPIds.clear();
    if (!m_hasSolution) return false;
    auto it = m_byId.find(busId);
    if (it == m_byId.end()) return false;
    const int k = it->second;
    if (!m_alive[k]) return false;
    // The Jacobian is assembled from these quantities, so they are refreshed from the present
    // state first.
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    AssembleJacobian();
    if (!m_lu->Factor(m_jac.ax, true)) return false;
    std::vector<double> x(m_jac.dim, 0.0);
    // J dx = -df, and a load at k enters its row with +1: dx = -J^-1 e.
    if (m_qRow[k] == QRow::Q) {
        // Bus k owns rows 2k (P) and 2k + 1 (Q): bus 3 has 6 and 7.
        x[2 * k + 1] = 1.0;
        if (!m_lu->Solve(x)) return false;
        for (size_t i = 0; i < m_n; ++i) {
            // A replaced V column holds a tap or group Q, not a voltage.
            if (!m_alive[i] || m_island[i] != m_island[k] || m_qRow[i] != QRow::Q || m_vCol[i] != VCol::V)
                continue;
            dVdQ.push_back(-x[2 * i + 1]);
            dVdQIds.push_back(m_net.buses[i].busId);
        }
    }
    if (m_pRow[k] == PRow::P) {
        // Solve left its solution in x, so the right-hand side is cleared.
        std::fill(x.begin(), x.end(), 0.0);
        x[2 * k] = 1.0;
        if (!m_lu->Solve(x)) return false;
        for (size_t i = 0; i < m_n; ++i) {
            if (!m_alive[i] || m_island[i] != m_island[k] || m_pRow[i] != PRow::P) continue;
            dThetadP.push_back(-x[2 * i]);
            dThetadPIds.push_back(m_net.buses[i].busId);
        }
    }
    // A bus with neither a P nor a Q row yields nothing and counts as failure.
    return !dVdQ.empty() || !dThetadP.empty();
}

} // namespace orv::solver
