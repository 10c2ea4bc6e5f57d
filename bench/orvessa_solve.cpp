// orvessa-solve: command-line front on the solver's file mode, for tests and
// measurements.
//   orvessa-solve -I INPUT.cf SOLUTION.txt [--tsv FILE] [--flat] [--ignore-q-limits]
//                 [--fixed-taps] [--repeat N] [--cdf-out FILE] [--pv FILE]
#include "platform/solver/CaseFiles.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/ZRSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: orvessa-solve -I INPUT.cf SOLUTION.txt [--tsv FILE] [--flat]\n"
                 "       [--ignore-q-limits] [--fixed-taps] [--repeat N] [--cdf-out FILE] [--pv FILE]\n");
    return 2;
}

// Grows the heap once by `bytes` and asks for transparent huge pages on it:
// the run works in some 25 MB of fresh memory, and 2 MB pages fault in about
// a dozen times instead of thousands of 4 kB ones. Only advice: without huge
// pages the heap works as before.
void ReserveHeap(size_t bytes) {
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    void* block = std::malloc(bytes);  // below the mmap threshold: grows the heap
    if (!block) return;
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t begin = (at + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t end = (at + bytes) & ~(kHuge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);  // stays in the heap (trim threshold)
}

// The heap a file-mode run of `input` works in: about seven times the file.
size_t HeapFor(const char* input) {
    struct stat st {};
    const size_t file = (input && ::stat(input, &st) == 0 && st.st_size > 0) ? static_cast<size_t>(st.st_size) : 0;
    return std::clamp<size_t>(file * 7 + (size_t(2) << 20), size_t(16) << 20, size_t(192) << 20);
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    using namespace orv::solver;
    const char* input = nullptr;
    const char* output = nullptr;
    const char* tsv = nullptr;
    const char* cdfOut = nullptr;
    const char* pv = nullptr;
    int option = 0;
    long repeat = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char*& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        if (a == "-I") {
            if (i + 2 >= argc) return Usage();
            input = argv[++i];
            output = argv[++i];
        } else if (a == "--tsv") {
            if (!value(tsv)) return Usage();
        } else if (a == "--cdf-out") {
            if (!value(cdfOut)) return Usage();
        } else if (a == "--pv") {
            if (!value(pv)) return Usage();
        } else if (a == "--flat") {
            option |= kOptionFlatStart;
        } else if (a == "--ignore-q-limits") {
            option |= kOptionIgnoreQLimits;
        } else if (a == "--fixed-taps") {
            option |= kOptionFixedTaps;
        } else if (a == "--repeat") {
            const char* n = nullptr;
            if (!value(n)) return Usage();
            char* end = nullptr;
            repeat = std::strtol(n, &end, 10);
            if (!end || *end || repeat < 1 || repeat > 100000) return Usage();
        } else {
            return Usage();
        }
    }
    if (!input || !output) return Usage();

    // A short batch run: keep freed memory in the heap for the next stage
    // instead of returning it to the system and faulting fresh pages in again.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // The solver's worker threads allocate little: from the same heap, instead
    // of each growing an arena of its own in fresh small pages.
    mallopt(M_ARENA_MAX, 1);
    ReserveHeap(HeapFor(input));

    const SolverPtr<ZRSolver> solver(new ZRSolver());
    int rc = 0;
    if (pv) {
        double noseMW = 0.0;
        if (!solver->LoadCdf(input, option)) {
            std::fprintf(stderr, "orvessa-solve: %s\n", solver->LastError().c_str());
            return 1;
        }
        const int points = solver->RunPVOnLoadedCase(pv, &noseMW);
        if (points < 0) {
            std::fprintf(stderr, "orvessa-solve: %s\n", solver->LastError().c_str());
            return 1;
        }
        std::printf("points %d\nnose total load %.4f MW\n", points, noseMW);
    } else {
        const char* args[4] = {"Dravik", "-I", input, output};
        const auto start = std::chrono::steady_clock::now();
        const int ok = solver->RunCommandLine(4, args, option);
        if (std::getenv("ORVESSA_SOLVE_TIMING"))
            std::fprintf(stderr, "file mode %.3f ms\n", Milliseconds(std::chrono::steady_clock::now() - start));
        if (ok != 1) {
            std::fprintf(stderr, "orvessa-solve: %s\n", solver->LastError().c_str());
            return 1;
        }
        std::printf("converged in %d iterations\n", solver->LastIterations());
        const std::string unsolved = UnsolvedBusesWarning(solver->Unsolved());
        if (!unsolved.empty()) std::fprintf(stderr, "orvessa-solve: warning: %s\n", unsolved.c_str());
        if (repeat > 0) {
            // Same start every time: the case as read.
            CdfReadOptions o;
            o.ignoreReactiveLimits = (option & kOptionIgnoreQLimits) != 0;
            o.fixedTaps = (option & kOptionFixedTaps) != 0;
            Network net;
            std::string error;
            if (!ReadCdfFile(input, o, net, error)) {
                std::fprintf(stderr, "orvessa-solve: %s\n", error.c_str());
                return 1;
            }
            std::vector<double> total, nr;
            int iterations = 0;
            for (long r = 0; r < repeat; ++r) {
                Network copy = net;
                auto t0 = std::chrono::steady_clock::now();
                ZRSolver s;
                s.Load(std::move(copy));
                if (option & kOptionFlatStart) s.Flow().FlatStart();
                auto t1 = std::chrono::steady_clock::now();
                if (!s.Solve()) {
                    std::fprintf(stderr, "orvessa-solve: repeat %ld: %s\n", r, s.LastError().c_str());
                    rc = 1;
                    break;
                }
                auto t2 = std::chrono::steady_clock::now();
                total.push_back(Milliseconds(t2 - t0));
                nr.push_back(Milliseconds(t2 - t1));
                iterations = s.LastIterations();
            }
            if (!total.empty()) {
                auto median = [](std::vector<double> v) {
                    std::sort(v.begin(), v.end());
                    return v[v.size() / 2];
                };
                std::printf("median solve %.3f ms (set-up and solve), %.3f ms (iterations only), "
                            "%d iterations, %zu runs\n",
                            median(total), median(nr), iterations, total.size());
            }
        }
        std::string error;
        if (tsv && !WriteResultTable(solver->Flow(), tsv, &error)) {
            std::fprintf(stderr, "orvessa-solve: %s\n", error.c_str());
            rc = 1;
        }
        if (cdfOut && solver->WriteOutput(cdfOut, 0) != 1) {
            std::fprintf(stderr, "orvessa-solve: %s\n", solver->LastError().c_str());
            rc = 1;
        }
    }
    // Everything is written: the process ends without taking the solver and
    // the thread pool apart (the system frees them at once).
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(rc);
}
