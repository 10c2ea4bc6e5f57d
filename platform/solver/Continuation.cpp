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

int PowerFlow::RunPv(const char* path, const SolveSettings& settings, const PvSettings& pv,
                     double* noseLoadPu) {
    if (n_ == 0) {
        message_ = "no case is loaded";
        return -1;
    }
    if (!Solve(settings)) return -1;
    const double tol = std::max(settings.tolerance, 1e-10);

    // Loading directions from the records.
    const std::vector<double> pLoad0 = pLoad_, qLoad0 = qLoad_, pGen0 = pGen_;
    std::vector<double> dPl(n_, 0.0), dQl(n_, 0.0), dPg(n_, 0.0);
    bool anyDirection = false;
    for (size_t i = 0; i < n_; ++i) {
        const BusRecord& b = net_.buses[i];
        if (!alive_[i]) continue;
        if (b.hasLoad) {
            dPl[i] = pLoad0[i] * (std::isfinite(b.kPload) ? b.kPload : 0.0);
            dQl[i] = qLoad0[i] * (std::isfinite(b.kQload) ? b.kQload : 0.0);
        }
        if (b.hasGenerator && pRow_[i] == PRow::P) dPg[i] = pGen0[i] * (std::isfinite(b.kPgen) ? b.kPgen : 0.0);
        anyDirection = anyDirection || dPl[i] != 0.0 || dQl[i] != 0.0 || dPg[i] != 0.0;
    }
    auto setLoading = [&](double lambda) {
        for (size_t i = 0; i < n_; ++i) {
            pLoad_[i] = pLoad0[i] + lambda * dPl[i];
            qLoad_[i] = qLoad0[i] + lambda * dQl[i];
            pGen_[i] = pGen0[i] + lambda * dPg[i];
        }
    };
    // d(mismatch)/d(lambda)
    std::vector<double> fLambda(dim_, 0.0);
    auto fillLambdaColumn = [&]() {
        for (size_t i = 0; i < n_; ++i) {
            fLambda[2 * i] = pRow_[i] == PRow::P ? dPl[i] - dPg[i] : 0.0;
            fLambda[2 * i + 1] = qRow_[i] == QRow::Q ? dQl[i] : 0.0;
        }
    };

    // Header: one column per bus, then the total load.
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
    auto writeRow = [&]() {
        for (size_t i = 0; i < n_; ++i) {
            AppendFixed(out, alive_[i] ? vm_[i] : 0.0, 6, 0);
            out += ' ';
        }
        AppendFixed(out, TotalLoadPu(), 6, 0);
        out += '\n';
    };
    writeRow();

    int points = 0;
    double lambda = 0.0;
    double nose = TotalLoadPu();
    bool voltageMode = false;
    double stepLambda = 0.05, stepVoltage = 0.01;
    std::vector<double> w(dim_), u(dim_), x0v, x0a;
    SolveSettings corrector = settings;
    corrector.maxIterations = kCorrectorIterations;
    corrector.tolerance = tol;

    auto tangent = [&]() -> bool {
        UpdateGroupQ();
        ComputeVoltages();
        ComputeInjections();
        AssembleJacobian();
        if (!lu_->Factor(ax_, false)) return false;
        fillLambdaColumn();
        w = fLambda;
        return lu_->Solve(w);  // dx/dlambda = -w
    };
    auto freeVoltage = [&](size_t i) {
        return alive_[i] && qRow_[i] == QRow::Q && vCol_[i] == VCol::V && type_[i] != kPvBus &&
               type_[i] != kVoltageLimitedBus && type_[i] != kRemoteGeneratorBus;
    };

    int retries = 0;
    int paramBus = -1;
    while (anyDirection && points < pv.maxPoints) {
        if (!tangent()) break;
        // The bus whose voltage moves most along the curve.
        int k = -1;
        double largest = 0.0;
        for (size_t i = 0; i < n_; ++i)
            if (freeVoltage(i) && std::fabs(w[2 * i + 1]) > largest) {
                largest = std::fabs(w[2 * i + 1]);
                k = static_cast<int>(i);
            }
        if (k < 0) break;
        if (!voltageMode && largest > 1.0) voltageMode = true;
        // The voltage parameter stays with one bus once chosen.
        if (voltageMode) {
            if (paramBus < 0) paramBus = k;
            k = paramBus;
        }

        const std::vector<double> savedVm = vm_, savedVa = va_;
        const double savedLambda = lambda;
        bool accepted = false;
        int used = 0;
        while (!accepted) {
            vm_ = savedVm;
            va_ = savedVa;
            lambda = savedLambda;
            double dl;
            if (!voltageMode) {
                dl = stepLambda;
            } else {
                if (std::fabs(w[2 * k + 1]) < 1e-14) break;
                dl = stepVoltage / w[2 * k + 1];  // dV_k = -w_k dl = -stepVoltage
            }
            for (size_t i = 0; i < n_; ++i) {
                va_[i] -= dl * w[2 * i];
                if (vCol_[i] == VCol::V) vm_[i] -= dl * w[2 * i + 1];
            }
            lambda += dl;
            setLoading(lambda);
            bool ok;
            int iterations = 0;
            if (!voltageMode) {
                const int before = lastIterations_;
                ok = Iterate(corrector);
                iterations = lastIterations_ - before;
            } else {
                // Bordered Newton: V_k fixed, lambda free.
                ok = false;
                for (int it = 0; it < kCorrectorIterations * 2; ++it) {
                    setLoading(lambda);
                    HoldFixedVariables();
                    UpdateGroupQ();
                    ComputeVoltages();
                    ComputeInjections();
                    const double worst = ComputeMismatch(f_);
                    if (!std::isfinite(worst) || worst > 1e6) break;
                    if (worst <= tol) {
                        if (CheckContinuousControls()) continue;
                        ok = true;
                        break;
                    }
                    if (iterations >= kCorrectorIterations) break;
                    AssembleJacobian();
                    if (!lu_->Factor(ax_, false)) break;
                    fillLambdaColumn();
                    for (int r = 0; r < dim_; ++r) u[r] = -f_[r];
                    std::vector<double> wl = fLambda;
                    if (!lu_->Solve(u) || !lu_->Solve(wl)) break;
                    if (std::fabs(wl[2 * k + 1]) < 1e-14) break;
                    const double dLambda = u[2 * k + 1] / wl[2 * k + 1];
                    for (int r = 0; r < dim_; ++r) u[r] -= wl[r] * dLambda;
                    ApplyUpdate(u);
                    lambda += dLambda;
                    ++iterations;
                }
            }
            if (ok) {
                accepted = true;
                if (iterations <= 3) {
                    stepLambda = std::min(stepLambda * 1.5, 0.5);
                    stepVoltage = std::min(stepVoltage * 1.5, 0.05);
                }
            } else if (!voltageMode) {
                stepLambda *= 0.5;
                if (stepLambda < 1e-3) {
                    voltageMode = true;  // close to the nose: go on with a voltage
                    break;
                }
            } else {
                stepVoltage *= 0.5;
                if (stepVoltage < 1e-5) break;
            }
            ++used;
            if (used > 60) break;
        }
        if (!accepted) {
            vm_ = savedVm;
            va_ = savedVa;
            lambda = savedLambda;
            setLoading(lambda);
            UpdateGroupQ();
            ComputeVoltages();
            ComputeInjections();
            // Just switched to the voltage parameter: try again from here.
            if (voltageMode && stepVoltage >= 1e-5 && used <= 60 && ++retries <= 3) continue;
            break;  // the corrector gives up: the voltage has collapsed
        }
        retries = 0;
        if (lambda < 0.0) break;  // back below the base case
        writeRow();
        ++points;
        const double total = TotalLoadPu();
        nose = std::max(nose, total);
        if (pv.stopLoad >= 0.0 && total >= pv.stopLoad) break;
        bool collapsed = false;
        for (size_t i = 0; i < n_; ++i) collapsed = collapsed || (alive_[i] && vm_[i] < kCollapseVoltage);
        if (collapsed) break;
    }
    setLoading(lambda);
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
