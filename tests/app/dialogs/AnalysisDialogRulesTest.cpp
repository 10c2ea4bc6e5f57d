// The loading-direction rows, the sensitivity and transfer lists, the transfer refusals,
// the texts of the analysis commands and the completion of save names, without windows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "app/dialogs/SavePath.h"
#include "app/dialogs/analysis/AnalysisChoices.h"
#include "app/dialogs/analysis/LoadDirectionTable.h"
#include "app/view/AnalysisTexts.h"
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/RecordingViewHost.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Four buses in a ring: Gen A (slack, generator), Load B (load), Plain C (lines only),
// Both D (generator and load); every bus has at least two elements, so each is a record.
class DirectionNetwork : public ::testing::Test {
protected:
    // The fixture holds its own reference to the model from AddRef until TearDown. The view is
    // attached before anything is built, and the builder works on the model by reference, so the
    // model has to exist first.
    void SetUp() override {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_build = std::make_unique<NetworkBuilder>(*m_model);
        a = m_build->AddBus({100, 100}, 1, "Gen A");
        // The lower-case initial is deliberate input for the sorting tests: by plain bytes this
        // name would come last, without regard to case it falls between the other names.
        b = m_build->AddBus({300, 100}, 2, "load B");
        c = m_build->AddBus({300, 300}, 3, "Plain C");
        d = m_build->AddBus({100, 300}, 4, "Both D");
        SetData(a, {{KaBus::kBusType, 0}});
        SetData(b, {{KaBus::kBusType, 1}});
        SetData(c, {{KaBus::kBusType, 1}});
        SetData(d, {{KaBus::kBusType, 4}});
        genA = m_build->AddDevice(a, 4);
        loadB = m_build->AddDevice(b, 3);
        genD = m_build->AddDevice(d, 4);
        loadD = m_build->AddDevice(d, 3);
        ab = m_build->AddBranch(10, a, b);
        bc = m_build->AddBranch(10, b, c);
        cd = m_build->AddBranch(11, c, d);
        da = m_build->AddBranch(10, d, a);
        ab->SetName("Line AB");
        bc->SetName("");  // a branch without a name
        // Negative factors show where the sign is dropped and where it is kept, and 1.23456 shows
        // whether a value was rounded to three places. The factors of loadD are left unset, and
        // the tests expect them to read 1.
        SetData(genA, {{KaGenerator::kPg, 120}, {KaGenerator::kPgenFactor, -2.0}});
        SetData(loadB, {{KaLoad::kP, 40}, {KaLoad::kQ, 12.5}, {KaLoad::kPloadFactor, -0.5}, {KaLoad::kQloadFactor, -0.25}});
        SetData(genD, {{KaGenerator::kPg, 30}, {KaGenerator::kPgenFactor, 1.23456}});
        SetData(loadD, {{KaLoad::kP, 20}, {KaLoad::kQ, -5}});
    }
    // The builder goes first because it refers to the model. The view is a member of the fixture
    // and is destroyed only after TearDown, so it outlives this release.
    void TearDown() override {
        m_build.reset();
        m_model->Release();
    }
    // Reads the model anew on each call, so edits to a returned vector do not reach the model
    // until they are handed over with SetBusDirections.
    std::vector<LoadDirectionRow> Rows() { return ReadLoadDirectionRows(*m_model->GetRecordCursor()); }
    // Collects the texts in column order: name, generator P, load P, load Q, then the factors
    // kPgen, kPload and kQload. A blank text marks a part the bus lacks.
    static std::vector<std::string> Cells(const LoadDirectionRow& row) {
        std::vector<std::string> cells;
        for (int c = 0; c < kLoadDirectionColumns; ++c) cells.push_back(LoadDirectionCell(row, c));
        return cells;
    }
    // Looks rows up by bus ID, so tests don't depend on the order of the list. The reference
    // points into the caller's vector, which must outlive it and hold at least one row, since a
    // failed lookup reports the failure and goes on with the first.
    const LoadDirectionRow& RowOf(const std::vector<LoadDirectionRow>& rows, KaBus* bus) {
        for (const auto& r : rows)
            if (r.busId == bus->GetID()) return r;
        ADD_FAILURE() << "no row for " << bus->GetName();
        return rows.front();
    }

    PowerSystem* m_model = nullptr;
    RecordingViewHost m_view;
    std::unique_ptr<NetworkBuilder> m_build;
    KaBus *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    KaElement *genA = nullptr, *loadB = nullptr, *genD = nullptr, *loadD = nullptr;
    KaLine *ab = nullptr, *bc = nullptr, *cd = nullptr, *da = nullptr;
};

TEST_F(DirectionNetwork, RowsListBusesWithAGeneratorOrALoadShowingAbsoluteFactorsButQWithItsSign) {
    const auto rows = Rows();
    // Stops the test here if the count is wrong, because the lookups below rely on the rows being
    // there.
    ASSERT_EQ(rows.size(), 3u);  // Plain C has neither
    for (const auto& r : rows) EXPECT_NE(r.busId, c->GetID());
    using V = std::vector<std::string>;
    // The stored -2 shows as 2.000, while a reactive factor of -0.25 keeps its sign.
    EXPECT_EQ(Cells(RowOf(rows, a)), (V{"Gen A", "120.000", "", "", "2.000", "", ""}));
    EXPECT_EQ(Cells(RowOf(rows, b)), (V{"load B", "", "40.000", "12.500", "", "0.500", "-0.250"}));
    EXPECT_EQ(Cells(RowOf(rows, d)), (V{"Both D", "30.000", "20.000", "-5.000", "1.235", "1.000", "1.000"}));

    // OK passes the absolute values and keeps the factors unrounded
    const BusDirection da = ToBusDirection(RowOf(rows, a));
    EXPECT_EQ(da.busId, a->GetID());
    EXPECT_TRUE(da.hasGenerator);
    EXPECT_FALSE(da.hasLoad);
    EXPECT_EQ(da.kPgen, 2.0);
    const BusDirection db = ToBusDirection(RowOf(rows, b));
    EXPECT_FALSE(db.hasGenerator);
    EXPECT_TRUE(db.hasLoad);
    EXPECT_EQ(db.kPload, 0.5);
    EXPECT_EQ(db.kQload, -0.25);
    // The cell shows 1.235, but the value passed on is the full 1.23456. Exact comparison is fine
    // because no arithmetic takes place on the way.
    EXPECT_EQ(ToBusDirection(RowOf(rows, d)).kPgen, 1.23456);

    // handed to the model and read again, the negative factor is now positive
    for (const auto& r : rows) {
        const BusDirection dir = ToBusDirection(r);
        m_model->SetBusDirections(&dir);
    }
    EXPECT_EQ(genA->GetData()[KaGenerator::kPgenFactor], 2.0);
    EXPECT_EQ(loadB->GetData()[KaLoad::kPloadFactor], 0.5);
    EXPECT_EQ(loadB->GetData()[KaLoad::kQloadFactor], -0.25);
    EXPECT_EQ(genD->GetData()[KaGenerator::kPgenFactor], 1.23456);
}

TEST_F(DirectionNetwork, SingleEditSetsAllThreeFactorsAndShowsThoseOfAMissingPartAsZero) {
    auto rows = Rows();
    // The lookup returns a const reference, but the vector itself is not const, so casting it away
    // to edit the row is allowed.
    LoadDirectionRow& rowA = const_cast<LoadDirectionRow&>(RowOf(rows, a));
    DirectionFactors f = BeginSingleEdit(rowA);
    EXPECT_TRUE(f.hasGenerator);
    EXPECT_FALSE(f.hasLoad);
    EXPECT_EQ(f.kPgen, 2.0);
    EXPECT_EQ(f.kPload, 0.0);  // the empty column reads 0
    f.kPgen = 0.75;
    // All three factors are written, including the two load factors of a bus without a load. Their
    // cells therefore change from blank to 0.000, while hasLoad stays false and the load columns
    // stay blank.
    ApplySingleEdit(rowA, f);
    EXPECT_EQ(LoadDirectionCell(rowA, kColumnKPgen), "0.750");
    EXPECT_EQ(LoadDirectionCell(rowA, kColumnKPload), "0.000");
    EXPECT_EQ(LoadDirectionCell(rowA, kColumnKQload), "0.000");
    EXPECT_EQ(LoadDirectionCell(rowA, kColumnPload), "");  // still no load part
    const BusDirection dir = ToBusDirection(rowA);
    EXPECT_FALSE(dir.hasLoad);
    EXPECT_EQ(dir.kPgen, 0.75);
}

// BeginMultipleEdit fills the form from the selection and presets which factors are to be
// adjusted; ApplyMultipleEdit then writes a factor only if it is checked, the row is selected and
// the row has that part.
TEST_F(DirectionNetwork, MultipleEditTakesTheFirstSelectedPartsAndChangesOnlyCheckedFactorsOfRowsThatHaveThem) {
    auto rows = Rows();
    auto index = [&](KaBus* bus) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].busId == bus->GetID()) return int(i);
        return -1;
    };
    // only load rows selected: no generator, so kPgen stays off and no column 4 changes
    {
        // Works on a copy so that the second half starts from rows with their original factors.
        auto copy = rows;
        const std::vector<int> sel = {index(b)};
        MultipleEdit e = BeginMultipleEdit(copy, sel);
        EXPECT_FALSE(e.factors.hasGenerator);
        EXPECT_FALSE(e.adjustGenerator);
        EXPECT_TRUE(e.adjustPload && e.adjustQload);
        EXPECT_EQ(e.factors.kPload, 0.5);
        EXPECT_EQ(e.factors.kQload, -0.25);
        // A value in the form is not enough: its check is off, so the 9 must not reach any row.
        e.factors.kPgen = 9;
        ApplyMultipleEdit(copy, sel, e);
        for (std::size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(copy[i].kPgen, rows[i].kPgen) << i;
    }
    // B then D selected: the load factors come from B (first in list order), kPgen from D
    std::vector<int> sel = {index(b), index(d), 99, -1};  // indices beyond the rows are passed over
    // Puts the two real indices in ascending order and leaves 99 and -1 at the end, where they
    // test that out-of-range indices are skipped.
    std::sort(sel.begin(), sel.begin() + 2);
    MultipleEdit e = BeginMultipleEdit(rows, sel);
    EXPECT_TRUE(e.factors.hasGenerator);
    EXPECT_EQ(e.factors.kPgen, 1.23456);
    // B has 0.5 and D has 1.0, so 0.5 proves that the first row with a load supplies the value.
    // The generator factor comes from D because B has none to offer.
    EXPECT_EQ(e.factors.kPload, 0.5);
    e.factors.kPgen = 3;
    e.factors.kPload = 4;
    e.factors.kQload = 5;
    // The new value 5 stays in the form while its check is cleared, so both rows must keep their
    // old reactive factors, 1.0 and -0.25.
    e.adjustQload = false;
    ApplyMultipleEdit(rows, sel, e);
    EXPECT_EQ(RowOf(rows, d).kPgen, 3.0);
    EXPECT_EQ(RowOf(rows, d).kPload, 4.0);
    EXPECT_EQ(RowOf(rows, d).kQload, 1.0);   // not checked
    EXPECT_EQ(RowOf(rows, b).kPload, 4.0);
    EXPECT_EQ(RowOf(rows, b).kQload, -0.25);
    EXPECT_EQ(RowOf(rows, b).kPgen, 0.0);    // B has no generator
    EXPECT_EQ(RowOf(rows, a).kPgen, 2.0);    // not selected
    EXPECT_EQ(LoadDirectionCell(RowOf(rows, b), kColumnKPgen), "");

    // Resetting returns factors to 1, the sign of the reactive one included, for unselected rows
    // as well. Parts a bus lacks stay blank.
    ResetDirections(rows);
    using V = std::vector<std::string>;
    EXPECT_EQ(Cells(RowOf(rows, a)), (V{"Gen A", "120.000", "", "", "1.000", "", ""}));
    EXPECT_EQ(Cells(RowOf(rows, b)), (V{"load B", "", "40.000", "12.500", "", "1.000", "1.000"}));
}

// ApplyExclusiveOptions corrects the options in place and returns which controls to enable. With
// both set, stop wins and output is cleared. The file fields follow the output option, and the
// load field follows the stop option.
TEST(LoadDirectionOptions, TheStopOptionClearsAndLocksTheOutputOption) {
    struct Case {
        bool output, stop;
        bool outputAfter, outputCheck, outputFields, stopEdit;
    };
    const Case cases[] = {
        {false, false, false, true, false, false},
        {true, false, true, true, true, false},
        {true, true, false, false, false, true},
        {false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "output " << c.output << " stop " << c.stop);
        LoadDirectionOptions o{c.output, c.stop};
        const LoadDirectionEnables e = ApplyExclusiveOptions(o);
        EXPECT_EQ(o.outputFile, c.outputAfter);
        EXPECT_EQ(o.stopAtLoad, c.stop);
        EXPECT_EQ(e.outputCheck, c.outputCheck);
        EXPECT_EQ(e.outputFile, c.outputFields);
        EXPECT_EQ(e.stopLoad, c.stopEdit);
    }
}

// Each value is checked only while its option is set, so the NaN in the last case passes. The stop
// load must also be finite: infinity is greater than zero and would get through a plain sign test,
// and NaN compares false with everything.
TEST(LoadDirectionOptions, OutputNeedsAFileAndTheStopLoadMustBeAPositiveNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        bool output, stop;
        const char* file;
        double load;
        const char* message;
    };
    const Case cases[] = {
        {false, false, "", 0.0, ""},
        {true, false, "", 0.0, kSpecifyOutputFile},
        {true, false, "/tmp/pv.txt", 0.0, ""},
        {false, true, "", 250.0, ""},
        {false, true, "", 0.0, kStopLoadNotPositive},
        {false, true, "", -10.0, kStopLoadNotPositive},
        {false, true, "", inf, kStopLoadNotPositive},
        {false, true, "", nan, kStopLoadNotPositive},
        {false, false, "", nan, ""},  // not used while its option is clear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output << c.stop << " '" << c.file << "' " << c.load);
        EXPECT_EQ(CheckLoadDirectionOptions({c.output, c.stop}, c.file, c.load), c.message);
    }
}

TEST_F(DirectionNetwork, SensitivityListsLeaveOutTheSlackBusAndNameBranchesByTheirEnds) {
    using Items = std::vector<std::pair<std::string, int>>;
    // Reduces the items to text and ID pairs, which can be compared as whole lists, order
    // included.
    auto flat = [](const std::vector<ChoiceItem>& items) {
        Items out;
        for (const auto& i : items) out.emplace_back(i.text, i.id);
        return out;
    };
    // sorted by text without regard to case: "Both D", "load B", "Plain C"
    EXPECT_EQ(flat(SensitivityItems(*m_model, kSensitivityBuses)),
              (Items{{"Both D", d->GetID()}, {"load B", b->GetID()}, {"Plain C", c->GetID()}}));
    const Items branches = flat(SensitivityItems(*m_model, kSensitivityBranches));
    // Only the bus list drops the slack bus. Branches that end at it stay, so all four of the ring
    // are listed.
    ASSERT_EQ(branches.size(), 4u);
    // the branch without a name sorts first; a named one shows its name before its ends
    EXPECT_EQ(branches.front(), (Items::value_type{" (load B - Plain C)", bc->GetID()}));
    EXPECT_NE(std::find(branches.begin(), branches.end(), Items::value_type{"Line AB (Gen A - load B)", ab->GetID()}),
              branches.end());
    // A kind that is neither buses nor branches gives an empty list.
    EXPECT_TRUE(SensitivityItems(*m_model, 3).empty());

    // the transfer lists keep the slack bus
    const auto buses = flat(TransferBusItems(*m_model->GetRecordCursor()));
    EXPECT_EQ(buses, (Items{{"Both D", d->GetID()}, {"Gen A", a->GetID()}, {"load B", b->GetID()},
                            {"Plain C", c->GetID()}}));
}

// With two or more buses the defaults differ, 0 and 1, so the opening selection is acceptable. A
// single bus is preselected on both sides and then refused as the same bus. Missing or
// out-of-range indices are tested before equality: -1 and -1 are equal but report too little
// information.
TEST(TransferChoices, DefaultSelectionsAndTheTwoRefusals) {
    EXPECT_EQ(DefaultSourceIndex(0), -1);
    EXPECT_EQ(DefaultDestinationIndex(0), -1);
    EXPECT_EQ(DefaultSourceIndex(1), 0);
    EXPECT_EQ(DefaultDestinationIndex(1), 0);
    EXPECT_EQ(DefaultSourceIndex(5), 0);
    EXPECT_EQ(DefaultDestinationIndex(5), 1);
    struct Case {
        int count, source, dest;
        const char* message;
    };
    const Case cases[] = {
        {0, -1, -1, kNotEnoughInformation}, {3, -1, 1, kNotEnoughInformation}, {3, 0, -1, kNotEnoughInformation},
        {1, 0, 0, kSameSourceAndDestination}, {3, 2, 2, kSameSourceAndDestination}, {3, 5, 1, kNotEnoughInformation},
        {3, 0, 1, ""},                        {3, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.source << " " << c.dest);
        EXPECT_EQ(CheckTransferBuses(c.count, c.source, c.dest), c.message);
    }
}

// Digits compare as characters, so "Bus 10" comes before "bus 2". "Bus 1" and "bus 1" tie without
// regard to case, and the byte order then puts the capital first, giving IDs 3 and 4 in a fixed
// order.
TEST(ChoiceOrder, LettersSortWithoutRegardToCaseThenByBytes) {
    std::vector<ChoiceItem> items = {{"bus 2", 1}, {"Bus 10", 2}, {"Bus 1", 3}, {"bus 1", 4}, {"", 5}};
    SortChoiceItems(items);
    std::vector<int> ids;
    for (const auto& i : items) ids.push_back(i.id);
    EXPECT_EQ(ids, (std::vector<int>{5, 3, 4, 2, 1}));
}

// These texts join the ends without the spaces used in the sensitivity list: "(Gen A-load B)"
// here, "(Gen A - load B)" there. An ID that matches no branch gives no text.
TEST_F(DirectionNetwork, CommandTextsCutNamesAndJoinThemAsText) {
    EXPECT_EQ(CriticalLineText(*m_model, ab->GetID()), "Line AB(Gen A-load B)");
    EXPECT_EQ(CriticalLineText(*m_model, bc->GetID()), "(load B-Plain C)");
    EXPECT_EQ(CriticalLineText(*m_model, 0), "");
    EXPECT_EQ(CriticalLineText(*m_model, 0x7FFF00 | 10), "");

    const GraphTexts angle = BusAngleGraphTexts("A bus with a long name %s%n");
    // The axis label keeps 10 characters of the bus name and the title keeps 15: "A bus with" and
    // "A bus with a lo".
    EXPECT_EQ(angle.yLabel, "dTheta(A bus with)/dPi");
    EXPECT_EQ(angle.title, "dTheta/dP for Bus: A bus with a lo");
    const GraphTexts voltage = BusVoltageGraphTexts("Bus 4");
    EXPECT_EQ(voltage.yLabel, "dV(Bus 4)/dQi");
    EXPECT_EQ(voltage.title, "dV/dQ for Bus: Bus 4");

    // A branch without a name loses the parentheses in the axis label as well, while its title
    // still names both ends.
    EXPECT_EQ(LineSensitivityGraphTexts(*bc).yLabel, "dI/dV");
    EXPECT_EQ(LineSensitivityGraphTexts(*bc).title, "dI/dV for line(load B-Plain C)");
    // Renaming after the checks above lets the same branch show the cuts. The line name keeps 15
    // characters, here ending in a space, and each bus name in the title keeps 10, so "Generating
    // station A" becomes "Generating".
    ab->SetName("Line from A to B, 132 kV");
    a->SetName("Generating station A");
    const GraphTexts line = LineSensitivityGraphTexts(*ab);
    EXPECT_EQ(line.yLabel, "dI(Line from A to )/dV");
    EXPECT_EQ(line.title, "dI/dV for line(Generating-load B)");
}

// An extension that was typed is kept even if it differs from the wanted one. Only the last path
// component counts, so the dot in "dir.d" is ignored, and a leading dot as in ".hidden" does not
// start an extension. The added extension keeps its case, and an empty name stays empty rather
// than becoming a bare extension.
TEST(SaveNames, TheExtensionIsAppendedOnlyToANameWithoutOne) {
    struct Case {
        const char* typed;
        const char* ext;
        const char* completed;
    };
    const Case cases[] = {
        {"/tmp/case", "cf", "/tmp/case.cf"},
        {"/tmp/case.txt", "cf", "/tmp/case.txt"},
        {"/tmp/case.cf", "cf", "/tmp/case.cf"},
        {"/tmp/dir.d/case", "cf", "/tmp/dir.d/case.cf"},
        {"/tmp/pv", "TXT", "/tmp/pv.TXT"},
        {"/tmp/.hidden", "TXT", "/tmp/.hidden.TXT"},
        {"", "cf", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AppendMissingExtension(c.typed, c.ext), c.completed) << c.typed;
}

}  // namespace
}  // namespace orv::test
