// Newton-Raphson: the iterations over the bus equations (BusEquations.cpp) with the
// Jacobian (Jacobian.cpp) and its factorisation, the update, and the control loops around
// them; snapshots that take a failed solve back.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"
#include "platform/solver/SparseLu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orv::solver {
namespace {
constexpr double kDivergence = 1e10;
// Counted per NewtonIterations call and not reset between rounds: the 61st control change in one
// call ends it as ControlsNotSettled.
constexpr int kMaxControlRounds = 60;
constexpr int kMaxDiscreteRounds = 1000;
constexpr double kControlCheck = 1e-4;  // mismatch at which limits are checked
} // namespace

// State that Solve puts back when it fails. Save and Restore list the members by hand, so a field
// added here has to be added to both.
struct PowerFlow::Snapshot {
    std::vector<double> vm, va, vSet, pGen, qGen, pLoad, qLoad, vTarget, qSpec, n;
    std::vector<int8_t> limit;
    std::vector<int> returns, bankPos;
    std::vector<PRow> pRow;
    std::vector<QRow> qRow;
    std::vector<VCol> vCol;
    std::vector<uint8_t> ltcRegulating;
    std::vector<Group> groups;
    std::vector<Bank> banks;
    bool hasSolution;
};

void PowerFlow::Save(Snapshot& s) const {
    s.vm = m_vm; s.va = m_va; s.vSet = m_vSet; s.pGen = m_pGen; s.qGen = m_qGen;
    s.pLoad = m_pLoad; s.qLoad = m_qLoad; s.vTarget = m_vTarget; s.qSpec = m_qSpec;
    s.limit = m_limit; s.returns = m_returns; s.bankPos = m_bankPos;
    s.pRow = m_pRow; s.qRow = m_qRow; s.vCol = m_vCol;
    // Only n and ltcRegulating are taken out of each branch. Restore indexes these arrays up to
    // the present size of m_br, so the branch list must not grow between the two calls.
    s.n.resize(m_br.size());
    s.ltcRegulating.resize(m_br.size());
    for (size_t k = 0; k < m_br.size(); ++k) {
        s.n[k] = m_br[k].n;
        s.ltcRegulating[k] = m_br[k].ltcRegulating;
    }
    s.groups = m_groups;
    s.banks = m_banks;
    s.hasSolution = m_hasSolution;
}

void PowerFlow::Restore(const Snapshot& s) {
    m_vm = s.vm; m_va = s.va; m_vSet = s.vSet; m_pGen = s.pGen; m_qGen = s.qGen;
    m_pLoad = s.pLoad; m_qLoad = s.qLoad; m_vTarget = s.vTarget; m_qSpec = s.qSpec;
    m_limit = s.limit; m_returns = s.returns; m_bankPos = s.bankPos;
    m_pRow = s.pRow; m_qRow = s.qRow; m_vCol = s.vCol;
    for (size_t k = 0; k < m_br.size(); ++k) {
        m_br[k].n = s.n[k];
        m_br[k].ltcRegulating = s.ltcRegulating[k];
    }
    m_groups = s.groups;
    m_banks = s.banks;
    m_hasSolution = s.hasSolution;
    // What is derived from the restored state is not in the snapshot and is computed again here,
    // starting with the admittances because the tap values n have just been put back.
    UpdateAdmittanceValues();
    // The row and column kinds may differ from those of the last factorisation, so its pivots are
    // not relied on for the next one.
    m_structureChanged = true;
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    ComputeFlows();
}

void PowerFlow::FlatStart() {
    for (size_t i = 0; i < m_n; ++i) {
        if (!m_alive[i]) continue;
        if (m_pRow[i] == PRow::Theta) {
            m_va[i] = m_thetaSet[i];
        } else {
            m_va[i] = 0.0;
        }
        // A bus holding its voltage starts at its target. One whose magnitude is not the unknown
        // (tap or QTotal column) starts at its set value, since no Newton step will move it there.
        // Only a free magnitude starts at 1.0.
        if (m_qRow[i] == QRow::V)
            m_vm[i] = m_vTarget[i];
        else if (m_vCol[i] != VCol::V)
            m_vm[i] = m_vSet[i];
        else
            m_vm[i] = 1.0;
    }
    m_overrideResults = false;
}

void PowerFlow::ReleaseFactorization() {
    m_lu->ReleaseFactor();
    // With the factor gone there are no pivots to refactorise on; the flag makes NextJacobianUse
    // ask for pivoting.
    m_structureChanged = true;
}

// Works in place: rhs goes in as the right-hand side and comes back as the solution.
// NewtonIterations reports false from either step as Singular.
bool PowerFlow::FactorAndSolve(std::vector<double>& rhs, bool forceFull) {
    if (!m_lu->Factor(m_jac.ax, forceFull)) return false;
    return m_lu->Solve(rhs);
}

// dx holds two entries per bus: bus 3 has its angle step in dx[6] and in dx[7] the step of
// whatever m_vCol names as its second unknown.
void PowerFlow::ApplyUpdate(const std::vector<double>& dx) {
    bool tapsMoved = false;
    for (size_t i = 0; i < m_n; ++i) {
        m_va[i] += dx[2 * i];
        const double d = dx[2 * i + 1];
        switch (m_vCol[i]) {
        case VCol::V:
            m_vm[i] += d;
            break;
        case VCol::Tap: {
            Branch& b = m_br[m_vColOwner[i]];
            // One step moves a tap by 0.05 at most, and n stays at 0.05 or above: from 0.08 with d
            // = -0.2 it would reach 0.03 and is set to 0.05.
            b.n += std::clamp(d, -0.05, 0.05);
            if (b.n < 0.05) b.n = 0.05;
            tapsMoved = true;
            break;
        }
        case VCol::QTotal:
            m_groups[m_vColOwner[i]].qTotal += d;
            break;
        }
    }
    if (tapsMoved) UpdateAdmittanceValues();
}

const char* SolveFailureText(SolveFailure failure) {
    switch (failure) {
    case SolveFailure::None: return "";
    case SolveFailure::Diverged: return "the iteration diverged";
    case SolveFailure::IterationLimit: return "the iteration limit was reached";
    case SolveFailure::Singular: return "the Jacobian is singular";
    case SolveFailure::ControlsNotSettled: return "the control loops did not settle";
    case SolveFailure::DiscreteControlsNotSettled: return "the discrete controls did not settle";
    }
    return "";
}

// Which Jacobian the next Newton step solves with. Close to the solution and converging
// well, the last factorisation is reused (a chord step); otherwise the Jacobian is rebuilt
// and refactorised on the pivots of the last factorisation, or factorised afresh with
// pivoting when the pattern of held variables changed or the last step made the mismatch
// much worse (stale pivots).
PowerFlow::JacobianUse PowerFlow::NextJacobianUse(bool haveFactor, double previous, double worst) const {
    // A negative previous means no step to compare with, which rules out both reuse and the growth
    // test below. Going from 1e-4 to 4e-6 allows reuse; from 1e-3 to 2e-5 converges as fast but is
    // still above 1e-5, so it refactorises.
    const bool converging = previous > 0.0 && worst < 0.05 * previous;
    if (haveFactor && converging && worst < 1e-5) return JacobianUse::Reuse;
    if (m_structureChanged || (previous > 0.0 && worst > 10.0 * previous))
        return JacobianUse::FactorWithPivoting;
    return JacobianUse::Refactor;
}

// Newton-Raphson from the present state, with the continuous controls checked once the
// mismatch is small; converged means the controls settled too.
SolveFailure PowerFlow::NewtonIterations(const SolveSettings& s) {
    int iter = 0, rounds = 0;
    const int maxIter = s.maxIterations > 0 ? s.maxIterations : 1;
    double previous = -1.0;    // mismatch before the last step
    bool haveFactor = false;   // a factorisation of this run's Jacobian exists
    for (;;) {
        HoldFixedVariables();
        UpdateGroupQ();
        ComputeVoltages();
        ComputeInjections();
        const double worst = ComputeMismatch(m_f);
        // The finite test is needed on its own, because a NaN compares false with kDivergence.
        if (!std::isfinite(worst) || worst > kDivergence) return SolveFailure::Diverged;
        // The larger of the two limits applies, so a mismatch within tolerance is always close
        // too, and success is never returned without a control check. With a tolerance of 1e-8
        // checks begin at 1e-4.
        const bool close = worst <= std::max(s.tolerance, kControlCheck);
        if (close && CheckContinuousControls()) {
            if (++rounds > kMaxControlRounds) return SolveFailure::ControlsNotSettled;
            // A control change poses a different problem: the step count starts afresh, and
            // neither the old mismatch nor the old factorisation may be used for it.
            m_lastIterations += iter;
            iter = 0;
            previous = -1.0;
            haveFactor = false;
            continue;
        }
        if (worst <= s.tolerance) {
            m_lastIterations += iter;
            return SolveFailure::None;
        }
        // Tested after convergence, so the result of the last permitted step still counts: with
        // maxIter 1, one step is taken and its mismatch is judged before giving up.
        if (iter >= maxIter) {
            m_lastIterations += iter;
            return SolveFailure::IterationLimit;
        }
        // J dx = -f
        for (int r = 0; r < m_jac.dim; ++r) m_dx[r] = -m_f[r];
        const JacobianUse use = NextJacobianUse(haveFactor, previous, worst);
        if (use == JacobianUse::Reuse) {
            // An older Jacobian only affects the step, not the accuracy reached, as convergence is
            // judged on the freshly computed mismatch.
            if (!m_lu->Solve(m_dx)) return SolveFailure::Singular;
        } else {
            AssembleJacobian();
            if (!FactorAndSolve(m_dx, use == JacobianUse::FactorWithPivoting)) return SolveFailure::Singular;
            // Cleared only after success, so a failed factorisation leaves the request for
            // pivoting standing.
            m_structureChanged = false;
            haveFactor = true;
        }
        // Checked before ApplyUpdate so that no infinite or NaN step enters the voltages, taps or
        // group totals.
        for (int r = 0; r < m_jac.dim; ++r)
            if (!std::isfinite(m_dx[r])) return SolveFailure::Diverged;
        ApplyUpdate(m_dx);
        previous = worst;
        ++iter;
    }
}

bool PowerFlow::Iterate(const SolveSettings& s) {
    const SolveFailure failure = NewtonIterations(s);
    if (failure != SolveFailure::None) m_message = SolveFailureText(failure);
    return failure == SolveFailure::None;
}

// Solves in stages: with present taps if a changer is not yet regulating, then with taps as
// unknowns, then repeatedly as discrete controls move. A failure at any stage restores the state
// from before the call, including m_hasSolution.
bool PowerFlow::Solve(const SolveSettings& settings) {
    if (m_n == 0) {
        m_message = "no case is loaded";
        return false;
    }
    bool anySolved = false;
    for (size_t i = 0; i < m_n && !anySolved; ++i) anySolved = m_alive[i] != 0;
    if (!anySolved) {
        m_message = "no bus is connected to a slack bus";
        return false;
    }
    Snapshot before;
    Save(before);
    m_lastIterations = 0;
    m_message.clear();
    m_overrideResults = false;

    for (Bank& bank : m_banks) {
        bank.lastDir = 0;
        bank.locked = false;
    }
    // Tap changers start regulating from a state solved with the present taps.
    bool anyLtc = false;
    for (const Branch& b : m_br) anyLtc = anyLtc || (b.active && b.ltc && !b.ltcRegulating);
    bool ok = true;
    if (anyLtc) ok = Iterate(settings);
    for (size_t k = 0; ok && k < m_br.size(); ++k) {
        Branch& b = m_br[k];
        if (!b.active || !b.ltc) continue;
        const int c = b.ltcBus;
        // Only a bus with a free magnitude and a Q equation can be taken over: the tap replaces
        // the magnitude as unknown, and the magnitude is fixed at its set value. A second changer
        // on the same bus finds the column already Tap and does not start regulating.
        if (m_vCol[c] == VCol::V && m_qRow[c] == QRow::Q) {
            m_vCol[c] = VCol::Tap;
            m_vColOwner[c] = static_cast<int>(k);
            m_vm[c] = m_vSet[c];
            b.ltcRegulating = true;
        }
    }
    if (ok) ok = Iterate(settings);
    bool tapsRounded = false;
    for (int round = 0; ok; ++round) {
        if (round >= kMaxDiscreteRounds) {
            m_message = SolveFailureText(SolveFailure::DiscreteControlsNotSettled);
            ok = false;
            break;
        }
        bool moved = false;
        // Taps are rounded in the first round only; a discrete move in that round shares the same
        // new solve.
        if (!tapsRounded) {
            tapsRounded = true;
            moved = RoundTaps();
        }
        if (DiscreteControlRound()) moved = true;
        // Nothing moved since the last successful Iterate, so its solution stands.
        if (!moved) break;
        ok = Iterate(settings);
    }
    if (!ok) {
        // Kept aside so that the reason and the iteration count of the failed run outlive the
        // restore.
        const std::string why = m_message;
        const int iterations = m_lastIterations;
        Restore(before);
        m_message = why;
        m_lastIterations = iterations;
        return false;
    }
    ComputeFlows();
    m_hasSolution = true;
    return true;
}

} // namespace orv::solver
