// PV curves by continuation: tangent predictor, corrector with the loading
// parameter or, near and past the nose, one bus voltage as the parameter.
#include "platform/solver/PowerFlow.h"
#include "platform/solver/FastText.h"
#include "platform/solver/SparseLu.h"

#include <cmath>
#include <unordered_map>

namespace orv::solver {
namespace {
// In per unit. One live bus below this ends the curve, after that point's row has been written.
constexpr double kCollapseVoltage = 0.2;
// Serves twice: as the iteration limit handed to InnerSolve and as the limit on Newton updates in
// the bordered corrector.
constexpr int kCorrectorIterations = 15;
} // namespace

double PowerFlow::TotalLoadPu() const {
    double sum = 0.0;
    for (size_t i = 0; i < m_n; ++i)
        if (m_alive[i]) sum += m_pLoad[i];
    return sum;
}

// One trace of the PV curve: the loading directions, the continuation parameter (the
// loading lambda, then one bus voltage) and the step sizes.
class PowerFlow::PvTrace {
public:
    PvTrace(PowerFlow& flow, const SolveSettings& settings);

    bool HasDirection() const { return m_anyDirection; }
    double Lambda() const { return m_lambda; }
    // Loads and generation at `lambda` along the directions.
    void SetLoading(double lambda);
    // Predictor: the tangent w = -dx/dlambda at the present point; false when singular.
    bool Predict();
    // Parameter switch: the bus whose voltage leads the next step once the voltages move
    // faster than lambda (kept from then on); -1 when no voltage is free.
    int ChooseParameter();
    // Predictor step and corrector, the step shrunk until the corrector converges. False
    // leaves the point as it was; Retry() then says whether to try again from it.
    bool Step(int k);
    bool Retry();

private:
    void MoveAlongTangent(double dl);
    // Correctors: with lambda fixed, or with V_k fixed and lambda free (bordered Newton on
    // the same factors). True when converged; `iterations` counts the Newton steps.
    bool CorrectWithLoading(int& iterations);
    bool CorrectWithVoltage(int k, int& iterations);
    void FillLambdaColumn();
    void BackTo(const std::vector<double>& vm, const std::vector<double>& va, double lambda);

    PowerFlow& m_f;
    SolveSettings m_corrector;
    std::vector<double> m_pLoad0, m_qLoad0, m_pGen0;
    std::vector<double> m_dPl, m_dQl, m_dPg;
    bool m_anyDirection = false;
    std::vector<double> m_fLambda;  // d(mismatch)/d(lambda)
    std::vector<double> m_w, m_u;
    double m_lambda = 0.0;
    bool m_voltageMode = false;
    int m_paramBus = -1;
    double m_stepLambda = 0.05, m_stepVoltage = 0.01;
    int m_attempts = 0;  // corrector attempts of the last step
    int m_retries = 0;
};

PowerFlow::PvTrace::PvTrace(PowerFlow& flow, const SolveSettings& settings)
    : m_f(flow), m_pLoad0(flow.m_pLoad), m_qLoad0(flow.m_qLoad), m_pGen0(flow.m_pGen) {
    const size_t n = m_f.m_n;
    m_corrector = settings;
    m_corrector.maxIterations = kCorrectorIterations;
    m_corrector.tolerance = std::max(settings.tolerance, 1e-10);
    m_dPl.assign(n, 0.0);
    m_dQl.assign(n, 0.0);
    m_dPg.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const BusRecord& b = m_f.m_net.buses[i];
        if (!m_f.m_alive[i]) continue;
        if (b.hasLoad) {
            m_dPl[i] = m_pLoad0[i] * (std::isfinite(b.kPload) ? b.kPload : 0.0);
            m_dQl[i] = m_qLoad0[i] * (std::isfinite(b.kQload) ? b.kQload : 0.0);
        }
        if (b.hasGenerator && m_f.m_pRow[i] == PRow::P)
            m_dPg[i] = m_pGen0[i] * (std::isfinite(b.kPgen) ? b.kPgen : 0.0);
        m_anyDirection = m_anyDirection || m_dPl[i] != 0.0 || m_dQl[i] != 0.0 || m_dPg[i] != 0.0;
    }
    m_fLambda.assign(m_f.m_jac.dim, 0.0);
    m_w.resize(m_f.m_jac.dim);
    m_u.resize(m_f.m_jac.dim);
}

void PowerFlow::PvTrace::SetLoading(double lambda) {
    for (size_t i = 0; i < m_f.m_n; ++i) {
        m_f.m_pLoad[i] = m_pLoad0[i] + lambda * m_dPl[i];
        m_f.m_qLoad[i] = m_qLoad0[i] + lambda * m_dQl[i];
        m_f.m_pGen[i] = m_pGen0[i] + lambda * m_dPg[i];
    }
}

void PowerFlow::PvTrace::FillLambdaColumn() {
    for (size_t i = 0; i < m_f.m_n; ++i) {
        m_fLambda[2 * i] = m_f.m_pRow[i] == PRow::P ? m_dPl[i] - m_dPg[i] : 0.0;
        m_fLambda[2 * i + 1] = m_f.m_qRow[i] == QRow::Q ? m_dQl[i] : 0.0;
    }
}

bool PowerFlow::PvTrace::Predict() {
    m_f.UpdateGroupQ();
    m_f.ComputeVoltages();
    m_f.ComputeInjections();
    m_f.AssembleJacobian();
    if (!m_f.m_lu->Factor(m_f.m_jac.ax, false)) return false;
    FillLambdaColumn();
    m_w = m_fLambda;
    return m_f.m_lu->Solve(m_w);  // dx/dlambda = -w
}

int PowerFlow::PvTrace::ChooseParameter() {
    auto freeVoltage = [this](size_t i) {
        return m_f.m_alive[i] && m_f.m_qRow[i] == QRow::Q && m_f.m_vCol[i] == VCol::V && m_f.m_type[i] != kPvBus &&
               m_f.m_type[i] != kVoltageLimitedBus && m_f.m_type[i] != kRemoteGeneratorBus;
    };
    int k = -1;
    double largest = 0.0;
    for (size_t i = 0; i < m_f.m_n; ++i)
        if (freeVoltage(i) && std::fabs(m_w[2 * i + 1]) > largest) {
            largest = std::fabs(m_w[2 * i + 1]);
            k = static_cast<int>(i);
        }
    if (k < 0) return -1;
    if (!m_voltageMode && largest > 1.0) m_voltageMode = true;
    // The voltage parameter stays with one bus once chosen.
    if (m_voltageMode) {
        if (m_paramBus < 0) m_paramBus = k;
        k = m_paramBus;
    }
    return k;
}

void PowerFlow::PvTrace::MoveAlongTangent(double dl) {
    for (size_t i = 0; i < m_f.m_n; ++i) {
        m_f.m_va[i] -= dl * m_w[2 * i];
        if (m_f.m_vCol[i] == VCol::V) m_f.m_vm[i] -= dl * m_w[2 * i + 1];
    }
    m_lambda += dl;
    SetLoading(m_lambda);
}

bool PowerFlow::PvTrace::CorrectWithLoading(int& iterations) {
    const int before = m_f.m_lastIterations;
    const bool ok = m_f.Iterate(m_corrector);
    iterations = m_f.m_lastIterations - before;
    return ok;
}

bool PowerFlow::PvTrace::CorrectWithVoltage(int k, int& iterations) {
    iterations = 0;
    const int dim = m_f.m_jac.dim;
    for (int it = 0; it < kCorrectorIterations * 2; ++it) {
        SetLoading(m_lambda);
        m_f.HoldFixedVariables();
        m_f.UpdateGroupQ();
        m_f.ComputeVoltages();
        m_f.ComputeInjections();
        const double worst = m_f.ComputeMismatch(m_f.m_f);
        if (!std::isfinite(worst) || worst > 1e6) return false;
        if (worst <= m_corrector.tolerance) {
            if (m_f.CheckContinuousControls()) continue;
            return true;
        }
        if (iterations >= kCorrectorIterations) return false;
        m_f.AssembleJacobian();
        if (!m_f.m_lu->Factor(m_f.m_jac.ax, false)) return false;
        FillLambdaColumn();
        // [J f_lambda; e_k 0] [dx; dlambda] = [-f; 0]
        for (int r = 0; r < dim; ++r) m_u[r] = -m_f.m_f[r];
        std::vector<double> wl = m_fLambda;
        if (!m_f.m_lu->Solve(m_u) || !m_f.m_lu->Solve(wl)) return false;
        if (std::fabs(wl[2 * k + 1]) < 1e-14) return false;
        const double dLambda = m_u[2 * k + 1] / wl[2 * k + 1];
        for (int r = 0; r < dim; ++r) m_u[r] -= wl[r] * dLambda;
        m_f.ApplyUpdate(m_u);
        m_lambda += dLambda;
        ++iterations;
    }
    return false;
}

void PowerFlow::PvTrace::BackTo(const std::vector<double>& vm, const std::vector<double>& va, double lambda) {
    m_f.m_vm = vm;
    m_f.m_va = va;
    m_lambda = lambda;
}

bool PowerFlow::PvTrace::Step(int k) {
    const std::vector<double> savedVm = m_f.m_vm, savedVa = m_f.m_va;
    const double savedLambda = m_lambda;
    m_attempts = 0;
    for (;;) {
        BackTo(savedVm, savedVa, savedLambda);
        double dl;
        if (!m_voltageMode) {
            dl = m_stepLambda;
        } else {
            if (std::fabs(m_w[2 * k + 1]) < 1e-14) break;
            dl = m_stepVoltage / m_w[2 * k + 1];  // dV_k = -w_k dl = -stepVoltage
        }
        MoveAlongTangent(dl);
        int iterations = 0;
        const bool ok = m_voltageMode ? CorrectWithVoltage(k, iterations) : CorrectWithLoading(iterations);
        ++m_attempts;
        if (ok) {
            if (iterations <= 3) {
                m_stepLambda = std::min(m_stepLambda * 1.5, 0.5);
                m_stepVoltage = std::min(m_stepVoltage * 1.5, 0.05);
            }
            m_retries = 0;
            return true;
        }
        if (!m_voltageMode) {
            m_stepLambda *= 0.5;
            if (m_stepLambda < 1e-3) {
                m_voltageMode = true;  // close to the nose: go on with a voltage
                --m_attempts;
                break;
            }
        } else {
            m_stepVoltage *= 0.5;
            if (m_stepVoltage < 1e-5) {
                --m_attempts;
                break;
            }
        }
        if (m_attempts > 60) break;
    }
    BackTo(savedVm, savedVa, savedLambda);
    SetLoading(m_lambda);
    m_f.UpdateGroupQ();
    m_f.ComputeVoltages();
    m_f.ComputeInjections();
    return false;
}

bool PowerFlow::PvTrace::Retry() {
    // Just switched to the voltage parameter: try again from here.
    return m_voltageMode && m_stepVoltage >= 1e-5 && m_attempts <= 60 && ++m_retries <= 3;
}

// The header of the PV-profile table: one column per bus, then the total load.
std::string PowerFlow::PvProfileHeader() const {
    std::string out;
    std::unordered_map<std::string, int> used;
    for (size_t i = 0; i < m_n; ++i) {
        std::string name = m_net.buses[i].name ? m_net.buses[i].name : "";
        for (char& c : name)
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
        if (name.empty()) name = "Bus_" + std::to_string(m_net.buses[i].busNumber);
        if (used[name]++ > 0) name += "_" + std::to_string(m_net.buses[i].busNumber);
        out += name;
        out += ' ';
    }
    out += "Total_Load\n";
    return out;
}

void PowerFlow::AppendPvProfileRow(std::string& out) const {
    for (size_t i = 0; i < m_n; ++i) {
        AppendFixed(out, m_alive[i] ? m_vm[i] : 0.0, 6, 0);
        out += ' ';
    }
    AppendFixed(out, TotalLoadPu(), 6, 0);
    out += '\n';
}

int PowerFlow::RunPv(const char* path, const SolveSettings& settings, const PvSettings& pv,
                     double* noseLoadPu) {
    if (m_n == 0) {
        m_message = "no case is loaded";
        return -1;
    }
    if (!Solve(settings)) return -1;
    PvTrace trace(*this, settings);
    std::string out = PvProfileHeader();
    AppendPvProfileRow(out);

    int points = 0;
    double nose = TotalLoadPu();
    while (trace.HasDirection() && points < pv.maxPoints) {
        if (!trace.Predict()) break;
        const int k = trace.ChooseParameter();
        if (k < 0) break;
        if (!trace.Step(k)) {
            if (trace.Retry()) continue;
            break;  // the corrector gives up: the voltage has collapsed
        }
        if (trace.Lambda() < 0.0) break;  // back below the base case
        AppendPvProfileRow(out);
        ++points;
        const double total = TotalLoadPu();
        nose = std::max(nose, total);
        if (pv.stopLoad >= 0.0 && total >= pv.stopLoad) break;
        bool collapsed = false;
        for (size_t i = 0; i < m_n; ++i) collapsed = collapsed || (m_alive[i] && m_vm[i] < kCollapseVoltage);
        if (collapsed) break;
    }
    trace.SetLoading(trace.Lambda());
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    ComputeFlows();
    m_hasSolution = true;
    if (noseLoadPu) *noseLoadPu = nose;
    if (!WriteWholeFile(path, out, &m_message)) return -1;
    return points;
}

} // namespace orv::solver
