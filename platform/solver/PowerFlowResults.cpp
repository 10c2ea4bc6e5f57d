// Solved values of the present state in the record layouts.
#include "platform/solver/PowerFlow.h"

#include <cmath>
#include <numbers>

namespace orv::solver {
namespace {
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Gives amperes from s in MVA, vm per unit and kv in kV: 100 MVA at 1.0 p.u. on 230 kV is 100 *
// 1000 / (1.732 * 230), about 251 A. A zero voltage or base kV yields 0 instead of a division by
// zero.
double Current(const Complex& s, double vm, double kv) {
    const double d = std::sqrt(3.0) * vm * kv;
    return d > 0.0 ? std::abs(s) * 1000.0 / d : 0.0;
}
} // namespace

// Starts from a copy of the input record, so limits, names and base kV carry over and only solved
// quantities are replaced. A bus that is not alive reports zero voltage and angle, and hence zero
// shunt power.
void PowerFlow::FillBusResult(size_t i, BusRecord& out) const {
    out = net_.buses[i];
    const double base = net_.baseMVA;
    const bool alive = alive_[i] != 0;
    const double v = alive ? vm_[i] : 0.0;
    out.voltage = out.desiredVoltage = out.desiredVoltage2 = v;
    out.angle = alive ? va_[i] * kRadToDeg : 0.0;
    double pg = pGen_[i] * base;
    double qg = qGen_[i] * base;
    if (alive) {
        // Where the row fixes the angle, generation is an outcome: the solved injection plus the
        // load. An injection of 0.5 and a load of 0.3 on a 100 MVA base give 80 MW.
        if (pRow_[i] == PRow::Theta) pg = (s_[i].real() + pLoad_[i]) * base;
        if (qRow_[i] == QRow::V)
            qg = (s_[i].imag() + qLoad_[i]) * base;
        else
            qg = qSpec_[i] * base;
    }
    out.pGen = pg;
    out.qGen = qg;
    out.pLoad = pLoad_[i] * base;
    out.qLoad = qLoad_[i] * base;
    out.pShunt = v * v * base * gSh_[i];
    out.qShunt = v * v * base * bSh_[i];
    if (!net_.bankSteps[i].empty()) {
        out.bank.position = bankPos_[i];
        out.bank.switchedQ = v * v * BankSwitchedQ(net_.bankSteps[i], bankPos_[i]);
    }
    // Restored values replace the computed ones last; busId 0 marks a bus with no restored state.
    // A dead bus takes the restored powers but keeps its zero voltage.
    if (overrideResults_ && restored_[i].busId != 0) {
        const BusState& st = restored_[i];
        if (alive) {
            out.voltage = out.desiredVoltage = out.desiredVoltage2 = st.vm;
            out.angle = st.vaDeg;
        }
        out.pGen = st.pGenMW;
        out.qGen = st.qGenMW;
        out.pLoad = st.pLoadMW;
        out.qLoad = st.qLoadMW;
    }
}

void PowerFlow::FillBranchResult(size_t k, BranchRecord& out) const {
    out = net_.branches[k];
    const Branch& b = br_[k];
    const double base = net_.baseMVA;
    const Complex sf = sFrom_[k] * base, st = sTo_[k] * base;
    out.pij = sf.real();
    out.qij = sf.imag();
    out.pji = st.real();
    out.qji = st.imag();
    // Both ends count power into the branch as positive, so the sum is the loss: 100 MW and -98 MW
    // leave 2 MW.
    out.pLoss = out.pij + out.pji;
    out.qLoss = out.qij + out.qji;
    if (b.active) {
        out.currentFrom = Current(sf, vm_[b.f], out.fromBaseKV);
        out.currentTo = Current(st, vm_[b.t], out.toBaseKV);
    } else {
        out.currentFrom = out.currentTo = 0.0;
    }
    if (out.transformerKind != 0) {
        out.ratio = b.n;
        out.phaseShift = b.phi * kRadToDeg;
        if (b.ltc) {
            // A missing base kV counts as 1, which leaves the tap in per unit.
            const double bf = out.fromBaseKV > 0.0 ? out.fromBaseKV : 1.0;
            const double bt = out.toBaseKV > 0.0 ? out.toBaseKV : 1.0;
            if (b.varFrom) {
                // Only the variable side moves with n. With n 1.05, the other tap 1.0 and a 230 kV
                // From base, fromTap becomes 241.5 kV.
                out.toTap = b.otherTap * bt;
                out.fromTap = b.n * b.otherTap * bf;
            } else {
                out.fromTap = b.otherTap * bf;
                out.toTap = b.otherTap / b.n * bt;
            }
        }
    }
}

} // namespace orv::solver
