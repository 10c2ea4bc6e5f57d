// Bus-type controls: reactive and voltage limits, remote voltage groups, tap
// changers, switched banks; perturbations, transfer and state restore.
#include "platform/solver/PowerFlow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv::solver {
namespace {
constexpr double kQEps = 1e-7;   // p.u.
constexpr double kVEps = 1e-7;   // p.u.
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// A restored voltage this near a voltage limit is taken as held at it.
constexpr double kAtVoltageLimit = 1e-9;  // p.u.
} // namespace

void PowerFlow::PinAtReactiveLimit(size_t i, int side) {
    m_limit[i] = static_cast<int8_t>(side);
    m_qRow[i] = QRow::Q;
    m_qSpec[i] = side > 0 ? m_qMax[i] : m_qMin[i];
}

void PowerFlow::HoldVoltage(size_t i, double target, int side) {
    m_limit[i] = static_cast<int8_t>(side);
    m_qRow[i] = QRow::V;
    m_vTarget[i] = target;
}

void PowerFlow::ScheduleReactive(size_t i, double q) {
    m_limit[i] = 0;
    m_qRow[i] = QRow::Q;
    m_qSpec[i] = q;
}

// When the variable tap is on the other side it divides, so the largest tap gives the smallest
// ratio and the bounds swap. Taps 0.9 to 1.1 against a fixed 1.0 give 0.9 to 1.1 in the first case
// and about 0.909 to 1.111 in the second.
void PowerFlow::LtcRatioRange(const Branch& b, double& nMin, double& nMax) const {
    if (b.varFrom) {
        nMin = b.tapMin / b.otherTap;
        nMax = b.tapMax / b.otherTap;
    } else {
        nMin = b.otherTap / b.tapMax;
        nMax = b.otherTap / b.tapMin;
    }
}

bool PowerFlow::LtcLimits(size_t branch, double& nMin, double& nMax, double& step) const {
    const Branch& b = m_br[branch];
    if (!b.ltc) return false;
    LtcRatioRange(b, nMin, nMax);
    const double steps = std::round((b.tapMax - b.tapMin) / b.tapStep);
    step = steps > 0.0 ? (nMax - nMin) / steps : 0.0;
    return true;
}

// A PV bus leaves its voltage for a reactive limit it passes, and holds its voltage again
// once the voltage comes back to the side the limit allows.
bool PowerFlow::CheckReactiveLimits(size_t i, double qg) {
    if (m_limit[i] == 0) {
        if (qg > m_qMax[i] + kQEps) {
            PinAtReactiveLimit(i, 1);
            return true;
        }
        if (qg < m_qMin[i] - kQEps) {
            PinAtReactiveLimit(i, -1);
            return true;
        }
        return false;
    }
    if (m_returns[i] < kMaxReturns && ((m_limit[i] > 0 && m_vm[i] > m_vSet[i] + kVEps) ||
                                      (m_limit[i] < 0 && m_vm[i] < m_vSet[i] - kVEps))) {
        HoldVoltage(i, m_vSet[i], 0);
        ++m_returns[i];
        return true;
    }
    return false;
}

// A bus with voltage limits holds a limit its voltage passes, and goes back to its scheduled
// reactive power once the solved one passes it.
bool PowerFlow::CheckVoltageLimits(size_t i, double qg) {
    if (m_limit[i] == 0) {
        if (m_vm[i] > m_vMaxLim[i] + kVEps) {
            HoldVoltage(i, m_vMaxLim[i], 1);
            return true;
        }
        if (m_vm[i] < m_vMinLim[i] - kVEps) {
            HoldVoltage(i, m_vMinLim[i], -1);
            return true;
        }
        return false;
    }
    if (m_returns[i] < kMaxReturns && ((m_limit[i] > 0 && qg > m_qGen[i] + kQEps) ||
                                      (m_limit[i] < 0 && qg < m_qGen[i] - kQEps))) {
        ScheduleReactive(i, m_qGen[i]);
        ++m_returns[i];
        return true;
    }
    return false;
}

// Generators of a remote group leave it at a limit their share passes (the group ends when
// none is left) and come back when their share, or the remote voltage, returns.
bool PowerFlow::CheckRemoteGroup(Group& g) {
    const int r = g.target;
    double sum = g.RegulatingShares();
    bool left = false;
    for (size_t j = 0; j < g.gens.size() && g.active; ++j) {
        if (g.state[j] != 0) continue;
        const int gen = g.gens[j];
        const double q = m_qSpec[gen];
        if (q > m_qMax[gen] + kQEps || q < m_qMin[gen] - kQEps) {
            g.state[j] = q > m_qMax[gen] ? 1 : -1;
            g.qTotal -= q;
            left = true;
        }
    }
    if (left) {
        bool any = false;
        for (int8_t st : g.state) any = any || st == 0;
        if (!any) {
            g.active = false;
            m_vCol[r] = VCol::V;
        }
        return true;
    }
    bool changed = false;
    for (size_t j = 0; j < g.gens.size(); ++j) {
        if (g.state[j] == 0 || g.returns[j] >= kMaxReturns) continue;
        const int gen = g.gens[j];
        const double lim = g.state[j] > 0 ? m_qMax[gen] : m_qMin[gen];
        bool back;
        if (g.active) {
            const double share = g.share[j] / (sum + g.share[j]);
            const double q = share * (g.qTotal + lim);
            back = g.state[j] > 0 ? q < lim - kQEps : q > lim + kQEps;
        } else {
            back = g.state[j] > 0 ? m_vm[r] > m_vSet[r] + kVEps : m_vm[r] < m_vSet[r] - kVEps;
        }
        if (!back) continue;
        g.state[j] = 0;
        ++g.returns[j];
        g.qTotal += lim;
        sum += g.share[j];
        if (!g.active) {
            g.active = true;
            m_vCol[r] = VCol::QTotal;
            m_vm[r] = m_vSet[r];
        }
        changed = true;
    }
    return changed;
}

// Tap changers running past a limit stay there.
bool PowerFlow::CheckTapLimits() {
    bool taps = false;
    for (Branch& b : m_br) {
        if (!b.active || !b.ltcRegulating) continue;
        double nMin, nMax;
        LtcRatioRange(b, nMin, nMax);
        if (b.n < nMin - 1e-12 || b.n > nMax + 1e-12) {
            b.n = std::clamp(b.n, nMin, nMax);
            b.ltcRegulating = false;
            m_vCol[b.ltcBus] = VCol::V;
            taps = true;
        }
    }
    if (taps) UpdateAdmittanceValues();
    return taps;
}

bool PowerFlow::CheckContinuousControls() {
    bool changed = false;
    for (size_t i = 0; i < m_n; ++i) {
        if (!m_alive[i]) continue;
        const double qg = m_s[i].imag() + m_qLoad[i];
        if (m_type[i] == kPvBus)
            changed = CheckReactiveLimits(i, qg) || changed;
        else if (m_type[i] == kVoltageLimitedBus)
            changed = CheckVoltageLimits(i, qg) || changed;
    }
    for (Group& g : m_groups) changed = CheckRemoteGroup(g) || changed;
    changed = CheckTapLimits() || changed;
    if (changed) UpdateGroupQ();
    return changed;
}

bool PowerFlow::RoundTaps() {
    bool moved = false;
    for (Branch& b : m_br) {
        if (!b.active || !b.ltc) continue;
        // Variable tap (normalised) from the ratio, then the nearest step.
        double tap = b.varFrom ? b.n * b.otherTap : b.otherTap / b.n;
        const double steps = std::round((b.tapMax - b.tapMin) / b.tapStep);
        double k = std::round((tap - b.tapMin) / b.tapStep);
        k = std::clamp(k, 0.0, steps);
        tap = b.tapMin + k * b.tapStep;
        const double n = b.varFrom ? tap / b.otherTap : b.otherTap / tap;
        if (b.ltcRegulating) {
            b.ltcRegulating = false;
            m_vCol[b.ltcBus] = VCol::V;
            moved = true;
        }
        if (n != b.n) moved = true;
        b.n = n;
    }
    if (moved) UpdateAdmittanceValues();
    return moved;
}

bool PowerFlow::DiscreteControlRound() {
    bool moved = false;
    for (Bank& bank : m_banks) {
        const int i = bank.bus;
        if (bank.locked || !m_alive[i] || m_type[i] != kBankControlledBus || !m_alive[bank.monitor]) continue;
        const double vmin = m_vMinLim[i], vmax = m_vMaxLim[i];
        if (!(vmax > vmin)) continue;
        const double v = m_vm[bank.monitor];
        int want = 0;  // +1 more capacitive Q, -1 less
        if (v < vmin - 1e-9) want = 1;
        else if (v > vmax + 1e-9) want = -1;
        if (want == 0) continue;
        const BankStepList& steps = m_net.bankSteps[i];
        const int pos = m_bankPos[i];
        const double q = BankSwitchedQ(steps, pos);
        int dir = 0;
        if (pos < bank.maxPos && (BankSwitchedQ(steps, pos + 1) - q) * want > 0.0) dir = 1;
        else if (pos > 0 && (BankSwitchedQ(steps, pos - 1) - q) * want > 0.0) dir = -1;
        if (dir == 0) continue;
        if (bank.lastDir != 0 && dir != bank.lastDir) {
            bank.locked = true;  // the band lies between two steps
            continue;
        }
        m_bankPos[i] = pos + dir;
        bank.lastDir = dir;
        moved = true;
    }
    if (moved) UpdateAdmittanceValues();
    return moved;
}

void PowerFlow::AddLoadEverywhere(double dP, double dQ) {
    for (size_t i = 0; i < m_n; ++i) {
        if (!m_alive[i] || m_type[i] == kSlackBus) continue;
        m_pLoad[i] += dP;
        m_qLoad[i] += dQ;
    }
}

bool PowerFlow::RaiseSetpoint(int busId, double dV) {
    auto it = m_byId.find(busId);
    if (it == m_byId.end() || !std::isfinite(dV)) return false;
    const int i = it->second;
    m_vSet[i] += dV;
    if (m_qRow[i] == QRow::V && m_limit[i] == 0) m_vTarget[i] = m_vSet[i];
    if (m_vCol[i] != VCol::V) m_vm[i] = m_vSet[i];
    return true;
}

bool PowerFlow::SetTransfer(int sourceBusId, int destinationBusId) {
    auto a = m_byId.find(sourceBusId);
    auto b = m_byId.find(destinationBusId);
    if (a == m_byId.end() || b == m_byId.end() || a->second == b->second || !m_alive[a->second] ||
        !m_alive[b->second] || m_island[a->second] != m_island[b->second]) {
        m_transferFrom = m_transferTo = -1;
        return false;
    }
    m_transferFrom = a->second;
    m_transferTo = b->second;
    return true;
}

bool PowerFlow::ApplyTransferStep(double sign) {
    if (m_transferStepMW == 0.0) return true;
    if (m_transferFrom < 0 || m_transferTo < 0 || !std::isfinite(m_transferStepMW)) return false;
    const double d = sign * m_transferStepMW / m_net.baseMVA;
    m_pGen[m_transferFrom] += d;
    m_pLoad[m_transferTo] += d;
    return true;
}

int PowerFlow::RestoreBuses(const std::vector<BusState>& states) {
    if (m_n == 0) return 0;
    const double base = m_net.baseMVA;
    int restored = 0;
    m_restored.assign(m_n, BusState{0, 0, 0, 0, 0, 0, 0});
    for (const BusState& st : states) {
        auto it = m_byId.find(st.busId);
        if (it == m_byId.end()) continue;
        const int i = it->second;
        if (!std::isfinite(st.vm) || !std::isfinite(st.vaDeg) || !std::isfinite(st.pGenMW) ||
            !std::isfinite(st.qGenMW) || !std::isfinite(st.pLoadMW) || !std::isfinite(st.qLoadMW))
            continue;
        m_restored[i] = st;
        ++restored;
        m_pLoad[i] = st.pLoadMW / base;
        m_qLoad[i] = st.qLoadMW / base;
        if (!m_alive[i]) continue;
        m_vm[i] = st.vm;
        m_va[i] = st.vaDeg / kRadToDeg;
        const double qg = st.qGenMW / base;
        if (m_pRow[i] == PRow::P) m_pGen[i] = st.pGenMW / base;
        // Limit states follow the restored generation.
        if (m_type[i] == kPvBus && m_qMax[i] > m_qMin[i]) {
            HoldVoltage(i, m_vSet[i], 0);
            if (qg >= m_qMax[i] - kQEps && st.vm < m_vSet[i] - kVEps)
                PinAtReactiveLimit(i, 1);
            else if (qg <= m_qMin[i] + kQEps && st.vm > m_vSet[i] + kVEps)
                PinAtReactiveLimit(i, -1);
        } else if (m_type[i] == kVoltageLimitedBus) {
            ScheduleReactive(i, m_qGen[i]);
            if (std::fabs(st.vm - m_vMaxLim[i]) < kAtVoltageLimit ||
                std::fabs(st.vm - m_vMinLim[i]) < kAtVoltageLimit)
                HoldVoltage(i, st.vm, st.vm > 0.5 * (m_vMaxLim[i] + m_vMinLim[i]) ? 1 : -1);
        } else if (m_type[i] == kRemoteGeneratorBus && m_groupOf[i] >= 0) {
            Group& g = m_groups[m_groupOf[i]];
            for (size_t j = 0; j < g.gens.size(); ++j) {
                if (g.gens[j] != static_cast<int>(i)) continue;
                g.state[j] = qg >= m_qMax[i] - kQEps ? 1 : (qg <= m_qMin[i] + kQEps ? -1 : 0);
            }
        }
    }
    // Group totals from the restored generation.
    for (Group& g : m_groups) {
        g.qTotal = 0.0;
        bool any = false;
        for (size_t j = 0; j < g.gens.size(); ++j) {
            if (g.state[j] != 0) continue;
            any = true;
            const int gen = g.gens[j];
            g.qTotal += m_restored[gen].busId ? m_restored[gen].qGenMW / base : m_qSpec[gen];
        }
        g.active = any;
        m_vCol[g.target] = any ? VCol::QTotal : VCol::V;
    }
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    ComputeFlows();
    m_overrideResults = restored > 0;
    return restored;
}

} // namespace orv::solver
