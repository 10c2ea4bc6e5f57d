// The solver object behind createZRSolver, with a few extras for the
// command-line front and the benchmarks.
#pragma once

#include "platform/solver/CdfReader.h"
#include "platform/solver/ISolver.h"
#include "platform/solver/PowerFlow.h"
#include "platform/solver/ResultCursor.h"
#include "platform/solver/UnsolvedBuses.h"

#include <string>

namespace orv::solver {

// Option bits of RunCommandLine.
inline constexpr int kOptionFlatStart = 1;
inline constexpr int kOptionIgnoreQLimits = 2;
inline constexpr int kOptionFixedTaps = 4;

// "N buses not solved ..." for the warning after a solve; empty when every bus was solved.
std::string UnsolvedBusesWarning(const UnsolvedBuses& unsolved);

// Reads every record of `cursor` into a network (names and bank lists copied).
bool ReadNetwork(IRecordCursor* cursor, Network& network, std::string& error);

class ZRSolver final : public ISolver {
public:
    ZRSolver();

    int LoadAndSolve(IRecordCursor* model, int option) override;
    int RunCommandLine(int argc, const char* const* argv, int option) override;
    int RunPV(IRecordCursor* model, const char* outputPath, int option) override;
    void Release() override;
    void SetPVOptions(int a, int b, int c, int d) override;
    void EndPV() override;
    IRecordCursor* GetResults() override;
    int WriteOutput(const char* path, int option) override;
    int GetPVPointCount() override;
    void SetOption(int option) override;
    void SetPVStopLoad(double load) override;
    void SetMaxIterations(int iterations) override;
    void SetTolerance(double tolerance) override;
    int SolveLoadFlow() override;
    int PerturbInjection(double dP, double dQ) override;
    int SetTransferStep(double mw) override;
    int PerturbVoltage(int busId, double dV) override;
    int SetTransfer(int sourceBusId, int destinationBusId) override;
    int RestoreState(IRecordCursor* store) override;
    bool GetBusSensitivities(int busId, std::vector<double>& dVdQ, std::vector<int>& dVdQBusIds,
                             std::vector<double>& dThetadP,
                             std::vector<int>& dThetadPBusIds) override;

    // Extras.
    bool LoadCdf(const char* path, int option);     // reads only; flat start when asked
    bool Load(Network network);                     // takes a network over (no solve)
    int Solve();                                    // SolveLoadFlow without a transfer step
    int RunPVOnLoadedCase(const char* outputPath, double* noseLoadMW);
    PowerFlow& Flow() { return m_flow; }
    const std::string& LastError() const { return m_error; }
    int LastIterations() const { return m_flow.LastIterations(); }
    // The buses of the present state that the solve did not reach (as CountUnsolvedBuses
    // finds them in the results, without going through the cursor).
    UnsolvedBuses Unsolved() const;

    ~ZRSolver() override;

private:
    PowerFlow m_flow;
    ResultCursor m_results;
    SolveSettings m_settings;
    PvSettings m_pv;
    int m_pvPoints = 0;
    int m_option = 0;
    int m_pvOptions[4] = {0, 0, 0, 0};
    std::string m_error;
};

} // namespace orv::solver
