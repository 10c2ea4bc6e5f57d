// The load-flow and transfer-capability reports, saved as text and compared line by line
// with the expected texts beside this file; paging of a long report.
#include "analysis/Reports.h"
#include "analysis/TransferResults.h"
#include "model/elements/KaShunt.h"
#include "platform/report/IDBReport.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/Ieee14Builder.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/RecordingCanvas.h"

#include <cstdlib>

namespace orv::test {
namespace {

// Builds reports from a small network whose values are set by hand, saves them as text and checks
// them whole or by chosen lines. The transfer tests extend that network with a store of two
// snapshots, a base case and a changed copy. Row tests feed single records to the row writers, and
// the paging test compares a drawn page with the saved text. Texts are split at newlines here: a
// last line without a newline is kept, and a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string ExpectedPath(const std::string& name) {
    // The path lies in the source tree, so an update run changes the stored expected files
    // themselves.
    return std::string(ORVESSA_SOURCE_DIR) + "/tests/analysis/expected/" + name;
}

// Saves the report as text and compares it with the expected file line by line. With
// ORVESSA_UPDATE_EXPECTED set the expected file is written instead.
void ExpectReportText(IDBReport& report, const std::string& name) {
    TempFolder dir;
    const std::string path = dir / "report.txt";
    ASSERT_TRUE(report.SaveAsText(path, 0));
    const std::string actual = ReadFile(path);
    // Only presence is tested, so even an empty value switches to writing. Such a run compares
    // nothing.
    if (std::getenv("ORVESSA_UPDATE_EXPECTED")) {
        WriteTextFile(ExpectedPath(name), actual);
        return;
    }
    const std::vector<std::string> got = Lines(actual);
    const std::vector<std::string> want = Lines(ReadFile(ExpectedPath(name)));
    // An empty result would otherwise flood the output with one failure per line.
    ASSERT_FALSE(want.empty()) << "no expected text " << name;
    // Runs to the longer of the two texts, so lines lacking on either side are reported as well.
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<extra>")
            << name << " line " << i + 1;
    }
}

// B1 slack with generator and load, B2 PV with a generator, B3 PQ with load and shunt; a
// line B1-B2, a line B1-B3 without a rating and a transformer B2-B3, values as a solve
// would have left them.
class Reports : public AnalysisTest {
protected:
    // The elements are created by the member initializers before this body. For the generators,
    // slots 0 and 1 are active and reactive power.
    Reports() {
        Set(b1, {{KaBus::kBaseVoltage, 110.0}, {KaBus::kVoltage, 1.05}, {KaBus::kBusType, 0}});
        Set(b2, {{KaBus::kBaseVoltage, 110.0}, {KaBus::kVoltage, 1.02}, {KaBus::kAngle, -2.5},
                 {KaBus::kBusType, 4}});
        Set(b3, {{KaBus::kBaseVoltage, 20.0}, {KaBus::kVoltage, 0.97}, {KaBus::kAngle, -6.125}});
        Set(g1, {{0, 95.5}, {1, 20.25}});
        Set(g2, {{0, 40.0}, {1, -5.0}});
        Set(ld1, {{0, 30.0}, {1, 10.0}});
        Set(ld3, {{0, 100.0}, {1, 35.0}});
        Set(sh3, {{KaShunt::kP, 0.5}, {KaShunt::kQ, 12.0}});
        Set(l12, {{KaLine::kRating, 400.0}, {KaLine::kPij, 30.5}, {KaLine::kQij, 5.5},
                  {KaLine::kPji, -30.0}, {KaLine::kQji, -4.0}});
        Set(l13, {{KaLine::kPij, 35.0}, {KaLine::kQij, 4.75}, {KaLine::kPji, -34.5},
                  {KaLine::kQji, -3.0}});
        Set(t23, {{KaLine::kRating, 80.0}, {KaLine::kPij, 70.0}, {KaLine::kQij, 25.0},
                  {KaLine::kPji, -69.75}, {KaLine::kQji, -20.0}});
        l12->SetName("Line North");
        l13->SetName("Line South");
        t23->SetName("T23");
    }
    // Changes only the listed slots, so a test can override one value and keep the rest of the
    // fixture. The labels are refreshed once, after all the values are in.
    static void Set(IKaElement* e, std::initializer_list<std::pair<int, double>> values) {
        for (const auto& [i, v] : values)
            e->GetData()[i] = v;
        e->RefreshLabels(nullptr);
    }

    KaBus* b1 = build->AddBus({100, 100}, 1, "Northfield");
    KaBus* b2 = build->AddBus({400, 100}, 2, "East Ridge Switching Yard");
    KaBus* b3 = build->AddBus({250, 400}, 3, "Harbour 20kV");
    // Branches and devices take bus pointers, so they must stay declared below the buses.
    KaLine* l12 = build->AddBranch(kKindLine, b1, b2);
    KaLine* l13 = build->AddBranch(kKindLine, b1, b3);
    KaLine* t23 = build->AddBranch(kKindFixedTapTransformer, b2, b3);
    IKaElement* g1 = build->AddDevice(b1, kKindGenerator);
    IKaElement* ld1 = build->AddDevice(b1, kKindLoad);
    IKaElement* g2 = build->AddDevice(b2, kKindGenerator);
    IKaElement* ld3 = build->AddDevice(b3, kKindLoad);
    IKaElement* sh3 = build->AddDevice(b3, kKindShunt);
};

TEST_F(Reports, LoadFlowReportText) {
    ReportPtr report(model->CreateLoadFlowReport("grid.kq", 0));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->GetOrientation(), IDBReport::kLandscape);
    EXPECT_EQ(report->GetTitle(), "Load Flow Results: grid.kq");
    ExpectReportText(*report, "loadflow.txt");
}

TEST_F(Reports, LoadFlowReportIgnoresTheLocale) {
    ScopedDecimalCommaLocale comma;
    ORV_REQUIRE_DECIMAL_COMMA(comma);
    ReportPtr report(model->CreateLoadFlowReport("grid.kq", 0));
    // Uses the same expected file as the test without the locale, so a single decimal comma would
    // show as a difference.
    ExpectReportText(*report, "loadflow.txt");
}

TEST_F(Reports, LoadFlowReportWithoutPvBus) {
    // Both the slack and the PV bus become PQ, which leaves the PV section empty.
    Set(b1, {{KaBus::kBusType, 1}});
    Set(b2, {{KaBus::kBusType, 1}});
    notifier.Clear();
    ReportPtr report(model->CreateLoadFlowReport(nullptr, 0));
    // A null name gives the title with nothing after the colon.
    EXPECT_EQ(report->GetTitle(), "Load Flow Results: ");
    TempFolder dir;
    ASSERT_TRUE(report->SaveAsText(dir / "r.txt", 0));
    const std::vector<std::string> lines = Lines(ReadFile(dir / "r.txt"));
    auto pv = std::find(lines.begin(), lines.end(), "PV Buses");
    ASSERT_NE(pv, lines.end());
    // An empty section shrinks to its heading and a rule, and the next heading follows at once.
    EXPECT_EQ(*(pv + 1), std::string(145, '-'));
    EXPECT_EQ(*(pv + 2), "PQ Buses");
    // totals over the three PQ buses
    auto total = std::find_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.rfind("TOTAL [Pg", 0) == 0; });
    ASSERT_NE(total, lines.end());
    // 95.5 from B1 plus 40.0 from B2: the generation of the former slack and PV buses counts in
    // the PQ total.
    EXPECT_NE(total->find("135.500"), std::string::npos);
}

// A store of the same network at a transfer of 25 MW.
class TransferReport : public Reports {
protected:
    TransferReport() {
        // The base fixture leaves this line without a rating, so it would show no loading.
        Set(l13, {{KaLine::kRating, 1500.0}});
        VectorCursor results;
        solver::SolverRecordArea area;
        solver::IRecordCursor& cursor = *model->GetRecordCursor();
        // Set 0 yields bus records and set 1 branch records, both through the same area. They are
        // copied so that the changes below do not touch the model.
        for (int set : {0, 1}) {
            cursor.Select(set, 0);
            cursor.Reset();
            while (cursor.Next(&area)) {
                if (set == 0) {
                    area.bus.desiredVoltage = area.bus.voltage;  // as a solved case carries it
                    results.buses.push_back(area.bus);
                } else {
                    results.branches.push_back(area.branch);
                }
            }
        }
        // The base case must be captured before the edits below, which change the same records in
        // place.
        store->Capture(&results, 3, 3);
        store->SetCursor(1);
        // Imitates 25 MW sent from B1 to B3: more generation at one end, more load at the other.
        // Index 1 of the branches is the direct line, whose far end receives 24.5 of the 25, the
        // remaining 0.5 being loss.
        results.buses[0].pGen += 25.0;
        results.buses[2].pLoad += 25.0;
        results.buses[2].desiredVoltage -= 0.0125;
        results.buses[2].angle -= 1.5;
        results.branches[1].pij += 25.0;
        results.branches[1].pji -= 24.5;
        results.branches[1].currentFrom += 130.0;
        // A fatal assertion cannot be used in a constructor, so this one only records the failure.
        EXPECT_TRUE(store->CheckStep(&results, 1));
        store->FindCriticalLine(nullptr, nullptr, 1);
        store->SetTransfer(25.0);
    }
    ~TransferReport() override { store->Release(); }

    // Created with one reference that belongs to the fixture, which gives it back in the
    // destructor.
    TransferResults* store = new TransferResults(b1->GetID(), b3->GetID());
};

TEST_F(TransferReport, TransferReportText) {
    ReportPtr report(model->CreateTransferReport(store, "grid.kq", 0));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->GetOrientation(), IDBReport::kPortrait);
    EXPECT_EQ(report->GetTitle(), "Transfer Capability Results: grid.kq");
    ExpectReportText(*report, "transfer.txt");
}

TEST_F(TransferReport, NoCriticalLineNoLines) {
    // Line id 0 means no critical line. The report then leaves out the name and load factor but
    // still states the transfer rate.
    store->SetCriticalLine(0, 0.0);
    ReportPtr report(model->CreateTransferReport(store, "grid.kq", 0));
    TempFolder dir;
    ASSERT_TRUE(report->SaveAsText(dir / "r.txt", 0));
    const std::string text = ReadFile(dir / "r.txt");
    EXPECT_EQ(text.find("Critical line name"), std::string::npos);
    EXPECT_EQ(text.find("Maximum load factor"), std::string::npos);
    EXPECT_NE(text.find("Transfer Rate      :  25.000 MW"), std::string::npos);
}

TEST_F(TransferReport, OnlyAStoreWithTwoSnapshots) {
    EXPECT_EQ(model->CreateTransferReport(nullptr, "x", 0), nullptr);
    TransferResults* empty = new TransferResults();
    // A new store has no snapshots to compare, so no report is made; the caller still has to
    // release the store.
    EXPECT_EQ(model->CreateTransferReport(empty, "x", 0), nullptr);
    empty->Release();
    // The argument may be another kind of cursor, so the report has to find out at run time that
    // this one is no transfer store.
    EXPECT_EQ(model->CreateTransferReport(model->GetRecordCursor(), "x", 0), nullptr);
}

TEST(ReportRows, RatingZeroShowsNoLoading) {
    solver::BranchRecord r;
    r.fromName = "A";
    r.toName = "B";
    r.currentFrom = 50.0;
    r.rating = 0.0;
    // The loading is a division by the rating, so zero needs its own answer of 0 percent instead
    // of infinity.
    EXPECT_DOUBLE_EQ(analysis::BranchLoading(r, false), 0.0);
    ReportPtr report(createReport());
    analysis::WriteBranchReportRow(r, *report, false);
    TempFolder dir;
    ASSERT_TRUE(report->SaveAsText(dir / "r.txt", 0));
    const std::vector<std::string> lines = Lines(ReadFile(dir / "r.txt"));
    // One branch takes two lines in the report.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(41, 47), "      50.000       0.000         0.000     0.0%");
}

TEST(ReportRows, LongNamesAreWrittenWhole) {
    solver::BusRecord b;
    // The record holds only a pointer to the characters, so this string must outlive it.
    const std::string name(300, 'N');
    b.name = name.c_str();
    b.busNumber = 12;
    ReportPtr report(createReport());
    analysis::WriteBusReportRow(b, *report);
    TempFolder dir;
    ASSERT_TRUE(report->SaveAsText(dir / "r.txt", 0));
    const std::string text = ReadFile(dir / "r.txt");
    // The bus number is right-aligned in six characters.
    EXPECT_EQ(text.substr(0, 7), "    12 ");
    // The columns after the name move right instead of cutting it or writing over it.
    EXPECT_NE(text.find(name + "       0.000     1.000"), std::string::npos);
}

TEST_F(AnalysisTest, LongLoadFlowReportIsPaged) {
    Ieee14Network net = BuildIeee14(*model);
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    ReportPtr report(model->CreateLoadFlowReport("ieee14", 0));
    TempFolder dir;
    ASSERT_TRUE(report->SaveAsText(dir / "r.txt", 0));
    const std::vector<std::string> lines = Lines(ReadFile(dir / "r.txt"));
    const int perPage = 67;  // landscape
    ASSERT_GT(static_cast<int>(lines.size()), perPage);
    EXPECT_EQ(report->GetPageCount(),
              (static_cast<int>(lines.size()) + perPage - 1) / perPage);
    // the second page starts with line 68
    RecordingCanvas canvas;
    SIZE size{};
    report->GetPageSize(size);
    // Pages count from 1, so 2 is the second page.
    ASSERT_TRUE(report->RenderPage(2, canvas, RECT{0, 0, size.cx, size.cy}));
    const auto texts = canvas.CallsOf(CanvasCall::Kind::TextOut);
    ASSERT_FALSE(texts.empty());
    // rules are drawn as lines: the first text drawn is the first other line of page 2
    std::size_t i = perPage;
    // Blank lines are passed over too, since they hold no character outside the set.
    while (i < lines.size() && lines[i].find_first_not_of("-=") == std::string::npos)
        ++i;
    ASSERT_LT(i, lines.size());
    const std::string first = lines[i].substr(lines[i].find_first_not_of(' '));
    std::string drawn = texts.front().text;
    // For a text of blanks alone the search returns npos, and substr would throw on it; the cap at
    // the size gives an empty string, which the next check reports.
    drawn = drawn.substr(std::min(drawn.size(), drawn.find_first_not_of(' ')));
    ASSERT_FALSE(drawn.empty());
    // The drawn text only has to begin the line, since a line may be drawn in several pieces.
    EXPECT_EQ(first.rfind(drawn, 0), 0u) << first << " | " << drawn;
    // A page past the last one is refused.
    EXPECT_FALSE(report->RenderPage(report->GetPageCount() + 1, canvas, RECT{0, 0, size.cx, size.cy}));
}

}  // namespace
}  // namespace orv::test
