#include "platform/solver/ZRSolver.h"

#include "platform/solver/CaseFiles.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace orv::solver {

std::string UnsolvedBusesWarning(const UnsolvedBuses& u) {
    if (u.count == 0) return std::string();
    return orv::Format("%d bus%s not solved (not connected to a slack bus), holding %.2f MW and "
                       "%.2f MVAr of load and %.2f MW and %.2f MVAr of generation",
                       u.count, u.count == 1 ? "" : "es", u.pLoadMW, u.qLoadMVAr, u.pGenMW, u.qGenMVAr);
}

ZRSolver::ZRSolver() : results_(flow_) {}

UnsolvedBuses ZRSolver::Unsolved() const {
    UnsolvedBuses unsolved;
    if (!flow_.Loaded()) return unsolved;
    BusRecord b;
    for (size_t i = 0; i < flow_.BusCount(); ++i) {
        if (flow_.IsSolved(i)) continue;
        flow_.FillBusResult(i, b);
        unsolved.Add(b);
    }
    return unsolved;
}
ZRSolver::~ZRSolver() = default;

bool ZRSolver::Load(Network network) {
    pvPoints_ = 0;
    if (!flow_.Load(std::move(network))) {
        error_ = flow_.LastMessage().empty() ? "the case has no bus" : flow_.LastMessage();
        return false;
    }
    return true;
}

int ZRSolver::Solve() {
    if (!flow_.Loaded()) return 0;
    if (flow_.Solve(settings_)) return 1;
    error_ = flow_.LastMessage();
    return 0;
}

int ZRSolver::LoadAndSolve(IRecordCursor* model, int /*option*/) {
    Network net;
    if (!ReadNetwork(model, net, error_)) {
        flow_.Load(Network());
        return 0;
    }
    if (!Load(std::move(net))) return 0;
    return Solve();
}

bool ZRSolver::LoadCdf(const char* path, int option) {
    CdfReadOptions o;
    o.ignoreReactiveLimits = (option & kOptionIgnoreQLimits) != 0;
    o.fixedTaps = (option & kOptionFixedTaps) != 0;
    Network net;
    if (!ReadCdfFile(path, o, net, error_)) {
        flow_.Load(Network());
        return false;
    }
    if (!Load(std::move(net))) return false;
    if (option & kOptionFlatStart) flow_.FlatStart();
    return true;
}

int ZRSolver::RunCommandLine(int argc, const char* const* argv, int option) {
    if (argc < 4 || !argv || !argv[1] || !argv[2] || !argv[3]) {
        error_ = "usage: Dravik -I input output";
        return 0;
    }
    if (std::strcmp(argv[1], "-I") != 0 && std::strcmp(argv[1], "-i") != 0) {
        error_ = "usage: Dravik -I input output";
        return 0;
    }
    if (!LoadCdf(argv[2], option)) return 0;
    if (!Solve()) return 0;
    flow_.ReleaseFactorization();  // its memory takes the solution text
    return WriteSolution(flow_, argv[3], &error_) ? 1 : 0;
}

int ZRSolver::RunPV(IRecordCursor* model, const char* outputPath, int /*option*/) {
    pvPoints_ = 0;
    Network net;
    if (!ReadNetwork(model, net, error_)) return 0;
    if (!Load(std::move(net))) return 0;
    return RunPVOnLoadedCase(outputPath, nullptr) >= 0 ? 1 : 0;
}

int ZRSolver::RunPVOnLoadedCase(const char* outputPath, double* noseLoadMW) {
    pvPoints_ = 0;
    if (!flow_.Loaded()) return -1;
    double nose = 0.0;
    const int points = flow_.RunPv(outputPath, settings_, pv_, &nose);
    if (points < 0) {
        error_ = flow_.LastMessage();
        return -1;
    }
    pvPoints_ = points;
    if (noseLoadMW) *noseLoadMW = nose * flow_.GetNetwork().baseMVA;
    return points;
}

void ZRSolver::Release() { delete this; }

void ZRSolver::SetPVOptions(int a, int b, int c, int d) {
    pvOptions_[0] = a;
    pvOptions_[1] = b;
    pvOptions_[2] = c;
    pvOptions_[3] = d;
}

void ZRSolver::EndPV() {}

IRecordCursor* ZRSolver::GetResults() { return &results_; }

int ZRSolver::WriteOutput(const char* path, int /*option*/) {
    if (!flow_.Loaded() || !flow_.HasSolution()) return 0;
    return WriteCdf(flow_, path, &error_) ? 1 : 0;
}

int ZRSolver::GetPVPointCount() { return pvPoints_; }

void ZRSolver::SetOption(int option) { option_ = option; }

void ZRSolver::SetPVStopLoad(double load) { pv_.stopLoad = std::isfinite(load) ? load : -1.0; }

void ZRSolver::SetMaxIterations(int iterations) {
    if (iterations > 0) settings_.maxIterations = iterations;
}

void ZRSolver::SetTolerance(double tolerance) {
    if (std::isfinite(tolerance) && tolerance > 0.0) settings_.tolerance = tolerance;
}

int ZRSolver::SolveLoadFlow() {
    if (!flow_.Loaded()) return 0;
    if (!flow_.ApplyTransferStep(1.0)) {
        error_ = "a transfer step needs a valid source and destination bus";
        return 0;
    }
    if (flow_.Solve(settings_)) return 1;
    error_ = flow_.LastMessage();
    flow_.ApplyTransferStep(-1.0);
    return 0;
}

int ZRSolver::PerturbInjection(double dP, double dQ) {
    if (!flow_.Loaded() || !std::isfinite(dP) || !std::isfinite(dQ)) return 0;
    flow_.AddLoadEverywhere(dP, dQ);
    return 1;
}

int ZRSolver::SetTransferStep(double mw) {
    if (!std::isfinite(mw)) return 0;
    flow_.SetTransferStep(mw);
    return 1;
}

int ZRSolver::PerturbVoltage(int busId, double dV) {
    if (!flow_.Loaded()) return 0;
    return flow_.RaiseSetpoint(busId, dV) ? 1 : 0;
}

int ZRSolver::SetTransfer(int sourceBusId, int destinationBusId) {
    if (!flow_.Loaded()) return 0;
    return flow_.SetTransfer(sourceBusId, destinationBusId) ? 1 : 0;
}

int ZRSolver::RestoreState(IRecordCursor* store) {
    if (!store || !flow_.Loaded()) return 0;
    std::vector<PowerFlow::BusState> states;
    store->Select(kSetBuses, kFilterAll);
    if (!store->Reset()) return 0;
    const size_t limit = flow_.BusCount() * 4 + 16;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (size_t count = 0; count < limit; ++count) {
        SolverRecordArea area;
        // The store fills only what it keeps; tell its voltage field apart.
        area.bus.desiredVoltage = nan;
        area.bus.voltage = nan;
        if (!store->Next(&area)) break;
        const BusRecord& b = area.bus;
        PowerFlow::BusState st;
        st.busId = b.busId;
        st.vm = std::isfinite(b.desiredVoltage) ? b.desiredVoltage : b.voltage;
        st.vaDeg = b.angle;
        st.pGenMW = b.pGen;
        st.qGenMW = b.qGen;
        st.pLoadMW = b.pLoad;
        st.qLoadMW = b.qLoad;
        states.push_back(st);
    }
    return flow_.RestoreBuses(states) > 0 ? 1 : 0;
}

bool ZRSolver::GetBusSensitivities(int busId, std::vector<double>& dVdQ,
                                   std::vector<int>& dVdQBusIds, std::vector<double>& dThetadP,
                                   std::vector<int>& dThetadPBusIds) {
    if (!flow_.Loaded()) return false;
    return flow_.BusSensitivities(busId, dVdQ, dVdQBusIds, dThetadP, dThetadPBusIds);
}

} // namespace orv::solver

orv::solver::ISolver* createZRSolver() { return new (std::nothrow) orv::solver::ZRSolver(); }
