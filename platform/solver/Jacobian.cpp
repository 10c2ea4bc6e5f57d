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
    m_jac.dim = static_cast<int>(2 * m_n);
    // The admittance pattern is symmetric, so column k of it holds the rows of
    // row k: Jacobian columns 2k and 2k+1 take rows 2i and 2i+1 for each of them.
    // Remote-voltage groups add (Q row of a generator, V column of its target).
    std::vector<std::vector<int>> extra(m_n);
    for (const Group& g : m_groups)
        for (int gen : g.gens) {
            bool present = false;
            for (int e = m_ybus.start[gen]; e < m_ybus.start[gen + 1]; ++e)
                present = present || m_ybus.col[e] == g.target;
            if (!present) extra[g.target].push_back(2 * gen + 1);
        }
    // A variable held for good (the angle of a slack or unsolved bus; the
    // voltage of a slack, unlimited PV or unsolved bus) has an identity row,
    // and its column only ever meets a zero step, since each iteration first
    // puts the variable on its set-point: both keep only their diagonal entry.
    std::vector<uint8_t> pFixed(m_n), qFixed(m_n);
    m_jac.fixedTheta.clear();
    m_jac.fixedV.clear();
    for (size_t i = 0; i < m_n; ++i) {
        pFixed[i] = !m_alive[i] || m_type[i] == kSlackBus;
        qFixed[i] = !m_alive[i] || m_type[i] == kSlackBus || m_type[i] == kUnlimitedPvBus;
        if (pFixed[i]) m_jac.fixedTheta.push_back(static_cast<int>(i));
        if (qFixed[i]) m_jac.fixedV.push_back(static_cast<int>(i));
    }
    // Mirror of the symmetric admittance pattern: entry (k, i) of row k -> the
    // index of entry (i, k) in row i (rows visited in order fill row k's
    // entries in column order).
    std::vector<int> mirror(m_ybus.col.size());
    {
        std::vector<int> next(m_ybus.start.begin(), m_ybus.start.end() - 1);
        for (size_t i = 0; i < m_n; ++i)
            for (int e = m_ybus.start[i]; e < m_ybus.start[i + 1]; ++e) mirror[next[m_ybus.col[e]]++] = e;
    }
    for (auto& ex : extra) {
        std::sort(ex.begin(), ex.end());
        ex.erase(std::unique(ex.begin(), ex.end()), ex.end());
    }
    // The rows of column 2k+s in order, each with its position slot:
    // m_jac.pos[4e + s] is row 2i and m_jac.pos[4e + 2 + s] row 2i+1 of column 2k+s
    // for entry e = (i, k); left-out entries keep -1 until they get a slot.
    auto rowsOf = [&](size_t k, int s, auto&& put) {
        const bool columnFixed = s == 0 ? pFixed[k] : qFixed[k];
        for (int ek = m_ybus.start[k]; ek < m_ybus.start[k + 1]; ++ek) {
            const int i = m_ybus.col[ek];
            const int e = mirror[ek];
            const bool own = i == static_cast<int>(k);
            if ((own && s == 0) || (!columnFixed && !pFixed[i])) put(2 * i, m_jac.pos[4 * e + s]);
            if ((own && s == 1) || (!columnFixed && !qFixed[i])) put(2 * i + 1, m_jac.pos[4 * e + 2 + s]);
        }
    };
    // Columns counted, then filled, both in parallel (each column and its
    // slots belong to one bus).
    m_jac.ap.assign(m_jac.dim + 1, 0);
    m_jac.pos.assign(m_ybus.col.size() * 4, -1);
    ParallelFor(m_n, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k)
            for (int s = 0; s < 2; ++s) {
                int count = s == 1 ? static_cast<int>(extra[k].size()) : 0;
                rowsOf(k, s, [&count](int, int&) { ++count; });
                m_jac.ap[2 * k + s + 1] = count;
            }
    });
    for (int c = 0; c < m_jac.dim; ++c) m_jac.ap[c + 1] += m_jac.ap[c];
    m_jac.ai.assign(static_cast<size_t>(m_jac.ap[m_jac.dim]), 0);
    ParallelFor(m_n, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k)
            for (int s = 0; s < 2; ++s) {
                const int first = m_jac.ap[2 * k + s];
                int at = first;
                rowsOf(k, s, [&](int row, int& slot) {
                    slot = at;
                    m_jac.ai[at++] = row;
                });
                if (s == 0 || extra[k].empty()) continue;
                std::copy(extra[k].begin(), extra[k].end(), m_jac.ai.begin() + at);
                std::sort(m_jac.ai.begin() + first, m_jac.ai.begin() + m_jac.ap[2 * k + 2]);
                // The column's rows moved: find them again.
                const auto begin = m_jac.ai.begin();
                rowsOf(k, s, [&](int row, int& slot) {
                    slot = static_cast<int>(std::lower_bound(begin + first, begin + m_jac.ap[2 * k + 2], row) - begin);
                });
            }
    });
    // Values past the pattern take the writes of left-out entries, one each, so
    // rows can be assembled in parallel.
    int spare = static_cast<int>(m_jac.ai.size());
    for (int& slot : m_jac.pos)
        if (slot < 0) slot = spare++;
    auto pos = [&](int row, int col) {
        auto first = m_jac.ai.begin() + m_jac.ap[col], last = m_jac.ai.begin() + m_jac.ap[col + 1];
        auto it = std::lower_bound(first, last, row);
        return (it != last && *it == row) ? static_cast<int>(it - m_jac.ai.begin()) : spare++;
    };
    for (Group& g : m_groups) {
        g.extraPos.clear();
        g.extraOwn.clear();
        for (int gen : g.gens) {
            g.extraPos.push_back(pos(2 * gen + 1, 2 * g.target + 1));
            // Shared with an admittance entry when the generator's bus neighbours the target.
            bool shared = false;
            for (int e = m_ybus.start[gen]; e < m_ybus.start[gen + 1]; ++e)
                if (m_ybus.col[e] == g.target) shared = true;
            g.extraOwn.push_back(shared ? 0 : 1);
        }
    }
    m_jac.ax.assign(static_cast<size_t>(spare), 0.0);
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
    double* ax = m_jac.ax.data();
    // Rows in parallel: every entry of a row has positions of its own.
    ParallelFor(m_n, kBusesPerSlice, [this, ax](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const bool pFree = m_pRow[i] == PRow::P;
            const bool qFree = m_qRow[i] == QRow::Q;
            const int* p0 = m_jac.pos.data() + 4 * m_ybus.start[i];
            if (!pFree && !qFree) {
                for (int e = m_ybus.start[i]; e < m_ybus.start[i + 1]; ++e, p0 += 4)
                    ax[p0[0]] = ax[p0[1]] = ax[p0[2]] = ax[p0[3]] = 0.0;
            } else {
                const Complex vi = m_v[i];
                const double vmi = m_vm[i];
                for (int e = m_ybus.start[i]; e < m_ybus.start[i + 1]; ++e, p0 += 4) {
                    const int k = m_ybus.col[e];
                    const Complex yv = m_ybus.y[e] * m_v[k];
                    Complex dth, dvm;
                    if (k == static_cast<int>(i)) {
                        dth = kJ * vi * std::conj(m_cur[i] - yv);
                        dvm = (vi * std::conj(yv) + std::conj(m_cur[i]) * vi) / vmi;
                    } else {
                        const Complex t = vi * std::conj(yv);
                        dth = -kJ * t;
                        dvm = t / m_vm[k];
                    }
                    const bool colV = m_vCol[k] == VCol::V;
                    ax[p0[0]] = pFree ? dth.real() : 0.0;
                    ax[p0[1]] = (pFree && colV) ? dvm.real() : 0.0;
                    ax[p0[2]] = qFree ? dth.imag() : 0.0;
                    ax[p0[3]] = (qFree && colV) ? dvm.imag() : 0.0;
                }
            }
            const int* pd = m_jac.pos.data() + 4 * m_ybus.diag[i];
            if (!pFree) ax[pd[0]] = 1.0;
            if (!qFree) ax[pd[3]] = 1.0;
        }
    });
    // Tap columns: derivative of both end injections by the ratio.
    for (const Branch& b : m_br) {
        if (!b.active || !b.ltcRegulating) continue;
        const Complex vf = m_v[b.f], vt = m_v[b.t];
        const Complex dsf = vf * std::conj((-2.0 * b.y[0] * vf - b.y[1] * vt) / b.n);
        const Complex dst = vt * std::conj((-b.y[2] * vf) / b.n);
        const int c = b.ltcBus;
        const int ef = (c == b.f) ? b.yff : b.yft;   // row f, column c
        const int et = (c == b.f) ? b.ytf : b.ytt;   // row t, column c
        if (m_pRow[b.f] == PRow::P) ax[m_jac.pos[4 * ef + 1]] += dsf.real();
        if (m_qRow[b.f] == QRow::Q) ax[m_jac.pos[4 * ef + 3]] += dsf.imag();
        if (m_pRow[b.t] == PRow::P) ax[m_jac.pos[4 * et + 1]] += dst.real();
        if (m_qRow[b.t] == QRow::Q) ax[m_jac.pos[4 * et + 3]] += dst.imag();
    }
    // Remote-voltage columns: derivative of the generators' Q rows by the total.
    for (const Group& g : m_groups) {
        const double sum = g.RegulatingShares();
        for (size_t j = 0; j < g.gens.size(); ++j) {
            const int pos = g.extraPos[j];
            if (!g.active) {
                if (g.extraOwn[j]) ax[pos] = 0.0;
                continue;
            }
            const int gen = g.gens[j];
            const bool on = g.state[j] == 0 && m_qRow[gen] == QRow::Q && sum > 0.0;
            ax[pos] = on ? -g.share[j] / sum : 0.0;
        }
    }
}

// Puts the variables held for good on their set-points: their identity rows
// are met and the Jacobian leaves out their columns.
void PowerFlow::HoldFixedVariables() {
    for (int i : m_jac.fixedTheta) m_va[i] = m_thetaSet[i];
    for (int i : m_jac.fixedV) m_vm[i] = m_vTarget[i];
}

} // namespace orv::solver
