// Transfer capability: the stepping search, the result store and its cursor, the critical
// line and the graph files.
#include "analysis/TransferResults.h"
#include "tests/analysis/AnalysisFixture.h"

#include <cmath>

namespace orv::test {
namespace {

using solver::BranchRecord;
using solver::BusRecord;

// Sets the desired voltage along with the voltage: the fake solver below moves only the desired
// one, and the graph tests read changes from it.
BusRecord Bus(int id, int type, const char* name, double v = 1.0) {
    BusRecord b;
    b.busId = id;
    b.busType = type;
    b.name = name;
    b.desiredVoltage = v;
    b.voltage = v;
    return b;
}

// The kind decides how loading is measured: kind 0 is a line and is rated by current, the other
// kinds by their power flow.
BranchRecord Branch(int id, int kind, double rating) {
    BranchRecord r;
    r.branchId = id;
    r.transformerKind = kind;
    r.rating = rating;
    return r;
}

// A solver whose state is the transfer: each solve moves it by the pending step from the
// last accepted state; RestoreState goes back to it. The line current follows the transfer.
class TransferSolver : public FakeSolver {
public:
    // The default gives 10 A at no transfer and 1 A more for each MW, so the 1000 A rating of the
    // fixture's line is met at 990 MW.
    std::function<double(double)> currentOf = [](double t) { return 10.0 + t; };
    std::function<bool(double)> solves = [](double) { return true; };
    double present = 0.0;
    double accepted = 0.0;
    double step = 0.0;
    // True at the start, so that the first solve begins from the accepted state of 0.
    bool restored = true;

    // A solve that follows another without a restore accepts the earlier one. Steps of 100 and 50
    // thus give 100, then 150. If RestoreState is called after the first, the accepted value stays
    // 0 and the second solve arrives at 50.
    int SolveLoadFlow() override {
        if (!restored)
            accepted = present;
        restored = false;
        present = accepted + step;
        if (!solves(present)) {
            // A failed solve falls back to the accepted state by itself. The records need no
            // update, because they still describe that state.
            present = accepted;
            restored = true;
            return 0;
        }
        Update();
        return 1;
    }
    int SetTransferStep(double mw) override {
        step = mw;
        return FakeSolver::SetTransferStep(mw);
    }
    int RestoreState(solver::IRecordCursor* store) override {
        // The search must already hold both the base and the last accepted snapshot when it asks
        // for a restore.
        EXPECT_EQ(store->GetCount(), 2);
        present = accepted;
        restored = true;
        Update();
        return FakeSolver::RestoreState(store);
    }
    // Turns the present transfer into records. Only lines get a current; every bus loses 1e-4 of
    // desired voltage per MW, so 150 MW gives 0.985.
    void Update() {
        for (BranchRecord& r : results.branches)
            if (r.transformerKind == 0)
                r.currentFrom = currentOf(present);
        for (BusRecord& b : results.buses)
            b.desiredVoltage = 1.0 - present * 1e-4;
    }
};

class Transfer : public AnalysisTest {
protected:
    Transfer() {
        // The factory hands out the address of a member, so the solver belongs to the fixture, and
        // releasing it is only counted.
        factory = std::make_unique<analysis::ScopedSolverFactory>(
            [this]() -> solver::ISolver* { return &solverFake; });
        solverFake.results.buses = {Bus(src->GetID(), 0, "S"), Bus(dst->GetID(), 1, "D")};
        solverFake.results.branches = {Branch(line->GetID(), 0, 1000.0)};
        // Brings the records in line with a transfer of 0, so that the base snapshot holds 10 A on
        // the line.
        solverFake.Update();
    }
    // The four null arguments are the graph file paths. A store that comes back belongs to the
    // caller, who must release it.
    TransferResults* Run(double step, double maximum) {
        return model->ComputeTransferCapability(&transfer, &critical, &loading, src->GetID(),
                                                dst->GetID(), step, maximum, nullptr, nullptr,
                                                nullptr, nullptr);
    }

    TransferSolver solverFake;
    KaBus* src = build->AddBus({100, 100}, 1, "Source");
    KaBus* dst = build->AddBus({400, 100}, 2, "Sink");
    KaLine* line = build->AddBranch(kKindLine, src, dst);
    // These three start at -1 so that a test can tell an output that was never written from a
    // result of 0.
    double transfer = -1.0;
    int critical = -1;
    double loading = -1.0;
};

TEST_F(Transfer, MaximumReachedInTwoSteps) {
    TransferResults* store = Run(100.0, 150.0);
    ASSERT_NE(store, nullptr);
    // The maximum is not a multiple of the step, so the second step is cut from 100 to the 50 that
    // are left.
    EXPECT_EQ(solverFake.transferSteps, (std::vector<double>{100.0, 50.0}));
    EXPECT_DOUBLE_EQ(transfer, 150.0);
    EXPECT_DOUBLE_EQ(store->GetTransfer(), 150.0);
    EXPECT_EQ(critical, line->GetID());
    EXPECT_NEAR(loading, (10.0 + 150.0) / 1000.0 * 100.0, 1e-9);
    EXPECT_EQ(store->GetCount(), 2);
    EXPECT_EQ(store->GetCurrentSnapshot(), 1);
    // Snapshot 0 stays the base case and snapshot 1 is the last accepted step, with 10 + 150 = 160
    // A.
    EXPECT_DOUBLE_EQ(store->Branches(0)[0].currentFrom, 10.0);
    EXPECT_DOUBLE_EQ(store->Branches(1)[0].currentFrom, 160.0);
    EXPECT_EQ(solverFake.released, 1);
    store->Release();
}

TEST_F(Transfer, MaximumBelowTheStepIsTheFirstStep) {
    TransferResults* store = Run(100.0, 30.0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(solverFake.transferSteps, (std::vector<double>{30.0}));
    EXPECT_DOUBLE_EQ(transfer, 30.0);
    store->Release();
}

TEST_F(Transfer, EveryStepOverloadingHalvesTheStepToNothing) {
    // Any transfer at all overloads the line, so no step can be accepted and snapshot 1 must stay
    // equal to the base.
    solverFake.currentOf = [](double t) { return t > 0.0 ? 5000.0 : 10.0; };
    TransferResults* store = Run(100.0, 0.0);
    ASSERT_NE(store, nullptr);
    // Ten halvings lead from 100 to 100 / 1024, about 0.098. The last refused step is not followed
    // by a restore, hence 11 steps but 10 restores.
    ASSERT_EQ(solverFake.transferSteps.size(), 11u);
    EXPECT_DOUBLE_EQ(solverFake.transferSteps.back(), 100.0 / 1024.0);
    EXPECT_EQ(solverFake.restores, 10);
    EXPECT_DOUBLE_EQ(transfer, 0.0);
    EXPECT_DOUBLE_EQ(store->Branches(1)[0].currentFrom, store->Branches(0)[0].currentFrom);
    EXPECT_DOUBLE_EQ(store->Buses(1)[1].voltage, store->Buses(0)[1].voltage);
    store->Release();
}

TEST_F(Transfer, StopsWhereTheLineReachesItsRating) {
    // current = 10 + t against 1000 A: the last accepted transfer lies within 0.1 MW of 991
    TransferResults* store = Run(100.0, 0.0);
    ASSERT_NE(store, nullptr);
    EXPECT_LE(10.0 + transfer, 1000.0 * 1.001);
    EXPECT_GT(10.0 + transfer, 1000.0 * 1.001 - 0.2);
    // Loading is a percentage of the 1000 A rating, which makes it the current divided by 10.
    EXPECT_NEAR(store->GetMaxLoading(), (10.0 + transfer) / 10.0, 1e-9);
    store->Release();
}

TEST_F(Transfer, StepsThatDoNotSolveAreHalved) {
    // At 60 MW the line carries 70 A, far below its rating, so solving is the only limit. A step
    // that does not solve is treated like an overload: 100 fails, 50 holds, and smaller steps
    // close in on 60 from below.
    solverFake.solves = [](double t) { return t <= 60.0; };
    TransferResults* store = Run(100.0, 0.0);
    ASSERT_NE(store, nullptr);
    EXPECT_LE(transfer, 60.0);
    EXPECT_GT(transfer, 59.8);
    store->Release();
}

TEST_F(Transfer, NoSolverOrUnsolvedBaseGivesNoStore) {
    solverFake.loadAndSolveResult = 0;
    EXPECT_EQ(Run(100.0, 0.0), nullptr);
    EXPECT_EQ(solverFake.released, 1);
    EXPECT_DOUBLE_EQ(transfer, -1.0);  // outputs untouched
    // Covers the second way to get no store: there is no solver to ask, instead of a base case
    // that fails.
    UseNoSolver();
    EXPECT_EQ(Run(100.0, 0.0), nullptr);
}

// ---- the store on its own ----

class Store : public ::testing::Test {
protected:
    Store() {
        results.buses = {Bus(0x101, 0, "Slack", 1.05), Bus(0x201, 1, "Load"),
                         Bus(0x301, 4, "Gen"), Bus(0x401, 7, "Bank")};
        results.branches = {Branch(0x10A, 0, 100.0), Branch(0x20A, 1, 100.0),
                            Branch(0x30A, 2, 100.0)};
        // Capture takes the numbers of buses and branches and creates both snapshots with the same
        // contents. Snapshot 1 is then selected, so the filter tests read from it.
        store->Capture(&results, 4, 3);
        store->SetCursor(1);
    }
    ~Store() override { store->Release(); }
    // The order of calls is the one the cursor needs: choose the set and filter, rewind, then read
    // until Next returns false. Set 0 holds the buses and any other value is read here as
    // branches.
    std::vector<int> Ids(int set, int filter) {
        std::vector<int> ids;
        store->Select(set, filter);
        store->Reset();
        solver::SolverRecordArea area;
        while (store->Next(&area))
            ids.push_back(set == 0 ? area.bus.busId : area.branch.branchId);
        return ids;
    }

    // The tests edit these records and pass them to CheckStep as the outcome of a solve; the store
    // keeps its own values.
    VectorCursor results;
    TransferResults* store = new TransferResults(0x101, 0x201);
};

TEST(StoreCursor, EmptyStoreHasNoSnapshot) {
    TransferResults* store = new TransferResults();
    EXPECT_EQ(store->GetCount(), 0);
    // With no snapshots even index 0 is out of range. The cursor stays at -1, and reading ends at
    // once instead of failing.
    EXPECT_FALSE(store->SetCursor(0));
    EXPECT_EQ(store->GetCurrentSnapshot(), -1);
    solver::SolverRecordArea area;
    EXPECT_EQ(store->Reset(), 0);
    EXPECT_FALSE(store->Next(&area));
    store->Release();
}

TEST_F(Store, CursorFilters) {
    EXPECT_EQ(store->GetCount(), 2);
    EXPECT_FALSE(store->SetCursor(2));
    EXPECT_FALSE(store->SetCursor(-1));
    EXPECT_EQ(Ids(0, 0), (std::vector<int>{0x101, 0x201, 0x301, 0x401}));
    // On buses, filter 1 picks types 1 and 7, and filter 2 picks types 0 and 4. On branches,
    // filter 3 picks the lines and filter 4 the transformers. A filter meant for the other set
    // selects nothing.
    EXPECT_EQ(Ids(0, 1), (std::vector<int>{0x201, 0x401}));
    EXPECT_EQ(Ids(0, 2), (std::vector<int>{0x101, 0x301}));
    EXPECT_EQ(Ids(0, 3), std::vector<int>{});
    EXPECT_EQ(Ids(1, 0), (std::vector<int>{0x10A, 0x20A, 0x30A}));
    EXPECT_EQ(Ids(1, 3), (std::vector<int>{0x10A}));
    EXPECT_EQ(Ids(1, 4), (std::vector<int>{0x20A, 0x30A}));
    EXPECT_EQ(Ids(1, 1), std::vector<int>{});
}

TEST_F(Store, RecordsCarryTheKeptFieldsOnly) {
    store->Select(0, 0);
    store->Reset();
    solver::SolverRecordArea area;
    // Next fills in only the fields it hands out and leaves the rest of the area alone, so a
    // caller who reuses an area must not take its name or base voltage for the store's.
    area.bus.name = "caller's";
    area.bus.baseKV = 33.0;
    ASSERT_TRUE(store->Next(&area));
    EXPECT_EQ(area.bus.busId, 0x101);
    EXPECT_EQ(area.bus.busType, 0);
    EXPECT_DOUBLE_EQ(area.bus.voltage, 1.05);
    EXPECT_STREQ(area.bus.name, "caller's");  // names are not handed out
    EXPECT_DOUBLE_EQ(area.bus.baseKV, 33.0);
    EXPECT_EQ(store->Buses(0)[0].name, "Slack");
}

TEST_F(Store, EachSnapshotHasItsOwnCursor) {
    results.branches[0].currentFrom = 50.0;
    ASSERT_TRUE(store->CheckStep(&results, 1));
    store->SetCursor(0);
    store->Select(1, 3);
    store->Reset();
    store->SetCursor(1);
    store->Select(1, 3);
    store->Reset();
    solver::SolverRecordArea a, b;
    // Both snapshots were selected and rewound before either is read. SetCursor only switches
    // between them, so each still has its own filter and position.
    store->SetCursor(0);
    ASSERT_TRUE(store->Next(&a));
    store->SetCursor(1);
    ASSERT_TRUE(store->Next(&b));
    EXPECT_DOUBLE_EQ(a.branch.currentFrom, 0.0);
    EXPECT_DOUBLE_EQ(b.branch.currentFrom, 50.0);
}

// The branches are rated 100 with a margin of 0.1 %, so up to 100.1 passes. The value in current
// goes to the To end, and a negative one counts by its size.
struct LimitCase {
    int branch;  // index in the results
    double pij, qij, current;
    bool accepted;
};

class StoreLimits : public Store, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StoreLimits, RatingWithItsMargin) {
    const LimitCase& c = GetParam();
    BranchRecord& r = results.branches[c.branch];
    r.pij = c.pij;
    r.qij = c.qij;
    r.currentTo = c.current;
    // A marker that has no part in the rating check: it shows up in snapshot 1 only if the step
    // was stored.
    results.buses[1].pLoad = 42.0;
    EXPECT_EQ(store->CheckStep(&results, 1), c.accepted);
    // a refused step stores nothing
    EXPECT_DOUBLE_EQ(store->Buses(1)[1].pLoad, c.accepted ? 42.0 : 0.0);
}

// The third branch is measured by apparent power: 60 and 80.06 give 100.05 and pass, while 60 and
// 80.3 give 100.24 and are refused, although neither P nor Q alone exceeds the rating.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLimits,
    ::testing::Values(LimitCase{1, 100.05, 0.0, 0.0, true},   // transformer at 100.05 %
                      LimitCase{1, 100.2, 0.0, 0.0, false},   // and at 100.2 %
                      LimitCase{2, 60.0, 80.06, 0.0, true},    // S = 100.05
                      LimitCase{2, 60.0, 80.3, 0.0, false},
                      LimitCase{0, 0.0, 0.0, -100.05, true},  // line by its current
                      LimitCase{0, 0.0, 0.0, -100.2, false},
                      LimitCase{0, 500.0, 0.0, 99.0, true},   // a line's flow does not count
                      // a flow that is not a number is no solved step (no rating check can
                      // see it), on a transformer's Q as on a line's current
                      LimitCase{1, 50.0, std::nan(""), 0.0, false},
                      LimitCase{0, 0.0, 0.0, std::nan(""), false}));

// A rating of 0 is taken as a limit of 0, not as unlimited: no flow passes, and even 0.001 A is
// too much.
TEST_F(Store, BranchWithoutRatingFailsAsSoonAsItCarriesAnything) {
    results.branches[0].rating = 0.0;
    EXPECT_TRUE(store->CheckStep(&results, 1));
    results.branches[0].currentFrom = 0.001;
    EXPECT_FALSE(store->CheckStep(&results, 1));
}

TEST_F(Store, StepListingOtherBranchesIsRefused) {
    // The store was captured with three branches. A step that lists two no longer matches it and
    // must not be stored.
    results.branches.pop_back();
    EXPECT_FALSE(store->CheckStep(&results, 1));
}

TEST_F(Store, CriticalLineTiesKeepTheFirst) {
    results.branches[0].currentFrom = 80.0;  // 80 %
    results.branches[1].pij = 80.0;          // 80 %
    results.branches[2].pij = 40.0;
    ASSERT_TRUE(store->CheckStep(&results, 1));
    int id = -1;
    double loading = -1;
    // The last argument names the snapshot. A later branch has to exceed the highest loading so
    // far to replace it, so of two at 80 % the line found first stays.
    store->FindCriticalLine(&id, &loading, 1);
    EXPECT_EQ(id, 0x10A);
    EXPECT_DOUBLE_EQ(loading, 80.0);
    EXPECT_EQ(store->GetCriticalLineId(), 0x10A);
    // nothing loaded: no critical line
    store->FindCriticalLine(&id, &loading, 0);
    // The outputs are written even when nothing is loaded, replacing the earlier result with 0.
    EXPECT_EQ(id, 0);
    EXPECT_DOUBLE_EQ(loading, 0.0);
}

// ---- graph files ----

class TransferGraphs : public AnalysisTest {};

TEST_F(TransferGraphs, FourFilesOfChanges) {
    KaBus* a = build->AddBus({100, 100}, 1, "Alpha");
    KaBus* b = build->AddBus({400, 100}, 2, "Bravo");
    KaLine* named = build->AddBranch(kKindLine, a, b);
    KaLine* unnamed = build->AddBranch(kKindFixedTapTransformer, a, b);
    // Without a name the branch is listed by the names of its two buses, Alpha-Bravo.
    unnamed->SetName("");
    VectorCursor results;
    results.buses = {Bus(a->GetID(), 0, "Alpha"), Bus(b->GetID(), 1, "Bravo")};
    results.branches = {Branch(named->GetID(), 0, 100.0), Branch(unnamed->GetID(), 1, 50.0),
                        Branch((77 << 8) | 10, 0, 10.0)};
    // The third branch above has an id that the model does not know; the loading file lists it as
    // Line_xx and does not drop it.
    TransferResults* store = new TransferResults(a->GetID(), b->GetID());
    store->Capture(&results, 2, 3);
    store->SetCursor(1);
    results.buses[0].qGen = 12.5;
    results.buses[1].desiredVoltage = 0.95;
    results.buses[1].angle = -7.25;
    results.branches[0].currentFrom = 30.0;   // +30 %
    results.branches[1].pji = -40.0;          // +80 %
    results.branches[2].currentTo = 1.0;      // +10 %
    ASSERT_TRUE(store->CheckStep(&results, 1));

    TempFolder dir;
    const std::string v = dir / "v", q = dir / "q", t = dir / "t", l = dir / "l";
    // The second argument chooses the quantity: 0 desired voltage, 1 reactive generation, 2 angle,
    // 3 loading. Each file lists snapshot 1 less the base.
    ASSERT_TRUE(store->WriteGraphFile(v.c_str(), 0, *model));
    ASSERT_TRUE(store->WriteGraphFile(q.c_str(), 1, *model));
    ASSERT_TRUE(store->WriteGraphFile(t.c_str(), 2, *model));
    ASSERT_TRUE(store->WriteGraphFile(l.c_str(), 3, *model));
    EXPECT_FALSE(store->WriteGraphFile(nullptr, 0, *model));
    // Rows are ordered by the size of the change, whatever its sign, and numbered from 1. Here
    // 0.95 - 1.0 = -0.05 puts Bravo ahead of Alpha. A row F with the next number closes the file.
    EXPECT_EQ(ReadFile(v), "Names x Sensitivity\nBravo\t1\t-0.05\nAlpha\t2\t0\nF\t3\t0.0\n");
    EXPECT_EQ(ReadFile(q), "Names x Sensitivity\nAlpha\t1\t12.5\nBravo\t2\t0\nF\t3\t0.0\n");
    EXPECT_EQ(ReadFile(t), "Names x Sensitivity\nBravo\t1\t-7.25\nAlpha\t2\t0\nF\t3\t0.0\n");
    // Loading is compared in percent of each branch's own rating: 40 of 50 gives 80, ahead of 30
    // of 100 and 1 of 10.
    EXPECT_EQ(ReadFile(l),
              "Names x Sensitivity\nAlpha-Bravo\t1\t80\n" + named->GetName() +
                  "\t2\t30\nLine_xx\t3\t10\nF\t4\t0.0\n");
    store->Release();
}

TEST_F(TransferGraphs, AtMost24Entries) {
    VectorCursor results;
    for (int i = 0; i < 30; ++i)
        results.buses.push_back(Bus(((i + 1) << 8) | 1, 1, "x"));
    TransferResults* store = new TransferResults();
    store->Capture(&results, 30, 0);
    store->SetCursor(1);
    TempFolder dir;
    ASSERT_TRUE(store->WriteGraphFile((dir / "g").c_str(), 0, *model));
    const std::string text = ReadFile(dir / "g");
    // Of the 30 buses 24 are listed; the heading and the closing row make it 26 lines. The closing
    // row is 9 characters long, which is the length cut from the end below.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
    EXPECT_EQ(text.substr(text.size() - 9), "F\t25\t0.0\n");
    store->Release();
}

TEST_F(Transfer, SearchWritesTheGraphFilesItIsGiven) {
    TempFolder dir;
    const std::string v = dir / "TCV", l = dir / "TCLF";
    TransferResults* store = model->ComputeTransferCapability(
        &transfer, &critical, &loading, src->GetID(), dst->GetID(), 100.0, 150.0, v.c_str(),
        nullptr, nullptr, l.c_str());
    ASSERT_NE(store, nullptr);
    // The current rises from 10 to 160 A, and 150 of 1000 A is 15 %.
    EXPECT_EQ(ReadFile(l), "Names x Sensitivity\n" + line->GetName() + "\t1\t15\nF\t2\t0.0\n");
    // Bus names come from the solver's records, S and D, not from the elements Source and Sink.
    // Both buses fall by 150 x 1e-4 = 0.015, and equal changes keep the order of the records.
    EXPECT_EQ(ReadFile(v), "Names x Sensitivity\nS\t1\t-0.015\nD\t2\t-0.015\nF\t3\t0.0\n");
    // Counts the folder's entries: the two null paths must produce no file, and nothing else may
    // stay behind next to the two requested ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);
    store->Release();
}

}  // namespace
}  // namespace orv::test
