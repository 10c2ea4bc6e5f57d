// The power-flow solver object. createZRSolver() makes a new one; the caller
// gives it up with Release(). See docs/solver.md for the formulation, units and
// sign conventions.
#pragma once

#include "platform/solver/IRecordCursor.h"

#include <vector>

namespace orv::solver {

class ISolver {
public:
    // Reads every bus and branch record of `model` (Select/Reset/Next) and
    // solves the load flow from the state in the records. Nonzero = solved.
    // Later calls work on this case.
    virtual int LoadAndSolve(IRecordCursor* model, int option) = 0;

    // File mode: argv = {"Dravik", "-I", input CDF path, output solution path}.
    // Reads the IEEE Common Data Format file, solves it and writes the solution
    // text file. 1 only when solved and the file was written.
    virtual int RunCommandLine(int argc, const char* const* argv, int option) = 0;

    // Loads the case from `model` and traces the PV curve along the loading
    // directions of the bus records; writes the PV-profile table to
    // `outputPath`. Nonzero when at least the base point was solved and the
    // file was written.
    virtual int RunPV(IRecordCursor* model, const char* outputPath, int option) = 0;

    // Destroys the solver (and its result cursor).
    virtual void Release() = 0;

    // PV-run options (accepted and kept; see docs/solver.md) and end of a PV run.
    virtual void SetPVOptions(int a, int b, int c, int d) = 0;
    virtual void EndPV() = 0;

    // Cursor over the latest solved state (valid while the solver lives).
    // Bus records carry the solved voltage in `desiredVoltage`,
    // `desiredVoltage2` and `voltage`. A bus no solve reached (an island without
    // a slack bus, a bus without branches) has voltage 0 and angle 0 there, with
    // its load and generation as given: UnsolvedBuses.h sums them up.
    virtual IRecordCursor* GetResults() = 0;

    // Writes the solved case as an IEEE Common Data Format file. 1 = written.
    virtual int WriteOutput(const char* path, int option) = 0;

    // Number of points of the last PV run (base row not counted).
    virtual int GetPVPointCount() = 0;

    virtual void SetOption(int option) = 0;

    // Total load (p.u. on the MVA base) at which a PV run stops; -1.0 = none.
    virtual void SetPVStopLoad(double load) = 0;

    virtual void SetMaxIterations(int iterations) = 0;
    // Largest allowed bus power mismatch, p.u. on the 100 MVA base.
    virtual void SetTolerance(double tolerance) = 0;

    // Solves again from the present state (applying a pending transfer step).
    // Nonzero = converged.
    virtual int SolveLoadFlow() = 0;

    // Adds dP and dQ (p.u.) of load at every non-slack bus; stays in force.
    virtual int PerturbInjection(double dP, double dQ) = 0;

    // Each following SolveLoadFlow raises the transfer set by SetTransfer by
    // `mw` MW from the present state.
    virtual int SetTransferStep(double mw) = 0;

    // Raises the set-point voltage of bus `busId` by dV p.u.; stays raised.
    virtual int PerturbVoltage(int busId, double dV) = 0;

    // Transfer from the source bus (more generation) to the destination bus
    // (more load); ids are element ids.
    virtual int SetTransfer(int sourceBusId, int destinationBusId) = 0;

    // Returns the case to the state of the current snapshot of `store`
    // (read through Select/Reset/Next). Nonzero = restored.
    virtual int RestoreState(IRecordCursor* store) = 0;

    // Exact sensitivities at the latest solved point for one bus k:
    // dV_i/dQ_k over the buses i whose voltage is free, and dTheta_i/dP_k
    // (radians per p.u.) over the non-slack buses i, where P_k and Q_k are
    // load (withdrawal) at bus k, so the factors are normally negative.
    // Values and bus element ids are paired by position. false = no factors.
    virtual bool GetBusSensitivities(int busId, std::vector<double>& dVdQ,
                                     std::vector<int>& dVdQBusIds,
                                     std::vector<double>& dThetadP,
                                     std::vector<int>& dThetadPBusIds) = 0;

protected:
    virtual ~ISolver() = default;
};

} // namespace orv::solver

// Returns a new solver object, or null.
orv::solver::ISolver* createZRSolver();
