// The bus equations at the present state: voltages, injections, the mismatch of every
// bus's P and Q (or held angle and voltage) equation, remote groups' shares, branch flows.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orv::solver {

void PowerFlow::ComputeVoltages() {
    ParallelFor(n_, kBusesPerSlice, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) v_[i] = std::polar(vm_[i], va_[i]);
    });
}

void PowerFlow::ComputeInjections() {
    ParallelFor(n_, kBusesPerSlice, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Complex sum;
            for (int e = ybus_.start[i]; e < ybus_.start[i + 1]; ++e) sum += ybus_.y[e] * v_[ybus_.col[e]];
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
