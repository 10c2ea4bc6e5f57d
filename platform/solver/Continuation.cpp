// PV curves by continuation.
#include "platform/solver/PowerFlow.h"

namespace orv::solver {

double PowerFlow::TotalLoadPu() const {
    double sum = 0.0;
    for (size_t i = 0; i < n_; ++i) sum += pLoad_[i];
    return sum;
}

int PowerFlow::RunPv(const char*, const SolveSettings&, const PvSettings&, double*) {
    message_ = "PV curves are not available";
    return -1;
}

} // namespace orv::solver
