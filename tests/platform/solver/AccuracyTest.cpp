// Solved cases against independent full-precision solutions and against the
// solved state stored in the case files; bus balance and reactive limits.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/solver/CdfReader.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/ZRSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace orv::solver::test {
namespace {

// Paths in the case tables are relative to the shared data folder, which the build supplies as a
// string literal.
std::string DataPath(const std::string& rel) { return std::string(ORVESSA_SHARED_DATA_DIR) + "/" + rel; }

// Buses are keyed by number, so their order in the file does not matter. Branches keep file order,
// because the test pairs them with the solver's branches by position; the four values are pij,
// qij, pji and qji.
struct Reference {
    struct Bus { double vm, va, pg, qg; };
    std::map<int, Bus> buses;
    std::vector<std::array<double, 4>> branches;
};

// Walks the text line by line and remembers which section it is in. A path that cannot be opened
// gives no lines and so an empty Reference, which the test rejects before it solves anything. Rows
// ahead of the first section marker match neither section and are dropped.
Reference ReadReference(const std::string& path) {
    Reference ref;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        // The section markers also begin with '#', so they must be tested before the line that
        // skips comments.
        if (line.rfind("# section bus", 0) == 0) { section = "bus"; continue; }
        if (line.rfind("# section branch", 0) == 0) { section = "branch"; continue; }
        if (line.empty() || line[0] == '#' || line.rfind("bus\t", 0) == 0 || line.rfind("idx", 0) == 0)
            continue;
        std::istringstream s(line);
        if (section == "bus") {
            // The type is read only to move the stream on to the voltage; the same goes for the
            // four integers of a branch row.
            int number, type;
            Reference::Bus b;
            s >> number >> type >> b.vm >> b.va >> b.pg >> b.qg;
            ref.buses[number] = b;
        } else if (section == "branch") {
            int idx, from, to, status;
            std::array<double, 4> f;
            s >> idx >> from >> to >> status >> f[0] >> f[1] >> f[2] >> f[3];
            ref.branches.push_back(f);
        }
    }
    return ref;
}

struct AccuracyCase {
    const char* name;
    const char* file;
    const char* solution;
    bool flat;
};

class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

// Solves one case with reactive limits ignored and taps fixed, then compares voltages, angles,
// generation and both ends of each branch with the reference.
TEST_P(AccuracyTest, MatchesIndependentSolution) {
    const AccuracyCase& c = GetParam();
    const Reference ref = ReadReference(DataPath(c.solution));
    ASSERT_FALSE(ref.buses.empty());
    const SolverPtr<ZRSolver> solver(new ZRSolver());
    int option = kOptionIgnoreQLimits | kOptionFixedTaps | (c.flat ? kOptionFlatStart : 0);
    ASSERT_TRUE(solver->LoadCdf(DataPath(c.file).c_str(), option)) << solver->LastError();
    // The generation the case file writes, to follow the reference's own
    // conversion (it books negative generation as load).
    std::map<int, double> filePg;
    // Taken between loading and solving, so the map holds the generation as loaded and not a
    // solved value.
    for (const BusRecord& b : solver->Flow().GetNetwork().buses) filePg[b.busNumber] = b.pGen;
    // Far tighter than the 1e-6 and 1e-4 used for the comparison, so what is left of the mismatch
    // does not use up the margin.
    solver->SetTolerance(1e-10);
    ASSERT_EQ(solver->Solve(), 1) << solver->LastError();
    const Results r = ReadResults(solver->GetResults());
    ASSERT_EQ(r.buses.size(), ref.buses.size());
    for (const BusRecord& b : r.buses) {
        SCOPED_TRACE(b.busNumber);
        // A bus number absent from the reference makes at() throw, which fails the test instead of
        // comparing with zeros.
        const Reference::Bus& e = ref.buses.at(b.busNumber);
        EXPECT_NEAR(b.desiredVoltage, e.vm, 1e-6);
        EXPECT_NEAR(b.angle, e.va, 1e-4);
        // A file generation of -5 MW is booked by the reference as load, so e.pg is 5 too high;
        // min(0, -5) adds the -5 back. Positive generation adds 0.
        EXPECT_NEAR(b.pGen, e.pg + std::min(0.0, filePg[b.busNumber]), 1e-3);
        EXPECT_NEAR(b.qGen, e.qg, 1e-3);
    }
    ASSERT_EQ(r.branches.size(), ref.branches.size());
    // Pairing by index relies on both sides listing the branches in the same order.
    for (size_t k = 0; k < r.branches.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const BranchRecord& b = r.branches[k];
        EXPECT_NEAR(b.pij, ref.branches[k][0], 1e-3);
        EXPECT_NEAR(b.qij, ref.branches[k][1], 1e-3);
        EXPECT_NEAR(b.pji, ref.branches[k][2], 1e-3);
        EXPECT_NEAR(b.qji, ref.branches[k][3], 1e-3);
    }
}

// Each file runs from its stored voltages and from a flat start against the same solution, so the
// answer may not depend on the starting point.
INSTANTIATE_TEST_SUITE_P(
    Ieee, AccuracyTest,
    ::testing::Values(AccuracyCase{"ieee14_stored", "ieee/ieee14cdf.txt", "solutions/ieee14.solution.tsv", false},
                      AccuracyCase{"ieee14_flat", "ieee/ieee14cdf.txt", "solutions/ieee14.solution.tsv", true},
                      AccuracyCase{"ieee30_stored", "ieee/ieee30cdf.txt", "solutions/ieee30.solution.tsv", false},
                      AccuracyCase{"ieee30_flat", "ieee/ieee30cdf.txt", "solutions/ieee30.solution.tsv", true},
                      AccuracyCase{"ieee57_stored", "ieee/ieee57cdf.txt", "solutions/ieee57.solution.tsv", false},
                      AccuracyCase{"ieee57_flat", "ieee/ieee57cdf.txt", "solutions/ieee57.solution.tsv", true},
                      AccuracyCase{"ieee118_stored", "ieee/ieee118cdf.txt", "solutions/ieee118.solution.tsv", false},
                      AccuracyCase{"ieee118_flat", "ieee/ieee118cdf.txt", "solutions/ieee118.solution.tsv", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every case of the shared data: stored final columns, bus balance, limits.
class CaseFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CaseFileTest, ReproducesStoredStateAndBalancesEveryBus) {
    const SolverPtr<ZRSolver> solver(new ZRSolver());
    ASSERT_TRUE(solver->LoadCdf(DataPath(GetParam()).c_str(), kOptionIgnoreQLimits | kOptionFixedTaps))
        << solver->LastError();
    // Held by value and taken before Solve, so solving cannot change the state that the results
    // are compared with.
    const Network stored = solver->Flow().GetNetwork();
    ASSERT_EQ(solver->Solve(), 1) << solver->LastError();
    const Results r = ReadResults(solver->GetResults());
    ASSERT_EQ(r.buses.size(), stored.buses.size());
    const bool ieee = std::string(GetParam()).rfind("ieee/", 0) == 0;
    std::map<int, std::pair<double, double>> flowSum;
    // Each branch adds its flow to both of its end buses, so a bus collects the power that leaves
    // it through branches. The map starts missing entries at zero, so a bus without branches must
    // balance on its own.
    for (const BranchRecord& b : r.branches) {
        flowSum[b.fromBusNumber].first += b.pij;
        flowSum[b.fromBusNumber].second += b.qij;
        flowSum[b.toBusNumber].first += b.pji;
        flowSum[b.toBusNumber].second += b.qji;
    }
    const double base = stored.baseMVA;
    for (size_t i = 0; i < r.buses.size(); ++i) {
        const BusRecord& b = r.buses[i];
        SCOPED_TRACE(b.busNumber);
        if (!ieee) {  // the IEEE files hold an older program's controlled state
            EXPECT_NEAR(b.desiredVoltage, stored.buses[i].voltage, 3e-4);
            EXPECT_NEAR(b.angle, stored.buses[i].angle, 0.01);
        }
        // Shunt P counts as consumption and shunt Q as production, hence the opposite signs. With
        // 40 MW generated, 21.7 MW of load and no shunt, the branches must carry away 18.3 MW.
        const double pBal = b.pGen - b.pLoad - b.pShunt - flowSum[b.busNumber].first;
        const double qBal = b.qGen - b.qLoad + b.qShunt - flowSum[b.busNumber].second;
        // Dividing by the base makes the bound per unit: 1e-6 on a base of 100 is 1e-4 MW.
        EXPECT_NEAR(pBal / base, 0.0, 1e-6);
        EXPECT_NEAR(qBal / base, 0.0, 1e-6);
    }
}

// The option that ignores reactive limits is left out here, so a generator may give up its
// set-point to stay within its range.
TEST_P(CaseFileTest, ReactiveLimitsHoldWhenEnforced) {
    const SolverPtr<ZRSolver> solver(new ZRSolver());
    ASSERT_TRUE(solver->LoadCdf(DataPath(GetParam()).c_str(), kOptionFixedTaps)) << solver->LastError();
    const Network input = solver->Flow().GetNetwork();
    ASSERT_EQ(solver->Solve(), 1) << solver->LastError();
    const Results r = ReadResults(solver->GetResults());
    int atLimit = 0;
    for (size_t i = 0; i < r.buses.size(); ++i) {
        const BusRecord& in = input.buses[i];
        const BusRecord& b = r.buses[i];
        // Type 4 is a generator bus with reactive limits; the other types have nothing to check
        // here.
        if (in.busType != 4) continue;
        SCOPED_TRACE(b.busNumber);
        // Equal limits set both flags. The voltage direction is then unknown, and neither voltage
        // check below runs.
        const bool upper = std::fabs(b.qGen - in.qGenMax) < 1e-6;
        const bool lower = std::fabs(b.qGen - in.qGenMin) < 1e-6;
        EXPECT_LE(b.qGen, in.qGenMax + 1e-6);
        EXPECT_GE(b.qGen, in.qGenMin - 1e-6);
        if (upper || lower) {
            ++atLimit;
            // At the upper limit the voltage sags below the set-point, at the lower it rises.
            if (upper && !lower) {
                EXPECT_LE(b.desiredVoltage, in.desiredVoltage + 1e-7);
            }
            if (lower && !upper) {
                EXPECT_GE(b.desiredVoltage, in.desiredVoltage - 1e-7);
            }
        } else {
            // Away from both limits the generator still has reactive power to spare, so it must
            // hold its set-point almost exactly.
            EXPECT_NEAR(b.desiredVoltage, in.desiredVoltage, 1e-9);
        }
    }
    // The count goes into the test report only; a case where no generator reaches a limit still
    // passes.
    RecordProperty("generators_at_limit", atLimit);
}

INSTANTIATE_TEST_SUITE_P(SharedData, CaseFileTest,
                         ::testing::Values("ieee/ieee14cdf.txt", "ieee/ieee30cdf.txt", "ieee/ieee57cdf.txt",
                                           "ieee/ieee118cdf.txt", "ieee/ieee300cdf.txt", "cases/case9.cf",
                                           "cases/case30.cf", "cases/case118.cf", "cases/case1354pegase.cf",
                                           "cases/case2383wp.cf", "cases/case9241pegase.cf"),
                         [](const auto& info) {
                             std::string s = info.param;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "cases/case9.cf" becomes "cases_case9_cf".
                             for (char& c : s)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return s;
                         });

} // namespace
} // namespace orv::solver::test
