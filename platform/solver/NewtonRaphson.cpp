// Newton-Raphson core: mismatch, Jacobian assembled in place into the fixed
// pattern, sparse solve, update, and the control loops around it.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"
#include "platform/solver/SparseLu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orv::solver {
namespace {
constexpr Complex kJ(0.0, 1.0);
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

void PowerFlow::ComputeVoltages() {
    ParallelFor(n_, kBusesPerSlice, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) v_[i] = std::polar(vm_[i], va_[i]);
    });
}

void PowerFlow::ComputeInjections() {
    ParallelFor(n_, kBusesPerSlice, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Complex sum;
            for (int e = yStart_[i]; e < yStart_[i + 1]; ++e) sum += y_[e] * v_[yCol_[e]];
            cur_[i] = sum;
            s_[i] = v_[i] * std::conj(sum);
        }
    });
}

void PowerFlow::UpdateGroupQ() {
    for (Group& g : groups_) {
        const double sum = g.RegulatingShares();
        for (size_t j = 0; j < g.gens.size(); ++j) {
            const int gen = g.gens[j];
            if (g.state[j] == 0)
                qSpec_[gen] = sum > 0.0 ? g.qTotal * g.share[j] / sum : 0.0;
            else
                qSpec_[gen] = g.state[j] > 0 ? qMax_[gen] : qMin_[gen];
        }
    }
}

double PowerFlow::ComputeMismatch(std::vector<double>& f) {
    // Largest mismatch of each slice; NaN wins over any number.
    const size_t slices = SliceCount(n_, kBusesPerSlice);
    std::vector<double> worst(slices, 0.0);
    ParallelSlices(n_, slices, [&](size_t slice, size_t begin, size_t end) {
        double w = 0.0;
        bool nan = false;
        for (size_t i = begin; i < end; ++i) {
            double fp, fq;
            if (pRow_[i] == PRow::P)
                fp = s_[i].real() - (pGen_[i] - pLoad_[i]);
            else
                fp = va_[i] - thetaSet_[i];
            if (qRow_[i] == QRow::Q)
                fq = s_[i].imag() - (qSpec_[i] - qLoad_[i]);
            else
                fq = vm_[i] - vTarget_[i];
            f[2 * i] = fp;
            f[2 * i + 1] = fq;
            const double a = std::max(std::fabs(fp), std::fabs(fq));
            if (std::isnan(fp) || std::isnan(fq)) nan = true;
            if (a > w) w = a;
        }
        worst[slice] = nan ? std::numeric_limits<double>::quiet_NaN() : w;
    });
    double all = 0.0;
    for (double w : worst) {
        if (std::isnan(w)) return w;
        all = std::max(all, w);
    }
    return all;
}

// The Jacobian of the bus injections S_i = V_i conj(I_i), I_i = sum_k Y_ik V_k, by the
// angles and magnitudes of V_k = |V_k| e^(j theta_k) (P rows take the real part, Q rows the
// imaginary part; a held angle or voltage has an identity row):
//   dS_i/dtheta_i = j V_i conj(I_i - Y_ii V_i)
//   dS_i/d|V_i|   = (V_i conj(Y_ii V_i) + V_i conj(I_i)) / |V_i|
//   dS_i/dtheta_k = -j V_i conj(Y_ik V_k)                      (k != i)
//   dS_i/d|V_k|   = V_i conj(Y_ik V_k) / |V_k|
// A column whose voltage is replaced (a tap ratio, a remote group's reactive total) takes
// the derivatives by that variable instead.
void PowerFlow::AssembleJacobian() {
    double* ax = ax_.data();
    // Rows in parallel: every entry of a row has positions of its own.
    ParallelFor(n_, kBusesPerSlice, [this, ax](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const bool pFree = pRow_[i] == PRow::P;
            const bool qFree = qRow_[i] == QRow::Q;
            const int* p0 = jpos_.data() + 4 * yStart_[i];
            if (!pFree && !qFree) {
                for (int e = yStart_[i]; e < yStart_[i + 1]; ++e, p0 += 4)
                    ax[p0[0]] = ax[p0[1]] = ax[p0[2]] = ax[p0[3]] = 0.0;
            } else {
                const Complex vi = v_[i];
                const double vmi = vm_[i];
                for (int e = yStart_[i]; e < yStart_[i + 1]; ++e, p0 += 4) {
                    const int k = yCol_[e];
                    const Complex yv = y_[e] * v_[k];
                    Complex dth, dvm;
                    if (k == static_cast<int>(i)) {
                        dth = kJ * vi * std::conj(cur_[i] - yv);
                        dvm = (vi * std::conj(yv) + std::conj(cur_[i]) * vi) / vmi;
                    } else {
                        const Complex t = vi * std::conj(yv);
                        dth = -kJ * t;
                        dvm = t / vm_[k];
                    }
                    const bool colV = vCol_[k] == VCol::V;
                    ax[p0[0]] = pFree ? dth.real() : 0.0;
                    ax[p0[1]] = (pFree && colV) ? dvm.real() : 0.0;
                    ax[p0[2]] = qFree ? dth.imag() : 0.0;
                    ax[p0[3]] = (qFree && colV) ? dvm.imag() : 0.0;
                }
            }
            const int* pd = jpos_.data() + 4 * yDiag_[i];
            if (!pFree) ax[pd[0]] = 1.0;
            if (!qFree) ax[pd[3]] = 1.0;
        }
    });
    // Tap columns: derivative of both end injections by the ratio.
    for (const Branch& b : br_) {
        if (!b.active || !b.ltcRegulating) continue;
        const Complex vf = v_[b.f], vt = v_[b.t];
        const Complex dsf = vf * std::conj((-2.0 * b.y[0] * vf - b.y[1] * vt) / b.n);
        const Complex dst = vt * std::conj((-b.y[2] * vf) / b.n);
        const int c = b.ltcBus;
        const int ef = (c == b.f) ? b.yff : b.yft;   // row f, column c
        const int et = (c == b.f) ? b.ytf : b.ytt;   // row t, column c
        if (pRow_[b.f] == PRow::P) ax[jpos_[4 * ef + 1]] += dsf.real();
        if (qRow_[b.f] == QRow::Q) ax[jpos_[4 * ef + 3]] += dsf.imag();
        if (pRow_[b.t] == PRow::P) ax[jpos_[4 * et + 1]] += dst.real();
        if (qRow_[b.t] == QRow::Q) ax[jpos_[4 * et + 3]] += dst.imag();
    }
    // Remote-voltage columns: derivative of the generators' Q rows by the total.
    for (const Group& g : groups_) {
        const double sum = g.RegulatingShares();
        for (size_t j = 0; j < g.gens.size(); ++j) {
            const int pos = g.extraPos[j];
            if (!g.active) {
                if (g.extraOwn[j]) ax[pos] = 0.0;
                continue;
            }
            const int gen = g.gens[j];
            const bool on = g.state[j] == 0 && qRow_[gen] == QRow::Q && sum > 0.0;
            ax[pos] = on ? -g.share[j] / sum : 0.0;
        }
    }
}

void PowerFlow::ReleaseFactorization() {
    lu_->ReleaseFactor();
    structureChanged_ = true;
}

bool PowerFlow::FactorAndSolve(std::vector<double>& rhs, bool forceFull) {
    if (!lu_->Factor(ax_, forceFull)) return false;
    return lu_->Solve(rhs);
}

// Puts the variables held for good on their set-points: their identity rows
// are met and the Jacobian leaves out their columns.
void PowerFlow::HoldFixedVariables() {
    for (int i : fixedTheta_) va_[i] = thetaSet_[i];
    for (int i : fixedV_) vm_[i] = vTarget_[i];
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
    if (structureChanged_ || (previous > 0.0 && worst > 10.0 * previous)) return JacobianUse::FactorWithPivoting;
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
        for (int r = 0; r < dim_; ++r) dx_[r] = -f_[r];
        const JacobianUse use = NextJacobianUse(haveFactor, previous, worst);
        if (use == JacobianUse::Reuse) {
            if (!lu_->Solve(dx_)) return SolveFailure::Singular;
        } else {
            AssembleJacobian();
            if (!FactorAndSolve(dx_, use == JacobianUse::FactorWithPivoting)) return SolveFailure::Singular;
            structureChanged_ = false;
            haveFactor = true;
        }
        for (int r = 0; r < dim_; ++r)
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

void PowerFlow::ComputeFlows() {
    ParallelFor(br_.size(), kBranchesPerSlice, [this](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            const Branch& b = br_[k];
            if (!b.active) {
                sFrom_[k] = sTo_[k] = Complex();
                continue;
            }
            const Complex vf = v_[b.f], vt = v_[b.t];
            sFrom_[k] = vf * std::conj(b.y[0] * vf + b.y[1] * vt);
            sTo_[k] = vt * std::conj(b.y[2] * vf + b.y[3] * vt);
        }
    });
}

} // namespace orv::solver
