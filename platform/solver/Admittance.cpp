// The bus admittance matrix: its pattern from the in-service branches, and its values
// from the branches' pi models at their present ratio and the shunts.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv::solver {

// Lays out the sparse bus matrix as compressed rows and stores in every active branch the
// positions of its four entries. BuildAdmittance fixes the pattern and ends by filling the values.
// After a change of ratio, phase, shunt or bank position UpdateAdmittanceValues alone is enough,
// since it writes through those stored positions. A branch that becomes active later has no
// positions yet, so the pattern must then be built again.
void PowerFlow::BuildAdmittance() {
    // Rows: the diagonal and both ends of every active branch, sorted, merged.
    std::vector<int> count(m_n + 1, 0);
    for (size_t i = 0; i < m_n; ++i) count[i + 1] = 1;
    for (const Branch& b : m_br) {
        if (!b.active) continue;
        ++count[b.f + 1];
        ++count[b.t + 1];
    }
    // Running sums turn row sizes into offsets. For three buses with branches 0-1 twice and 1-2,
    // the sizes 3, 4, 2 become 0, 3, 7, 9.
    for (size_t i = 0; i < m_n; ++i) count[i + 1] += count[i];
    std::vector<int> raw(count[m_n]);
    std::vector<int> fill(count.begin(), count.end() - 1);
    for (size_t i = 0; i < m_n; ++i) raw[fill[i]++] = static_cast<int>(i);
    for (const Branch& b : m_br) {
        if (!b.active) continue;
        raw[fill[b.f]++] = b.t;
        raw[fill[b.t]++] = b.f;
    }
    // Each row sorted and merged in place, then packed; rows in parallel.
    std::vector<int> kept(m_n + 1, 0);
    ParallelFor(m_n, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            auto first = raw.begin() + count[i], last = raw.begin() + count[i + 1];
            std::sort(first, last);
            // Parallel branches repeat a column: in that example row 1 holds 1, 0, 0, 2 and keeps
            // 0, 1, 2. Each row writes only its own slot of kept, so the slices need no lock.
            kept[i + 1] = static_cast<int>(std::unique(first, last) - first);
        }
    });
    for (size_t i = 0; i < m_n; ++i) kept[i + 1] += kept[i];
    m_ybus.start = kept;
    m_ybus.col.assign(static_cast<size_t>(kept[m_n]), 0);
    m_ybus.diag.assign(m_n, -1);
    ParallelFor(m_n, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const int length = m_ybus.start[i + 1] - m_ybus.start[i];
            for (int j = 0; j < length; ++j) {
                // raw still has the gaps left by merging, so it is read at the offsets in count
                // and written at those in start.
                const int column = raw[count[i] + j];
                if (column == static_cast<int>(i)) m_ybus.diag[i] = m_ybus.start[i] + j;
                m_ybus.col[m_ybus.start[i] + j] = column;
            }
        }
    });
    m_ybus.y.assign(m_ybus.col.size(), Complex());
    auto entry = [&](int i, int k) {
        auto first = m_ybus.col.begin() + m_ybus.start[i], last = m_ybus.col.begin() + m_ybus.start[i + 1];
        // The binary search relies on the sorted columns. Column k must be present in row i,
        // because lower_bound does not report a miss.
        return static_cast<int>(std::lower_bound(first, last, k) - m_ybus.col.begin());
    };
    ParallelFor(m_br.size(), kBranchesPerSlice, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            Branch& b = m_br[k];
            if (!b.active) continue;
            b.yff = m_ybus.diag[b.f];
            b.ytt = m_ybus.diag[b.t];
            b.yft = entry(b.f, b.t);
            b.ytf = entry(b.t, b.f);
        }
    });
    UpdateAdmittanceValues();
}

void PowerFlow::BranchAdmittances(const Branch& b, Complex& yff, Complex& yft, Complex& ytf,
                                  Complex& ytt) const {
    // With a = n e^(j phi): 1 / conj(a) = e^(j phi) / n and 1 / a its conjugate.
    const double inverse = 1.0 / b.n;
    const Complex e = b.phi == 0.0 ? Complex(inverse, 0.0) : std::polar(inverse, b.phi);
    const Complex half = b.ysh * 0.5;
    // The ratio sits at the f end: n = 0.5 scales yff by 4 and both mutual terms by 2, and leaves
    // ytt alone.
    yff = (b.ys + half) * (inverse * inverse);
    yft = -b.ys * e;
    ytf = -b.ys * std::conj(e);
    ytt = b.ys + half;
}

double PowerFlow::BankSusceptance(size_t bus) const {
    const BankStepList& steps = m_net.bankSteps[bus];
    if (steps.empty()) return 0.0;
    return BankSwitchedQ(steps, m_bankPos[bus]) / m_net.baseMVA;
}

void PowerFlow::UpdateAdmittanceValues() {
    ParallelFor(m_br.size(), kBranchesPerSlice, [this](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            Branch& b = m_br[k];
            if (b.active) BranchAdmittances(b, b.y[0], b.y[1], b.y[2], b.y[3]);
        }
    });
    // Everything below adds to the entries, so the values of the last call have to go first.
    std::fill(m_ybus.y.begin(), m_ybus.y.end(), Complex());
    for (size_t i = 0; i < m_n; ++i)
        m_ybus.y[m_ybus.diag[i]] += Complex(m_gSh[i], m_bSh[i] + BankSusceptance(i));
    // Serial, because branches that meet at a bus add to the same diagonal entry.
    for (const Branch& b : m_br) {
        if (!b.active) continue;
        m_ybus.y[b.yff] += b.y[0];
        m_ybus.y[b.yft] += b.y[1];
        m_ybus.y[b.ytf] += b.y[2];
        m_ybus.y[b.ytt] += b.y[3];
    }
}

} // namespace orv::solver
