// Solving and the analyses: power flow, PV curves, sensitivities, transfer capability and
// the reports. They are built in the analysis library, which installs itself as the
// analysis provider; without one every operation reports failure and changes nothing.
#include "model/AnalysisProvider.h"
#include "model/INotifier.h"
#include "model/PowerSystem.h"

namespace orv {

// The methods here look the provider up on every call, pass it this model as first argument and
// return its answer unchanged, so validating inputs and writing the output files are the
// provider's part. With no provider the result is the empty value of the return type: 0, false or
// nullptr. Solve additionally notifies the user.
int PowerSystem::Solve(const char* inputPath, const char* outputPath, int option) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->Solve(*this, inputPath, outputPath, option);
    // The sibling methods fail silently in this case, so their callers have to test the result
    // themselves.
    Notify("Cannot load Orvessa library!!!\nPlease reinstall application.");
    return 0;
}

int PowerSystem::SolvePV(const char* outputPath, bool showOnDiagram, double stopLoad) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->SolvePV(*this, outputPath, showOnDiagram, stopLoad);
    return 0;
}

bool PowerSystem::ComputeSensitivityByPerturbation(const char* outputPath, int mode) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->ComputeSensitivityByPerturbation(*this, outputPath, mode);
    return false;
}

// The pointer flags is passed on untested, and without a provider nothing is written through it.
bool PowerSystem::ComputeBusSensitivityFactors(int busId, const char* dVdQPath,
                                               const char* dThetadPPath, int* flags) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->ComputeBusSensitivityFactors(*this, busId, dVdQPath, dThetadPPath, flags);
    return false;
}

bool PowerSystem::ComputeLineCurrentSensitivity(int branchId, const char* outputPath) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->ComputeLineCurrentSensitivity(*this, branchId, outputPath);
    return false;
}

// Without a provider transfer, criticalLine and maxLoading keep the values they had before the
// call. Test the returned pointer before reading them.
TransferResults* PowerSystem::ComputeTransferCapability(
    double* transfer, int* criticalLine, double* maxLoading, int sourceBusId,
    int destinationBusId, double step, double stopLimit, const char* voltagePath,
    const char* anglePath, const char* reactivePath, const char* loadingPath) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->ComputeTransferCapability(*this, transfer, criticalLine, maxLoading,
                                            sourceBusId, destinationBusId, step, stopLimit,
                                            voltagePath, anglePath, reactivePath, loadingPath);
    return nullptr;
}

// The unnamed last parameter is accepted but not forwarded, so its value has no effect on the
// report.
IDBReport* PowerSystem::CreateTransferReport(solver::IRecordCursor* store, const char* title,
                                             int) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->CreateTransferReport(*this, store, title);
    return nullptr;
}

// As in CreateTransferReport, the trailing int is ignored.
IDBReport* PowerSystem::CreateLoadFlowReport(const char* title, int) {
    if (IAnalysisProvider* p = GetAnalysisProvider())
        return p->CreateLoadFlowReport(*this, title);
    return nullptr;
}

}  // namespace orv
