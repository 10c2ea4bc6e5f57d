// The switched-bank dialog and its step list, and the "Steps" dialog.
#include "tests/gui/dialogs/DialogFixture.h"

#include "app/controls/ReportListCtrl.h"
#include "app/dialogs/DlgBankSteps.h"
#include "app/dialogs/DlgVarCondenserProperties.h"

namespace orv::solver {
// Placed in the namespace of BankStep so that argument-dependent lookup finds it when whole step
// lists are compared. The values are compared exactly, without a tolerance.
inline bool operator==(const BankStep& a, const BankStep& b) { return a.count == b.count && a.value == b.value; }
}  // namespace orv::solver

namespace orv::test {
namespace {

using namespace orv::app;
using V = CDlgVarCondenserProperties;
using Steps = solver::BankStepList;

// A bank on a 1.0 p.u. bus.
struct BankCase {
    // Declared first because the bus below is created from it, and members are initialised in the
    // order of their declaration.
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaVarCapacitorBank* bank;
    // Kind 16 creates a capacitor bank and 17 a reactor bank. The first pair of the steps holds
    // the position and the value at position 0; each later pair is a group with its number of
    // steps and the value of one step.
    explicit BankCase(int kind, Steps steps) {
        bus->GetData()[0] = 100;
        bus->GetData()[1] = 1.0;
        if (kind == 16)
            bank = net.Add<KaVarCapacitorBank>({105, 120}, 16);
        else
            bank = net.Add<KaVarReactorBank>({105, 120}, 17);
        bank->GetSteps() = std::move(steps);
        // The labels are refreshed after the steps are set, so a test that compares label texts
        // starts from ones that match the bank.
        bank->RefreshLabels(nullptr);
    }
};

// Answers the "Steps" dialog: sets its fields, then OK (or Cancel when ok is false).
struct StepsAnswer {
    // An empty text means that the field keeps the value the dialog was opened with.
    wxString count, value;
    bool ok = true;
    std::vector<std::pair<int, double>> presets;  // what the dialog was opened with
};

// Replaces the modal run of the "Steps" dialog by a scripted one. A test fills m_answer before it
// clicks Add or Edit, and the answer stays in force for later clicks until it is changed.
class BankDialog : public ::testing::Test {
protected:
    void SetUp() override {
        V::SetStepsRunner([this](CDlgBankSteps& steps) -> int {
            // Recorded before anything is typed, so the presets are the ones passed in by the bank
            // dialog.
            m_answer.presets.emplace_back(steps.m_nSteps, steps.m_dValue);
            steps.Show();
            Pump(10);
            if (!m_answer.count.empty()) Type(&steps, CDlgBankSteps::IDC_NUMBER, m_answer.count);
            if (!m_answer.value.empty()) Type(&steps, CDlgBankSteps::IDC_VALUE, m_answer.value);
            if (!m_answer.ok) {
                PressCancel(&steps);
                return steps.GetReturnCode();
            }
            PressOk(&steps);
            // A refused OK leaves the dialog without the code wxID_OK. It is turned into Cancel
            // here, because nobody is there to correct the entry and the caller needs an answer.
            return steps.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
        });
    }
    // The runner captures the fixture and is shared by all dialogs of the class, so it must not
    // outlive the test.
    void TearDown() override { V::SetStepsRunner(nullptr); }

    static std::vector<std::pair<wxString, wxString>> Rows(V* d) {
        std::vector<std::pair<wxString, wxString>> rows;
        CReportListCtrl* list = d->GetStepList();
        for (int i = 0; i < list->GetItemCount(); ++i) rows.emplace_back(list->GetCellText(i, 0), list->GetCellText(i, 1));
        return rows;
    }
    static void SelectOnly(V* d, int row) {
        CReportListCtrl* list = d->GetStepList();
        // SelectRow adds to the selection, so the other rows are cleared first. The handler is
        // then called directly to bring the buttons up to date.
        for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        list->SelectRow(row);
        d->OnClickSteps();
    }
    // The names of the enabled row buttons, in the order Delete, Edit, Up, Down.
    static std::string EnabledButtons(V* d) {
        const std::pair<int, const char*> buttons[] = {
            {V::IDC_DELETE, "Delete"}, {V::IDC_EDIT, "Edit"}, {V::IDC_UP, "Up"}, {V::IDC_DOWN, "Down"}};
        std::string names;
        for (const auto& [id, name] : buttons)
            if (Enabled(d, id)) names += names.empty() ? name : std::string(" ") + name;
        return names;
    }
    using Row = std::pair<wxString, wxString>;

    StepsAnswer m_answer;
};


TEST_F(BankDialog, ShowsThePositionAndTheGroupsAsMagnitudes) {
    // The position 3 lies within the first group of five steps, so the second group adds nothing
    // to the generated value.
    BankCase c(17, {{3, -10}, {5, -20}, {2, -7.5}});
    auto d = Open(new V(c.bank));
    EXPECT_EQ(d->GetTitle(), "Variable Reactor Properties");
    EXPECT_EQ(Ctrl<wxCheckBox>(d.get(), V::IDC_SHOW)->GetLabel(), "Show Ql:");
    EXPECT_EQ(Text(d.get(), V::IDC_POSITION), "3");
    EXPECT_EQ(Text(d.get(), V::IDC_Q_GENERATED), "-70");  // -10 + 3 steps of -20
    // The list and this field show magnitudes, while the generated value keeps the reactor's minus
    // sign.
    EXPECT_EQ(Text(d.get(), V::IDC_VALUE_AT_0), "10");
    EXPECT_EQ(Rows(d.get()), (std::vector<Row>{{"5", "20.000000"}, {"2", "7.500000"}}));
    EXPECT_EQ(EnabledButtons(d.get()), "");
    // OK stores the groups with the reactor's sign and puts the position back to 0
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bank->GetSteps(), (Steps{{0, -10}, {5, -20}, {2, -7.5}}));
}

TEST_F(BankDialog, CapacitorCaptionsAndAddingAGroup) {
    BankCase c(16, {{0, 5}});
    auto d = Open(new V(c.bank));
    EXPECT_EQ(d->GetTitle(), "Variable Condenser Properties");
    EXPECT_EQ(Ctrl<wxCheckBox>(d.get(), V::IDC_SHOW)->GetLabel(), "Show Qc");
    Click(d.get(), V::IDC_ADD);
    ASSERT_EQ(m_answer.presets.size(), 1u);
    EXPECT_EQ(m_answer.presets[0], (std::pair<int, double>{10, 0.1}));
    EXPECT_EQ(Rows(d.get()), (std::vector<Row>{{"10", "0.100000"}}));
    m_answer.count = "-4";  // refused: the Steps dialog stays open and the answer is Cancel
    Click(d.get(), V::IDC_ADD);
    EXPECT_EQ(Messages().back(), "Please enter an integer between 1 and 9999999.");
    EXPECT_EQ(Rows(d.get()).size(), 1u);
    // The answer from the refused attempt is still stored, so the count has to be replaced before
    // the next click.
    m_answer.count = "4";
    m_answer.value = "-2";
    Click(d.get(), V::IDC_ADD);
    // The typed -2 arrives as 2: the sign is dropped when the group enters the list.
    EXPECT_EQ(Rows(d.get()).back(), (Row{"4", "2.000000"}));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bank->GetSteps(), (Steps{{0, 5}, {10, 0.1}, {4, 2}}));
}

// The stored 0.0 is left untouched here and passes both leaving the field and OK, whereas a zero
// typed by the user is refused.
TEST_F(BankDialog, ANewBankTakesAStepBeforeAnythingWasTyped) {
    BankCase c(16, {{0, 0.0}});  // as a bank is placed
    auto d = Open(new V(c.bank));
    d->OnKillFocusValue();  // pressing "Add ..." takes the focus from the value field
    Click(d.get(), V::IDC_ADD);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Rows(d.get()), (std::vector<Row>{{"10", "0.100000"}}));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bank->GetSteps(), (Steps{{0, 0.0}, {10, 0.1}}));
}

TEST_F(BankDialog, EditingARowPresetsTheStepsDialogWithItsTexts) {
    BankCase c(16, {{0, 5}, {3, 1.5}, {2, 4}});
    auto d = Open(new V(c.bank));
    SelectOnly(d.get(), 1);
    EXPECT_TRUE(Enabled(d.get(), V::IDC_EDIT));
    m_answer.count = "6";
    m_answer.value = "-2";
    Click(d.get(), V::IDC_EDIT);
    // The first pair is not listed, so row 1 is the third pair of the bank, {2, 4}.
    EXPECT_EQ(m_answer.presets.at(0), (std::pair<int, double>{2, 4}));
    EXPECT_EQ(Rows(d.get()), (std::vector<Row>{{"3", "1.500000"}, {"6", "2.000000"}}));
}

TEST_F(BankDialog, ButtonsFollowTheSelection) {
    BankCase c(16, {{0, 5}, {1, 1}});
    auto d = Open(new V(c.bank));
    SelectOnly(d.get(), 0);
    EXPECT_EQ(EnabledButtons(d.get()), "Delete Edit") << "one row: no moving";
    Click(d.get(), V::IDC_ADD);
    SelectOnly(d.get(), 1);
    EXPECT_EQ(EnabledButtons(d.get()), "Delete Edit Up");
    // This adds row 0 to the selected row 1. Editing and moving need a single row; deleting works
    // for several.
    d->GetStepList()->SelectRow(0);  // two selected
    d->OnClickSteps();
    EXPECT_EQ(EnabledButtons(d.get()), "Delete");
}

TEST_F(BankDialog, UpAndDownMoveTheSelectedRow) {
    BankCase c(16, {{0, 5}, {1, 1}, {2, 2}, {3, 3}});
    auto d = Open(new V(c.bank));
    SelectOnly(d.get(), 2);
    Click(d.get(), V::IDC_UP);
    EXPECT_EQ(Rows(d.get()), (std::vector<Row>{{"1", "1.000000"}, {"3", "3.000000"}, {"2", "2.000000"}}));
    // The selection moves along with the row, so the next click goes on moving the same group.
    EXPECT_EQ(d->GetStepList()->GetFirstSelected(), 1);
    Click(d.get(), V::IDC_UP);
    EXPECT_EQ(d->GetStepList()->GetFirstSelected(), 0);
    EXPECT_FALSE(Enabled(d.get(), V::IDC_UP));
    // Called directly because the button is disabled at the top. The handler itself must also
    // leave the order alone.
    d->OnMoveStepUp();  // at the top nothing happens
    EXPECT_EQ(Rows(d.get()).front(), (Row{"3", "3.000000"}));
    Click(d.get(), V::IDC_DOWN);
    Click(d.get(), V::IDC_DOWN);
    // From 3, 1, 2 the first group goes down twice, which gives 1, 2, 3, the order the bank
    // started with.
    EXPECT_EQ(Rows(d.get()), (std::vector<Row>{{"1", "1.000000"}, {"2", "2.000000"}, {"3", "3.000000"}}));
    EXPECT_FALSE(Enabled(d.get(), V::IDC_DOWN));
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bank->GetSteps(), (Steps{{0, 5}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(BankDialog, DeletingEveryRowLeavesOnlyTheFirstPair) {
    BankCase c(16, {{2, 5}, {1, 1}, {2, 2}});
    auto d = Open(new V(c.bank));
    // Sends Ctrl+A to the list to select all rows. The handler call after it updates the buttons,
    // so that Delete can be clicked.
    d->GetStepList()->HandleKeyUp('A', true);
    d->OnClickSteps();
    Click(d.get(), V::IDC_DELETE);
    EXPECT_TRUE(Rows(d.get()).empty());
    EXPECT_EQ(EnabledButtons(d.get()), "");
    ASSERT_TRUE(PressOk(d.get()));
    // The first pair keeps its value, but its position goes from 2 back to 0, as with any accepted
    // OK.
    EXPECT_EQ(c.bank->GetSteps(), (Steps{{0, 5}}));
}

// Adds, deletes and unticks before Cancel, then checks the steps, the label text and the label
// flag, so an edit that reached the bank early would be noticed.
TEST_F(BankDialog, CancelAfterAddingAndDeletingLeavesTheBank) {
    const Steps steps{{1, 5}, {1, 1}, {2, 2}};
    BankCase c(16, steps);
    const std::string label = LabelText(c.bank, 0);
    auto d = Open(new V(c.bank));
    Click(d.get(), V::IDC_ADD);
    SelectOnly(d.get(), 0);
    Click(d.get(), V::IDC_DELETE);
    SetCheck(d.get(), V::IDC_SHOW, false);
    PressCancel(d.get());
    EXPECT_EQ(d->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(c.bank->GetSteps(), steps);
    EXPECT_EQ(LabelText(c.bank, 0), label);
    EXPECT_EQ(c.bank->GetLabelFlags()[0], 1);
}

TEST_F(BankDialog, TheValueAtPositionZeroMustBePositive) {
    const Steps steps{{0, 5}, {1, 1}};
    BankCase c(16, steps);
    auto d = Open(new V(c.bank));
    Type(d.get(), V::IDC_VALUE_AT_0, "0");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number between 1e-06 and 99999999."});
    // After the refusal the focus is on the field that has to be corrected.
    EXPECT_TRUE(HasFocus(d.get(), V::IDC_VALUE_AT_0));
    EXPECT_EQ(c.bank->GetSteps(), steps);
    // leaving the field with a negative value: the message, then the magnitude
    ModalHook().Clear();
    // Leaving the field reports the negative value and then replaces it by its magnitude, so the
    // OK that follows finds a valid 5.
    Type(d.get(), V::IDC_VALUE_AT_0, "-5");
    d->OnKillFocusValue();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number between 1e-06 and 99999999."});
    EXPECT_EQ(Text(d.get(), V::IDC_VALUE_AT_0), "5");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(c.bank->GetSteps()[0].value, 5.0);
}

TEST_F(BankDialog, LocksNothingAndSendsNothingInRemoteMode) {
    BankCase c(16, {{0, 5}, {1, 1}});
    // Remote mode is switched on before the dialog opens, so the enabled state of its controls is
    // decided under it. The accepted OK must then leave the list of sent commands empty.
    c.net.Model().SetRemoteMode(true);
    auto d = Open(new V(c.bank));
    EXPECT_TRUE(Enabled(d.get(), V::IDC_VALUE_AT_0));
    EXPECT_TRUE(Enabled(d.get(), V::IDC_ADD));
    Type(d.get(), V::IDC_VALUE_AT_0, "6");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_TRUE(c.net.Commands().empty());
}

}  // namespace
}  // namespace orv::test
