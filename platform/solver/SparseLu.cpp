#include "platform/solver/SparseLu.h"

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

bool SparseLu::Analyze(int n, const std::vector<int>& ap, const std::vector<int>& ai) {
    impl_->FreeNumeric();
    if (impl_->symbolic) klu_free_symbolic(&impl_->symbolic, &impl_->common);
    impl_->n = n;
    impl_->ap = &ap;
    impl_->ai = &ai;
    impl_->symbolic = klu_analyze(n, const_cast<int*>(ap.data()), const_cast<int*>(ai.data()),
                                  &impl_->common);
    return impl_->symbolic != nullptr;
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
