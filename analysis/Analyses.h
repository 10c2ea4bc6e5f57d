// Entry points of the analysis library: installing the analyses behind the model's
// analysis operations, and the solver factory every analysis creates its solver with.
#pragma once

#include <functional>

namespace orv::solver {
class ISolver;
}

namespace orv::analysis {

// Installs the analyses as the model's analysis provider (see model/AnalysisProvider.h).
// The application calls it once at start-up; calling it again does nothing more.
void InstallAnalyses();

// Makes a new solver: createZRSolver unless a factory is set. Null when none can be made.
// An operation holds it in a solver::SolverPtr, which releases it on every path.
solver::ISolver* CreateSolver();

// Replaces the solver factory (an empty function restores createZRSolver) and returns the
// previous one. For tests and tools.
using SolverFactory = std::function<solver::ISolver*()>;
SolverFactory SetSolverFactory(SolverFactory factory);

// Sets a solver factory for the lifetime of a scope.
class ScopedSolverFactory {
public:
    explicit ScopedSolverFactory(SolverFactory factory)
        : m_previous(SetSolverFactory(std::move(factory))) {}
    ~ScopedSolverFactory() { SetSolverFactory(std::move(m_previous)); }
    ScopedSolverFactory(const ScopedSolverFactory&) = delete;
    ScopedSolverFactory& operator=(const ScopedSolverFactory&) = delete;

private:
    SolverFactory m_previous;
};

}  // namespace orv::analysis
