// The loading-direction, sensitivity and transfer-capability dialogs in real windows on
// the IEEE 14-bus network: what they list, enable and refuse, and what OK hands on.
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/settings.h>
#include <wx/spinbutt.h>

#include <filesystem>
#include <fstream>

#include "app/MessageBox.h"

#include "app/controls/ReportListCtrl.h"
#include "app/dialogs/SavePath.h"
#include "app/dialogs/analysis/DlgLoadDirections.h"
#include "app/dialogs/analysis/DlgSensitivity.h"
#include "app/dialogs/analysis/DlgTransferCapability.h"
#include "tests/gui/ModalDriver.h"
#include "tests/support/Ieee14Builder.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/NetworkBuilder.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Each test gets its own reference-counted model and starts with an empty network. A test that
// needs the 14 buses calls BuildIeee14Network first, since Bus and Device look numbers up in
// m_net.
class AnalysisDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        // The view host is a member of the fixture, so it is still alive when TearDown releases
        // the model it is attached to.
        m_model->AttachView(&m_view, 0);
    }
    void TearDown() override {
        // The chooser is set outside the fixture and the tests' lambdas capture locals by
        // reference. Clearing it here keeps a later test from calling into a stack frame that is
        // gone.
        SetSavePathChooser({});
        m_model->Release();
    }
    void BuildIeee14Network() { m_net = BuildIeee14(*m_model); }
    // The lookup uses at(), so an unknown bus number, or a call before the network is built,
    // throws instead of giving a null bus.
    KaBus* Bus(int number) { return m_net.buses.at(number); }
    // The element attached to a bus of a list kind (3 loads, 4 generators).
    IKaElement* Device(int number, int kind) { return m_model->FindAttachedElement(Bus(number), kind, 0); }
    // Rows are found by the name in column 0 because tests should not depend on the list order.
    // The result is -1 when the bus has no row; callers that index with it assert on that first.
    static int RowOfBus(CDlgLoadDirections* d, const wxString& name) {
        for (int r = 0; r < d->GetList()->GetItemCount(); ++r)
            if (d->GetList()->GetItemText(r, 0) == name) return r;
        return -1;
    }
    static wxString Cell(CDlgLoadDirections* d, int row, int column) { return d->GetList()->GetItemText(row, column); }

    // One reference is held from SetUp to TearDown. The tests pass the bare pointer on and do not
    // release it.
    PowerSystem* m_model = nullptr;
    RecordingViewHost m_view;
    Ieee14Network m_net;
};

// Runs two rounds on bus 1: edit and OK, then reopen and OK. Looking at both the cells and the
// generator's data separates what the list shows from what the model keeps.
TEST_F(AnalysisDialogTest, LoadDirectionsListTheBusesWithGenerationOrLoadAndEditOneBus) {
    BuildIeee14Network();
    auto d = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    CReportListCtrl* list = d->GetList();
    ASSERT_EQ(list->GetColumnCount(), 7);
    const char* titles[] = {"Bus Name", "Pgen [MW]", "Pload [MW]", "Qload [MVAr]", "kPg", "kPl", "kQl"};
    for (int c = 0; c < 7; ++c) {
        wxListItem column;
        // GetColumn fills in just the parts named by the mask; without the text flag the title
        // would come back empty.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        EXPECT_EQ(column.GetText(), titles[c]);
    }
    // the columns fit beside the vertical bar of a long list: no column is cut off
    int widths = 0;
    for (int c = 0; c < 7; ++c) widths += list->GetColumnWidth(c);
    // GetMetric gives a negative value when the platform does not know the bar's width, so 16
    // pixels are assumed in that case.
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    EXPECT_LE(widths, list->GetSize().GetWidth() - (bar > 0 ? bar : 16));
    // every bus of the case but bus 7 (a junction without generation or load) is listed
    EXPECT_EQ(list->GetItemCount(), 13);
    EXPECT_EQ(RowOfBus(d.get(), FromModelText(Bus(7)->GetName())), -1);
    // With no row selected there is nothing to edit, while adjusting all rows needs just a filled
    // list.
    EXPECT_FALSE(Enabled(d.get(), CDlgLoadDirections::IDC_EDIT_DIRECTION));
    EXPECT_TRUE(Enabled(d.get(), CDlgLoadDirections::IDC_ADJUST_ALL));
    EXPECT_FALSE(Shown(d.get(), CDlgLoadDirections::IDC_LOAD));
    EXPECT_FALSE(Shown(d.get(), CDlgLoadDirections::IDC_SAVE));

    // bus 1 has a generator and no load
    const int row = RowOfBus(d.get(), FromModelText(Bus(1)->GetName()));
    ASSERT_GE(row, 0);
    // A part the bus does not have is a blank cell, not a zero: bus 1 shows nothing for Pload but
    // 1.000 for kPg.
    EXPECT_EQ(Cell(d.get(), row, 2), "");
    EXPECT_EQ(Cell(d.get(), row, 4), "1.000");
    list->SelectRow(row);
    // The handler is called directly, so the button state checked next does not depend on a
    // selection event being delivered.
    d->OnListChanged();
    EXPECT_TRUE(Enabled(d.get(), CDlgLoadDirections::IDC_EDIT_DIRECTION));

    // The expectations for the edit dialog sit inside a callback. Without this flag the test could
    // pass although that callback never met the dialog.
    bool sawEdit = false;
    // The driver has to exist before the click on the edit button, because that click opens the
    // edit dialog and does not return until it is answered. Dialogs of another class get
    // wxID_NONE.
    ModalDriver driver([&](wxDialog* dialog) -> int {
        auto* edit = dynamic_cast<CDlgEditLoadDirection*>(dialog);
        if (!edit) return wxID_NONE;
        sawEdit = true;
        ModalDriver::Open(edit);
        EXPECT_EQ(edit->GetTitle(), "Adjust Load/Generator Directions");
        EXPECT_TRUE(Enabled(edit, CDlgEditLoadDirection::IDC_KPGEN));
        EXPECT_FALSE(Enabled(edit, CDlgEditLoadDirection::IDC_KPLOAD));
        EXPECT_FALSE(Enabled(edit, CDlgEditLoadDirection::IDC_KQLOAD));
        EXPECT_EQ(Text(edit, CDlgEditLoadDirection::IDC_KPGEN), "1");
        Type(edit, CDlgEditLoadDirection::IDC_KPGEN, "abc");  // refused: the dialog stays open
        Click(edit, wxID_OK);
        EXPECT_TRUE(edit->IsShown());
        // Five decimals are typed although the cells show three, so the cell (-0.333) and the
        // stored factor (-0.33333) can be told apart. The negative sign is accepted too.
        Type(edit, CDlgEditLoadDirection::IDC_KPGEN, "-0.33333");
        Click(edit, wxID_OK);
        return ModalDriver::Result(edit);
    });
    Click(d.get(), CDlgLoadDirections::IDC_EDIT_DIRECTION);
    EXPECT_TRUE(sawEdit);
    // One message in all: it comes from "abc", and the second OK must add none.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number."});
    EXPECT_EQ(Cell(d.get(), row, 4), "-0.333");
    EXPECT_EQ(Cell(d.get(), row, 5), "0.000");  // a missing part shows its kept value
    EXPECT_EQ(Cell(d.get(), row, 6), "0.000");

    ASSERT_TRUE(PressOk(d.get()));
    // the factor goes to the generator unrounded; the next opening shows it positive
    EXPECT_EQ(Device(1, 4)->GetData()[KaGenerator::kPgenFactor], -0.33333);
    auto again = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    EXPECT_EQ(Cell(again.get(), RowOfBus(again.get(), FromModelText(Bus(1)->GetName())), 4), "0.333");
    // OK without any edit still writes the factors back, here with the sign dropped: -0.33333
    // becomes 0.33333. It is not 0.333, so the value does not come from the cell's rounded text.
    ASSERT_TRUE(PressOk(again.get()));
    EXPECT_EQ(Device(1, 4)->GetData()[KaGenerator::kPgenFactor], 0.33333);
}

// Follows one bulk edit and its reset. Two factors are changed and the third is switched off, so
// the columns show whether the tick boxes are obeyed.
TEST_F(AnalysisDialogTest, AdjustAllEditsEveryRowAndAutoAdjustResets) {
    BuildIeee14Network();
    auto d = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    ModalDriver driver([&](wxDialog* dialog) -> int {
        auto* edit = dynamic_cast<CDlgEditAllDirections*>(dialog);
        if (!edit) return wxID_NONE;
        ModalDriver::Open(edit);
        EXPECT_EQ(edit->GetTitle(), "Adjusting Multiple Directions");
        // All three tick boxes start set, so an OK without further clicks would cover all three
        // factors.
        for (int id : {CDlgEditAllDirections::IDC_ADJUST_GEN, CDlgEditAllDirections::IDC_ADJUST_PLOAD,
                       CDlgEditAllDirections::IDC_ADJUST_QLOAD}) {
            EXPECT_TRUE(Ctrl<wxCheckBox>(edit, id)->GetValue()) << id;
            EXPECT_TRUE(Enabled(edit, id)) << id;
        }
        // Clearing the box disables its field. The "7" typed there afterwards must have no effect:
        // kQl stays at 1.000 in the rows with a load.
        SetCheck(edit, CDlgEditAllDirections::IDC_ADJUST_QLOAD, false);
        EXPECT_FALSE(Enabled(edit, CDlgEditAllDirections::IDC_KQLOAD));
        Type(edit, CDlgEditAllDirections::IDC_KPGEN, "2");
        Type(edit, CDlgEditAllDirections::IDC_KPLOAD, "1.5");
        Type(edit, CDlgEditAllDirections::IDC_KQLOAD, "7");
        Click(edit, wxID_OK);
        return ModalDriver::Result(edit);
    });
    Click(d.get(), CDlgLoadDirections::IDC_ADJUST_ALL);
    // All 13 rows are left selected, and the edit button is enabled for them, so it does not
    // require a single row.
    EXPECT_EQ(d->GetList()->GetSelectedCount(), 13);
    EXPECT_TRUE(Enabled(d.get(), CDlgLoadDirections::IDC_EDIT_DIRECTION));
    for (int r = 0; r < 13; ++r) {
        // GetRows runs parallel to the list, so index r names the same bus in both. Its two flags
        // decide whether a number or a blank is expected.
        const auto& row = d->GetRows()[std::size_t(r)];
        // A missing part stays blank after a bulk edit, whereas editing a single row makes its
        // kept value appear, as 0.000 for bus 1 in the test before.
        EXPECT_EQ(Cell(d.get(), r, 4), row.hasGenerator ? "2.000" : "") << r;
        EXPECT_EQ(Cell(d.get(), r, 5), row.hasLoad ? "1.500" : "") << r;
        EXPECT_EQ(Cell(d.get(), r, 6), row.hasLoad ? "1.000" : "") << r;
    }
    Click(d.get(), CDlgLoadDirections::IDC_AUTO_ADJUST);
    for (int r = 0; r < 13; ++r) {
        const auto& row = d->GetRows()[std::size_t(r)];
        EXPECT_EQ(Cell(d.get(), r, 4), row.hasGenerator ? "1.000" : "") << r;
        EXPECT_EQ(Cell(d.get(), r, 5), row.hasLoad ? "1.000" : "") << r;
    }
    PressCancel(d.get());
    EXPECT_EQ(Device(2, 4)->GetData()[KaGenerator::kPgenFactor], 1.0);  // Cancel passed nothing on
}

// Walks through the two options, output to a file and stop at a load, first as control states and
// then through three refused OKs and one accepted. The order matters, since each step builds on
// the ticks and texts left by the one before.
TEST_F(AnalysisDialogTest, TheOptionsExcludeEachOtherAndOkRefusesWhatCannotRun) {
    BuildIeee14Network();
    // The name is put into the model before the dialog opens, because the dialog shows it from the
    // start, even with the output option clear.
    m_model->SetPVOutputFile("/old/profile.txt");
    auto d = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    using D = CDlgLoadDirections;
    EXPECT_EQ(Text(d.get(), D::IDC_OUTPUT_FILE), "/old/profile.txt");
    EXPECT_EQ(Text(d.get(), D::IDC_STOP_LOAD), "0");
    EXPECT_TRUE(Enabled(d.get(), D::IDC_OUTPUT_CHECK));
    EXPECT_FALSE(Enabled(d.get(), D::IDC_OUTPUT_FILE));
    EXPECT_FALSE(Enabled(d.get(), D::IDC_BROWSE));
    EXPECT_FALSE(Enabled(d.get(), D::IDC_STOP_LOAD));

    SetCheck(d.get(), D::IDC_OUTPUT_CHECK, true);
    EXPECT_TRUE(Enabled(d.get(), D::IDC_OUTPUT_FILE));
    EXPECT_TRUE(Enabled(d.get(), D::IDC_BROWSE));
    // Output is still ticked at this point. Ticking the stop option must both clear and disable
    // it, so that the two cannot be set together.
    SetCheck(d.get(), D::IDC_STOP_CHECK, true);
    EXPECT_FALSE(Ctrl<wxCheckBox>(d.get(), D::IDC_OUTPUT_CHECK)->GetValue());
    EXPECT_FALSE(Enabled(d.get(), D::IDC_OUTPUT_CHECK));
    EXPECT_FALSE(Enabled(d.get(), D::IDC_OUTPUT_FILE));
    EXPECT_TRUE(Enabled(d.get(), D::IDC_STOP_LOAD));
    // Clearing the stop option makes the output box usable again but does not bring its tick back,
    // so the file field stays disabled.
    SetCheck(d.get(), D::IDC_STOP_CHECK, false);
    EXPECT_TRUE(Enabled(d.get(), D::IDC_OUTPUT_CHECK));
    EXPECT_FALSE(Ctrl<wxCheckBox>(d.get(), D::IDC_OUTPUT_CHECK)->GetValue());
    EXPECT_FALSE(Enabled(d.get(), D::IDC_OUTPUT_FILE));

    // output without a file; stop at no load; a stop load that is no number
    SetCheck(d.get(), D::IDC_OUTPUT_CHECK, true);
    Type(d.get(), D::IDC_OUTPUT_FILE, "");
    EXPECT_FALSE(PressOk(d.get()));
    // Ticking this clears the output option, so the empty file name no longer matters. The stop
    // load is still "0", which gives the second message.
    SetCheck(d.get(), D::IDC_STOP_CHECK, true);
    EXPECT_FALSE(PressOk(d.get()));
    // A number followed by other text is refused as a whole; it is not read as 250.
    Type(d.get(), D::IDC_STOP_LOAD, "250 MW");
    EXPECT_FALSE(PressOk(d.get()));
    // The three refusals are compared as one list, which also proves their order and that each
    // press gave a single message.
    EXPECT_EQ(Messages(), (std::vector<std::string>{kSpecifyOutputFile, kStopLoadNotPositive, "Please enter a number."}));
    EXPECT_TRUE(d->IsShown());
    EXPECT_STREQ(m_model->GetPVOutputFile(), "/old/profile.txt");  // nothing passed on yet

    // a browsed name without an extension gets ".TXT"
    const std::string folder = TempDir() + "/browse";
    std::filesystem::create_directories(folder);
    wxString wildcard;
    // The chooser stands in for the file dialog. It keeps the wildcard it was given, so the filter
    // can be checked after the click, and returns a name without an extension.
    SetSavePathChooser([&](const wxString& w) {
        wildcard = w;
        return wxString::FromUTF8(folder + "/curves");
    });
    SetCheck(d.get(), D::IDC_STOP_CHECK, false);
    SetCheck(d.get(), D::IDC_OUTPUT_CHECK, true);
    Type(d.get(), D::IDC_STOP_LOAD, "250");  // read also while its option is clear
    Click(d.get(), D::IDC_BROWSE);
    EXPECT_TRUE(wildcard.StartsWith("Result Data (*.PRN,*.TXT,*.DAT) |"));
    EXPECT_EQ(Text(d.get(), D::IDC_OUTPUT_FILE), wxString::FromUTF8(folder + "/curves.TXT"));
    ASSERT_TRUE(PressOk(d.get()));
    // The right side is a std::string, so the contents are compared. With a bare literal, as
    // further up, EXPECT_STREQ is needed to avoid comparing pointers.
    EXPECT_EQ(m_model->GetPVOutputFile(), folder + "/curves.TXT");
    EXPECT_EQ(d->m_bOutputFile, 1);
    EXPECT_EQ(d->m_bStopAtLoad, 0);
}

// The chooser returns "kept", which does not exist; only the completed name "kept.TXT" does. The
// question must therefore come after the extension was added. No network is needed for browsing.
TEST_F(AnalysisDialogTest, ABrowsedNameCompletedToAnExistingFileAsksBeforeReplacingIt) {
    const std::string folder = TempDir() + "/replace";
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the dialog looks for it.
    std::ofstream(folder + "/kept.TXT") << "x";
    SetSavePathChooser([&](const wxString&) { return wxString::FromUTF8(folder + "/kept"); });
    auto d = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    SetCheck(d.get(), CDlgLoadDirections::IDC_OUTPUT_CHECK, true);
    // The answer is queued before the click because the question is asked while the click is being
    // handled. With No the field keeps its old, empty text; with Yes below it takes the full name.
    ModalHook().QueueAnswer(wxID_NO);
    Click(d.get(), CDlgLoadDirections::IDC_BROWSE);
    EXPECT_EQ(Messages(), std::vector<std::string>{folder + "/kept.TXT" + kReplaceQuestion});
    EXPECT_EQ(Text(d.get(), CDlgLoadDirections::IDC_OUTPUT_FILE), "");
    ModalHook().QueueAnswer(wxID_YES);
    Click(d.get(), CDlgLoadDirections::IDC_BROWSE);
    EXPECT_EQ(Text(d.get(), CDlgLoadDirections::IDC_OUTPUT_FILE), wxString::FromUTF8(folder + "/kept.TXT"));
}

TEST_F(AnalysisDialogTest, AnEmptyNetworkGivesAnEmptyListButOkStillPassesTheFileName) {
    auto d = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    EXPECT_EQ(d->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(Enabled(d.get(), CDlgLoadDirections::IDC_ADJUST_ALL));
    EXPECT_FALSE(Enabled(d.get(), CDlgLoadDirections::IDC_EDIT_DIRECTION));
    Click(d.get(), CDlgLoadDirections::IDC_EDIT_DIRECTION);  // nothing selected: nothing happens
    // The output option is never ticked in this test, yet OK hands the typed name to the model.
    Type(d.get(), CDlgLoadDirections::IDC_OUTPUT_FILE, "/data/pv.prn");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_STREQ(m_model->GetPVOutputFile(), "/data/pv.prn");
}

// The second constructor argument picks the list: 1 for buses, 2 for branches. In both modes the
// choice is handed on as an element id in m_nSelectedId, not as a list position.
TEST_F(AnalysisDialogTest, SensitivityListsBusesWithoutTheSlackOrBranchesAndRefusesAnEmptyList) {
    BuildIeee14Network();
    auto buses = Open(new CDlgSensitivity(m_model, 1));
    EXPECT_EQ(buses->GetTitle(), "Sensitivity Analysis");
    wxChoice* list = buses->GetList();
    EXPECT_EQ(int(list->GetCount()), 13);  // bus 1 is the slack bus
    EXPECT_EQ(list->FindString(FromModelText(Bus(1)->GetName())), wxNOT_FOUND);
    // The first entry is selected on opening, which is why the branch dialog below can be accepted
    // without choosing anything.
    EXPECT_EQ(list->GetSelection(), 0);
    // Neighbours are compared without regard to case, and equal names are allowed. The loop starts
    // at 1 because each step looks back one entry.
    for (unsigned i = 1; i < list->GetCount(); ++i)
        EXPECT_LE(list->GetString(i - 1).CmpNoCase(list->GetString(i)), 0) << i;
    // The list is sorted by name, so the position of bus 4 has to be looked up and cannot be
    // worked out from its number.
    const int four = list->FindString(FromModelText(Bus(4)->GetName()));
    Choose(buses.get(), CDlgSensitivity::IDC_LIST, four);
    ASSERT_TRUE(PressOk(buses.get()));
    EXPECT_EQ(buses->m_nSelectedId, Bus(4)->GetID());

    auto branches = Open(new CDlgSensitivity(m_model, 2));
    // Lines and transformers share one list, so the count is the sum of both.
    EXPECT_EQ(int(branches->GetList()->GetCount()), m_net.lineCount + m_net.transformerCount);
    ASSERT_TRUE(PressOk(branches.get()));
    IKaElement* chosen = m_model->GetElementById(branches->m_nSelectedId);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetType(false), 10);
    // The text is the element's name with its two ends, in the form "name (end - end)". Building
    // it from the chosen id proves that the id and the first entry belong together.
    EXPECT_EQ(branches->GetList()->GetString(0),
              FromModelText(chosen->GetName() + " (" + chosen->GetConnectedName(0) + " - " + chosen->GetConnectedName(1) + ")"));

    // only the slack bus: nothing to choose, OK refused
    PowerSystem* lone = static_cast<PowerSystem*>(CreatePowerSystemModel());
    // A second model is used, so the fixture's network stays as it is. It needs its own AddRef and
    // Release.
    lone->AddRef();
    {
        // The inner block ends the life of the dialog and the builder before the model they work
        // on is released.
        NetworkBuilder build(*lone);
        KaBus* slack = build.AddBus({100, 100}, 1, "Slack");
        // Bus type 0 makes this the slack bus, which the bus list leaves out. It is the only bus,
        // so the list ends up empty.
        SetData(slack, {{KaBus::kBusType, 0}});
        build.AddDevice(slack, 4);
        build.AddDevice(slack, 3);
        auto d = Open(new CDlgSensitivity(lone, 1));
        EXPECT_EQ(d->GetList()->GetCount(), 0u);
        EXPECT_FALSE(PressOk(d.get()));
        EXPECT_EQ(Messages(), std::vector<std::string>{kNoBusToChoose});
        EXPECT_TRUE(d->IsShown());
        // A refused OK leaves the dialog on screen, so it is hidden by hand before it goes away.
        d->Hide();
    }
    lone->Release();
}

// One dialog is used from its defaults through the refused inputs to the accepted OK, so the
// selections and ticks carry over from step to step.
TEST_F(AnalysisDialogTest, TransferCapabilityDefaultsRangesAndRefusals) {
    BuildIeee14Network();
    using D = CDlgTransferCapability;
    auto d = Open(new D(m_model->GetRecordCursor()));
    EXPECT_EQ(d->GetTitle(), "Transfer Capability");
    EXPECT_EQ(Text(d.get(), D::IDC_STEP), "10");
    // The limit has a value although its field is disabled; ticking the option only opens the
    // field.
    EXPECT_EQ(Text(d.get(), D::IDC_LIMIT), "50");
    EXPECT_FALSE(Enabled(d.get(), D::IDC_LIMIT));
    EXPECT_FALSE(Shown(d.get(), D::IDC_STEP_SPIN));
    EXPECT_FALSE(Shown(d.get(), D::IDC_LIMIT_SPIN));
    // The hidden spin buttons still carry ranges. The limit's spin ends at 100000, while a typed
    // limit may go up to 1000000.
    EXPECT_EQ(Ctrl<wxSpinButton>(d.get(), D::IDC_LIMIT_SPIN)->GetMax(), 100000);
    EXPECT_EQ(Ctrl<wxSpinButton>(d.get(), D::IDC_STEP_SPIN)->GetMin(), 1);
    EXPECT_EQ(Ctrl<wxSpinButton>(d.get(), D::IDC_STEP_SPIN)->GetMax(), 1000);
    auto* source = Ctrl<wxChoice>(d.get(), D::IDC_SOURCE);
    auto* dest = Ctrl<wxChoice>(d.get(), D::IDC_DESTINATION);
    EXPECT_EQ(int(source->GetCount()), 14);  // the slack bus too
    EXPECT_EQ(source->GetSelection(), 0);
    // Source and destination start on different entries, so the default pair does not run into the
    // refusal for equal buses.
    EXPECT_EQ(dest->GetSelection(), 1);
    SetCheck(d.get(), D::IDC_USE_LIMIT, true);
    EXPECT_TRUE(Enabled(d.get(), D::IDC_LIMIT));
    SetCheck(d.get(), D::IDC_USE_LIMIT, false);
    EXPECT_FALSE(Enabled(d.get(), D::IDC_LIMIT));

    struct Case {
        const char* step;
        const char* limit;
        const char* message;  // empty: accepted
    };
    // Each case spoils one field and keeps the other valid, so the message shows which check
    // fired. 0.5 and 1000.5 lie just outside the step range of 1 to 1000.
    const Case cases[] = {
        {"0.5", "50", "Please enter a number between 1 and 1000."},
        {"1000.5", "50", "Please enter a number between 1 and 1000."},
        {"ten", "50", "Please enter a number."},
        {"10", "-1", "Please enter a number between 0 and 1000000."},
        {"10", "1000001", "Please enter a number between 0 and 1000000."},  // checked while disabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " / " << c.limit);
        // Drops what earlier cases left in the hook, so the comparison with exactly one message
        // judges this case alone.
        ModalHook().Clear();
        Type(d.get(), D::IDC_STEP, c.step);
        Type(d.get(), D::IDC_LIMIT, c.limit);
        EXPECT_FALSE(PressOk(d.get()));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
    ModalHook().Clear();
    // The source is still on entry 0, so both now name the same bus. Step and limit sit exactly on
    // their upper bounds, which are allowed, and the equal buses remain the only reason to refuse.
    Choose(d.get(), D::IDC_DESTINATION, 0);
    Type(d.get(), D::IDC_STEP, "1000");
    Type(d.get(), D::IDC_LIMIT, "1000000");  // beyond the spin's range, within the typing range
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{kSameSourceAndDestination});
    Choose(d.get(), D::IDC_DESTINATION, 5);
    SetCheck(d.get(), D::IDC_USE_LIMIT, true);
    // Two of the four graph options are ticked, not adjacent ones, so a mix-up between the members
    // would show in the values below.
    SetCheck(d.get(), D::IDC_GRAPH_ANGLE, true);
    SetCheck(d.get(), D::IDC_GRAPH_LOADING, true);
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(d->m_step, 1000.0);
    EXPECT_EQ(d->m_limit, 1000000.0);
    EXPECT_EQ(d->m_bUseLimit, 1);
    EXPECT_EQ(d->m_bGraphVoltage, 0);
    EXPECT_EQ(d->m_bGraphAngle, 1);
    EXPECT_EQ(d->m_bGraphQgen, 0);
    EXPECT_EQ(d->m_bGraphLoading, 1);
    EXPECT_EQ(FromModelText(d->m_strSource), source->GetString(0));
    EXPECT_EQ(FromModelText(d->m_strDest), dest->GetString(5));
    // The ids are resolved back to names, which proves that the id and the name of each end come
    // from the same entry.
    EXPECT_EQ(FromModelText(m_model->GetElementById(d->m_nSourceId)->GetName()), source->GetString(0));
    EXPECT_EQ(FromModelText(m_model->GetElementById(d->m_nDestId)->GetName()), dest->GetString(5));
}

TEST_F(AnalysisDialogTest, TransferCapabilityWithOneBusOrNoneRefusesOk) {
    auto empty = Open(new CDlgTransferCapability(m_model->GetRecordCursor()));
    EXPECT_FALSE(PressOk(empty.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{kNotEnoughInformation});
    empty->Hide();

    NetworkBuilder build(*m_model);
    KaBus* only = build.AddBus({100, 100}, 1, "Only");
    build.AddDevice(only, 4);
    build.AddDevice(only, 3);
    auto one = Open(new CDlgTransferCapability(m_model->GetRecordCursor()));
    EXPECT_EQ(Ctrl<wxChoice>(one.get(), CDlgTransferCapability::IDC_SOURCE)->GetSelection(), 0);
    // With one bus there is no second entry to preselect, so the destination falls back to entry
    // 0. That equals the source, and OK gives the message for equal buses instead of the one for
    // too little data.
    EXPECT_EQ(Ctrl<wxChoice>(one.get(), CDlgTransferCapability::IDC_DESTINATION)->GetSelection(), 0);
    EXPECT_FALSE(PressOk(one.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{kSameSourceAndDestination});
    one->Hide();
}

TEST_F(AnalysisDialogTest, TransferResultsShowTheirTextsAndOfferTheReport) {
    using D = CDlgTransferCapabilityResults;
    auto* results = new D;
    // The results are plain texts set before the dialog is opened; the fields show them unchanged.
    results->m_strSource = "Bus 1 HV";
    results->m_strDest = "Bus 14 LV";
    results->m_strRate = "123.457";
    results->m_strCriticalLine = "L1(Bus 1 HV-Bus 2 HV)";
    results->m_strMaxLoading = "99.50";
    auto d = Open(results);
    EXPECT_EQ(d->GetTitle(), "Transfer Capability Results");
    EXPECT_EQ(Text(d.get(), D::IDC_SOURCE), "Bus 1 HV");
    EXPECT_EQ(Text(d.get(), D::IDC_DESTINATION), "Bus 14 LV");
    EXPECT_EQ(Text(d.get(), D::IDC_RATE), "123.457");
    EXPECT_EQ(Text(d.get(), D::IDC_CRITICAL_LINE), "L1(Bus 1 HV-Bus 2 HV)");
    EXPECT_EQ(Text(d.get(), D::IDC_MAX_LOADING), "99.50");
    EXPECT_FALSE(Ctrl<wxTextCtrl>(d.get(), D::IDC_RATE)->IsEditable());
    EXPECT_EQ(Ctrl<wxButton>(d.get(), wxID_OK)->GetLabel(), "Create Report");
    EXPECT_EQ(Ctrl<wxButton>(d.get(), wxID_CANCEL)->GetLabel(), "Close");
    // The OK button carries the caption "Create Report", so a return with OK is the request for
    // the report, and Cancel just closes.
    EXPECT_TRUE(PressOk(d.get()));
}

TEST_F(AnalysisDialogTest, EnterOnADropDownListPressesOkAndNoDialogOpensOnCancel) {
    BuildIeee14Network();
    auto d = Open(new CDlgSensitivity(m_model, 1));
    // the dialog opens on its list (when the display gives it the focus at all)
    if (d->IsActive()) {
        EXPECT_EQ(wxWindow::FindFocus(), d->GetList());
    }
    d->GetList()->SetFocus();
    // Lets the pending focus events run before the focus is looked at. A display without keyboard
    // focus skips the rest of the test.
    Pump(50);
    if (wxWindow::FindFocus() != d->GetList()) GTEST_SKIP() << "the display gives no keyboard focus";
    // Enter is sent as a character hook event, which wxWidgets offers to the dialog ahead of
    // normal key handling, so the drop-down list cannot swallow it first.
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    // The return code is reset, so a wxID_OK afterwards can only come from the key.
    d->SetReturnCode(0);
    d->ProcessWindowEvent(enter);
    EXPECT_EQ(d->GetReturnCode(), wxID_OK);
    // An id that resolves to an element is compared with itself. One that does not is compared
    // with -2, so an unresolved -1, for example, fails.
    EXPECT_EQ(d->m_nSelectedId, m_model->GetElementById(d->m_nSelectedId) ? d->m_nSelectedId : -2);

    // only read-only fields: the default button has the focus, so Enter creates the report
    auto results = Open(new CDlgTransferCapabilityResults);
    if (results->IsActive()) {
        EXPECT_EQ(wxWindow::FindFocus(), results->FindWindow(wxID_OK));
    }
}

TEST_F(AnalysisDialogTest, NumbersKeepTheirPointUnderADecimalCommaLocale) {
    BuildIeee14Network();
    // The guard stays in force until the test ends, so both the formatting on opening and the
    // reading at OK happen under the comma locale.
    ScopedDecimalCommaLocale comma;
    ORV_REQUIRE_DECIMAL_COMMA(comma);
    auto d = Open(new CDlgLoadDirections(m_model->GetRecordCursor(), m_model));
    const int row = RowOfBus(d.get(), FromModelText(Bus(2)->GetName()));
    ASSERT_GE(row, 0);
    // A formatter that followed the locale would give "40,000" here.
    EXPECT_EQ(Cell(d.get(), row, 1), "40.000");
    EXPECT_EQ(Cell(d.get(), row, 4), "1.000");
    // The fraction is what makes this a test of reading: a reader that followed the locale would
    // stop at the point and give 262, or refuse the text.
    Type(d.get(), CDlgLoadDirections::IDC_STOP_LOAD, "262.5");
    SetCheck(d.get(), CDlgLoadDirections::IDC_STOP_CHECK, true);
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(d->m_stopLoad, 262.5);

    auto t = Open(new CDlgTransferCapability(m_model->GetRecordCursor()));
    Type(t.get(), CDlgTransferCapability::IDC_STEP, "12.5");
    ASSERT_TRUE(PressOk(t.get()));
    EXPECT_EQ(t->m_step, 12.5);
}

}  // namespace
}  // namespace orv::test
