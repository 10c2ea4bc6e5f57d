// The analyses (solving, sensitivities, transfer capability, reports) live above the model
// in the analysis library. The model's analysis operations forward to the provider that
// library installs at start-up; with none installed each of them reports failure.
#pragma once

namespace orv {

class IDBReport;
class PowerSystem;
class TransferResults;

namespace solver {
class IRecordCursor;
}

class IAnalysisProvider {
public:
    virtual ~IAnalysisProvider() = default;

    virtual int Solve(PowerSystem& model, const char* inputPath, const char* outputPath,
                      int option) = 0;
    virtual int SolvePV(PowerSystem& model, const char* outputPath, bool showOnDiagram,
                        double stopLoad) = 0;
    virtual bool ComputeSensitivityByPerturbation(PowerSystem& model, const char* outputPath,
                                                  int mode) = 0;
    virtual bool ComputeBusSensitivityFactors(PowerSystem& model, int busId,
                                              const char* dVdQPath, const char* dThetadPPath,
                                              int* flags) = 0;
    virtual bool ComputeLineCurrentSensitivity(PowerSystem& model, int branchId,
                                               const char* outputPath) = 0;
    virtual TransferResults* ComputeTransferCapability(
        PowerSystem& model, double* transfer, int* criticalLine, double* maxLoading,
        int sourceBusId, int destinationBusId, double step, double stopLimit,
        const char* voltagePath, const char* anglePath, const char* reactivePath,
        const char* loadingPath) = 0;
    virtual IDBReport* CreateTransferReport(PowerSystem& model, solver::IRecordCursor* store,
                                            const char* title) = 0;
    virtual IDBReport* CreateLoadFlowReport(PowerSystem& model, const char* title) = 0;
};

namespace detail {
inline IAnalysisProvider*& InstalledAnalysisProvider() {
    static IAnalysisProvider* installed = nullptr;
    return installed;
}
}  // namespace detail

// The installed provider, or null.
inline IAnalysisProvider* GetAnalysisProvider() {
    return detail::InstalledAnalysisProvider();
}

// Installs a provider (null removes it) and returns the one it replaces.
inline IAnalysisProvider* SetAnalysisProvider(IAnalysisProvider* provider) {
    IAnalysisProvider* previous = detail::InstalledAnalysisProvider();
    detail::InstalledAnalysisProvider() = provider;
    return previous;
}

}  // namespace orv
