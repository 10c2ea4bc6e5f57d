// The result cursor: filters, order and count across solves.
#include "tests/platform/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::solver::test {
namespace {

// The filter cases below count on this mix. Buses 2 and 4 are of type 1, buses 1 and 3 of types 0
// and 5, and the transformer is the second of the four branches, so it is the lone 2 in the
// expected branch lists.
RecordBuilder Mixed() {
    RecordBuilder n;
    n.Bus(1, 0, 1.02).hasGenerator = 1;
    n.Bus(2, 1).pLoad = 30.0;
    n.Bus(3, 5, 1.01).pGen = 20.0;
    n.Bus(4, 1).pLoad = 25.0;
    n.Line(1, 2, 0.01, 0.1);
    BranchRecord& t = n.Line(2, 3, 0.0, 0.08);
    t.transformerKind = 1;
    t.ratio = 0.98;
    n.Line(3, 4, 0.01, 0.1);
    n.Line(1, 4, 0.01, 0.1);
    return n;
}

struct FilterCase {
    int set, filter;
    std::vector<int> expected;  // bus numbers, or branch ids >> 8
};

class ResultFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ResultFilterTest, DeliversWhatTheFilterAccepts) {
    RecordBuilder n = Mixed();
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    IRecordCursor* r = s->GetResults();
    // A finished solve still gives a count of 0 and refuses positioning, so a reader has to call
    // Next until it returns false.
    EXPECT_EQ(r->GetCount(), 0);
    EXPECT_FALSE(r->SetCursor(0));
    r->Select(GetParam().set, GetParam().filter);
    r->Reset();
    std::vector<int> got;
    // One area serves both sets. Its kind tells which member Next has filled: bus numbers are
    // compared for set 0, branch ids without their low 8 bits for set 1.
    SolverRecordArea a;
    while (r->Next(&a)) got.push_back(a.kind == kBusRecordKind ? a.bus.busNumber : a.branch.branchId >> 8);
    EXPECT_EQ(got, GetParam().expected);
}

// A filter that belongs to the other set delivers nothing rather than everything: filter 3 over
// buses and filter 1 over branches both expect an empty list.
INSTANTIATE_TEST_SUITE_P(Filters, ResultFilterTest,
                         ::testing::Values(FilterCase{0, 0, {1, 2, 3, 4}}, FilterCase{0, 1, {2, 4}},
                                           FilterCase{0, 2, {1, 3}}, FilterCase{0, 3, {}},
                                           FilterCase{1, 0, {1, 2, 3, 4}}, FilterCase{1, 3, {1, 3, 4}},
                                           FilterCase{1, 4, {2}}, FilterCase{1, 1, {}}));

TEST(ResultCursorTest, SameRecordsInTheSameOrderAtEverySolveWithSolvedValues) {
    RecordBuilder n = Mixed();
    VectorCursor cursor(n);
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->LoadAndSolve(&cursor, 0), 1);
    // Copied out before the second solve, so the old values remain for the comparison.
    const Results first = ReadResults(s->GetResults());
    ASSERT_EQ(s->PerturbInjection(0.1, 0.05), 1);
    ASSERT_EQ(s->SolveLoadFlow(), 1);
    const Results second = ReadResults(s->GetResults());
    ASSERT_EQ(first.buses.size(), second.buses.size());
    ASSERT_EQ(first.branches.size(), second.branches.size());
    for (size_t i = 0; i < first.buses.size(); ++i) {
        EXPECT_EQ(first.buses[i].busId, second.buses[i].busId);
        EXPECT_STREQ(first.buses[i].name, n.buses[i].name);
        EXPECT_EQ(second.buses[i].desiredVoltage, second.buses[i].voltage);
        EXPECT_EQ(second.buses[i].desiredVoltage2, second.buses[i].voltage);
    }
    // A strictly lower voltage at this load bus shows that the second read brings new values, not
    // those of the first solve.
    EXPECT_LT(second.Bus(4).desiredVoltage, first.Bus(4).desiredVoltage);
    const BranchRecord& t = second.branches[1];
    EXPECT_EQ(t.transformerKind, 1);
    EXPECT_DOUBLE_EQ(t.ratio, 0.98);
    EXPECT_NEAR(t.pLoss, t.pij + t.pji, 1e-12);
    EXPECT_NEAR(t.pLoss, 0.0, 1e-9);  // no resistance
    const BranchRecord& l = second.branches[0];
    EXPECT_GT(l.pLoss, 0.0);
    // Current at the From end: |S| / (sqrt(3) V kV), in A.
    const double s1 = std::hypot(l.pij, l.qij);
    // MVA over kV gives kA, hence the factor 1000; voltage times 110 is the bus voltage in kV. For
    // example 100 MVA at 1.02 gives 100000 / (1.732 * 112.2), about 515 A.
    EXPECT_NEAR(l.currentFrom, s1 * 1000.0 / (std::sqrt(3.0) * second.Bus(1).desiredVoltage * 110.0), 1e-9);
}

} // namespace
} // namespace orv::solver::test
