// A second look at the controls: a case stored at a reactive limit starts
// solved, limits are left again from below, dead islands with controls in
// them stay harmless, and the tightest tolerance holds on large cases.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/solver/CaseFiles.h"
#include "platform/solver/ZRSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace orv::solver::test {
namespace {

// The triangle with generator bus 2 of type 4 between these reactive limits.
RecordBuilder LimitedTriangle(double loadQ3, double qMax, double qMin) {
    RecordBuilder n = Triangle(4, loadQ3);
    BusRecord& g = n.BusNumber(2);
    g.qGenMax = qMax;
    g.qGenMin = qMin;
    return n;
}

// Copies a solved state back into the records, as the model holds it after
// taking the results over (solved voltage in `voltage`, set-point kept).
void TakeOver(RecordBuilder& n, const Results& r) {
    // The set-point in the record's `desiredVoltage` is left alone, so a later solve must work out
    // for itself whether bus 2 can hold it. In a result the solved voltage is read from
    // `desiredVoltage`, in a record it goes into `voltage`.
    for (BusRecord& b : n.buses) {
        const BusRecord& s = r.Bus(b.busNumber);
        b.voltage = s.desiredVoltage;
        b.angle = s.angle;
        b.pGen = s.pGen;
        b.qGen = s.qGen;
    }
}

// `loadQ` is the load at bus 3, the limits belong to generator bus 2, and the figures are in MVAr.
// `expectQ` must come out of the first solve and again out of the solve that starts from the
// stored state.
struct StoredLimitCase {
    const char* name;
    double loadQ, qMax, qMin;
    double expectQ;
};

class StoredLimitTest : public ::testing::TestWithParam<StoredLimitCase> {};

TEST_P(StoredLimitTest, ACaseSolvedAtALimitStartsSolved) {
    const StoredLimitCase& c = GetParam();
    RecordBuilder n = LimitedTriangle(c.loadQ, c.qMax, c.qMin);
    VectorCursor cursor(n);
    ZRSolver first;
    ASSERT_EQ(first.LoadAndSolve(&cursor, 0), 1);
    const Results solved = ReadResults(first.GetResults());
    // Exact equality is meant: a generator at its limit reports the limit itself, not a value that
    // converged towards it.
    ASSERT_DOUBLE_EQ(solved.Bus(2).qGen, c.expectQ);
    // Guards the test: if bus 2 still stood at its 1.05 set-point, no limit would bind and the
    // second solve would prove nothing.
    ASSERT_GT(std::fabs(solved.Bus(2).desiredVoltage - 1.05), 1e-3);

    TakeOver(n, solved);
    // A fresh solver, so what it knows about the limit can come from the records alone.
    ZRSolver again;
    VectorCursor cursor2(n);
    ASSERT_EQ(again.LoadAndSolve(&cursor2, 0), 1);
    // One iteration leaves no room to move bus 2 to 1.05, find the limit violated and come back,
    // so the limit has to be recognised from the stored state at the outset.
    EXPECT_LE(again.LastIterations(), 1);
    const Results r = ReadResults(again.GetResults());
    for (int k : {1, 2, 3}) {
        EXPECT_NEAR(r.Bus(k).desiredVoltage, solved.Bus(k).desiredVoltage, 1e-9);
        EXPECT_NEAR(r.Bus(k).angle, solved.Bus(k).angle, 1e-7);
    }
    EXPECT_DOUBLE_EQ(r.Bus(2).qGen, c.expectQ);
}

// A load of 80 MVAr drives the generator to its upper limit of 20, and a load of -120, which is a
// surplus, drives it to -20. With both limits at 0 the generator has no reactive range, so it
// stays at 0 and its voltage floats.
INSTANTIATE_TEST_SUITE_P(Limits, StoredLimitTest,
                         ::testing::Values(StoredLimitCase{"upper", 80.0, 20.0, -20.0, 20.0},
                                           StoredLimitCase{"lower", -120.0, 20.0, -20.0, -20.0},
                                           StoredLimitCase{"noBand", 40.0, 0.0, 0.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredLimitTest, AStoredLimitIsLeftWhenTheVoltageAllowsIt) {
    // Stored at Qmax, but with the load gone the generator holds its voltage again.
    RecordBuilder n = LimitedTriangle(80.0, 20.0, -100.0);
    VectorCursor cursor(n);
    ZRSolver first;
    ASSERT_EQ(first.LoadAndSolve(&cursor, 0), 1);
    TakeOver(n, ReadResults(first.GetResults()));
    // Only the load changes; the record still carries 20 MVAr and a voltage below 1.05. Keeping
    // the stored limit would now push bus 2 above its set-point, and the lower limit of -100
    // leaves room to come down.
    n.BusNumber(3).qLoad = 0.0;
    VectorCursor cursor2(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor2, 0), 1);
    // Copied by value, because the temporary Results ends with this statement.
    const BusRecord b = ReadResults(s->GetResults()).Bus(2);
    EXPECT_NEAR(b.desiredVoltage, 1.05, 1e-12);
    EXPECT_LT(b.qGen, 20.0);
}

TEST(QLimitReviewTest, LeavesTheLowerLimitWhenTheLoadRises) {
    RecordBuilder n = LimitedTriangle(-120.0, 100.0, -20.0);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const BusRecord atLimit = ReadResults(s->GetResults()).Bus(2);
    ASSERT_DOUBLE_EQ(atLimit.qGen, -20.0);
    // The voltage lies above the set-point at the lower limit: the generator would have to absorb
    // more than 20 MVAr to bring it down to 1.05.
    ASSERT_GT(atLimit.desiredVoltage, 1.05);
    ASSERT_EQ(s->PerturbInjection(0.0, 0.8), 1);  // 80 MVAr more at buses 2 and 3
    // The same solver goes on from a state in which bus 2 sat at its limit, so releasing the limit
    // is tested here, not a first classification after loading.
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const BusRecord b = ReadResults(s->GetResults()).Bus(2);
    EXPECT_NEAR(b.desiredVoltage, 1.05, 1e-12);
    EXPECT_GT(b.qGen, -20.0);
    EXPECT_LT(b.qGen, 100.0);
}

bool AllFinite(const BusRecord& b) {
    // isfinite rejects infinities as well as NaN, and one bad field is enough to fail the record.
    for (double v : {b.pGen, b.qGen, b.pLoad, b.qLoad, b.pShunt, b.qShunt, b.desiredVoltage, b.voltage,
                     b.angle, b.desiredVoltage2, b.bank.switchedQ})
        if (!std::isfinite(v)) return false;
    return true;
}
bool AllFinite(const BranchRecord& b) {
    for (double v : {b.pij, b.qij, b.pji, b.qji, b.pLoss, b.qLoss, b.currentFrom, b.currentTo, b.ratio,
                     b.phaseShift, b.fromTap, b.toTap})
        if (!std::isfinite(v)) return false;
    return true;
}

TEST(IslandReviewTest, ControlsInADeadIslandStayHarmlessEverywhere) {
    RecordBuilder n = LimitedTriangle(20.0, 100.0, -100.0);
    // Island 4-5-6 without a slack: a limited generator, a remote generator
    // naming a bus of the live island, an LTC and a switched bank.
    BusRecord& g = n.Bus(4, 4, 1.02);
    g.pGen = 20.0;
    g.qGenMax = 50.0;
    g.qGenMin = -50.0;
    BusRecord& rg = n.Bus(5, 8, 1.0);
    rg.pGen = 5.0;
    // Bus 3 lies in the live triangle, so this control reaches across two islands. The generator
    // has no path to bus 3 and must not take part in holding its voltage.
    rg.controlledBusNumber = 3;
    rg.qGenMax = 50.0;
    rg.qGenMin = -50.0;
    // The record keeps just the address of this list, so the list has to outlive the records and
    // the solver that use it.
    static BankStepList steps{{1, 0.0}, {3, 5.0}};
    BusRecord& bank = n.Bus(6, 7);
    bank.pLoad = 30.0;
    bank.vMin = 0.98;
    bank.vMax = 1.02;
    bank.bank.capacitor = 1;
    bank.bank.steps = &steps;
    bank.bank.position = 1;
    n.Line(4, 5, 0.01, 0.1);
    BranchRecord& t = n.Line(5, 6, 0.005, 0.1);
    t.transformerKind = 2;
    t.controlledBusNumber = 6;
    t.lengthOrTapSide = 0.5;
    t.fromTap = 110.0;
    t.toTap = 110.0;
    t.minTap = t.minTap2 = 99.0;
    t.maxTap = t.maxTap2 = 121.0;
    t.tapSteps = 20.0;
    n.Bus(7, 3, 1.0).pLoad = 5.0;  // an LTC-controlled bus reached by no branch

    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    // The first pass checks the state after loading, the second the state after a further load of
    // 0.01 p.u. (1 MW) and a new solve. The solve that ends the second pass leaves the state used
    // by the queries below.
    for (int pass = 0; pass < 2; ++pass) {
        const Results r = ReadResults(s->GetResults());
        // Dead elements are still reported: three triangle buses plus 4 to 7 make seven, and three
        // triangle lines plus 4-5 and 5-6 make five. Branches keep their input order, so indices 3
        // and 4 are the two dead ones.
        ASSERT_EQ(r.buses.size(), 7u);
        ASSERT_EQ(r.branches.size(), 5u);
        for (const BusRecord& b : r.buses) EXPECT_TRUE(AllFinite(b)) << b.busNumber;
        for (const BranchRecord& b : r.branches) EXPECT_TRUE(AllFinite(b));
        for (int k : {4, 5, 6, 7}) {
            // Dead buses must read exactly zero; a small leftover or the old start value would not
            // do.
            EXPECT_EQ(r.Bus(k).desiredVoltage, 0.0) << k;
            EXPECT_EQ(r.Bus(k).voltage, 0.0) << k;
        }
        EXPECT_EQ(r.branches[3].pij, 0.0);
        EXPECT_EQ(r.branches[4].qji, 0.0);
        EXPECT_EQ(r.Bus(6).bank.position, 1);  // a dead bank does not step
        ASSERT_EQ(s->PerturbInjection(0.01, 0.0), 1);
        ASSERT_EQ(s->SolveLoadFlow(), 1);
    }
    std::vector<double> a, b;
    std::vector<int> ia, ib;
    // An id here is the bus number times 256 plus 1. Bus 6 gives 1537 and is refused because it is
    // dead; bus 3 gives 769 and is answered.
    EXPECT_FALSE(s->GetBusSensitivities(6 * 256 + 1, a, ia, b, ib));
    ASSERT_TRUE(s->GetBusSensitivities(3 * 256 + 1, a, ia, b, ib));
    // Ids from 4 * 256 = 1024 upwards belong to buses 4 and higher, so this bound keeps dead buses
    // out of both answers.
    for (int id : ia) EXPECT_LT(id, 4 * 256);
    for (int id : ib) EXPECT_LT(id, 4 * 256);

    TempFolder dir;
    const std::string cdf = dir / "c.cf";
    ASSERT_EQ(s->WriteOutput(cdf.c_str(), 0), 1);
    std::ifstream in(cdf, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("nan"), std::string::npos);
}

TEST(TapChangerReviewTest, AFlatStartWithRegulatingTapsReachesTheStoredStateSolution) {
    // IEEE 300 has 50 tap changers; regulating them from the first flat-start
    // iteration made the iteration run away.
    const std::string path = std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee300cdf.txt";
    ZRSolver stored, flat;
    ASSERT_TRUE(stored.LoadCdf(path.c_str(), 0));
    ASSERT_TRUE(flat.LoadCdf(path.c_str(), kOptionFlatStart));
    ASSERT_EQ(stored.Solve(), 1) << stored.LastError();
    ASSERT_EQ(flat.Solve(), 1) << flat.LastError();
    const Results a = ReadResults(stored.GetResults()), b = ReadResults(flat.GetResults());
    ASSERT_EQ(a.buses.size(), b.buses.size());
    for (size_t i = 0; i < a.buses.size(); ++i) {
        EXPECT_NEAR(a.buses[i].desiredVoltage, b.buses[i].desiredVoltage, 1e-8) << a.buses[i].busNumber;
    }
    // The ratios must agree as well, so both starts have to end with the same tap settings and not
    // merely with similar voltages.
    for (size_t k = 0; k < a.branches.size(); ++k) EXPECT_NEAR(a.branches[k].ratio, b.branches[k].ratio, 1e-12);
}

// `heldAt` is the voltage limit that bus 2 must sit on before `dQ` is applied. Afterwards it must
// give `qScheduled` again, with its voltage strictly inside the band.
struct Type6ReturnCase {
    const char* name;
    double qScheduled, vMin, vMax, dQ;  // dQ: extra load (p.u.) at buses 2 and 3
    double heldAt;
};

class Type6ReturnTest : public ::testing::TestWithParam<Type6ReturnCase> {};

TEST_P(Type6ReturnTest, LeavesTheVoltageLimitWhenTheScheduledQSufficesAgain) {
    const Type6ReturnCase& c = GetParam();
    // Both reactive limits are zero, yet the cases below expect 150 and -150 MVAr from this bus:
    // type 6 is bounded by its voltage band, not by these limits.
    RecordBuilder n = LimitedTriangle(20.0, 0.0, 0.0);
    BusRecord& g = n.BusNumber(2);
    g.busType = 6;
    g.qGen = c.qScheduled;
    g.vMin = c.vMin;
    g.vMax = c.vMax;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    ASSERT_NEAR(ReadResults(s->GetResults()).Bus(2).desiredVoltage, c.heldAt, 1e-12);
    ASSERT_EQ(s->PerturbInjection(0.0, c.dQ), 1);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const BusRecord b = ReadResults(s->GetResults()).Bus(2);
    EXPECT_DOUBLE_EQ(b.qGen, c.qScheduled);
    EXPECT_GT(b.desiredVoltage, c.vMin);
    EXPECT_LT(b.desiredVoltage, c.vMax);
}

// Scheduled at 150 MVAr, bus 2 would rise above 1.06 and is held there until 1.5 p.u. (150 MVAr)
// of extra load brings it back into the band. The second case mirrors this: -150 MVAr pulls it
// down to 1.0 until 1.0 p.u. of load is taken away.
INSTANTIATE_TEST_SUITE_P(Sides, Type6ReturnTest,
                         ::testing::Values(Type6ReturnCase{"fromVmax", 150.0, 0.97, 1.06, 1.5, 1.06},
                                           Type6ReturnCase{"fromVmin", -150.0, 1.0, 1.06, -1.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BankReviewTest, StepsKeepTheMonitoredRemoteBusInTheBand) {
    // The bank at bus 2 watches bus 3 further down the feeder.
    RecordBuilder n;
    n.Bus(1, 0, 1.0).hasGenerator = 1;
    static BankStepList steps{{0, 0.0}, {6, 10.0}};
    BusRecord& b = n.Bus(2, 7);
    b.pLoad = 20.0;
    // With this set, the band below applies to bus 3, not to the bank's own bus.
    b.controlledBusNumber = 3;
    b.vMin = 0.95;
    b.vMax = 0.97;
    b.bank.capacitor = 1;
    b.bank.steps = &steps;
    BusRecord& l = n.Bus(3, 1);
    l.pLoad = 40.0;
    l.qLoad = 40.0;
    n.Line(1, 2, 0.01, 0.1);
    n.Line(2, 3, 0.01, 0.1);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results r = ReadResults(s->GetResults());
    // With no step in, the 40 MVAr drawn through two reactances of 0.1 costs about 0.4 * 0.2 =
    // 0.08 p.u., so bus 3 starts below 0.95 and the bank has to move. A 10 MVAr step lifts it by
    // roughly 0.01, so the 0.02 wide band cannot be jumped over.
    EXPECT_GT(r.Bus(2).bank.position, 0);
    EXPECT_GE(r.Bus(3).desiredVoltage, 0.95);
    EXPECT_LE(r.Bus(3).desiredVoltage, 0.97);
}

class TightToleranceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TightToleranceTest, ReachesOneEMinus11AndBalancesEveryBus) {
    ZRSolver s;
    ASSERT_TRUE(s.LoadCdf((std::string(ORVESSA_SHARED_DATA_DIR) + "/" + GetParam()).c_str(), 0));
    s.SetTolerance(1e-11);
    ASSERT_EQ(s.Solve(), 1) << s.LastError();
    const Results r = ReadResults(s.GetResults());
    std::vector<double> p(r.buses.size() + 1, 0.0), q(r.buses.size() + 1, 0.0);
    // Branches name their ends by bus number while the sums run by position, so the numbers are
    // mapped first. `at` below throws on a number without a bus, where operator[] would quietly
    // charge bus position 0.
    std::map<int, size_t> index;
    for (size_t i = 0; i < r.buses.size(); ++i) index[r.buses[i].busNumber] = i;
    for (size_t i = 0; i < r.buses.size(); ++i) {
        const BusRecord& b = r.buses[i];
        // The signs differ: the active shunt power counts as consumption, the reactive one as
        // production.
        p[i] = b.pGen - b.pLoad - b.pShunt;
        q[i] = b.qGen - b.qLoad + b.qShunt;
    }
    for (const BranchRecord& br : r.branches) {
        const size_t f = index.at(br.fromBusNumber), t = index.at(br.toBusNumber);
        // Each branch power is counted as leaving the bus at its own end, pij at From and pji at
        // To. Subtracting both leaves about zero at a balanced bus, and the losses need no term of
        // their own.
        p[f] -= br.pij;
        q[f] -= br.qij;
        p[t] -= br.pji;
        q[t] -= br.qji;
    }
    double worst = 0.0;
    for (size_t i = 0; i < r.buses.size(); ++i) worst = std::max({worst, std::fabs(p[i]), std::fabs(q[i])});
    // The tolerance is per unit on 100 MVA: 1e-11 is 1e-9 MW, and the factor 10 widens the bound
    // to 1e-8 MW.
    EXPECT_LT(worst, 1e-11 * 100.0 * 10.0);  // MW, with room for rounding of the sums
}

INSTANTIATE_TEST_SUITE_P(Cases, TightToleranceTest,
                         ::testing::Values("ieee/ieee300cdf.txt", "cases/case2383wp.cf",
                                           "cases/case9241pegase.cf"));

} // namespace
} // namespace orv::solver::test
