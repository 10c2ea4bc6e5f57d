// The Jacobian of the bus equations: its fixed pattern (positions computed once per
// case) and its fill in place at each Newton step.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv::solver {
namespace {
constexpr Complex kJ(0.0, 1.0);
} // namespace

void PowerFlow::BuildJacobianPattern() {
    jac_.dim = static_cast<int>(2 * n_);
    // The admittance pattern is symmetric, so column k of it holds the rows of
    // row k: Jacobian columns 2k and 2k+1 take rows 2i and 2i+1 for each of them.
    // Remote-voltage groups add (Q row of a generator, V column of its target).
    std::vector<std::vector<int>> extra(n_);
    for (const Group& g : groups_)
        for (int gen : g.gens) {
            bool present = false;
            for (int e = ybus_.start[gen]; e < ybus_.start[gen + 1]; ++e)
                present = present || ybus_.col[e] == g.target;
            if (!present) extra[g.target].push_back(2 * gen + 1);
        }
    // A variable held for good (the angle of a slack or unsolved bus; the
    // voltage of a slack, unlimited PV or unsolved bus) has an identity row,
    // and its column only ever meets a zero step, since each iteration first
    // puts the variable on its set-point: both keep only their diagonal entry.
    std::vector<uint8_t> pFixed(n_), qFixed(n_);
    jac_.fixedTheta.clear();
    jac_.fixedV.clear();
    for (size_t i = 0; i < n_; ++i) {
        pFixed[i] = !alive_[i] || type_[i] == kSlackBus;
        qFixed[i] = !alive_[i] || type_[i] == kSlackBus || type_[i] == kUnlimitedPvBus;
        if (pFixed[i]) jac_.fixedTheta.push_back(static_cast<int>(i));
        if (qFixed[i]) jac_.fixedV.push_back(static_cast<int>(i));
    }
    // Mirror of the symmetric admittance pattern: entry (k, i) of row k -> the
    // index of entry (i, k) in row i (rows visited in order fill row k's
    // entries in column order).
    std::vector<int> mirror(ybus_.col.size());
    {
        std::vector<int> next(ybus_.start.begin(), ybus_.start.end() - 1);
        for (size_t i = 0; i < n_; ++i)
            for (int e = ybus_.start[i]; e < ybus_.start[i + 1]; ++e) mirror[next[ybus_.col[e]]++] = e;
    }
    for (auto& ex : extra) {
        std::sort(ex.begin(), ex.end());
        ex.erase(std::unique(ex.begin(), ex.end()), ex.end());
    }
    // The rows of column 2k+s in order, each with its position slot:
    // jac_.pos[4e + s] is row 2i and jac_.pos[4e + 2 + s] row 2i+1 of column 2k+s
    // for entry e = (i, k); left-out entries keep -1 until they get a slot.
    auto rowsOf = [&](size_t k, int s, auto&& put) {
        const bool columnFixed = s == 0 ? pFixed[k] : qFixed[k];
        for (int ek = ybus_.start[k]; ek < ybus_.start[k + 1]; ++ek) {
            const int i = ybus_.col[ek];
            const int e = mirror[ek];
            const bool own = i == static_cast<int>(k);
            if ((own && s == 0) || (!columnFixed && !pFixed[i])) put(2 * i, jac_.pos[4 * e + s]);
            if ((own && s == 1) || (!columnFixed && !qFixed[i])) put(2 * i + 1, jac_.pos[4 * e + 2 + s]);
        }
    };
    // Columns counted, then filled, both in parallel (each column and its
    // slots belong to one bus).
    jac_.ap.assign(jac_.dim + 1, 0);
    jac_.pos.assign(ybus_.col.size() * 4, -1);
    ParallelFor(n_, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k)
            for (int s = 0; s < 2; ++s) {
                int count = s == 1 ? static_cast<int>(extra[k].size()) : 0;
                rowsOf(k, s, [&count](int, int&) { ++count; });
                jac_.ap[2 * k + s + 1] = count;
            }
    });
    for (int c = 0; c < jac_.dim; ++c) jac_.ap[c + 1] += jac_.ap[c];
    jac_.ai.assign(static_cast<size_t>(jac_.ap[jac_.dim]), 0);
    ParallelFor(n_, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k)
            for (int s = 0; s < 2; ++s) {
                const int first = jac_.ap[2 * k + s];
                int at = first;
                rowsOf(k, s, [&](int row, int& slot) {
                    slot = at;
                    jac_.ai[at++] = row;
                });
                if (s == 0 || extra[k].empty()) continue;
                std::copy(extra[k].begin(), extra[k].end(), jac_.ai.begin() + at);
                std::sort(jac_.ai.begin() + first, jac_.ai.begin() + jac_.ap[2 * k + 2]);
                // The column's rows moved: find them again.
                const auto begin = jac_.ai.begin();
                rowsOf(k, s, [&](int row, int& slot) {
                    slot = static_cast<int>(std::lower_bound(begin + first, begin + jac_.ap[2 * k + 2], row) - begin);
                });
            }
    });
    // Values past the pattern take the writes of left-out entries, one each, so
    // rows can be assembled in parallel.
    int spare = static_cast<int>(jac_.ai.size());
    for (int& slot : jac_.pos)
        if (slot < 0) slot = spare++;
    auto pos = [&](int row, int col) {
        auto first = jac_.ai.begin() + jac_.ap[col], last = jac_.ai.begin() + jac_.ap[col + 1];
        auto it = std::lower_bound(first, last, row);
        return (it != last && *it == row) ? static_cast<int>(it - jac_.ai.begin()) : spare++;
    };
    for (Group& g : groups_) {
        g.extraPos.clear();
        g.extraOwn.clear();
        for (int gen : g.gens) {
            g.extraPos.push_back(pos(2 * gen + 1, 2 * g.target + 1));
            // Shared with an admittance entry when the generator's bus neighbours the target.
            bool shared = false;
            for (int e = ybus_.start[gen]; e < ybus_.start[gen + 1]; ++e)
                if (ybus_.col[e] == g.target) shared = true;
            g.extraOwn.push_back(shared ? 0 : 1);
        }
    }
    jac_.ax.assign(static_cast<size_t>(spare), 0.0);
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
    double* ax = jac_.ax.data();
    // Rows in parallel: every entry of a row has positions of its own.
    ParallelFor(n_, kBusesPerSlice, [this, ax](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const bool pFree = pRow_[i] == PRow::P;
            const bool qFree = qRow_[i] == QRow::Q;
            const int* p0 = jac_.pos.data() + 4 * ybus_.start[i];
            if (!pFree && !qFree) {
                for (int e = ybus_.start[i]; e < ybus_.start[i + 1]; ++e, p0 += 4)
                    ax[p0[0]] = ax[p0[1]] = ax[p0[2]] = ax[p0[3]] = 0.0;
            } else {
                const Complex vi = v_[i];
                const double vmi = vm_[i];
                for (int e = ybus_.start[i]; e < ybus_.start[i + 1]; ++e, p0 += 4) {
                    const int k = ybus_.col[e];
                    const Complex yv = ybus_.y[e] * v_[k];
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
            const int* pd = jac_.pos.data() + 4 * ybus_.diag[i];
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
        if (pRow_[b.f] == PRow::P) ax[jac_.pos[4 * ef + 1]] += dsf.real();
        if (qRow_[b.f] == QRow::Q) ax[jac_.pos[4 * ef + 3]] += dsf.imag();
        if (pRow_[b.t] == PRow::P) ax[jac_.pos[4 * et + 1]] += dst.real();
        if (qRow_[b.t] == QRow::Q) ax[jac_.pos[4 * et + 3]] += dst.imag();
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

// Puts the variables held for good on their set-points: their identity rows
// are met and the Jacobian leaves out their columns.
void PowerFlow::HoldFixedVariables() {
    for (int i : jac_.fixedTheta) va_[i] = thetaSet_[i];
    for (int i : jac_.fixedV) vm_[i] = vTarget_[i];
}

} // namespace orv::solver
