// The bus equations at the present state: voltages, injections, the mismatch of every
// bus's P and Q (or held angle and voltage) equation, remote groups' shares, branch flows.
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orv::solver {

// Evaluates the equations as a chain: the polar state gives complex voltages, these and the
// admittance matrix give injections, and injections give mismatches. After a change of m_vm or
// m_va, ComputeVoltages must run before ComputeInjections, and that before ComputeMismatch, which
// also reads the m_qSpec that UpdateGroupQ sets for grouped generators. ComputeFlows needs only
// the voltages and the branch values left by UpdateAdmittanceValues.
void PowerFlow::ComputeVoltages() {
    ParallelFor(m_n, kBusesPerSlice, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) m_v[i] = std::polar(m_vm[i], m_va[i]);
    });
}

void PowerFlow::ComputeInjections() {
    ParallelFor(m_n, kBusesPerSlice, [this](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            Complex sum;
            // The matrix diagonal includes shunts and banks, so their power is already part of m_s
            // and ComputeMismatch leaves it out of the specified side.
            for (int e = m_ybus.start[i]; e < m_ybus.start[i + 1]; ++e) sum += m_ybus.y[e] * m_v[m_ybus.col[e]];
            m_cur[i] = sum;
            m_s[i] = m_v[i] * std::conj(sum);
        }
    });
}

void PowerFlow::UpdateGroupQ() {
    for (Group& g : m_groups) {
        const double sum = g.RegulatingShares();
        for (size_t j = 0; j < g.gens.size(); ++j) {
            const int gen = g.gens[j];
            // Only members in state 0 split qTotal: 0.9 with shares 60 and 30 and a sum of 90
            // gives 0.6 and 0.3. The others sit at a limit.
            if (g.state[j] == 0)
                m_qSpec[gen] = sum > 0.0 ? g.qTotal * g.share[j] / sum : 0.0;
            else
                m_qSpec[gen] = g.state[j] > 0 ? m_qMax[gen] : m_qMin[gen];
        }
    }
}

double PowerFlow::ComputeMismatch(std::vector<double>& f) {
    // Largest mismatch of each slice; NaN wins over any number.
    const size_t slices = SliceCount(m_n, kBusesPerSlice);
    std::vector<double> worst(slices, 0.0);
    ParallelSlices(m_n, slices, [&](size_t slice, size_t begin, size_t end) {
        double w = 0.0;
        bool nan = false;
        for (size_t i = begin; i < end; ++i) {
            double fp, fq;
            if (m_pRow[i] == PRow::P)
                fp = m_s[i].real() - (m_pGen[i] - m_pLoad[i]);
            else
                fp = m_va[i] - m_thetaSet[i];
            if (m_qRow[i] == QRow::Q)
                fq = m_s[i].imag() - (m_qSpec[i] - m_qLoad[i]);
            else
                fq = m_vm[i] - m_vTarget[i];
            f[2 * i] = fp;
            f[2 * i + 1] = fq;
            const double a = std::max(std::fabs(fp), std::fabs(fq));
            // NaN needs its own flag: std::max(0.01, NaN) gives 0.01 and NaN > w is false, so it
            // would otherwise go unseen.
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
    ParallelFor(m_br.size(), kBranchesPerSlice, [this](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            const Branch& b = m_br[k];
            if (!b.active) {
                m_sFrom[k] = m_sTo[k] = Complex();
                continue;
            }
            const Complex vf = m_v[b.f], vt = m_v[b.t];
            // Power counts as positive into the branch at both ends, so the two values add up to
            // what the branch itself takes.
            m_sFrom[k] = vf * std::conj(b.y[0] * vf + b.y[1] * vt);
            m_sTo[k] = vt * std::conj(b.y[2] * vf + b.y[3] * vt);
        }
    });
}

} // namespace orv::solver
