// Bus-type controls, tap changers, switched banks, islands and failures, each
// on a small network built for it.
#include "tests/platform/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::solver::test {
namespace {

// `loadQ` is the reactive load at bus 3 in MVAr; the limits are the same for each case, so the
// load alone decides the outcome.
struct QLimitCase {
    double loadQ;
    int expectLimit;  // +1 upper, -1 lower, 0 holding voltage
};

class QLimitTest : public ::testing::TestWithParam<QLimitCase> {};

TEST_P(QLimitTest, HoldsVoltageOrStaysAtTheViolatedLimit) {
    RecordBuilder n = Triangle(4, GetParam().loadQ);
    n.BusNumber(2).qGenMax = 20.0;
    n.BusNumber(2).qGenMin = -20.0;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const BusRecord b = ReadResults(s->GetResults()).Bus(2);
    // The voltage shows whether the limit is justified. At the upper limit it must lie below the
    // set-point, as more reactive power would be needed to reach it, and at the lower limit above.
    // On the other side the generator could leave its limit and regulate.
    switch (GetParam().expectLimit) {
    case 1:
        EXPECT_DOUBLE_EQ(b.qGen, 20.0);
        EXPECT_LT(b.desiredVoltage, 1.05);
        break;
    case -1:
        EXPECT_DOUBLE_EQ(b.qGen, -20.0);
        EXPECT_GT(b.desiredVoltage, 1.05);
        break;
    default:
        // While the voltage is held it is the fixed quantity, met to 1e-12, and qGen is what the
        // solve finds, strictly between the limits.
        EXPECT_NEAR(b.desiredVoltage, 1.05, 1e-12);
        EXPECT_GT(b.qGen, -20.0);
        EXPECT_LT(b.qGen, 20.0);
    }
}

// With 80 MVAr of load the generator needs more than 20 and stops there; at -120 it would have to
// absorb more than 20 and stops at -20. Without load it stays between the two.
INSTANTIATE_TEST_SUITE_P(Limits, QLimitTest,
                         ::testing::Values(QLimitCase{80.0, 1}, QLimitCase{-120.0, -1}, QLimitCase{0.0, 0}));

TEST(QLimitTest, ReturnsToVoltageControlWhenTheLoadFalls) {
    RecordBuilder n = Triangle(4, 80.0);
    n.BusNumber(2).qGenMax = 20.0;
    // Wide enough that the generator, once released, does not run into the opposite limit.
    n.BusNumber(2).qGenMin = -100.0;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    ASSERT_DOUBLE_EQ(ReadResults(s->GetResults()).Bus(2).qGen, 20.0);
    // 60 MVAr less load at buses 2 and 3: the generator no longer needs its limit.
    ASSERT_EQ(s->PerturbInjection(0.0, -0.6), 1);
    // Nothing is reloaded: the solve starts with bus 2 marked by the previous result at 20 MVAr,
    // and has to release it.
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const BusRecord b = ReadResults(s->GetResults()).Bus(2);
    EXPECT_NEAR(b.desiredVoltage, 1.05, 1e-12);
    EXPECT_LT(b.qGen, 20.0);
    EXPECT_GT(b.qGen, -100.0);
}

// `expectLimit` is +1 when bus 2 ends at `vMax`, -1 at `vMin` and 0 when it stays between them.
// `qScheduled` is in MVAr.
struct VLimitCase {
    double qScheduled;
    double vMin, vMax;
    int expectLimit;
};

class VoltageLimitTest : public ::testing::TestWithParam<VLimitCase> {};

TEST_P(VoltageLimitTest, Type6HoldsScheduledQInsideTheBandAndTheLimitOutside) {
    RecordBuilder n = Triangle(6, 20.0);
    BusRecord& g = n.BusNumber(2);
    // On input qGen is the schedule; in the result it is what the bus really gives, which differs
    // once a voltage limit takes over.
    g.qGen = GetParam().qScheduled;
    g.vMax = GetParam().vMax;
    g.vMin = GetParam().vMin;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const BusRecord b = ReadResults(s->GetResults()).Bus(2);
    if (GetParam().expectLimit > 0) {
        EXPECT_NEAR(b.desiredVoltage, GetParam().vMax, 1e-12);
        // Held at `vMax`, the generator must give less than scheduled, since the full schedule
        // would lift the voltage further. At `vMin` it must give more, for the opposite reason.
        EXPECT_LT(b.qGen, GetParam().qScheduled);
    } else if (GetParam().expectLimit < 0) {
        EXPECT_NEAR(b.desiredVoltage, GetParam().vMin, 1e-12);
        EXPECT_GT(b.qGen, GetParam().qScheduled);
    } else {
        EXPECT_DOUBLE_EQ(b.qGen, GetParam().qScheduled);
        EXPECT_GT(b.desiredVoltage, GetParam().vMin);
        EXPECT_LT(b.desiredVoltage, GetParam().vMax);
    }
}

// The 150 MVAr schedule is too much for a band ending at 1.06, and -150 too little for one
// starting at 1.0. A schedule of 5 MVAr fits between 0.97 and 1.08 and is kept exactly.
INSTANTIATE_TEST_SUITE_P(Band, VoltageLimitTest,
                         ::testing::Values(VLimitCase{150.0, 0.97, 1.06, 1}, VLimitCase{-150.0, 1.0, 1.06, -1},
                                           VLimitCase{5.0, 0.97, 1.08, 0}));

// Two generators (2 and 3) holding the voltage of load bus 4.
RecordBuilder RemotePair(double share2, double share3, double qMax3) {
    RecordBuilder n;
    n.Bus(1, 0, 1.0).hasGenerator = 1;
    // The generators differ in share and upper limit only. With `qMax3` small, bus 3 runs into its
    // limit while bus 2 keeps a range of 200 MVAr.
    for (int k : {2, 3}) {
        BusRecord& g = n.Bus(k, 8, 1.0);
        g.hasGenerator = 1;
        g.pGen = 20.0;
        g.controlledBusNumber = 4;
        g.remoteShare = k == 2 ? share2 : share3;
        g.qGenMax = k == 2 ? 200.0 : qMax3;
        g.qGenMin = -200.0;
    }
    // The target of 1.02 belongs to the controlled bus; buses 2 and 3 take whatever voltage it
    // requires.
    BusRecord& r = n.Bus(4, 2, 1.02);
    r.pLoad = 80.0;
    r.qLoad = 50.0;
    n.Line(1, 2, 0.01, 0.08);
    n.Line(1, 3, 0.01, 0.08);
    n.Line(2, 4, 0.01, 0.05);
    n.Line(3, 4, 0.01, 0.06);
    return n;
}

TEST(RemoteControlTest, TwoGeneratorsShareByPerCentAndHoldTheRemoteVoltage) {
    RecordBuilder n = RemotePair(30.0, 70.0, 200.0);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results r = ReadResults(s->GetResults());
    EXPECT_NEAR(r.Bus(4).desiredVoltage, 1.02, 1e-12);
    const double q2 = r.Bus(2).qGen, q3 = r.Bus(3).qGen;
    // Keeps the quotient below meaningful: a sum of zero could not be divided by.
    EXPECT_GT(q2 + q3, 0.0);
    // Shares of 30 and 70 per cent give bus 2 the part 30 / (30 + 70) = 0.3 of the joint output.
    EXPECT_NEAR(q2 / (q2 + q3), 0.3, 1e-9);
}

TEST(RemoteControlTest, AGeneratorAtItsLimitLeavesTheOtherToHoldTheVoltage) {
    RecordBuilder n = RemotePair(30.0, 70.0, 10.0);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results r = ReadResults(s->GetResults());
    EXPECT_NEAR(r.Bus(4).desiredVoltage, 1.02, 1e-12);
    EXPECT_DOUBLE_EQ(r.Bus(3).qGen, 10.0);
    // At 30 to 70, the 10 MVAr of bus 3 would go with about 4.3 at bus 2. More than that shows
    // that bus 2 has left the ratio and covers the rest alone.
    EXPECT_GT(r.Bus(2).qGen, 10.0 * 30.0 / 70.0);
}

// Slack 1 feeding load bus 2 through a tap changer with its variable tap at From.
RecordBuilder TapChanger(double target, int kind, double fromTap) {
    RecordBuilder n;
    n.Bus(1, 0, 1.0).hasGenerator = 1;
    BusRecord& l = n.Bus(2, 3, target);
    l.pLoad = 60.0;
    l.qLoad = 40.0;
    // The solve starts from 1.0 whatever the target is, including the 1.3 that cannot be reached.
    l.voltage = 1.0;
    BranchRecord& t = n.Line(1, 2, 0.005, 0.12);
    // The tests use kind 2 for a regulating transformer and kind 1 for one that keeps the given
    // tap.
    t.transformerKind = kind;
    t.regulationType = 0;
    t.controlledBusNumber = 2;
    t.lengthOrTapSide = 0.5;
    t.fromTap = fromTap;
    // The To tap stays at 110, so the ratio is the From tap over 110: 0.9 at 99 and 1.1 at 121.
    t.toTap = 110.0;
    t.minTap = t.minTap2 = 99.0;
    t.maxTap = t.maxTap2 = 121.0;
    t.tapSteps = 20.0;  // 1.1 kV a step
    return n;
}

double SolveFixedTap(double fromTap) {
    RecordBuilder n = TapChanger(1.0, 1, fromTap);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and do not
    // compile in a function returning double.
    EXPECT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    return ReadResults(s->GetResults()).Bus(2).desiredVoltage;
}

TEST(TapChangerTest, StepsToTheStepNearestTheTargetWithinItsLimits) {
    RecordBuilder n = TapChanger(1.0, 2, 110.0);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results r = ReadResults(s->GetResults());
    const double tap = r.branches[0].fromTap;
    // Counts steps from the lowest tap: 110 gives (110 - 99) / 1.1 = 10. A tap between two steps
    // would leave a fraction and fail the next check.
    const double k = (tap - 99.0) / 1.1;
    EXPECT_NEAR(k, std::round(k), 1e-9);
    EXPECT_NEAR(r.branches[0].ratio, tap / 110.0, 1e-12);
    const double v = r.Bus(2).desiredVoltage;
    // Regulation must leave nothing behind but the tap: solving with that tap fixed from the start
    // has to give the same voltage.
    EXPECT_NEAR(v, SolveFixedTap(tap), 1e-9);
    // The neighbouring steps give voltages on either side, both no closer.
    const double below = SolveFixedTap(tap - 1.1), above = SolveFixedTap(tap + 1.1);
    // The 1e-6 lets a neighbour pass that is practically as close to the target as the chosen
    // step.
    EXPECT_GE(std::fabs(below - 1.0), std::fabs(v - 1.0) - 1e-6);
    EXPECT_GE(std::fabs(above - 1.0), std::fabs(v - 1.0) - 1e-6);
    // A negative product means that the neighbours lie on opposite sides of 1.0, so the target is
    // bracketed.
    EXPECT_TRUE((below - 1.0) * (above - 1.0) < 0.0);
}

TEST(TapChangerTest, StopsAtTheLimitWhenTheTargetIsOutOfReach) {
    RecordBuilder n = TapChanger(1.3, 2, 110.0);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results r = ReadResults(s->GetResults());
    EXPECT_NEAR(r.branches[0].fromTap, 99.0, 1e-9);  // the lowest From tap raises bus 2 most
    // At 99 the ratio is 0.9, which lifts the 1.0 of the slack to about 1 / 0.9 = 1.11 even
    // without load, far from 1.3. Running out of taps still counts as a solved case.
    EXPECT_LT(r.Bus(2).desiredVoltage, 1.3);
}

// Load bus 2 with a switched capacitor bank of four 10 MVAr steps.
struct BankCase {
    double vMin, vMax;
    bool reachable;
};

class BankTest : public ::testing::TestWithParam<BankCase> {};

TEST_P(BankTest, StepsKeepTheVoltageInTheBand) {
    RecordBuilder n;
    n.Bus(1, 0, 1.0).hasGenerator = 1;
    BusRecord& b = n.Bus(2, 7);
    b.pLoad = 50.0;
    b.qLoad = 50.0;
    b.vMin = GetParam().vMin;
    b.vMax = GetParam().vMax;
    // Declared before the solver and therefore destroyed after it; the bank keeps a pointer to
    // this list, and the result must hand back that same pointer.
    BankStepList steps{{0, 0.0}, {4, 10.0}};
    b.bank.capacitor = 1;
    b.bank.steps = &steps;
    n.Line(1, 2, 0.01, 0.15);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const BusRecord r = ReadResults(s->GetResults()).Bus(2);
    EXPECT_GE(r.bank.position, 0);
    EXPECT_LE(r.bank.position, 4);
    EXPECT_EQ(r.bank.steps, &steps);
    if (GetParam().reachable) {
        EXPECT_GE(r.desiredVoltage, GetParam().vMin);
        EXPECT_LE(r.desiredVoltage, GetParam().vMax);
    } else {
        // When the band is out of reach the bank must not give up early: it ends with its four
        // steps in and the voltage still too low.
        EXPECT_EQ(r.bank.position, 4);
        EXPECT_LT(r.desiredVoltage, GetParam().vMin);
    }
    // A step gives its 10 MVAr at 1.0 p.u. and varies with the square of the voltage: four steps
    // at 0.95 yield 0.9025 * 40 = 36.1 MVAr.
    EXPECT_NEAR(r.bank.switchedQ, r.desiredVoltage * r.desiredVoltage * 10.0 * r.bank.position, 1e-9);
}

// A 10 MVAr step behind a reactance of 0.15 moves the voltage by about 0.015, so the first two
// bands can be hit. The third cannot: 40 MVAr of capacitors do not cover the 50 MVAr load, so bus
// 2 stays below the slack's 1.0.
INSTANTIATE_TEST_SUITE_P(Bands, BankTest,
                         ::testing::Values(BankCase{0.95, 0.97, true}, BankCase{0.93, 0.945, true},
                                           BankCase{1.05, 1.10, false}));

TEST(IslandTest, BusesWithoutSlackOrBranchAreReportedWithZeroVoltage) {
    RecordBuilder n = Triangle(5, 20.0);
    n.Bus(5, 1).pLoad = 10.0;          // reached by no branch
    n.Bus(6, 5, 1.0).pGen = 10.0;      // island 6-7 without a slack bus
    n.Bus(7, 1).pLoad = 10.0;
    n.Line(6, 7, 0.01, 0.1);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results r = ReadResults(s->GetResults());
    ASSERT_EQ(r.buses.size(), 6u);
    ASSERT_EQ(r.branches.size(), 4u);
    for (int k : {5, 6, 7}) {
        EXPECT_EQ(r.Bus(k).desiredVoltage, 0.0);
        EXPECT_EQ(r.Bus(k).angle, 0.0);
    }
    EXPECT_EQ(r.branches[3].pij, 0.0);
    for (const BusRecord& b : r.buses) EXPECT_TRUE(std::isfinite(b.qGen) && std::isfinite(b.pGen));
    // The live triangle still regulates as if the dead buses were not there.
    EXPECT_NEAR(r.Bus(2).desiredVoltage, 1.05, 1e-12);
}

TEST(FailureTest, ANetworkWithoutSlackBusIsNotASuccess) {
    RecordBuilder n = Triangle(5, 20.0);
    // Type 0 marks the slack; turning bus 1 into type 5 leaves the network without one.
    n.BusNumber(1).busType = 5;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    EXPECT_EQ(s->LoadAndSolve(&cursor, 0), 0);
    EXPECT_EQ(s->WriteOutput("/nonexistent/never-written.cf", 0), 0);
}

TEST(FailureTest, DivergenceIsReportedAndLeavesTheLastSolvedState) {
    RecordBuilder n = Triangle(5, 20.0);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    const Results before = ReadResults(s->GetResults());
    ASSERT_EQ(s->PerturbInjection(80.0, 0.0), 1);  // 8000 MW more at buses 2 and 3
    EXPECT_EQ(s->SolveLoadFlow(), 0);
    const Results after = ReadResults(s->GetResults());
    // Compared exactly, since the failed solve must not touch the reported state; values
    // recomputed on the way would differ in their last digits.
    for (size_t i = 0; i < before.buses.size(); ++i) {
        EXPECT_EQ(after.buses[i].desiredVoltage, before.buses[i].desiredVoltage);
        EXPECT_EQ(after.buses[i].angle, before.buses[i].angle);
    }
}

TEST(FailureTest, HeavyCaseFailsAndIterationLimitIsHonoured) {
    RecordBuilder n = Triangle(5, 20.0);
    // 5000 MW is 50 p.u., more than the lines can carry, so there is no solution to converge to.
    n.BusNumber(3).pLoad = 5000.0;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    EXPECT_EQ(s->LoadAndSolve(&cursor, 0), 0);

    RecordBuilder ok = Triangle(5, 20.0);
    VectorCursor okCursor(ok);
    SolverPtr<> t(createZRSolver());
    ASSERT_EQ(t->LoadAndSolve(&okCursor, 0), 1);
    // Tightened only after a normal solve has succeeded, so the failure below comes from the
    // limit: one iteration after the load change cannot bring the mismatch down to 1e-14.
    t->SetMaxIterations(1);
    t->SetTolerance(1e-14);
    ASSERT_EQ(t->PerturbInjection(0.2, 0.1), 1);
    EXPECT_EQ(t->SolveLoadFlow(), 0);
}

TEST(FailureTest, ABranchThatOverflowsTheAdmittanceIsNoSuccess) {
    // 1 / (j 1e-310) is infinite: the rows of both ends turn NaN while the
    // rest of the network could look converged.
    RecordBuilder n = Triangle(5, 20.0);
    // 1e-310 is tiny but not zero, so a test for zero impedance would not catch it. Its
    // reciprocal, 1e310, exceeds the largest double of about 1.8e308.
    n.Line(2, 3, 0.0, 1e-310);
    // A running maximum can lose a NaN when a finite row follows it, which is why the order of the
    // buses matters.
    n.Bus(4, 1).pLoad = 1.0;  // a sound row after the NaN rows
    n.Line(3, 4, 0.01, 0.1);
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    // At 1000 p.u. practically any finite mismatch passes, so only explicit handling of NaN can
    // make this fail. Comparisons with NaN are false, and a check for a mismatch above the
    // tolerance would find nothing.
    s->SetTolerance(1e3);
    EXPECT_EQ(s->LoadAndSolve(&cursor, 0), 0);
}

TEST(FailureTest, ToleranceOf1e11IsReachable) {
    RecordBuilder n = Triangle(4, 20.0);
    n.BusNumber(2).qGenMax = 100.0;
    n.BusNumber(2).qGenMin = -100.0;
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    // Set after the first solve, so the second one refines an already converged state, with ample
    // iterations to get there.
    s->SetMaxIterations(200);
    s->SetTolerance(1e-11);
    EXPECT_EQ(s->SolveLoadFlow(), 1);
}

} // namespace
} // namespace orv::solver::test
