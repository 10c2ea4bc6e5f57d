// Solved values of the present state in the record layouts.
#include "platform/solver/PowerFlow.h"

#include <cmath>
#include <numbers>

namespace orv::solver {
namespace {
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Amperes from a three-phase power in MVA: |S| x 1000 / (sqrt(3) x kV). 100 MVA at 1.0 p.u. on a
// 100 kV base gives about 577 A. A zero voltage or base yields 0 instead of a division by zero.
double Current(const Complex& s, double vm, double kv) {
    const double d = std::sqrt(3.0) * vm * kv;
    return d > 0.0 ? std::abs(s) * 1000.0 / d : 0.0;
}
} // namespace

void PowerFlow::FillBusResult(size_t i, BusRecord& out) const {
    out = m_net.buses[i];
    const double base = m_net.baseMVA;
    const bool alive = m_alive[i] != 0;
    // A bus outside the solve reports zero voltage, which also zeroes its shunt powers below.
    const double v = alive ? m_vm[i] : 0.0;
    out.voltage = out.desiredVoltage = out.desiredVoltage2 = v;
    out.angle = alive ? m_va[i] * kRadToDeg : 0.0;
    double pg = m_pGen[i] * base;
    double qg = m_qGen[i] * base;
    if (alive) {
        // With the angle held, P is an outcome: injection plus load, so 0.5 + 0.3 p.u. on a 100
        // MVA base reports 80 MW.
        if (m_pRow[i] == PRow::Theta) pg = (m_s[i].real() + m_pLoad[i]) * base;
        if (m_qRow[i] == QRow::V)
            qg = (m_s[i].imag() + m_qLoad[i]) * base;
        else
            qg = m_qSpec[i] * base;
    }
    out.pGen = pg;
    out.qGen = qg;
    out.pLoad = m_pLoad[i] * base;
    out.qLoad = m_qLoad[i] * base;
    out.pShunt = v * v * base * m_gSh[i];
    out.qShunt = v * v * base * m_bSh[i];
    if (!m_net.bankSteps[i].empty()) {
        out.bank.position = m_bankPos[i];
        // No base factor here, since bank steps are already in MVAr.
        out.bank.switchedQ = v * v * BankSwitchedQ(m_net.bankSteps[i], m_bankPos[i]);
    }
    // Restored values come last so that they override the computed ones; busId 0 marks a bus
    // without any.
    if (m_overrideResults && m_restored[i].busId != 0) {
        const BusState& st = m_restored[i];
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
    out = m_net.branches[k];
    const Branch& b = m_br[k];
    const double base = m_net.baseMVA;
    const Complex sf = m_sFrom[k] * base, st = m_sTo[k] * base;
    out.pij = sf.real();
    out.qij = sf.imag();
    out.pji = st.real();
    out.qji = st.imag();
    out.pLoss = out.pij + out.pji;
    out.qLoss = out.qij + out.qji;
    // An inactive branch has end indices of -1, so the voltages must not be looked up for it.
    if (b.active) {
        out.currentFrom = Current(sf, m_vm[b.f], out.fromBaseKV);
        out.currentTo = Current(st, m_vm[b.t], out.toBaseKV);
    } else {
        out.currentFrom = out.currentTo = 0.0;
    }
    if (out.transformerKind != 0) {
        out.ratio = b.n;
        out.phaseShift = b.phi * kRadToDeg;
        if (b.ltc) {
            const double bf = out.fromBaseKV > 0.0 ? out.fromBaseKV : 1.0;
            const double bt = out.toBaseKV > 0.0 ? out.toBaseKV : 1.0;
            // The ratio n is From tap over To tap, both normalised, so the variable side follows
            // from the fixed one. With n = 1.25 and a fixed tap of 1.0 on 100 kV bases, the
            // variable tap is 125 kV on the From side or 80 kV on the To side.
            if (b.varFrom) {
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
