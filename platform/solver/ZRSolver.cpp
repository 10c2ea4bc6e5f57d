/*
 * Wraps one power flow object in the solver interface: a network comes in from a record cursor or
 * a CDF file, is solved in place, and is read back through the result cursor, a CDF file or a
 * solution text. Loading comes first, because the solving, perturbing, restoring and writing calls
 * refuse to work on an empty flow. Settings are kept in members and passed along with each solve
 * or PV run, so they carry over from case to case. Interface calls mostly answer 1 or 0, and
 * m_error holds the text of a failed load, solve, run or write; a refusal for want of a loaded
 * case leaves it unchanged.
 */
#include "platform/solver/ZRSolver.h"

#include "platform/solver/CaseFiles.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace orv::solver {

std::string UnsolvedBusesWarning(const UnsolvedBuses& u) {
    if (u.count == 0) return std::string();
    // The suffix makes the plural: a count of 1 gives "1 bus not solved", a count of 3 gives "3
    // buses not solved".
    return orv::Format("%d bus%s not solved (not connected to a slack bus), holding %.2f MW and "
                       "%.2f MVAr of load and %.2f MW and %.2f MVAr of generation",
                       u.count, u.count == 1 ? "" : "es", u.pLoadMW, u.qLoadMVAr, u.pGenMW, u.qGenMVAr);
}

// m_flow is declared before m_results in the class, so it is already constructed when it is passed
// here; keep that order.
ZRSolver::ZRSolver() : m_results(m_flow) {}

// Picks buses by the flow's own IsSolved answer, where CountUnsolvedBuses tests for a voltage of
// 0. Without a loaded case the count and the sums stay zero.
UnsolvedBuses ZRSolver::Unsolved() const {
    UnsolvedBuses unsolved;
    if (!m_flow.Loaded()) return unsolved;
    BusRecord b;
    for (size_t i = 0; i < m_flow.BusCount(); ++i) {
        if (m_flow.IsSolved(i)) continue;
        m_flow.FillBusResult(i, b);
        unsolved.Add(b);
    }
    return unsolved;
}
ZRSolver::~ZRSolver() = default;

bool ZRSolver::Load(Network network) {
    // The count belongs to the curve of the previous case, so it is cleared even when the new load
    // fails.
    m_pvPoints = 0;
    if (!m_flow.Load(std::move(network))) {
        m_error = m_flow.LastMessage().empty() ? "the case has no bus" : m_flow.LastMessage();
        return false;
    }
    return true;
}

int ZRSolver::Solve() {
    if (!m_flow.Loaded()) return 0;
    if (m_flow.Solve(m_settings)) return 1;
    m_error = m_flow.LastMessage();
    return 0;
}

int ZRSolver::LoadAndSolve(IRecordCursor* model, int /*option*/) {
    Network net;
    if (!ReadNetwork(model, net, m_error)) {
        // Replaces the previous case with an empty network, so that a failed read is not followed
        // by work on old data. It calls m_flow directly because Load could overwrite the text
        // ReadNetwork put in m_error.
        m_flow.Load(Network());
        return 0;
    }
    if (!Load(std::move(net))) return 0;
    return Solve();
}

// Turns the option bits into reader switches, except for the flat start, which acts on the flow
// and so has to wait until the case is loaded. For example, option 5 (4 + 1) fixes the taps and
// starts flat but keeps the reactive limits.
bool ZRSolver::LoadCdf(const char* path, int option) {
    CdfReadOptions o;
    o.ignoreReactiveLimits = (option & kOptionIgnoreQLimits) != 0;
    o.fixedTaps = (option & kOptionFixedTaps) != 0;
    Network net;
    if (!ReadCdfFile(path, o, net, m_error)) {
        m_flow.Load(Network());
        return false;
    }
    if (!Load(std::move(net))) return false;
    if (option & kOptionFlatStart) m_flow.FlatStart();
    return true;
}

int ZRSolver::RunCommandLine(int argc, const char* const* argv, int option) {
    // The length is tested first, so argv[1] to argv[3] are read only when argc covers them.
    // Arguments after the output path are ignored.
    if (argc < 4 || !argv || !argv[1] || !argv[2] || !argv[3]) {
        m_error = "usage: Dravik -I input output";
        return 0;
    }
    if (std::strcmp(argv[1], "-I") != 0 && std::strcmp(argv[1], "-i") != 0) {
        m_error = "usage: Dravik -I input output";
        return 0;
    }
    if (!LoadCdf(argv[2], option)) return 0;
    if (!Solve()) return 0;
    m_flow.ReleaseFactorization();  // its memory takes the solution text
    return WriteSolution(m_flow, argv[3], &m_error) ? 1 : 0;
}

int ZRSolver::RunPV(IRecordCursor* model, const char* outputPath, int /*option*/) {
    m_pvPoints = 0;
    Network net;
    if (!ReadNetwork(model, net, m_error)) return 0;
    if (!Load(std::move(net))) return 0;
    // Only a negative count is a failure, so a run that yields 0 points still returns 1.
    return RunPVOnLoadedCase(outputPath, nullptr) >= 0 ? 1 : 0;
}

// Returns the number of points, or -1 on failure, in which case noseLoadMW is not written and the
// stored point count stays 0.
int ZRSolver::RunPVOnLoadedCase(const char* outputPath, double* noseLoadMW) {
    m_pvPoints = 0;
    if (!m_flow.Loaded()) return -1;
    double nose = 0.0;
    const int points = m_flow.RunPv(outputPath, m_settings, m_pv, &nose);
    if (points < 0) {
        m_error = m_flow.LastMessage();
        return -1;
    }
    m_pvPoints = points;
    // RunPv gives the nose in per unit of the network base: 1.5 on a base of 100 MVA becomes 150
    // MW.
    if (noseLoadMW) *noseLoadMW = nose * m_flow.GetNetwork().baseMVA;
    return points;
}

// The object must have come from new, as in createZRSolver, and must not be used after this call.
void ZRSolver::Release() { delete this; }

void ZRSolver::SetPVOptions(int a, int b, int c, int d) {
    m_pvOptions[0] = a;
    m_pvOptions[1] = b;
    m_pvOptions[2] = c;
    m_pvOptions[3] = d;
}

void ZRSolver::EndPV() {}

// The cursor is a member: the solver keeps ownership, and the pointer ends with the solver.
IRecordCursor* ZRSolver::GetResults() { return &m_results; }

int ZRSolver::WriteOutput(const char* path, int /*option*/) {
    if (!m_flow.Loaded() || !m_flow.HasSolution()) return 0;
    return WriteCdf(m_flow, path, &m_error) ? 1 : 0;
}

int ZRSolver::GetPVPointCount() { return m_pvPoints; }

void ZRSolver::SetOption(int option) { m_option = option; }

// NaN and infinity are stored as -1.0; finite values, negative ones included, are stored as given.
void ZRSolver::SetPVStopLoad(double load) { m_pv.stopLoad = std::isfinite(load) ? load : -1.0; }

void ZRSolver::SetMaxIterations(int iterations) {
    if (iterations > 0) m_settings.maxIterations = iterations;
}

void ZRSolver::SetTolerance(double tolerance) {
    // NaN already fails the comparison with 0; isfinite also keeps out infinity. A refused value
    // leaves the earlier tolerance in force.
    if (std::isfinite(tolerance) && tolerance > 0.0) m_settings.tolerance = tolerance;
}

// Moves the transfer by one step and solves. After success the step stays applied, so repeated
// calls walk the transfer further; after a failed solve it is taken back with a factor of -1. The
// solver's message is copied before that second step.
int ZRSolver::SolveLoadFlow() {
    if (!m_flow.Loaded()) return 0;
    if (!m_flow.ApplyTransferStep(1.0)) {
        m_error = "a transfer step needs a valid source and destination bus";
        return 0;
    }
    if (m_flow.Solve(m_settings)) return 1;
    m_error = m_flow.LastMessage();
    m_flow.ApplyTransferStep(-1.0);
    return 0;
}

int ZRSolver::PerturbInjection(double dP, double dQ) {
    // Tested before any load is touched, since adding a NaN would turn the loads themselves into
    // NaN.
    if (!m_flow.Loaded() || !std::isfinite(dP) || !std::isfinite(dQ)) return 0;
    m_flow.AddLoadEverywhere(dP, dQ);
    return 1;
}

int ZRSolver::SetTransferStep(double mw) {
    if (!std::isfinite(mw)) return 0;
    m_flow.SetTransferStep(mw);
    return 1;
}

int ZRSolver::PerturbVoltage(int busId, double dV) {
    if (!m_flow.Loaded()) return 0;
    return m_flow.RaiseSetpoint(busId, dV) ? 1 : 0;
}

int ZRSolver::SetTransfer(int sourceBusId, int destinationBusId) {
    if (!m_flow.Loaded()) return 0;
    return m_flow.SetTransfer(sourceBusId, destinationBusId) ? 1 : 0;
}

int ZRSolver::RestoreState(IRecordCursor* store) {
    if (!store || !m_flow.Loaded()) return 0;
    std::vector<PowerFlow::BusState> states;
    store->Select(kSetBuses, kFilterAll);
    if (!store->Reset()) return 0;
    // Bounds the loop in case the store's cursor never reports its end; 14 buses allow 72 records.
    const size_t limit = m_flow.BusCount() * 4 + 16;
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
        // A field still holding NaN was not filled by the store. If it wrote only voltage = 1.02,
        // desiredVoltage is still NaN and vm becomes 1.02; if it wrote both, desiredVoltage wins.
        st.vm = std::isfinite(b.desiredVoltage) ? b.desiredVoltage : b.voltage;
        st.vaDeg = b.angle;
        st.pGenMW = b.pGen;
        st.qGenMW = b.qGen;
        st.pLoadMW = b.pLoad;
        st.qLoadMW = b.qLoad;
        states.push_back(st);
    }
    // One restored bus is enough for success, so a result of 1 does not mean that the whole store
    // matched.
    return m_flow.RestoreBuses(states) > 0 ? 1 : 0;
}

bool ZRSolver::GetBusSensitivities(int busId, std::vector<double>& dVdQ,
                                   std::vector<int>& dVdQBusIds, std::vector<double>& dThetadP,
                                   std::vector<int>& dThetadPBusIds) {
    if (!m_flow.Loaded()) return false;
    return m_flow.BusSensitivities(busId, dVdQ, dVdQBusIds, dThetadP, dThetadPBusIds);
}

} // namespace orv::solver

// Gives null when the object's memory can't be allocated. The caller gives the solver back through
// Release.
orv::solver::ISolver* createZRSolver() { return new (std::nothrow) orv::solver::ZRSolver(); }
