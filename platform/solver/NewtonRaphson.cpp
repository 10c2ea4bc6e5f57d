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
constexpr int kMaxControlRounds = 60;
constexpr int kMaxDiscreteRounds = 1000;
constexpr double kControlCheck = 1e-4;  // mismatch at which limits are checked
} // namespace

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
    s.vm = vm_; s.va = va_; s.vSet = vSet_; s.pGen = pGen_; s.qGen = qGen_;
    s.pLoad = pLoad_; s.qLoad = qLoad_; s.vTarget = vTarget_; s.qSpec = qSpec_;
    s.limit = limit_; s.returns = returns_; s.bankPos = bankPos_;
    s.pRow = pRow_; s.qRow = qRow_; s.vCol = vCol_;
    s.n.resize(br_.size());
    s.ltcRegulating.resize(br_.size());
    for (size_t k = 0; k < br_.size(); ++k) {
        s.n[k] = br_[k].n;
        s.ltcRegulating[k] = br_[k].ltcRegulating;
    }
    s.groups = groups_;
    s.banks = banks_;
    s.hasSolution = hasSolution_;
}

void PowerFlow::Restore(const Snapshot& s) {
    vm_ = s.vm; va_ = s.va; vSet_ = s.vSet; pGen_ = s.pGen; qGen_ = s.qGen;
    pLoad_ = s.pLoad; qLoad_ = s.qLoad; vTarget_ = s.vTarget; qSpec_ = s.qSpec;
    limit_ = s.limit; returns_ = s.returns; bankPos_ = s.bankPos;
    pRow_ = s.pRow; qRow_ = s.qRow; vCol_ = s.vCol;
    for (size_t k = 0; k < br_.size(); ++k) {
        br_[k].n = s.n[k];
        br_[k].ltcRegulating = s.ltcRegulating[k];
    }
    groups_ = s.groups;
    banks_ = s.banks;
    hasSolution_ = s.hasSolution;
    UpdateAdmittanceValues();
    structureChanged_ = true;
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    ComputeFlows();
}

void PowerFlow::FlatStart() {
    for (size_t i = 0; i < n_; ++i) {
        if (!alive_[i]) continue;
        if (pRow_[i] == PRow::Theta) {
            va_[i] = thetaSet_[i];
        } else {
            va_[i] = 0.0;
        }
        if (qRow_[i] == QRow::V)
            vm_[i] = vTarget_[i];
        else if (vCol_[i] != VCol::V)
            vm_[i] = vSet_[i];
        else
            vm_[i] = 1.0;
    }
    overrideResults_ = false;
}

void PowerFlow::ReleaseFactorization() {
    lu_->ReleaseFactor();
    structureChanged_ = true;
}

bool PowerFlow::FactorAndSolve(std::vector<double>& rhs, bool forceFull) {
    if (!lu_->Factor(jac_.ax, forceFull)) return false;
    return lu_->Solve(rhs);
}

void PowerFlow::ApplyUpdate(const std::vector<double>& dx) {
    bool tapsMoved = false;
    for (size_t i = 0; i < n_; ++i) {
        va_[i] += dx[2 * i];
        const double d = dx[2 * i + 1];
        switch (vCol_[i]) {
        case VCol::V:
            vm_[i] += d;
            break;
        case VCol::Tap: {
            Branch& b = br_[vColOwner_[i]];
            b.n += std::clamp(d, -0.05, 0.05);
            if (b.n < 0.05) b.n = 0.05;
            tapsMoved = true;
            break;
        }
        case VCol::QTotal:
            groups_[vColOwner_[i]].qTotal += d;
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
    const bool converging = previous > 0.0 && worst < 0.05 * previous;
    if (haveFactor && converging && worst < 1e-5) return JacobianUse::Reuse;
    if (structureChanged_ || (previous > 0.0 && worst > 10.0 * previous))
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
        const double worst = ComputeMismatch(f_);
        if (!std::isfinite(worst) || worst > kDivergence) return SolveFailure::Diverged;
        const bool close = worst <= std::max(s.tolerance, kControlCheck);
        if (close && CheckContinuousControls()) {
            if (++rounds > kMaxControlRounds) return SolveFailure::ControlsNotSettled;
            lastIterations_ += iter;
            iter = 0;
            previous = -1.0;
            haveFactor = false;
            continue;
        }
        if (worst <= s.tolerance) {
            lastIterations_ += iter;
            return SolveFailure::None;
        }
        if (iter >= maxIter) {
            lastIterations_ += iter;
            return SolveFailure::IterationLimit;
        }
        // J dx = -f
        for (int r = 0; r < jac_.dim; ++r) dx_[r] = -f_[r];
        const JacobianUse use = NextJacobianUse(haveFactor, previous, worst);
        if (use == JacobianUse::Reuse) {
            if (!lu_->Solve(dx_)) return SolveFailure::Singular;
        } else {
            AssembleJacobian();
            if (!FactorAndSolve(dx_, use == JacobianUse::FactorWithPivoting)) return SolveFailure::Singular;
            structureChanged_ = false;
            haveFactor = true;
        }
        for (int r = 0; r < jac_.dim; ++r)
            if (!std::isfinite(dx_[r])) return SolveFailure::Diverged;
        ApplyUpdate(dx_);
        previous = worst;
        ++iter;
    }
}

bool PowerFlow::Iterate(const SolveSettings& s) {
    const SolveFailure failure = NewtonIterations(s);
    if (failure != SolveFailure::None) message_ = SolveFailureText(failure);
    return failure == SolveFailure::None;
}

bool PowerFlow::Solve(const SolveSettings& settings) {
    if (n_ == 0) {
        message_ = "no case is loaded";
        return false;
    }
    bool anySolved = false;
    for (size_t i = 0; i < n_ && !anySolved; ++i) anySolved = alive_[i] != 0;
    if (!anySolved) {
        message_ = "no bus is connected to a slack bus";
        return false;
    }
    Snapshot before;
    Save(before);
    lastIterations_ = 0;
    message_.clear();
    overrideResults_ = false;

    for (Bank& bank : banks_) {
        bank.lastDir = 0;
        bank.locked = false;
    }
    // Tap changers start regulating from a state solved with the present taps.
    bool anyLtc = false;
    for (const Branch& b : br_) anyLtc = anyLtc || (b.active && b.ltc && !b.ltcRegulating);
    bool ok = true;
    if (anyLtc) ok = Iterate(settings);
    for (size_t k = 0; ok && k < br_.size(); ++k) {
        Branch& b = br_[k];
        if (!b.active || !b.ltc) continue;
        const int c = b.ltcBus;
        if (vCol_[c] == VCol::V && qRow_[c] == QRow::Q) {
            vCol_[c] = VCol::Tap;
            vColOwner_[c] = static_cast<int>(k);
            vm_[c] = vSet_[c];
            b.ltcRegulating = true;
        }
    }
    if (ok) ok = Iterate(settings);
    bool tapsRounded = false;
    for (int round = 0; ok; ++round) {
        if (round >= kMaxDiscreteRounds) {
            message_ = SolveFailureText(SolveFailure::DiscreteControlsNotSettled);
            ok = false;
            break;
        }
        bool moved = false;
        if (!tapsRounded) {
            tapsRounded = true;
            moved = RoundTaps();
        }
        if (DiscreteControlRound()) moved = true;
        if (!moved) break;
        ok = Iterate(settings);
    }
    if (!ok) {
        const std::string why = message_;
        const int iterations = lastIterations_;
        Restore(before);
        message_ = why;
        lastIterations_ = iterations;
        return false;
    }
    ComputeFlows();
    hasSolution_ = true;
    return true;
}

} // namespace orv::solver
