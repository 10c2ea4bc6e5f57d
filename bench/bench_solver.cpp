// Solving the shared test cases from their stored state and from a flat start.
#include "platform/files/SafeFile.h"
#include "platform/solver/CaseFiles.h"
#include "platform/solver/ZRSolver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace orv::solver;

// Times the power-flow solver on shared case files: reading, set-up, solving and producing the
// solution text. Case() reads a file once for each limit setting and hands out a const reference
// into its cache; the benchmarks load their own PowerFlow from it, so one run's solution cannot
// change another's starting point. Load comes first, then FlatStart where wanted, then Solve, and
// formatting or writing follows a successful solve. BM_ReadCdf goes round the cache because the
// read itself is what it measures.
const Network& Case(const std::string& file, bool ignoreQ) {
    static std::map<std::string, Network> cache;
    // The limit setting affects how the file is read, so it belongs to the key: case9241pegase.cf
    // can be held twice, with and without the suffix.
    const std::string key = file + (ignoreQ ? "#q" : "");
    auto it = cache.find(key);
    if (it == cache.end()) {
        CdfReadOptions o;
        o.ignoreReactiveLimits = ignoreQ;
        o.fixedTaps = true;
        Network net;
        std::string error;
        const std::string path = std::string(ORVESSA_SHARED_DATA_DIR) + "/" + file;
        // A file that cannot be read still gets a cache entry and is not tried again; the solve
        // benchmarks skip a case that has no buses.
        ReadCdfFile(path.c_str(), o, net, error);
        it = cache.emplace(key, std::move(net)).first;
    }
    // References into a std::map stay valid when later cases are added, so callers may hold on to
    // this one.
    return it->second;
}

// Set-up (admittance, pattern, symbolic analysis) and solve.
void BM_SetUpAndSolve(benchmark::State& state, const char* file, bool flat, bool ignoreQ) {
    const Network& net = Case(file, ignoreQ);
    if (net.buses.empty()) {
        state.SkipWithError("case not found");
        return;
    }
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Load takes the network over, so each pass needs a fresh copy, made while the clock is
        // stopped.
        Network copy = net;
        state.ResumeTiming();
        // Built and destroyed within the pass while the clock runs, so the figure includes freeing
        // its memory.
        PowerFlow flow;
        flow.Load(std::move(copy));
        if (flat) flow.FlatStart();
        if (!flow.Solve(SolveSettings())) {
            state.SkipWithError("did not converge");
            return;
        }
        iterations = flow.LastIterations();
    }
    state.counters["iterations"] = iterations;
}

// Solve only, on a case already set up (state put back before each run).
void BM_SolveOnly(benchmark::State& state, const char* file, bool flat, bool ignoreQ) {
    const Network& net = Case(file, ignoreQ);
    if (net.buses.empty()) {
        state.SkipWithError("case not found");
        return;
    }
    PowerFlow flow;
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Solving changes the flow's state; without this reload later passes would start from the
        // solution just found.
        flow.Load(net);
        if (flat) flow.FlatStart();
        state.ResumeTiming();
        if (!flow.Solve(SolveSettings())) {
            state.SkipWithError("did not converge");
            return;
        }
        iterations = flow.LastIterations();
    }
    state.counters["iterations"] = iterations;
}

// Registers three benchmarks for a case, all ignoring reactive limits. The name is pasted into an
// identifier: ieee14 gives BM_SolveOnly/ieee14_stored, BM_SolveOnly/ieee14_flat and
// BM_SetUpAndSolve/ieee14_stored.
#define ORV_CASE(name, file)                                                                  \
    BENCHMARK_CAPTURE(BM_SolveOnly, name##_stored, file, false, true)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(BM_SolveOnly, name##_flat, file, true, true)->Unit(benchmark::kMillisecond);    \
    BENCHMARK_CAPTURE(BM_SetUpAndSolve, name##_stored, file, false, true)->Unit(benchmark::kMillisecond);

ORV_CASE(ieee14, "ieee/ieee14cdf.txt")
ORV_CASE(ieee30, "ieee/ieee30cdf.txt")
ORV_CASE(ieee57, "ieee/ieee57cdf.txt")
ORV_CASE(ieee118, "ieee/ieee118cdf.txt")
ORV_CASE(ieee300, "ieee/ieee300cdf.txt")
ORV_CASE(case9, "cases/case9.cf")
ORV_CASE(case30, "cases/case30.cf")
ORV_CASE(case118, "cases/case118.cf")
ORV_CASE(case1354, "cases/case1354pegase.cf")
ORV_CASE(case2383, "cases/case2383wp.cf")
ORV_CASE(case9241, "cases/case9241pegase.cf")

// Reading the 3 MB case file and writing its solution file.
void BM_ReadCdf(benchmark::State& state, const char* file) {
    const std::string path = std::string(ORVESSA_SHARED_DATA_DIR) + "/" + file;
    // Default options, unlike Case(), which fixes the taps.
    CdfReadOptions o;
    for (auto _ : state) {
        Network net;
        std::string error;
        if (!ReadCdfFile(path.c_str(), o, net, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(net.buses.data());
    }
}
BENCHMARK_CAPTURE(BM_ReadCdf, case9241, "cases/case9241pegase.cf")->Unit(benchmark::kMillisecond);

void BM_FormatSolution(benchmark::State& state, const char* file) {
    PowerFlow flow;
    flow.Load(Case(file, true));
    if (!flow.Solve(SolveSettings())) {
        state.SkipWithError("did not converge");
        return;
    }
    // The flow was solved once above, so only the formatting is timed.
    for (auto _ : state) benchmark::DoNotOptimize(FormatSolution(flow).size());
}
BENCHMARK_CAPTURE(BM_FormatSolution, case9241, "cases/case9241pegase.cf")->Unit(benchmark::kMillisecond);

// The file mode's way: formatted through a small window straight into the file.
void BM_WriteSolution(benchmark::State& state, const char* file) {
    PowerFlow flow;
    flow.Load(Case(file, true));
    if (!flow.Solve(SolveSettings())) {
        state.SkipWithError("did not converge");
        return;
    }
    const orv::files::PrivateTempFolder folder;
    if (!folder.IsOpen()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string path = folder.Path("solution.txt");
    // Each pass writes to the same path, so from the second on the file is already there.
    for (auto _ : state) {
        if (!WriteSolution(flow, path.c_str())) {
            state.SkipWithError("cannot write the solution file");
            return;
        }
    }
}
BENCHMARK_CAPTURE(BM_WriteSolution, case9241, "cases/case9241pegase.cf")->Unit(benchmark::kMillisecond);

void BM_SetUpOnly(benchmark::State& state, const char* file) {
    const Network& net = Case(file, true);
    for (auto _ : state) {
        state.PauseTiming();
        Network copy = net;
        state.ResumeTiming();
        PowerFlow flow;
        flow.Load(std::move(copy));
        benchmark::DoNotOptimize(flow.BusCount());
    }
}
BENCHMARK_CAPTURE(BM_SetUpOnly, case9241, "cases/case9241pegase.cf")->Unit(benchmark::kMillisecond);

// The one solve here with reactive limits in force; the last false also selects a separate cache
// entry.
BENCHMARK_CAPTURE(BM_SolveOnly, case9241_stored_qlimits, "cases/case9241pegase.cf", false, false)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
