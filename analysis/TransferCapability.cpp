// The transfer-capability search.
#include "analysis/Analyses.h"
#include "analysis/TransferResults.h"
#include "model/PowerSystem.h"
#include "platform/solver/ISolver.h"
#include "platform/solver/SolverPtr.h"

#include <algorithm>
#include <cmath>

namespace orv::analysis {

namespace {

// Smallest step the search still tries, MW.
constexpr double kSmallestStep = 0.1;
// Bound on the steps of one search, against a case that never stops accepting.
constexpr int kMaxSearchSteps = 100000;

}  // namespace

// Searches by halving: an accepted step is added to the total and stored in snapshot 1, while a
// step that does not solve or overloads a branch is undone from that snapshot and tried again at
// half the size. With step 100 and a rating reached at 130, it accepts 100, refuses 200 and 150,
// then accepts 125.
TransferResults* ComputeTransferCapability(PowerSystem& model, double* transfer,
                                           int* criticalLine, double* maxLoading,
                                           int sourceBusId, int destinationBusId, double step,
                                           double stopLimit, const char* voltagePath,
                                           const char* anglePath, const char* reactivePath,
                                           const char* loadingPath) {
    solver::SolverPtr<> solver(CreateSolver());
    if (!solver)
        return nullptr;
    solver->SetMaxIterations(100);
    solver->SetTolerance(1e-5);
    if (solver->LoadAndSolve(model.GetRecordCursor(), 0) == 0)
        return nullptr;

    auto* store = new TransferResults(sourceBusId, destinationBusId);
    // Fills both snapshots before the first step, so RestoreState has a case to return to even if
    // that step fails. Cursor 1 makes the last accepted case the one that is read back.
    store->Capture(solver->GetResults(), model.GetBusCount(), model.GetLineCount());
    store->SetCursor(1);

    solver->SetMaxIterations(50);
    solver->SetTolerance(0.001);
    double total = 0.0;
    if (transfer)
        *transfer = 0.0;
    solver->SetTransfer(sourceBusId, destinationBusId);

    // A limit that is not finite, zero or negative means no limit.
    const double limit = std::isfinite(stopLimit) ? stopLimit : 0.0;
    double s = std::isfinite(step) ? step : 0.0;
    if (limit > 0.0 && limit < s)
        s = limit;
    solver->SetTransferStep(s);
    int steps = 0;
    // The body runs before the step size is tested, so even a step of 0 is solved once.
    do {
        if (solver->SolveLoadFlow() == 0) {
            solver->RestoreState(store);
            s *= 0.5;
        } else if (store->CheckStep(solver->GetResults(), 1)) {
            total += s;
            if (transfer)
                *transfer = total;
            // Shortens the last step to land on the limit: with limit 250 and step 100, the total
            // reaches 200, s becomes 50, and the next accepted step ends the search at 250.
            if (limit > 0.0 && !(limit - total > s)) {
                // The small margin absorbs rounding in the summed steps.
                if (total >= limit - 1e-9 * std::max(1.0, limit))
                    break;  // the maximum is reached
                s = limit - total;
            }
        } else {
            solver->RestoreState(store);
            s *= 0.5;
        }
        solver->SetTransferStep(s);
    } while (s > kSmallestStep && ++steps < kMaxSearchSteps);

    int line = 0;
    double loading = 0.0;
    // Looks at the last accepted case, which is still the base case when no step was accepted.
    store->FindCriticalLine(&line, &loading, 1);
    if (criticalLine)
        *criticalLine = line;
    if (maxLoading)
        *maxLoading = loading;
    store->SetTransfer(total);

    store->WriteGraphFile(voltagePath, TransferResults::kVoltageChange, model);
    store->WriteGraphFile(anglePath, TransferResults::kAngleChange, model);
    store->WriteGraphFile(reactivePath, TransferResults::kReactiveChange, model);
    store->WriteGraphFile(loadingPath, TransferResults::kLoadingChange, model);
    return store;
}

}  // namespace orv::analysis
