// The analysis provider behind the model's analysis operations, and the solver factory.
#include "analysis/Analyses.h"

#include "analysis/PowerFlowSolve.h"
#include "analysis/Reports.h"
#include "analysis/Sensitivity.h"
#include "analysis/TransferResults.h"
#include "model/AnalysisProvider.h"
#include "platform/solver/ISolver.h"

#include <utility>

namespace orv::analysis {

namespace {

// Built on the first call, so it is ready even if a solver is made or a factory set during static
// initialisation. CreateSolver and SetSolverFactory share this one object.
SolverFactory& Factory() {
    static SolverFactory factory;
    return factory;
}

// Holds no state: each override passes its arguments and result through unchanged. The analysis::
// qualifier is needed because a plain Solve(...) inside the class would find the member itself and
// recurse without end.
class Provider final : public IAnalysisProvider {
public:
    // A null `in` solves the model in memory; otherwise the case is read from that file and
    // `option` is ignored.
    int Solve(PowerSystem& model, const char* in, const char* out, int option) override {
        return analysis::Solve(model, in, out, option);
    }
    // `stop` counts only when `show` is true; otherwise the solver gets -1.0 as its stop load.
    int SolvePV(PowerSystem& model, const char* out, bool show, double stop) override {
        return analysis::SolvePV(model, out, show, stop);
    }
    bool ComputeSensitivityByPerturbation(PowerSystem& model, const char* path,
                                          int mode) override {
        return analysis::ComputeSensitivityByPerturbation(model, path, mode);
    }
    bool ComputeBusSensitivityFactors(PowerSystem& model, int busId, const char* dVdQPath,
                                      const char* dThetadPPath, int* flags) override {
        return analysis::ComputeBusSensitivityFactors(model, busId, dVdQPath, dThetadPPath,
                                                      flags);
    }
    bool ComputeLineCurrentSensitivity(PowerSystem& model, int branchId,
                                       const char* path) override {
        return analysis::ComputeLineCurrentSensitivity(model, branchId, path);
    }
    TransferResults* ComputeTransferCapability(PowerSystem& model, double* transfer,
                                               int* criticalLine, double* maxLoading,
                                               int source, int destination, double step,
                                               double stopLimit, const char* voltagePath,
                                               const char* anglePath,
                                               const char* reactivePath,
                                               const char* loadingPath) override {
        return analysis::ComputeTransferCapability(model, transfer, criticalLine, maxLoading,
                                                   source, destination, step, stopLimit,
                                                   voltagePath, anglePath, reactivePath,
                                                   loadingPath);
    }
    IDBReport* CreateTransferReport(PowerSystem& model, solver::IRecordCursor* store,
                                    const char* title) override {
        return analysis::CreateTransferReport(model, store, title);
    }
    IDBReport* CreateLoadFlowReport(PowerSystem& model, const char* title) override {
        return analysis::CreateLoadFlowReport(model, title);
    }
};

}  // namespace

void InstallAnalyses() {
    // Static because the provider is handed over by address and must outlive this call; a repeated
    // call passes the same address.
    static Provider provider;
    SetAnalysisProvider(&provider);
}

solver::ISolver* CreateSolver() {
    const SolverFactory& factory = Factory();
    // An empty std::function tests false, and calling it would throw std::bad_function_call, hence
    // the test first. A set factory may return null too, so callers check the result.
    return factory ? factory() : createZRSolver();
}

SolverFactory SetSolverFactory(SolverFactory factory) {
    // Moves the old factory out as the new one goes in. ScopedSolverFactory relies on this: with A
    // set, a scope for B keeps A and puts it back at its end, so nested scopes unwind in order.
    return std::exchange(Factory(), std::move(factory));
}

}  // namespace orv::analysis
