// Owns a solver object (createZRSolver, or the engine's own class) and releases it on
// every path: SolverPtr<> solver(createZRSolver());
#pragma once

#include "platform/solver/ISolver.h"

#include <memory>

namespace orv::solver {

struct ReleaseSolver {
    void operator()(ISolver* solver) const noexcept {
        if (solver != nullptr) solver->Release();
    }
};

template <class Solver = ISolver>
using SolverPtr = std::unique_ptr<Solver, ReleaseSolver>;

} // namespace orv::solver
