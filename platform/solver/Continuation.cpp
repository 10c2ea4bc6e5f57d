// PV curves by continuation: tangent predictor, corrector with the loading
// parameter or, near and past the nose, one bus voltage as the parameter.
#include "platform/solver/PowerFlow.h"
#include "platform/solver/FastText.h"
#include "platform/solver/SparseLu.h"

#include <cmath>
#include <unordered_map>

namespace orv::solver {
namespace {
constexpr double kCollapseVoltage = 0.2;
constexpr int kCorrectorIterations = 15;
} // namespace

double PowerFlow::TotalLoadPu() const {
    double sum = 0.0;
    for (size_t i = 0; i < n_; ++i)
        if (alive_[i]) sum += pLoad_[i];
    return sum;
}

// One trace of the PV curve: the loading directions, the continuation parameter (the
// loading lambda, then one bus voltage) and the step sizes.
class PowerFlow::PvTrace {
public:
    PvTrace(PowerFlow& flow, const SolveSettings& settings);

    bool HasDirection() const { return anyDirection_; }
    double Lambda() const { return lambda_; }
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

    PowerFlow& f_;
    SolveSettings corrector_;
    std::vector<double> pLoad0_, qLoad0_, pGen0_;
    std::vector<double> dPl_, dQl_, dPg_;
    bool anyDirection_ = false;
    std::vector<double> fLambda_;  // d(mismatch)/d(lambda)
    std::vector<double> w_, u_;
    double lambda_ = 0.0;
    bool voltageMode_ = false;
    int paramBus_ = -1;
    double stepLambda_ = 0.05, stepVoltage_ = 0.01;
    int attempts_ = 0;  // corrector attempts of the last step
    int retries_ = 0;
};

PowerFlow::PvTrace::PvTrace(PowerFlow& flow, const SolveSettings& settings)
    : f_(flow), pLoad0_(flow.pLoad_), qLoad0_(flow.qLoad_), pGen0_(flow.pGen_) {
    const size_t n = f_.n_;
    corrector_ = settings;
    corrector_.maxIterations = kCorrectorIterations;
    corrector_.tolerance = std::max(settings.tolerance, 1e-10);
    dPl_.assign(n, 0.0);
    dQl_.assign(n, 0.0);
    dPg_.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const BusRecord& b = f_.net_.buses[i];
        if (!f_.alive_[i]) continue;
        if (b.hasLoad) {
            dPl_[i] = pLoad0_[i] * (std::isfinite(b.kPload) ? b.kPload : 0.0);
            dQl_[i] = qLoad0_[i] * (std::isfinite(b.kQload) ? b.kQload : 0.0);
        }
        if (b.hasGenerator && f_.pRow_[i] == PRow::P)
            dPg_[i] = pGen0_[i] * (std::isfinite(b.kPgen) ? b.kPgen : 0.0);
        anyDirection_ = anyDirection_ || dPl_[i] != 0.0 || dQl_[i] != 0.0 || dPg_[i] != 0.0;
    }
    fLambda_.assign(f_.jac_.dim, 0.0);
    w_.resize(f_.jac_.dim);
    u_.resize(f_.jac_.dim);
}

void PowerFlow::PvTrace::SetLoading(double lambda) {
    for (size_t i = 0; i < f_.n_; ++i) {
        f_.pLoad_[i] = pLoad0_[i] + lambda * dPl_[i];
        f_.qLoad_[i] = qLoad0_[i] + lambda * dQl_[i];
        f_.pGen_[i] = pGen0_[i] + lambda * dPg_[i];
    }
}

void PowerFlow::PvTrace::FillLambdaColumn() {
    for (size_t i = 0; i < f_.n_; ++i) {
        fLambda_[2 * i] = f_.pRow_[i] == PRow::P ? dPl_[i] - dPg_[i] : 0.0;
        fLambda_[2 * i + 1] = f_.qRow_[i] == QRow::Q ? dQl_[i] : 0.0;
    }
}

bool PowerFlow::PvTrace::Predict() {
    f_.UpdateGroupQ();
    f_.ComputeVoltages();
    f_.ComputeInjections();
    f_.AssembleJacobian();
    if (!f_.lu_->Factor(f_.jac_.ax, false)) return false;
    FillLambdaColumn();
    w_ = fLambda_;
    return f_.lu_->Solve(w_);  // dx/dlambda = -w
}

int PowerFlow::PvTrace::ChooseParameter() {
    auto freeVoltage = [this](size_t i) {
        return f_.alive_[i] && f_.qRow_[i] == QRow::Q && f_.vCol_[i] == VCol::V && f_.type_[i] != kPvBus &&
               f_.type_[i] != kVoltageLimitedBus && f_.type_[i] != kRemoteGeneratorBus;
    };
    int k = -1;
    double largest = 0.0;
    for (size_t i = 0; i < f_.n_; ++i)
        if (freeVoltage(i) && std::fabs(w_[2 * i + 1]) > largest) {
            largest = std::fabs(w_[2 * i + 1]);
            k = static_cast<int>(i);
        }
    if (k < 0) return -1;
    if (!voltageMode_ && largest > 1.0) voltageMode_ = true;
    // The voltage parameter stays with one bus once chosen.
    if (voltageMode_) {
        if (paramBus_ < 0) paramBus_ = k;
        k = paramBus_;
    }
    return k;
}

void PowerFlow::PvTrace::MoveAlongTangent(double dl) {
    for (size_t i = 0; i < f_.n_; ++i) {
        f_.va_[i] -= dl * w_[2 * i];
        if (f_.vCol_[i] == VCol::V) f_.vm_[i] -= dl * w_[2 * i + 1];
    }
    lambda_ += dl;
    SetLoading(lambda_);
}

bool PowerFlow::PvTrace::CorrectWithLoading(int& iterations) {
    const int before = f_.lastIterations_;
    const bool ok = f_.Iterate(corrector_);
    iterations = f_.lastIterations_ - before;
    return ok;
}

bool PowerFlow::PvTrace::CorrectWithVoltage(int k, int& iterations) {
    iterations = 0;
    const int dim = f_.jac_.dim;
    for (int it = 0; it < kCorrectorIterations * 2; ++it) {
        SetLoading(lambda_);
        f_.HoldFixedVariables();
        f_.UpdateGroupQ();
        f_.ComputeVoltages();
        f_.ComputeInjections();
        const double worst = f_.ComputeMismatch(f_.f_);
        if (!std::isfinite(worst) || worst > 1e6) return false;
        if (worst <= corrector_.tolerance) {
            if (f_.CheckContinuousControls()) continue;
            return true;
        }
        if (iterations >= kCorrectorIterations) return false;
        f_.AssembleJacobian();
        if (!f_.lu_->Factor(f_.jac_.ax, false)) return false;
        FillLambdaColumn();
        // [J f_lambda; e_k 0] [dx; dlambda] = [-f; 0]
        for (int r = 0; r < dim; ++r) u_[r] = -f_.f_[r];
        std::vector<double> wl = fLambda_;
        if (!f_.lu_->Solve(u_) || !f_.lu_->Solve(wl)) return false;
        if (std::fabs(wl[2 * k + 1]) < 1e-14) return false;
        const double dLambda = u_[2 * k + 1] / wl[2 * k + 1];
        for (int r = 0; r < dim; ++r) u_[r] -= wl[r] * dLambda;
        f_.ApplyUpdate(u_);
        lambda_ += dLambda;
        ++iterations;
    }
    return false;
}

void PowerFlow::PvTrace::BackTo(const std::vector<double>& vm, const std::vector<double>& va, double lambda) {
    f_.vm_ = vm;
    f_.va_ = va;
    lambda_ = lambda;
}

bool PowerFlow::PvTrace::Step(int k) {
    const std::vector<double> savedVm = f_.vm_, savedVa = f_.va_;
    const double savedLambda = lambda_;
    attempts_ = 0;
    for (;;) {
        BackTo(savedVm, savedVa, savedLambda);
        double dl;
        if (!voltageMode_) {
            dl = stepLambda_;
        } else {
            if (std::fabs(w_[2 * k + 1]) < 1e-14) break;
            dl = stepVoltage_ / w_[2 * k + 1];  // dV_k = -w_k dl = -stepVoltage
        }
        MoveAlongTangent(dl);
        int iterations = 0;
        const bool ok = voltageMode_ ? CorrectWithVoltage(k, iterations) : CorrectWithLoading(iterations);
        ++attempts_;
        if (ok) {
            if (iterations <= 3) {
                stepLambda_ = std::min(stepLambda_ * 1.5, 0.5);
                stepVoltage_ = std::min(stepVoltage_ * 1.5, 0.05);
            }
            retries_ = 0;
            return true;
        }
        if (!voltageMode_) {
            stepLambda_ *= 0.5;
            if (stepLambda_ < 1e-3) {
                voltageMode_ = true;  // close to the nose: go on with a voltage
                --attempts_;
                break;
            }
        } else {
            stepVoltage_ *= 0.5;
            if (stepVoltage_ < 1e-5) {
                --attempts_;
                break;
            }
        }
        if (attempts_ > 60) break;
    }
    BackTo(savedVm, savedVa, savedLambda);
    SetLoading(lambda_);
    f_.UpdateGroupQ();
    f_.ComputeVoltages();
    f_.ComputeInjections();
    return false;
}

bool PowerFlow::PvTrace::Retry() {
    // Just switched to the voltage parameter: try again from here.
    return voltageMode_ && stepVoltage_ >= 1e-5 && attempts_ <= 60 && ++retries_ <= 3;
}

// The header of the PV-profile table: one column per bus, then the total load.
std::string PowerFlow::PvProfileHeader() const {
    std::string out;
    std::unordered_map<std::string, int> used;
    for (size_t i = 0; i < n_; ++i) {
        std::string name = net_.buses[i].name ? net_.buses[i].name : "";
        for (char& c : name)
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
        if (name.empty()) name = "Bus_" + std::to_string(net_.buses[i].busNumber);
        if (used[name]++ > 0) name += "_" + std::to_string(net_.buses[i].busNumber);
        out += name;
        out += ' ';
    }
    out += "Total_Load\n";
    return out;
}

void PowerFlow::AppendPvProfileRow(std::string& out) const {
    for (size_t i = 0; i < n_; ++i) {
        AppendFixed(out, alive_[i] ? vm_[i] : 0.0, 6, 0);
        out += ' ';
    }
    AppendFixed(out, TotalLoadPu(), 6, 0);
    out += '\n';
}

int PowerFlow::RunPv(const char* path, const SolveSettings& settings, const PvSettings& pv,
                     double* noseLoadPu) {
    if (n_ == 0) {
        message_ = "no case is loaded";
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
        for (size_t i = 0; i < n_; ++i) collapsed = collapsed || (alive_[i] && vm_[i] < kCollapseVoltage);
        if (collapsed) break;
    }
    trace.SetLoading(trace.Lambda());
    UpdateGroupQ();
    ComputeVoltages();
    ComputeInjections();
    ComputeFlows();
    hasSolution_ = true;
    if (noseLoadPu) *noseLoadPu = nose;
    if (!WriteWholeFile(path, out, &message_)) return -1;
    return points;
}

} // namespace orv::solver
