// The bus admittance matrix: its pattern from the in-service branches, and its values
// from the branches' pi models at their present ratio and the shunts.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv::solver {

void PowerFlow::BuildAdmittance() {
    // Rows: the diagonal and both ends of every active branch, sorted, merged.
    std::vector<int> count(n_ + 1, 0);
    for (size_t i = 0; i < n_; ++i) count[i + 1] = 1;
    for (const Branch& b : br_) {
        if (!b.active) continue;
        ++count[b.f + 1];
        ++count[b.t + 1];
    }
    for (size_t i = 0; i < n_; ++i) count[i + 1] += count[i];
    std::vector<int> raw(count[n_]);
    std::vector<int> fill(count.begin(), count.end() - 1);
    for (size_t i = 0; i < n_; ++i) raw[fill[i]++] = static_cast<int>(i);
    for (const Branch& b : br_) {
        if (!b.active) continue;
        raw[fill[b.f]++] = b.t;
        raw[fill[b.t]++] = b.f;
    }
    // Each row sorted and merged in place, then packed; rows in parallel.
    std::vector<int> kept(n_ + 1, 0);
    ParallelFor(n_, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            auto first = raw.begin() + count[i], last = raw.begin() + count[i + 1];
            std::sort(first, last);
            kept[i + 1] = static_cast<int>(std::unique(first, last) - first);
        }
    });
    for (size_t i = 0; i < n_; ++i) kept[i + 1] += kept[i];
    ybus_.start = kept;
    ybus_.col.assign(static_cast<size_t>(kept[n_]), 0);
    ybus_.diag.assign(n_, -1);
    ParallelFor(n_, kBusesPerSlice, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const int length = ybus_.start[i + 1] - ybus_.start[i];
            for (int j = 0; j < length; ++j) {
                const int column = raw[count[i] + j];
                if (column == static_cast<int>(i)) ybus_.diag[i] = ybus_.start[i] + j;
                ybus_.col[ybus_.start[i] + j] = column;
            }
        }
    });
    ybus_.y.assign(ybus_.col.size(), Complex());
    auto entry = [&](int i, int k) {
        auto first = ybus_.col.begin() + ybus_.start[i], last = ybus_.col.begin() + ybus_.start[i + 1];
        return static_cast<int>(std::lower_bound(first, last, k) - ybus_.col.begin());
    };
    ParallelFor(br_.size(), kBranchesPerSlice, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            Branch& b = br_[k];
            if (!b.active) continue;
            b.yff = ybus_.diag[b.f];
            b.ytt = ybus_.diag[b.t];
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
    yff = (b.ys + half) * (inverse * inverse);
    yft = -b.ys * e;
    ytf = -b.ys * std::conj(e);
    ytt = b.ys + half;
}

double PowerFlow::BankSusceptance(size_t bus) const {
    const BankStepList& steps = net_.bankSteps[bus];
    if (steps.empty()) return 0.0;
    return BankSwitchedQ(steps, bankPos_[bus]) / net_.baseMVA;
}

void PowerFlow::UpdateAdmittanceValues() {
    ParallelFor(br_.size(), kBranchesPerSlice, [this](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            Branch& b = br_[k];
            if (b.active) BranchAdmittances(b, b.y[0], b.y[1], b.y[2], b.y[3]);
        }
    });
    std::fill(ybus_.y.begin(), ybus_.y.end(), Complex());
    for (size_t i = 0; i < n_; ++i)
        ybus_.y[ybus_.diag[i]] += Complex(gSh_[i], bSh_[i] + BankSusceptance(i));
    for (const Branch& b : br_) {
        if (!b.active) continue;
        ybus_.y[b.yff] += b.y[0];
        ybus_.y[b.yft] += b.y[1];
        ybus_.y[b.ytf] += b.y[2];
        ybus_.y[b.ytt] += b.y[3];
    }
}

} // namespace orv::solver
