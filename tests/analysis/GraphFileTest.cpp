// The "Names x Sensitivity" graph data file and the three sensitivity analyses.
#include "analysis/GraphDataFile.h"
#include "analysis/Sensitivity.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/LocaleGuard.h"

#include <sys/stat.h>

namespace orv::test {
namespace {

using analysis::GraphEntry;

// Checks the graph text first through the formatter, ranking and writer alone, then through the
// model's three analyses run on a scripted solver. The text is a title line, one tab-separated row
// per entry with name, rank from 1 and value, and a closing F row numbered one past the last
// entry. In the fixture tests the records in fake.results are the shared state: a test fills them
// as the base case, a hook changes them when the analysis takes its step, and the file shows the
// difference. Failing runs must leave no file.
TEST(GraphDataFile, FormatToTheByte) {
    const std::vector<GraphEntry> entries = {
        {"North Main Substation Bus", 0, 100.0},
        {"50% Load", 0, -0.5},
        {"Tiny", 0, 1.23456789e-7},
        {"Big", 0, 1234567.0},
    };
    // A limit of 0 writes all the entries. Names stop at 20 characters, values carry six
    // significant digits (1234567 becomes 1.23457e+06), and the percent sign passes through
    // unchanged. The closing 0.0 is fixed text, since the same number format would print 0.
    EXPECT_EQ(analysis::FormatGraphDataFile(entries, 0),
              "Names x Sensitivity\n"
              "North_Main_Substatio\t1\t100\n"
              "50%_Load\t2\t-0.5\n"
              "Tiny\t3\t1.23457e-07\n"
              "Big\t4\t1.23457e+06\n"
              "F\t5\t0.0\n");
    EXPECT_EQ(analysis::FormatGraphDataFile({}, 0), "Names x Sensitivity\nF\t1\t0.0\n");
}

TEST(GraphDataFile, NamesAreCutAndCannotBreakTheLines) {
    EXPECT_EQ(analysis::GraphName("A B"), "A_B");
    EXPECT_EQ(analysis::GraphName("12345678901234567890 tail"), "12345678901234567890");
    // A tab or newline inside a name would split the row into extra fields or lines, so both
    // become underscores like a space does.
    EXPECT_EQ(analysis::GraphName("Tab\there\nF\t1"), "Tab_here_F_1");
    EXPECT_EQ(analysis::GraphName(""), "");
}

TEST(GraphDataFile, RankingKeepsTheOrderOfEqualKeys) {
    std::vector<GraphEntry> entries = {
        {"a", 1.0, 0}, {"b", 3.0, 0}, {"c", 1.0, 0}, {"d", 3.0, 0}, {"e", -2.0, 0}};
    // Ranking goes by the signed key, largest first, and must be stable: b and d share 3.0, a and
    // c share 1.0. By magnitude, e at -2.0 would come before a.
    analysis::RankGraphEntries(entries);
    std::string order;
    for (const GraphEntry& e : entries)
        order += e.name;
    EXPECT_EQ(order, "bdace");
}

TEST(GraphDataFile, AtMostTheGivenNumberOfEntries) {
    std::vector<GraphEntry> entries(45, GraphEntry{"x", 0, 1.0});
    const std::string text = analysis::FormatGraphDataFile(entries, 30);
    // 30 entries plus the title and the F row make 32 lines; the other 15 entries are dropped.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 32);
    // The F row counts the entries written, 31 here, not the 45 passed in.
    EXPECT_NE(text.find("x\t30\t1\nF\t31\t0.0\n"), std::string::npos);
}

TEST(GraphDataFile, NumbersDoNotFollowTheLocale) {
    ScopedDecimalCommaLocale comma;
    ORV_REQUIRE_DECIMAL_COMMA(comma);
    EXPECT_EQ(analysis::FormatGraphDataFile({{"a", 0, -0.25}}, 0),
              "Names x Sensitivity\na\t1\t-0.25\nF\t2\t0.0\n");
}

TEST(GraphDataFile, WrittenOwnerOnlyReplacingAnyFileThere) {
    TempFolder dir;
    const std::string path = dir / "graph.txt";
    // The old text is longer than the new one, so a write that failed to truncate would show a
    // leftover tail.
    WriteTextFile(path, "old contents that are longer than the new ones\n");
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(analysis::WriteGraphDataFile(path.c_str(), {{"a", 0, 1.0}}, 0));
    EXPECT_EQ(ReadFile(path), "Names x Sensitivity\na\t1\t1\nF\t2\t0.0\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file had mode 0644 before the call, so 0600 can only come from the write itself.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // nothing left behind in the folder but the file
    int files = 0;
    // A temporary file left beside the result would raise the count to 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(GraphDataFile, PathsThatCannotBeWrittenAreReported) {
    TempFolder dir;
    EXPECT_FALSE(analysis::WriteGraphDataFile(nullptr, {}, 0));
    EXPECT_FALSE(analysis::WriteGraphDataFile("", {}, 0));
    EXPECT_FALSE(analysis::WriteGraphDataFile(dir.Path().c_str(), {}, 0));  // a folder
    EXPECT_FALSE(analysis::WriteGraphDataFile((dir.Path() + "/missing/g.txt").c_str(), {}, 0));
    const std::string link = dir / "link";
    const std::string target = dir / "target";
    WriteTextFile(target, "keep");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // A symbolic link is refused rather than followed, and the file it points to keeps its
    // contents.
    EXPECT_FALSE(analysis::WriteGraphDataFile(link.c_str(), {}, 0));
    EXPECT_EQ(ReadFile(target), "keep");
}

// ---- the analyses, on a scripted solver ----

class Sensitivities : public AnalysisTest {
protected:
    // The bus members are initialized before this body runs, so their ids are ready. Records are
    // added in the order Alpha, Bravo, Charlie, and the tests rely on that for indexes 0, 1 and 2.
    Sensitivities() {
        UseFake();
        for (KaBus* b : {ba, bb, bc}) {
            solver::BusRecord r;
            r.busId = b->GetID();
            r.busType = 1;
            fake.results.buses.push_back(r);
        }
    }
    // Sets angles from the first record on. The list must not be longer than the bus records, as
    // the index is not checked.
    void SetAngles(std::vector<double> a) {
        for (std::size_t i = 0; i < a.size(); ++i)
            fake.results.buses[i].angle = a[i];
    }

    TempFolder dir;
    // Must stay declared after dir, which its initializer uses.
    std::string path = dir / "sens.txt";
    KaBus* ba = build->AddBus({100, 100}, 1, "Alpha");
    KaBus* bb = build->AddBus({400, 100}, 2, "Bravo");
    KaBus* bc = build->AddBus({700, 100}, 3, "Charlie");
};

TEST_F(Sensitivities, PerturbationWithEveryValueNegative) {
    SetAngles({0.0, -1.0, -2.0});
    // Mode 0 steps active power only and compares angles. The rises of 3e-5, 1e-5 and 2e-5 count
    // with their sign turned, as -3, -1 and -2, so Bravo ranks first as the largest.
    fake.onPerturbInjection = [this](double dP, double dQ) {
        EXPECT_DOUBLE_EQ(dP, 1e-5);
        EXPECT_DOUBLE_EQ(dQ, 0.0);
        SetAngles({3e-5, -1.0 + 1e-5, -2.0 + 2e-5});
    };
    ASSERT_TRUE(model->ComputeSensitivityByPerturbation(path.c_str(), 0));
    // Scaling divides by the magnitude of the first value, giving -100, -200 and -300. Dividing by
    // the signed value would turn all three positive.
    EXPECT_EQ(ReadFile(path),
              "Names x Sensitivity\nBravo\t1\t-100\nCharlie\t2\t-200\nAlpha\t3\t-300\nF\t4\t0.0\n");
    EXPECT_EQ(fake.released, 1);
}

TEST_F(Sensitivities, PerturbationOfVoltagesKeepsTheCursorOrderOfTies) {
    for (auto& b : fake.results.buses)
        b.desiredVoltage = 1.0;
    // Mode 1 steps reactive power only and compares desiredVoltage. Drops of 2e-7, 4e-7 and 2e-7
    // scale to 50, 100 and 50, and the tied Alpha and Charlie stay in record order.
    fake.onPerturbInjection = [this](double dP, double dQ) {
        EXPECT_DOUBLE_EQ(dP, 0.0);
        EXPECT_DOUBLE_EQ(dQ, 1e-5);
        fake.results.buses[0].desiredVoltage = 1.0 - 2e-7;
        fake.results.buses[1].desiredVoltage = 1.0 - 4e-7;
        fake.results.buses[2].desiredVoltage = 1.0 - 2e-7;
    };
    ASSERT_TRUE(model->ComputeSensitivityByPerturbation(path.c_str(), 1));
    EXPECT_EQ(ReadFile(path),
              "Names x Sensitivity\nBravo\t1\t100\nAlpha\t2\t50\nCharlie\t3\t50\nF\t4\t0.0\n");
}

TEST_F(Sensitivities, PerturbationThatMovesNothingWritesNoFile) {
    SetAngles({0.0, -1.0, -2.0});
    // No hook changes the records, so every difference is zero and there is no first value to
    // scale to 100. The solver is still released.
    EXPECT_FALSE(model->ComputeSensitivityByPerturbation(path.c_str(), 0));
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(fake.released, 1);
}

TEST_F(Sensitivities, FailedSolvesWriteNoFile) {
    // Answers 1 for n = 0 and 0 afterwards, so the base solve succeeds and the one after the step
    // fails.
    fake.onSolveLoadFlow = [](int n) { return n == 0 ? 1 : 0; };
    fake.onPerturbInjection = [this](double, double) { SetAngles({1, 1, 1}); };
    EXPECT_FALSE(model->ComputeSensitivityByPerturbation(path.c_str(), 0));
    fake.loadAndSolveResult = 0;
    EXPECT_FALSE(model->ComputeLineCurrentSensitivity(1, path.c_str()));
    // A value no analysis would set, to show that a failed run leaves the output argument
    // untouched.
    int flags = 77;
    EXPECT_FALSE(model->ComputeBusSensitivityFactors(ba->GetID(), path.c_str(), path.c_str(), &flags));
    EXPECT_EQ(flags, 77);
    EXPECT_FALSE(FileExists(path));
    // One release for each of the three failed runs.
    EXPECT_EQ(fake.released, 3);
}

TEST_F(Sensitivities, BusFactorsOnlyVoltageFile) {
    const std::string angles = dir / "angles.txt";
    fake.onBusSensitivities = [this](int busId, std::vector<double>& dv, std::vector<int>& dvIds,
                                     std::vector<double>&, std::vector<int>&) {
        EXPECT_EQ(busId, bb->GetID());
        // 45 factors for only two bus ids: each factor gets its own row, without merging by bus.
        // The two angle vectors stay empty.
        for (int i = 0; i < 45; ++i) {
            dv.push_back(i == 10 ? 0.5 : -0.001 * i);
            dvIds.push_back(i % 3 == 0 ? ba->GetID() : bc->GetID());
        }
        return true;
    };
    int flags = 0;
    ASSERT_TRUE(model->ComputeBusSensitivityFactors(bb->GetID(), path.c_str(), angles.c_str(), &flags));
    // 1 stands for the voltage file alone; the angle file is not created because it would have no
    // factors.
    EXPECT_EQ(flags, 1);
    EXPECT_FALSE(FileExists(angles));
    const std::string text = ReadFile(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 32);
    // ranked by size; +0.5 written as -0.5; the largest negative factor next, written positive
    EXPECT_EQ(text.substr(0, text.find('\n', 40) + 1),
              "Names x Sensitivity\nCharlie\t1\t-0.5\nCharlie\t2\t0.044\n");
    EXPECT_NE(text.find("\t30\t"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "F\t31\t0.0\n");
}

TEST_F(Sensitivities, BusFactorsWithoutFactorsFail) {
    int flags = 5;
    // Without this hook the fake supplies no factors, which counts as failure and leaves flags at
    // 5.
    fake.onBusSensitivities = nullptr;
    EXPECT_FALSE(model->ComputeBusSensitivityFactors(ba->GetID(), path.c_str(), nullptr, &flags));
    EXPECT_EQ(flags, 5);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(Sensitivities, LineCurrentOnTwoPvBuses) {
    // two PV buses of the model (a generator each, joined by lines)
    KaLine* l1 = build->AddBranch(kKindLine, ba, bb);
    build->AddBranch(kKindLine, bb, bc);
    build->AddDevice(ba, kKindGenerator);
    build->AddDevice(bc, kKindGenerator);
    // Types 0 and 4 are both stepped; Bravo, without a generator, is not.
    ba->GetData()[KaBus::kBusType] = 0;
    bc->GetData()[KaBus::kBusType] = 4;
    solver::BranchRecord r;
    r.branchId = l1->GetID();
    r.currentFrom = 100.0;
    r.currentTo = -101.0;  // the larger magnitude counts
    fake.results.branches = {r};
    std::vector<int> stepped;
    fake.onPerturbVoltage = [&](int busId, double dV) {
        EXPECT_DOUBLE_EQ(dV, 1e-4);
        stepped.push_back(busId);
        // The changes add up over the steps: 101 goes to 101.002, then 101.007. Charlie's 50 is
        // 0.005 / 1e-4, measured from the current before its own step; measured from the base it
        // would be 70. These values are not scaled to 100.
        fake.results.branches[0].currentTo -= busId == ba->GetID() ? 0.002 : 0.005;
    };
    ASSERT_TRUE(model->ComputeLineCurrentSensitivity(l1->GetID(), path.c_str()));
    EXPECT_EQ(stepped, (std::vector<int>{ba->GetID(), bc->GetID()}));
    EXPECT_EQ(ReadFile(path), "Names x Sensitivity\nCharlie\t1\t50\nAlpha\t2\t20\nF\t3\t0.0\n");
}

TEST_F(Sensitivities, RealPerturbationRunScalesTheFirstEntryTo100) {
    factory.reset();  // the real solver
    build->AddBranch(kKindLine, ba, bb);
    build->AddBranch(kKindLine, bb, bc);
    build->AddDevice(ba, kKindGenerator);
    build->AddDevice(bb, kKindLoad);
    build->AddDevice(bc, kKindLoad);
    ba->GetData()[KaBus::kBusType] = 0;
    ElementList* lines = model->GetElementList(kKindLine);
    // The do loop runs its body before testing more, so an empty list has to be caught here. The
    // last element arrives together with more = 0 and is still handled.
    if (lines->MoveFirst()) {
        int more = 1, id = 0;
        IKaElement* e = nullptr;
        do {
            lines->GetNext(&more, &id, &e);
            e->GetData()[KaLine::kX] = 0.1;
            e->GetData()[KaLine::kR] = 0.02;
        } while (more);
    }
    ASSERT_TRUE(model->ComputeSensitivityByPerturbation(path.c_str(), 1));
    const std::string text = ReadFile(path);
    // Charlie lies at the far end of the chain from Alpha, the bus of type 0, so its voltage moves
    // most.
    EXPECT_EQ(text.substr(0, 28), "Names x Sensitivity\nCharlie\t");
    EXPECT_NE(text.find("Charlie\t1\t100\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "F\t4\t0.0\n");
}

}  // namespace
}  // namespace orv::test
