#include "platform/solver/SparseLu.h"

#include <amd.h>
#include <klu.h>

#include <cmath>

namespace orv::solver {

struct SparseLu::Impl {
    klu_common common;
    klu_symbolic* symbolic = nullptr;
    klu_numeric* numeric = nullptr;
    int n = 0;
    const std::vector<int>* ap = nullptr;
    const std::vector<int>* ai = nullptr;

    void FreeNumeric() {
        if (numeric) klu_free_numeric(&numeric, &common);
        numeric = nullptr;
    }
};

SparseLu::SparseLu() : m_impl(new Impl) {
    klu_defaults(&m_impl->common);
    m_impl->common.halt_if_singular = 1;
}

SparseLu::~SparseLu() {
    m_impl->FreeNumeric();
    if (m_impl->symbolic) klu_free_symbolic(&m_impl->symbolic, &m_impl->common);
    delete m_impl;
}

namespace {

// Minimum degree on a half-size pattern; the estimated nonzeros of L of the
// full matrix, where each off-diagonal entry of the half-size factor stands for
// a 2x2 block and each diagonal one for a block with one entry below its
// diagonal. False on failure.
bool AmdOrder(int half, const int* cp, const int* ci, std::vector<int>& order, double& lnz) {
    order.assign(static_cast<size_t>(half), 0);
    double control[AMD_CONTROL], info[AMD_INFO];
    amd_defaults(control);
    const int status = amd_order(half, cp, ci, order.data(), control, info);
    if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED) return false;
    lnz = 4.0 * info[AMD_LNZ] + half;
    return true;
}

// KLU's estimate of L's size from an ordering (0: failure).
int LnzEstimate(double lnz) { return lnz >= 1.0 && lnz < 2e9 ? static_cast<int>(lnz) : 0; }

void PairsToColumns(const std::vector<int>& order, int* perm) {
    for (size_t k = 0; k < order.size(); ++k) {
        perm[2 * k] = 2 * order[k];
        perm[2 * k + 1] = 2 * order[k] + 1;
    }
}

// Ordering called by KLU: minimum degree on the pattern with rows and columns
// 2k, 2k+1 taken as one node k; the pairs stay together, in order. Returns the
// estimated nonzeros of L (sizes the first factorisation), 0 on failure.
int PairedOrdering(int n, int* ap, int* ai, int* perm, klu_common*) {
    if (n < 2 || n % 2 != 0) return 0;
    const int half = n / 2;
    std::vector<int> cp(static_cast<size_t>(half) + 1, 0), ci, mark(static_cast<size_t>(half), -1);
    ci.reserve(static_cast<size_t>(ap[n]) / 2 + 1);
    for (int k = 0; k < half; ++k) {
        for (int c = 2 * k; c < 2 * k + 2; ++c)
            for (int e = ap[c]; e < ap[c + 1]; ++e) {
                const int r = ai[e] / 2;
                if (mark[r] != k) {
                    mark[r] = k;
                    ci.push_back(r);
                }
            }
        cp[k + 1] = static_cast<int>(ci.size());
    }
    // The merged columns are unsorted; AMD accepts that (it sorts a copy).
    std::vector<int> order;
    double lnz = 0.0;
    if (!AmdOrder(half, cp.data(), ci.data(), order, lnz)) return 0;
    PairsToColumns(order, perm);
    return LnzEstimate(lnz);
}

// Ordering called by KLU with an order of the pairs found beforehand
// (user_data).
int GivenPairOrdering(int n, int*, int*, int* perm, klu_common* common) {
    const auto* given = static_cast<const SparseLu::PairOrder*>(common->user_data);
    if (!given || n < 2 || n % 2 != 0 || given->order.size() != static_cast<size_t>(n / 2)) return 0;
    PairsToColumns(given->order, perm);
    return LnzEstimate(given->lnz);
}

} // namespace

bool SparseLu::OrderPairs(int pairs, const std::vector<int>& start, const std::vector<int>& index,
                          PairOrder& out) {
    if (pairs < 1 || start.size() != static_cast<size_t>(pairs) + 1 ||
        index.size() < static_cast<size_t>(start[pairs]))
        return false;
    return AmdOrder(pairs, start.data(), index.data(), out.order, out.lnz);
}

namespace {

// One block: the block triangular form finds nothing worth its cost in a
// connected network's Jacobian, and the pairs must stay as they are.
klu_symbolic* AnalyzePaired(int n, int* ap, int* ai, klu_common& common,
                            int (*ordering)(int, int*, int*, int*, klu_common*), void* data) {
    common.btf = 0;
    common.ordering = 3;
    common.user_order = ordering;
    common.user_data = data;
    klu_symbolic* symbolic = klu_analyze(n, ap, ai, &common);
    common.user_data = nullptr;
    return symbolic;
}

} // namespace

bool SparseLu::Analyze(int n, const std::vector<int>& ap, const std::vector<int>& ai,
                       bool pairedColumns) {
    Impl& m = *m_impl;
    m.FreeNumeric();
    if (m.symbolic) klu_free_symbolic(&m.symbolic, &m.common);
    m.n = n;
    m.ap = &ap;
    m.ai = &ai;
    int* p = const_cast<int*>(ap.data());
    int* i = const_cast<int*>(ai.data());
    if (pairedColumns && n >= 2 && n % 2 == 0) {
        m.symbolic = AnalyzePaired(n, p, i, m.common, &PairedOrdering, nullptr);
        if (m.symbolic) return true;
    }
    m.common.ordering = 0;
    m.common.btf = 1;
    m.symbolic = klu_analyze(n, p, i, &m.common);
    return m.symbolic != nullptr;
}

bool SparseLu::Analyze(int n, const std::vector<int>& ap, const std::vector<int>& ai,
                       const PairOrder& pairs) {
    Impl& m = *m_impl;
    if (n < 2 || n % 2 != 0 || pairs.order.size() != static_cast<size_t>(n / 2))
        return Analyze(n, ap, ai, true);
    m.FreeNumeric();
    if (m.symbolic) klu_free_symbolic(&m.symbolic, &m.common);
    m.n = n;
    m.ap = &ap;
    m.ai = &ai;
    m.symbolic = AnalyzePaired(n, const_cast<int*>(ap.data()), const_cast<int*>(ai.data()), m.common,
                               &GivenPairOrdering, const_cast<PairOrder*>(&pairs));
    return m.symbolic != nullptr || Analyze(n, ap, ai, true);
}

bool SparseLu::Factor(const std::vector<double>& ax, bool full) {
    Impl& m = *m_impl;
    if (!m.symbolic) return false;
    int* ap = const_cast<int*>(m.ap->data());
    int* ai = const_cast<int*>(m.ai->data());
    double* x = const_cast<double*>(ax.data());
    if (!full && m.numeric) {
        if (klu_refactor(ap, ai, x, m.symbolic, m.numeric, &m.common) &&
            m.common.status == KLU_OK && klu_rcond(m.symbolic, m.numeric, &m.common) &&
            std::isfinite(m.common.rcond) && m.common.rcond > 1e-13)
            return true;
    }
    m.FreeNumeric();
    m.numeric = klu_factor(ap, ai, x, m.symbolic, &m.common);
    if (!m.numeric || m.common.status != KLU_OK) {
        m.FreeNumeric();
        return false;
    }
    return true;
}

void SparseLu::ReleaseFactor() { m_impl->FreeNumeric(); }

bool SparseLu::Solve(std::vector<double>& b, bool transpose) {
    Impl& m = *m_impl;
    if (!m.numeric || static_cast<int>(b.size()) < m.n) return false;
    const int ok = transpose ? klu_tsolve(m.symbolic, m.numeric, m.n, 1, b.data(), &m.common)
                             : klu_solve(m.symbolic, m.numeric, m.n, 1, b.data(), &m.common);
    return ok != 0;
}

} // namespace orv::solver
