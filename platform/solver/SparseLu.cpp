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

// Minimum-degree ordering of the pattern with rows and columns 2k, 2k+1 taken
// as one node k; the pairs stay together, in order. Empty on failure.
std::vector<int> PairedOrdering(int n, const std::vector<int>& ap, const std::vector<int>& ai) {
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
    if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED) return {};
    std::vector<int> q(static_cast<size_t>(n));
    for (int k = 0; k < half; ++k) {
        q[2 * k] = 2 * order[k];
        q[2 * k + 1] = 2 * order[k] + 1;
    }
    return q;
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
        std::vector<int> q = PairedOrdering(n, ap, ai);
        if (!q.empty()) {
            // One block: the block triangular form finds nothing worth its cost
            // in a connected network's Jacobian.
            m.common.btf = 0;
            m.symbolic = klu_analyze_given(n, p, i, q.data(), q.data(), &m.common);
            if (m.symbolic) return true;
        }
    }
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
