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
    limit_[i] = static_cast<int8_t>(side);
    qRow_[i] = QRow::Q;
    qSpec_[i] = side > 0 ? qMax_[i] : qMin_[i];
}

void PowerFlow::HoldVoltage(size_t i, double target, int side) {
    limit_[i] = static_cast<int8_t>(side);
    qRow_[i] = QRow::V;
    vTarget_[i] = target;
}

void PowerFlow::ScheduleReactive(size_t i, double q) {
    limit_[i] = 0;
    qRow_[i] = QRow::Q;
    qSpec_[i] = q;
}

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
    const Branch& b = br_[branch];
    if (!b.ltc) return false;
    LtcRatioRange(b, nMin, nMax);
    const double steps = std::round((b.tapMax - b.tapMin) / b.tapStep);
    step = steps > 0.0 ? (nMax - nMin) / steps : 0.0;
    return true;
}

// A PV bus leaves its voltage for a reactive limit it passes, and holds its voltage again
// once the voltage comes back to the side the limit allows.
bool PowerFlow::CheckReactiveLimits(size_t i, double qg) {
    if (limit_[i] == 0) {
        if (qg > qMax_[i] + kQEps) {
            PinAtReactiveLimit(i, 1);
            return true;
        }
        if (qg < qMin_[i] - kQEps) {
            PinAtReactiveLimit(i, -1);
            return true;
        }
        return false;
    }
    if (returns_[i] < kMaxReturns && ((limit_[i] > 0 && vm_[i] > vSet_[i] + kVEps) ||
                                      (limit_[i] < 0 && vm_[i] < vSet_[i] - kVEps))) {
        HoldVoltage(i, vSet_[i], 0);
        ++returns_[i];
        return true;
    }
    return false;
}

// A bus with voltage limits holds a limit its voltage passes, and goes back to its scheduled
// reactive power once the solved one passes it.
bool PowerFlow::CheckVoltageLimits(size_t i, double qg) {
    if (limit_[i] == 0) {
        if (vm_[i] > vMaxLim_[i] + kVEps) {
            HoldVoltage(i, vMaxLim_[i], 1);
            return true;
        }
        if (vm_[i] < vMinLim_[i] - kVEps) {
            HoldVoltage(i, vMinLim_[i], -1);
            return true;
        }
        return false;
    }
    if (returns_[i] < kMaxReturns && ((limit_[i] > 0 && qg > qGen_[i] + kQEps) ||
                                      (limit_[i] < 0 && qg < qGen_[i] - kQEps))) {
        ScheduleReactive(i, qGen_[i]);
        ++returns_[i];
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
        const double q = qSpec_[gen];
        if (q > qMax_[gen] + kQEps || q < qMin_[gen] - kQEps) {
            g.state[j] = q > qMax_[gen] ? 1 : -1;
            g.qTotal -= q;
            left = true;
        }
    }
    if (left) {
        bool any = false;
        for (int8_t st : g.state) any = any || st == 0;
        if (!any) {
            g.active = false;
            vCol_[r] = VCol::V;
        }
        return true;
    }
    bool changed = false;
    for (size_t j = 0; j < g.gens.size(); ++j) {
        if (g.state[j] == 0 || g.returns[j] >= kMaxReturns) continue;
        const int gen = g.gens[j];
        const double lim = g.state[j] > 0 ? qMax_[gen] : qMin_[gen];
        bool back;
        if (g.active) {
            const double share = g.share[j] / (sum + g.share[j]);
            const double q = share * (g.qTotal + lim);
            back = g.state[j] > 0 ? q < lim - kQEps : q > lim + kQEps;
        } else {
            back = g.state[j] > 0 ? vm_[r] > vSet_[r] + kVEps : vm_[r] < vSet_[r] - kVEps;
        }
        if (!back) continue;
        g.state[j] = 0;
        ++g.returns[j];
        g.qTotal += lim;
        sum += g.share[j];
        if (!g.active) {
            g.active = true;
            vCol_[r] = VCol::QTotal;
            vm_[r] = vSet_[r];
        }
        changed = true;
    }
    return changed;
}

// Tap changers running past a limit stay there.
bool PowerFlow::CheckTapLimits() {
    bool taps = false;
    for (Branch& b : br_) {
        if (!b.active || !b.ltcRegulating) continue;
        double nMin, nMax;
        LtcRatioRange(b, nMin, nMax);
        if (b.n < nMin - 1e-12 || b.n > nMax + 1e-12) {
            b.n = std::clamp(b.n, nMin, nMax);
            b.ltcRegulating = false;
            vCol_[b.ltcBus] = VCol::V;
            taps = true;
        }
    }
    if (taps) UpdateAdmittanceValues();
    return taps;
}

bool PowerFlow::CheckContinuousControls() {
    bool changed = false;
    for (size_t i = 0; i < n_; ++i) {
        if (!alive_[i]) continue;
        const double qg = s_[i].imag() + qLoad_[i];
        if (type_[i] == kPvBus)
            changed = CheckReactiveLimits(i, qg) || changed;
        else if (type_[i] == kVoltageLimitedBus)
            changed = CheckVoltageLimits(i, qg) || changed;
    }
    for (Group& g : groups_) changed = CheckRemoteGroup(g) || changed;
    changed = CheckTapLimits() || changed;
    if (changed) UpdateGroupQ();
    return changed;
}

bool PowerFlow::RoundTaps() {
    bool moved = false;
    for (Branch& b : br_) {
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
            vCol_[b.ltcBus] = VCol::V;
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
    for (Bank& bank : banks_) {
        const int i = bank.bus;
        if (bank.locked || !alive_[i] || type_[i] != kBankControlledBus || !alive_[bank.monitor]) continue;
        const double vmin = vMinLim_[i], vmax = vMaxLim_[i];
        if (!(vmax > vmin)) continue;
        const double v = vm_[bank.monitor];
        int want = 0;  // +1 more capacitive Q, -1 less
        if (v < vmin - 1e-9) want = 1;
        else if (v > vmax + 1e-9) want = -1;
        if (want == 0) continue;
        const BankStepList& steps = net_.bankSteps[i];
        const int pos = bankPos_[i];
        const double q = BankSwitchedQ(steps, pos);
        int dir = 0;
        if (pos < bank.maxPos && (BankSwitchedQ(steps, pos + 1) - q) * want > 0.0) dir = 1;
        else if (pos > 0 && (BankSwitchedQ(steps, pos - 1) - q) * want > 0.0) dir = -1;
        if (dir == 0) continue;
        if (bank.lastDir != 0 && dir != bank.lastDir) {
            bank.locked = true;  // the band lies between two steps
            continue;
        }
        bankPos_[i] = pos + dir;
        bank.lastDir = dir;
        moved = true;
    }
    if (moved) UpdateAdmittanceValues();
    return moved;
}

void PowerFlow::AddLoadEverywhere(double dP, double dQ) {
    for (size_t i = 0; i < n_; ++i) {
        if (!alive_[i] || type_[i] == kSlackBus) continue;
        pLoad_[i] += dP;
        qLoad_[i] += dQ;
    }
}

bool PowerFlow::RaiseSetpoint(int busId, double dV) {
    auto it = byId_.find(busId);
    if (it == byId_.end() || !std::isfinite(dV)) return false;
    const int i = it->second;
    vSet_[i] += dV;
    if (qRow_[i] == QRow::V && limit_[i] == 0) vTarget_[i] = vSet_[i];
    if (vCol_[i] != VCol::V) vm_[i] = vSet_[i];
    return true;
}

bool PowerFlow::SetTransfer(int sourceBusId, int destinationBusId) {
    auto a = byId_.find(sourceBusId);
    auto b = byId_.find(destinationBusId);
    if (a == byId_.end() || b == byId_.end() || a->second == b->second || !alive_[a->second] ||
        !alive_[b->second] || island_[a->second] != island_[b->second]) {
        transferFrom_ = transferTo_ = -1;
        return false;
    }
    transferFrom_ = a->second;
    transferTo_ = b->second;
    return true;
}

bool PowerFlow::ApplyTransferStep(double sign) {
    if (transferStepMW_ == 0.0) return true;
    if (transferFrom_ < 0 || transferTo_ < 0 || !std::isfinite(transferStepMW_)) return false;
    const double d = sign * transferStepMW_ / net_.baseMVA;
    pGen_[transferFrom_] += d;
    pLoad_[transferTo_] += d;
    return true;
}

int PowerFlow::RestoreBuses(const std::vector<BusState>& states) {
    if (n_ == 0) return 0;
    const double base = net_.baseMVA;
    int restored = 0;
    restored_.assign(n_, BusState{0, 0, 0, 0, 0, 0, 0});
    for (const BusState& st : states) {
        auto it = byId_.find(st.busId);
        if (it == byId_.end()) continue;
        const int i = it->second;
        if (!std::isfinite(st.vm) || !std::isfinite(st.vaDeg) || !std::isfinite(st.pGenMW) ||
            !std::isfinite(st.qGenMW) || !std::isfinite(st.pLoadMW) || !std::isfinite(st.qLoadMW))
            continue;
        restored_[i] = st;
        ++restored;
        pLoad_[i] = st.pLoadMW / base;
        qLoad_[i] = st.qLoadMW / base;
        if (!alive_[i]) continue;
        vm_[i] = st.vm;
        va_[i] = st.vaDeg / kRadToDeg;
        const double qg = st.qGenMW / base;
        if (pRow_[i] == PRow::P) pGen_[i] = st.pGenMW / base;
        // Limit states follow the restored generation.
        if (type_[i] == kPvBus && qMax_[i] > qMin_[i]) {
            HoldVoltage(i, vSet_[i], 0);
            if (qg >= qMax_[i] - kQEps && st.vm < vSet_[i] - kVEps)
                PinAtReactiveLimit(i, 1);
            else if (qg <= qMin_[i] + kQEps && st.vm > vSet_[i] + kVEps)
                PinAtReactiveLimit(i, -1);
        } else if (type_[i] == kVoltageLimitedBus) {
            ScheduleReactive(i, qGen_[i]);
            if (std::fabs(st.vm - vMaxLim_[i]) < kAtVoltageLimit ||
                std::fabs(st.vm - vMinLim_[i]) < kAtVoltageLimit)
                HoldVoltage(i, st.vm, st.vm > 0.5 * (vMaxLim_[i] + vMinLim_[i]) ? 1 : -1);
        } else if (type_[i] == kRemoteGeneratorBus && groupOf_[i] >= 0) {
            Group& g = groups_[groupOf_[i]];
            for (size_t j = 0; j < g.gens.size(); ++j) {
                if (g.gens[j] != static_cast<int>(i)) continue;
                g.state[j] = qg >= qMax_[i] - kQEps ? 1 : (qg <= qMin_[i] + kQEps ? -1 : 0);
            }
        }
    }
    // Group totals from the restored generation.
    for (Group& g : groups_) {
        g.qTotal = 0.0;
        bool any = false;
        for (size_t j = 0; j < g.gens.size(); ++j) {
            if (g.state[j] != 0) continue;
            any = true;
            const int gen = g.gens[j];
            g.qTotal += restored_[gen].busId ? restored_[gen].qGenMW / base : qSpec_[gen];
        }
        g.active = any;
        vCol_[g.target] = any ? VCol::QTotal : VCol::V;
    }
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    ComputeFlows();
    overrideResults_ = restored > 0;
    return restored;
}

} // namespace orv::solver
