// Sensitivities, perturbations, transfer steps and restoring a stored state.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/solver/CdfReader.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/ZRSolver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::solver::test {
namespace {

std::string Ieee(const char* name) { return std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/" + name; }

// Uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value.
// After a failed read the test therefore goes on with whatever net holds. Passing false for
// ignoreQ keeps the generators' reactive limits in force.
Network ReadCase(const char* name, bool ignoreQ = true) {
    Network net;
    std::string error;
    CdfReadOptions o;
    o.ignoreReactiveLimits = ignoreQ;
    o.fixedTaps = true;
    EXPECT_TRUE(ReadCdfFile(Ieee(name).c_str(), o, net, error)) << error;
    return net;
}

// Takes the case by value, so the caller can solve the same network several times with different
// extra loads. A bus number that is not in the case changes nothing and gives the base solution.
Results SolveCase(Network net, double extraLoadP, double extraLoadQ, int bus) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    for (BusRecord& b : net.buses)
        if (b.busNumber == bus) {
            b.pLoad += extraLoadP;
            b.qLoad += extraLoadQ;
        }
    EXPECT_TRUE(s->Load(std::move(net)));
    // The caller divides differences of these results by 2 * hPu, which is 0.001 on a base of 100.
    // A solver error of 1e-13 grows to about 1e-10 there, while a loose tolerance would swamp the
    // derivative.
    s->SetTolerance(1e-13);
    EXPECT_EQ(s->Solve(), 1);
    Results r = ReadResults(s->GetResults());
    return r;
}

class SensitivityTest : public ::testing::TestWithParam<int> {};

// Compares the solver's factors with the slope between two full solutions, one with slightly more
// load at the bus and one with slightly less.
TEST_P(SensitivityTest, JacobianFactorsAgreeWithFiniteDifferences) {
    const int bus = GetParam();
    const Network net = ReadCase("ieee30cdf.txt", false);
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(net));
    s->SetTolerance(1e-13);
    ASSERT_EQ(s->Solve(), 1);
    std::vector<double> dv, dth;
    std::vector<int> dvIds, dthIds;
    // Ids carry the bus number above the low byte: bus 30 is 30 * 256 + 1 = 7681, and 7681 >> 8
    // gives 30 again.
    ASSERT_TRUE(s->GetBusSensitivities(bus * 256 + 1, dv, dvIds, dth, dthIds));
    ASSERT_EQ(dv.size(), dvIds.size());
    ASSERT_EQ(dth.size(), dthIds.size());
    ASSERT_FALSE(dth.empty());

    const double h = 0.05;  // MW / MVAr; central differences
    const Results pPlus = SolveCase(net, h, 0, bus), pMinus = SolveCase(net, -h, 0, bus);
    const Results qPlus = SolveCase(net, 0, h, bus), qMinus = SolveCase(net, 0, -h, bus);
    const double hPu = h / net.baseMVA;
    const double deg = std::acos(-1.0) / 180.0;
    // Returns void so that ASSERT_GT can be used inside; a failure there leaves only the lambda,
    // not the test.
    auto check = [&](const std::vector<double>& f, const std::vector<int>& ids, const Results& plus,
                     const Results& minus, bool voltage) {
        // The tolerance is scaled by the largest factor, so small factors are not held to a
        // relative precision that the differences cannot reach. If all factors were zero the bound
        // would be zero too, which the assertion below excludes.
        double largest = 0.0;
        for (double v : f) largest = std::max(largest, std::fabs(v));
        ASSERT_GT(largest, 0.0);
        for (size_t j = 0; j < f.size(); ++j) {
            const int number = ids[j] >> 8;
            // Results give angles in degrees. They are turned into radians and divided by a
            // per-unit load step to match the units of the factors.
            const double fd = voltage
                                  ? (plus.Bus(number).desiredVoltage - minus.Bus(number).desiredVoltage) / (2 * hPu)
                                  : (plus.Bus(number).angle - minus.Bus(number).angle) * deg / (2 * hPu);
            SCOPED_TRACE(number);
            EXPECT_NEAR(f[j], fd, 1e-5 * largest);
            EXPECT_LE(f[j], 1e-12);  // more load lowers voltages and angles
        }
    };
    // Active load is checked against angles and reactive load against voltages. A bus that holds
    // its own voltage returns no voltage factors, so that half is skipped.
    check(dth, dthIds, pPlus, pMinus, false);
    if (!dv.empty()) check(dv, dvIds, qPlus, qMinus, true);
}

INSTANTIATE_TEST_SUITE_P(Ieee30, SensitivityTest, ::testing::Values(30, 12, 2));

// Covers the buses without a full set of factors: a generator bus still has angle factors, while
// the slack bus and an unknown number make the call fail.
TEST(SensitivityTest, HeldVoltageHasNoVoltageFactorsAndSlackNone) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(ReadCase("ieee14cdf.txt")));
    ASSERT_EQ(s->Solve(), 1);
    std::vector<double> dv, dth;
    std::vector<int> dvIds, dthIds;
    ASSERT_TRUE(s->GetBusSensitivities(2 * 256 + 1, dv, dvIds, dth, dthIds));  // PV bus
    EXPECT_TRUE(dv.empty());
    EXPECT_FALSE(dth.empty());
    EXPECT_FALSE(s->GetBusSensitivities(1 * 256 + 1, dv, dvIds, dth, dthIds));  // slack
    EXPECT_FALSE(s->GetBusSensitivities(77 * 256 + 1, dv, dvIds, dth, dthIds)); // no such bus
}

TEST(PerturbationTest, InjectionPerturbationLowersAnglesAndVoltages) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(ReadCase("ieee14cdf.txt")));
    s->SetTolerance(1e-11);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results base = ReadResults(s->GetResults());
    // The steps are per unit: 1e-5 on a base of 100 is the 1e-3 MW expected in pLoad below.
    ASSERT_EQ(s->PerturbInjection(1e-5, 1e-5), 1);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results after = ReadResults(s->GetResults());
    // Starts after the slack bus, whose angle is fixed and could not fall. The voltage check
    // allows equality because generator buses hold theirs.
    for (size_t i = 1; i < base.buses.size(); ++i) {
        EXPECT_LT(after.buses[i].angle, base.buses[i].angle);
        EXPECT_LE(after.buses[i].desiredVoltage, base.buses[i].desiredVoltage + 1e-12);
        EXPECT_NEAR(after.buses[i].pLoad, base.buses[i].pLoad + 1e-3, 1e-9);
    }
}

TEST(PerturbationTest, VoltagePerturbationRaisesTheSetPointAndStays) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(ReadCase("ieee14cdf.txt")));
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    // Bus 2 is perturbed first and must still be at 1.0451 after bus 3 is perturbed and the case
    // solved again, so one perturbation must not undo the other.
    ASSERT_EQ(s->PerturbVoltage(2 * 256 + 1, 1e-4), 1);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    ASSERT_EQ(s->PerturbVoltage(3 * 256 + 1, 1e-4), 1);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results r = ReadResults(s->GetResults());
    EXPECT_NEAR(r.Bus(2).desiredVoltage, 1.045 + 1e-4, 1e-12);
    EXPECT_NEAR(r.Bus(3).desiredVoltage, 1.010 + 1e-4, 1e-12);
    EXPECT_EQ(s->PerturbVoltage(99 * 256 + 1, 1e-4), 0);
}

TEST(TransferTest, EachStepMovesExactlyTheRequestedPower) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(ReadCase("ieee14cdf.txt")));
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results base = ReadResults(s->GetResults());
    ASSERT_EQ(s->SetTransfer(2 * 256 + 1, 9 * 256 + 1), 1);
    ASSERT_EQ(s->SetTransferStep(12.5), 1);
    // Every solve after SetTransferStep moves one more step, so two solves at 12.5 MW give the 25
    // MW checked below. The earlier solve had no transfer set and serves as the base.
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results r = ReadResults(s->GetResults());
    EXPECT_NEAR(r.Bus(2).pGen - base.Bus(2).pGen, 25.0, 1e-9);
    EXPECT_NEAR(r.Bus(9).pLoad - base.Bus(9).pLoad, 25.0, 1e-9);
    for (int k = 3; k <= 14; ++k) {
        if (k == 9) continue;
        // Exact equality: a transfer must leave the loads of these other buses untouched, not
        // merely close.
        EXPECT_EQ(r.Bus(k).pLoad, base.Bus(k).pLoad);
    }
    // The transfer path carries more: bus 9 moves away from bus 2 in angle.
    EXPECT_GT(r.Bus(2).angle - r.Bus(9).angle, base.Bus(2).angle - base.Bus(9).angle);
}

TEST(TransferTest, AStepWithoutAValidPairFails) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(ReadCase("ieee14cdf.txt")));
    // Source and sink are the same bus, so the pair is refused. The step set afterwards has no
    // pair to work on, and the solve reports 0.
    ASSERT_EQ(s->SetTransfer(2 * 256 + 1, 2 * 256 + 1), 0);
    s->SetTransferStep(10.0);
    EXPECT_EQ(s->SolveLoadFlow(), 0);
}

// A store that fills only what a transfer snapshot keeps, voltage in one field.
class SnapshotStore : public IRecordCursor {
public:
    // Keeps a reference to the results, which must therefore outlive the store.
    SnapshotStore(const Results& r, bool voltageInDesired) : m_r(r), m_desired(voltageInDesired) {}
    int Reset() override {
        m_pos = 0;
        return 1;
    }
    // Yields buses for set 0 only; with any other set selected it ends at once, so no branches are
    // supplied. The caller must pass a BusRecord. Fields not written here, including whichever
    // voltage field was not chosen, keep what the caller had in them.
    bool Next(void* record) override {
        if (m_set != 0 || m_pos >= m_r.buses.size()) return false;
        const BusRecord& b = m_r.buses[m_pos++];
        BusRecord& out = *static_cast<BusRecord*>(record);
        out.busId = b.busId;
        out.busType = b.busType;
        out.pLoad = b.pLoad;
        out.qLoad = b.qLoad;
        out.pGen = b.pGen;
        out.qGen = b.qGen;
        (m_desired ? out.desiredVoltage : out.voltage) = b.desiredVoltage;
        out.angle = b.angle;
        return true;
    }
    int GetCount() override { return 2; }
    bool SetCursor(int) override { return true; }
    void Select(int set, int) override { m_set = set; }
    // Does nothing because the store is a local variable of the test and must not be deleted.
    void Release() override {}

private:
    const Results& m_r;
    bool m_desired;
    int m_set = 0;
    size_t m_pos = 0;
};

class RestoreTest : public ::testing::TestWithParam<bool> {};

// Solves a base, moves 40 MW away from it, then restores the base from the snapshot. Runs once for
// each field that may carry the voltage.
TEST_P(RestoreTest, ReturnsExactlyToTheStoredState) {
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->Load(ReadCase("ieee57cdf.txt", false)));
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results base = ReadResults(s->GetResults());
    ASSERT_EQ(s->SetTransfer(3 * 256 + 1, 20 * 256 + 1), 1);
    s->SetTransferStep(40.0);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    SnapshotStore store(base, GetParam());
    ASSERT_EQ(s->RestoreState(&store), 1);
    const Results back = ReadResults(s->GetResults());
    ASSERT_EQ(back.buses.size(), base.buses.size());
    for (size_t i = 0; i < base.buses.size(); ++i) {
        SCOPED_TRACE(base.buses[i].busNumber);
        // Compared without tolerance: restoring must hand back the stored numbers themselves, not
        // a fresh solution close to them.
        EXPECT_EQ(back.buses[i].desiredVoltage, base.buses[i].desiredVoltage);
        EXPECT_EQ(back.buses[i].angle, base.buses[i].angle);
        EXPECT_EQ(back.buses[i].pGen, base.buses[i].pGen);
        EXPECT_EQ(back.buses[i].qGen, base.buses[i].qGen);
        EXPECT_EQ(back.buses[i].pLoad, base.buses[i].pLoad);
        EXPECT_EQ(back.buses[i].qLoad, base.buses[i].qLoad);
    }
    // Branch flows are not in the snapshot and have to follow from the restored voltages and
    // angles, so they get a small tolerance.
    for (size_t k = 0; k < base.branches.size(); ++k) EXPECT_NEAR(back.branches[k].pij, base.branches[k].pij, 1e-9);
    // A step from the restored state again moves the transfer from the base.
    s->SetTransferStep(10.0);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results next = ReadResults(s->GetResults());
    // The pair set before the restore still applies, but the 40 MW already moved is forgotten: the
    // difference is 10 MW and not 50.
    EXPECT_NEAR(next.Bus(3).pGen - base.Bus(3).pGen, 10.0, 1e-9);
    EXPECT_NEAR(next.Bus(20).pLoad - base.Bus(20).pLoad, 10.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(VoltageField, RestoreTest, ::testing::Bool());

} // namespace
} // namespace orv::solver::test
