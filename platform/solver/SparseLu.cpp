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

SparseLu::SparseLu() : impl_(new Impl) {
    klu_defaults(&impl_->common);
    impl_->common.halt_if_singular = 1;
}

SparseLu::~SparseLu() {
    impl_->FreeNumeric();
    if (impl_->symbolic) klu_free_symbolic(&impl_->symbolic, &impl_->common);
    delete impl_;
}

namespace {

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
    std::vector<int> order(static_cast<size_t>(half));
    double control[AMD_CONTROL], info[AMD_INFO];
    amd_defaults(control);
    const int status = amd_order(half, cp.data(), ci.data(), order.data(), control, info);
    if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED) return 0;
    for (int k = 0; k < half; ++k) {
        perm[2 * k] = 2 * order[k];
        perm[2 * k + 1] = 2 * order[k] + 1;
    }
    // Each off-diagonal entry of the half-size factor stands for a 2x2 block,
    // each diagonal one for a block with one entry below its diagonal.
    const double lnz = 4.0 * info[AMD_LNZ] + half;
    return lnz >= 1.0 && lnz < 2e9 ? static_cast<int>(lnz) : 0;
}

} // namespace

bool SparseLu::Analyze(int n, const std::vector<int>& ap, const std::vector<int>& ai,
                       bool pairedColumns) {
    Impl& m = *impl_;
    m.FreeNumeric();
    if (m.symbolic) klu_free_symbolic(&m.symbolic, &m.common);
    m.n = n;
    m.ap = &ap;
    m.ai = &ai;
    int* p = const_cast<int*>(ap.data());
    int* i = const_cast<int*>(ai.data());
    if (pairedColumns && n >= 2 && n % 2 == 0) {
        // One block: the block triangular form finds nothing worth its cost in
        // a connected network's Jacobian, and the pairs must stay as they are.
        m.common.btf = 0;
        m.common.ordering = 3;
        m.common.user_order = &PairedOrdering;
        m.symbolic = klu_analyze(n, p, i, &m.common);
        if (m.symbolic) return true;
    }
    m.common.ordering = 0;
    m.common.btf = 1;
    m.symbolic = klu_analyze(n, p, i, &m.common);
    return m.symbolic != nullptr;
}

bool SparseLu::Factor(const std::vector<double>& ax, bool full) {
    Impl& m = *impl_;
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

bool SparseLu::Solve(std::vector<double>& b, bool transpose) {
    Impl& m = *impl_;
    if (!m.numeric || static_cast<int>(b.size()) < m.n) return false;
    const int ok = transpose ? klu_tsolve(m.symbolic, m.numeric, m.n, 1, b.data(), &m.common)
                             : klu_solve(m.symbolic, m.numeric, m.n, 1, b.data(), &m.common);
    return ok != 0;
}

} // namespace orv::solver
