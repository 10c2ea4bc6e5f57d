// Solving and the analyses: power flow, PV curves, sensitivities, transfer capability and
// the reports.
#include "model/PowerSystem.h"

namespace orv {

// None of these is built yet: each reports failure and changes nothing.

int PowerSystem::Solve(const char*, const char*, int) {
    return 0;
}

int PowerSystem::SolvePV(const char*, bool, double) {
    return 0;
}

bool PowerSystem::ComputeSensitivityByPerturbation(const char*, int) {
    return false;
}

bool PowerSystem::ComputeBusSensitivityFactors(int, const char*, const char*, int*) {
    return false;
}

bool PowerSystem::ComputeLineCurrentSensitivity(int, const char*) {
    return false;
}

TransferResults* PowerSystem::ComputeTransferCapability(double*, int*, double*, int, int, double,
                                                        double, const char*, const char*,
                                                        const char*, const char*) {
    return nullptr;
}

IDBReport* PowerSystem::CreateTransferReport(solver::IRecordCursor*, const char*, int) {
    return nullptr;
}

IDBReport* PowerSystem::CreateLoadFlowReport(const char*, int) {
    return nullptr;
}

}  // namespace orv
