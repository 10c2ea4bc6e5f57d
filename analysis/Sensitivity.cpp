// Sensitivity factors by perturbation, the bus factors and the line-current sensitivity.
#include "analysis/Sensitivity.h"

#include "analysis/Analyses.h"
#include "analysis/GraphDataFile.h"
#include "analysis/RecordWalk.h"
#include "model/PowerSystem.h"
#include "model/elements/IKaElement.h"
#include "platform/solver/ISolver.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/SolverRecords.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv::analysis {

namespace {

std::string ElementName(PowerSystem& model, int id) {
    IKaElement* e = model.GetElementById(id);
    return e ? e->GetName() : std::string();
}

struct BusValue {
    int busId = 0;
    double value = 0.0;
};

// Every bus of the result cursor with its angle (mode 0) or voltage (mode 1).
std::vector<BusValue> ReadBusValues(solver::IRecordCursor* results, int mode) {
    std::vector<BusValue> out;
    if (results == nullptr)
        return out;
    ForEachBus(*results, solver::kFilterAll, [&](const solver::BusRecord& r) {
        out.push_back({r.busId, mode == 0 ? r.angle : r.desiredVoltage});
        return true;
    });
    return out;
}

// The larger end current of the branch among the results; false when it is not there.
bool BranchCurrent(solver::IRecordCursor* results, int branchId, double& current) {
    if (results == nullptr)
        return false;
    // the walk stops at the branch
    return !ForEachBranch(*results, solver::kFilterAll, [&](const solver::BranchRecord& r) {
        // A callback that returns false ends the walk, and ForEachBranch then gives false, so the
        // negation above reads as "found". When the branch is not among the results, current keeps
        // the caller's value.
        if (r.branchId != branchId)
            return true;
        current = std::max(std::fabs(r.currentFrom), std::fabs(r.currentTo));
        return false;
    });
}

// A solver was made and the model's case solved with it.
bool LoadAndSolve(const solver::SolverPtr<>& solver, PowerSystem& model) {
    return solver && solver->LoadAndSolve(model.GetRecordCursor(), 0) != 0;
}

// Factors ranked by size, negated, named by their bus.
std::vector<GraphEntry> FactorEntries(PowerSystem& model, const std::vector<double>& values,
                                      const std::vector<int>& ids) {
    std::vector<GraphEntry> entries;
    const std::size_t n = std::min(values.size(), ids.size());
    entries.reserve(n);
    // The size is kept apart from the shown value so that ranking ignores the sign: a factor of
    // 0.02 gets size 0.02 and shows as -0.02.
    for (std::size_t i = 0; i < n; ++i)
        entries.push_back({ElementName(model, ids[i]), std::fabs(values[i]), -values[i]});
    RankGraphEntries(entries);
    return entries;
}

}  // namespace

// Works by finite difference: the case is solved twice, before and after one small injection, and
// each bus's change is divided by the size of that injection. The two readings are paired by
// position, so the result cursor must give the buses in the same order both times.
bool ComputeSensitivityByPerturbation(PowerSystem& model, const char* outputPath, int mode) {
    if (mode != 0 && mode != 1)
        return false;
    solver::SolverPtr<> solver(CreateSolver());
    if (!LoadAndSolve(solver, model))
        return false;
    // The tolerance has to lie far below the perturbation, because the division enlarges what is
    // left of the solver's error: 1e-11 in a value becomes 1e-6 after dividing by 1e-5.
    solver->SetMaxIterations(200);
    solver->SetTolerance(1e-11);
    if (solver->SolveLoadFlow() == 0)
        return false;
    // The base values are copied out before the perturbation, since the solver's results are read
    // again after the second solve.
    const std::vector<BusValue> base = ReadBusValues(solver->GetResults(), mode);

    if (mode == 0)
        solver->PerturbInjection(kInjectionPerturbation, 0.0);
    else
        solver->PerturbInjection(0.0, kInjectionPerturbation);
    if (solver->SolveLoadFlow() == 0)
        return false;
    const std::vector<BusValue> moved = ReadBusValues(solver->GetResults(), mode);

    std::vector<SensitivityRecord> records;
    const std::size_t n = std::min(base.size(), moved.size());
    records.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Base minus moved, so a value that rises gives a negative factor: 1.00000 going to
        // 1.00002 is -0.00002 / 1e-5 = -2.
        const double value = (base[i].value - moved[i].value) / kInjectionPerturbation;
        records.push_back({static_cast<int>(i), ElementName(model, moved[i].busId), value});
    }
    // This check has to come before the sort, because a NaN breaks the ordering that stable_sort
    // relies on.
    for (const SensitivityRecord& r : records)
        if (!std::isfinite(r.value))
            return false;  // a case that did not really solve
    // Ranks by signed value, largest first; buses with equal values stay in cursor order.
    std::stable_sort(records.begin(), records.end(),
                     [](const SensitivityRecord& a, const SensitivityRecord& b) {
                         return a.value > b.value;
                     });
    if (records.empty())
        return false;
    // One per cent of the first-ranked size: with 2.0 in front the scale is 0.02, so that bus
    // shows 100 and a bus with 0.5 shows 25.
    const double scale = std::fabs(records.front().value * 0.01);
    if (!(scale >= 1e-18) || !std::isfinite(scale))
        return false;  // nothing moved: no file

    std::vector<GraphEntry> entries;
    entries.reserve(records.size());
    for (const SensitivityRecord& r : records)
        entries.push_back({r.name, r.value, r.value / scale});
    WriteGraphDataFile(outputPath, entries, 0);
    return true;
}

bool ComputeBusSensitivityFactors(PowerSystem& model, int busId, const char* dVdQPath,
                                  const char* dThetadPPath, int* flags) {
    solver::SolverPtr<> solver(CreateSolver());
    if (!LoadAndSolve(solver, model))
        return false;
    std::vector<double> dVdQ, dThetadP;
    std::vector<int> dVdQIds, dThetadPIds;
    // A negative count must not reach the cast, where -1 would turn into a huge size and make
    // reserve throw.
    const std::size_t buses = static_cast<std::size_t>(std::max(0, model.GetBusCount()));
    dVdQ.reserve(buses);
    dVdQIds.reserve(buses);
    dThetadP.reserve(buses);
    dThetadPIds.reserve(buses);
    if (!solver->GetBusSensitivities(busId, dVdQ, dVdQIds, dThetadP, dThetadPIds))
        return false;

    const std::vector<GraphEntry> voltage = FactorEntries(model, dVdQ, dVdQIds);
    const std::vector<GraphEntry> angle = FactorEntries(model, dThetadP, dThetadPIds);
    // Two non-empty lists give 3, an angle list alone gives 2. With both lists empty the result is
    // 0, no file is written and the function still returns true.
    const int result = (voltage.empty() ? 0 : 1) | (angle.empty() ? 0 : 2);
    if (flags != nullptr)
        *flags = result;
    if (result & 1)
        WriteGraphDataFile(dVdQPath, voltage, kMaxFactorEntries);
    if (result & 2)
        WriteGraphDataFile(dThetadPPath, angle, kMaxFactorEntries);
    return true;
}

// Raises the PV bus voltages one after another and records the change in the branch's current that
// each raise adds.
bool ComputeLineCurrentSensitivity(PowerSystem& model, int branchId, const char* outputPath) {
    solver::SolverPtr<> solver(CreateSolver());
    if (!LoadAndSolve(solver, model))
        return false;
    solver->SetMaxIterations(200);
    solver->SetTolerance(1e-10);
    // Taken once and read after each solve below, so this cursor has to stay valid and show the
    // latest solution.
    solver::IRecordCursor* results = solver->GetResults();
    if (solver->SolveLoadFlow() == 0)
        return false;
    double reference = 0.0;
    if (!BranchCurrent(results, branchId, reference))
        reference = 0.0;

    // The PV buses of the model, in cursor order.
    std::vector<int> pvBuses;
    // The ids are collected first, so the walk over the model's cursor is over before the
    // perturbations begin.
    ForEachBus(*model.GetRecordCursor(), solver::kFilterPvBuses, [&](const solver::BusRecord& r) {
        pvBuses.push_back(r.busId);
        return true;
    });

    std::vector<GraphEntry> entries;
    for (int busId : pvBuses) {
        solver->PerturbVoltage(busId, kVoltagePerturbation);  // stays for the later buses
        // One failed solve gives up the whole analysis, and the output file is not written.
        if (solver->SolveLoadFlow() == 0)
            return false;
        double current = 0.0;
        if (!BranchCurrent(results, branchId, current))
            continue;
        // The factor 10000 is 1 / kVoltagePerturbation and has to change with it: a current going
        // from 400.00 to 400.05 gives d = 0.05 and shows as 500.
        const double d = current - reference;
        entries.push_back({ElementName(model, busId), std::fabs(d), d * 10000.0});
        // Earlier raises stay in force, so the next bus must be measured against this current and
        // not against the base case.
        reference = current;
    }
    RankGraphEntries(entries);
    WriteGraphDataFile(outputPath, entries, kMaxFactorEntries);
    return true;
}

}  // namespace orv::analysis
