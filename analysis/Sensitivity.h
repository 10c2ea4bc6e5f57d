// Sensitivity analyses by perturbation and their graph data files.
#pragma once

#include <cstddef>
#include <string>

namespace orv {
class PowerSystem;
}

namespace orv::analysis {

// One bus of the perturbation analysis.
struct SensitivityRecord {
    int position = 0;   // 0-based, in result-cursor order
    std::string name;
    double value = 0.0;
};

// Size of the perturbations.
inline constexpr double kInjectionPerturbation = 1e-5;
inline constexpr double kVoltagePerturbation = 1e-4;
// Most entries of the bus-factor and line-current files.
inline constexpr std::size_t kMaxFactorEntries = 30;

// Mode 0: bus angles to an active injection everywhere; mode 1: bus voltages to a reactive
// injection. Values scaled so the first-ranked bus shows +-100. False (no file) when the
// case does not solve or nothing moves.
bool ComputeSensitivityByPerturbation(PowerSystem& model, const char* outputPath, int mode);

// The dV/dQ and dTheta/dP factors of one bus, written (negated) to the two files. flags:
// bit 0 the dV/dQ list was not empty, bit 1 the dTheta/dP list; written only on success.
bool ComputeBusSensitivityFactors(PowerSystem& model, int busId, const char* dVdQPath,
                                  const char* dThetadPPath, int* flags);

// How the current of one branch changes as each PV bus's voltage is raised in turn.
bool ComputeLineCurrentSensitivity(PowerSystem& model, int branchId, const char* outputPath);

}  // namespace orv::analysis
