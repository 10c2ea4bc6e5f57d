// The colour picker in a real window: opened with the mouse and the keys, a colour chosen
// with either, Escape, a release outside, the colour dialog, the automatic colour, the
// popup's place near the screen's edge, and the notifications the parent receives.
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "app/controls/ColourPicker.h"
#include "app/controls/ColourPickerPopup.h"
#include "app/gdi/WxCanvas.h"

namespace orv::test {
namespace {

using namespace orv::app;

// A recorded picker event. Tests compare whole sequences of these, so order, colour and sender are
// checked together.
struct Notification {
    int message;
    COLORREF colour;
    int id;
    // Memberwise comparison, which also lets vectors of notifications be compared directly.
    bool operator==(const Notification&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The colour
// is printed in hex with red in the lowest byte, so kRed reads 0xff.
std::ostream& operator<<(std::ostream& out, const Notification& n) {
    // std::dec restores the stream, as the hex setting would otherwise carry over to the id and to
    // whatever is printed next.
    return out << "{" << n.message << ", 0x" << std::hex << n.colour << std::dec << ", " << n.id << "}";
}

constexpr int kPickerId = 1045;
const COLORREF kLime = RGB(50, 205, 50);
const COLORREF kRed = RGB(255, 0, 0);

class PickerTest : public ::testing::Test {
protected:
    // Starts each test with no recorded modal dialogs and a fresh window well away from the
    // screen's edges.
    void SetUp() override {
        ModalHook().Clear();
        Make(wxPoint(100, 100));
    }
    // Destroying a frame is deferred by wxWidgets until events are processed, so the pump is what
    // actually removes the window and its picker before the next test.
    void TearDown() override {
        m_frame->Destroy();
        Pump(30);
    }
    // Also called by a test that needs the window elsewhere. An existing frame is destroyed first,
    // so there is one picker at a time and m_picker refers to the new one.
    void Make(const wxPoint& where) {
        if (m_frame) {
            m_frame->Destroy();
            Pump(30);
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "picker", where, wxSize(400, 300));
        auto* panel = new wxPanel(m_frame);  // a frame would stretch its only child
        m_picker = new CColourPicker(panel, kPickerId, "Select Color ", wxPoint(20, 20), wxSize(120, -1));
        m_picker->SetColour(kLime);
        // The handlers sit on the frame, not on the picker: the events travel up through the
        // panel, so the tests see what a parent window would receive.
        for (auto type : {EVT_PICKER_CHANGED, EVT_PICKER_DROPDOWN, EVT_PICKER_CLOSEUP, EVT_PICKER_OK,
                          EVT_PICKER_CANCEL})
            m_frame->Bind(type, [this](CColourPickerEvent& e) {
                m_seen.push_back({e.GetMessage(), e.GetColour(), e.GetId()});
            });
        m_frame->Show();
        m_frame->Raise();
        // Gives the window time to be mapped and raised; the simulated mouse acts on real screen
        // positions and would otherwise hit whatever lies there.
        Pump(150);
        // Drops anything sent while the window was set up, as some tests compare the complete
        // list.
        m_seen.clear();
    }
    // Takes screen coordinates. The pump lets the motion events be handled, so that highlight and
    // notifications are up to date on return.
    void MoveTo(const wxPoint& screen) {
        m_sim.MouseMove(screen);
        Pump(60);
    }
    // A failed ASSERT here returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop before they use a popup that does not exist.
    void ClickOnPicker() {
        MoveTo(m_picker->GetScreenRect().GetPosition() + wxPoint(30, 8));
        m_sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return m_picker->GetPopup() != nullptr; }, 1500)) << "no popup";
        Pump(60);
    }
    // Needs an open popup, as the cell positions are asked from it.
    wxPoint CellCentre(int cell) const {
        const wxRect r = m_picker->GetPopup()->GetCellScreenRect(cell);
        return r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
    }
    void Key(int key, int modifiers = wxMOD_NONE) {
        m_sim.Char(key, modifiers);
        Pump(60);
    }
    // The keys reach the picker: the pointer rests on it (no window manager gives focus).
    void FocusPicker() {
        MoveTo(m_picker->GetScreenRect().GetPosition() + wxPoint(30, 8));
        m_picker->SetFocus();
        Pump(60);
    }
    // Waits until the popup pointer is gone and the picker's own open flag is cleared, since both
    // have to hold before the picker can be used again.
    bool Closed() {
        return PumpUntil([&] { return m_picker->GetPopup() == nullptr && m_picker->m_bPopupOpen == 0; }, 1500);
    }
    // The notifications after the first one of the message given.
    std::vector<Notification> From(int message) const {
        // The result begins with the matching entry itself. If there is none it is empty, and the
        // caller's comparison fails and prints that.
        for (size_t i = 0; i < m_seen.size(); ++i)
            if (m_seen[i].message == message) return {m_seen.begin() + long(i), m_seen.end()};
        return {};
    }
    bool Saw(int message) const { return !From(message).empty(); }

    // Null until the first Make, which uses this to tell whether an old window has to be removed.
    wxFrame* m_frame = nullptr;
    CColourPicker* m_picker = nullptr;
    std::vector<Notification> m_seen;
    // Drives the real pointer and keyboard of the session, so these tests need the screen to
    // themselves.
    wxUIActionSimulator m_sim;
};

// Follows one choice made with the mouse: opening reports the held colour, hovering reports the
// highlighted colour without changing the picker, and the click closes the popup and then commits.
TEST_F(PickerTest, ClickOpensThePopupAndAClickOnACellChoosesIt) {
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    ASSERT_FALSE(m_seen.empty());
    EXPECT_EQ(m_seen.front(), (Notification{UM_PICKER_DROPDOWN, kLime, kPickerId}));
    EXPECT_EQ(m_picker->m_bPopupOpen, 1);
    CColourPickerPopup* popup = m_picker->GetPopup();
    EXPECT_EQ(popup->m_nChosenCell, 18) << "Lime";
    // below the picker, left edges together
    EXPECT_EQ(popup->GetScreenPosition(),
              m_picker->GetScreenRect().GetBottomLeft() + wxPoint(0, 1));

    MoveTo(CellCentre(16));
    EXPECT_EQ(popup->m_nHotCell, 16);
    EXPECT_EQ(popup->GetToolTipText(), "Red");
    EXPECT_EQ(m_seen.back(), (Notification{UM_PICKER_CHANGED, kRed, kPickerId}));
    EXPECT_EQ(m_picker->GetColour(), kLime) << "the picker does not follow the highlight";
    m_sim.MouseClick();
    ASSERT_TRUE(Closed());
    // The order is part of the contract: the popup closes, the choice is confirmed, and a final
    // change is reported. By the close the colour is already the highlighted red, not the opening
    // one.
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, kRed, kPickerId},
                                                                    {UM_PICKER_OK, kRed, kPickerId},
                                                                    {UM_PICKER_CHANGED, kRed, kPickerId}}));
    EXPECT_EQ(m_picker->GetColour(), kRed);
}

TEST_F(PickerTest, KeysOpenThePopupAndChooseAColour) {
    FocusPicker();
    Key(WXK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return m_picker->GetPopup() != nullptr; }, 1500)) << "Space opens the popup";
    CColourPickerPopup* popup = m_picker->GetPopup();
    // nothing highlighted: Right goes to "More Colours...", then round to "Automatic",
    // Black and Brown
    for (int cell : {kMoreCell, kAutoCell, 0, 1}) {
        // Starts from no highlight at all, although Lime is the chosen cell; the arrow keys follow
        // the highlight, not the choice.
        Key(WXK_RIGHT);
        EXPECT_EQ(popup->m_nHotCell, cell);
    }
    // The table has eight cells to a row, so Down from cell 1 lands on cell 9.
    Key(WXK_DOWN);
    EXPECT_EQ(popup->m_nHotCell, 9) << "Orange";
    Key(WXK_RETURN);
    ASSERT_TRUE(Closed());
    const COLORREF orange = RGB(255, 104, 32);
    EXPECT_EQ(m_picker->GetColour(), orange);
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, orange, kPickerId},
                                                                    {UM_PICKER_OK, orange, kPickerId},
                                                                    {UM_PICKER_CHANGED, orange, kPickerId}}));

    // Alt+Down opens it as well
    Key(WXK_DOWN, wxMOD_ALT);
    // The picker is not focused again after the first popup closes, so this also shows that the
    // keys still reach it.
    EXPECT_TRUE(PumpUntil([&] { return m_picker->GetPopup() != nullptr; }, 1500)) << "Alt+Down";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(Closed());
}

// Hovering has already reported black to the parent, so the cancel must carry the opening colour
// for the parent to undo its preview. No further change notification follows.
TEST_F(PickerTest, EscapeCancelsWithTheOpeningColour) {
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    MoveTo(CellCentre(0));
    EXPECT_EQ(m_seen.back(), (Notification{UM_PICKER_CHANGED, 0, kPickerId}));
    // Takes the pointer off the cells and back to the picker, so that Escape arrives there.
    FocusPicker();
    Key(WXK_ESCAPE);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, kLime, kPickerId},
                                                                    {UM_PICKER_CANCEL, kLime, kPickerId}}));
    EXPECT_EQ(m_picker->GetColour(), kLime);
    EXPECT_TRUE(m_frame->IsShown()) << "Escape went to the popup, not to the window";
}

// With no cell highlighted, Enter confirms the colour the popup opened with. The colour is the
// same as before, so the OK is not followed by a change, and the full list has just three entries.
TEST_F(PickerTest, EnterAtOnceAcceptsTheOpeningColourWithoutAChange) {
    FocusPicker();
    Key(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return m_picker->GetPopup() != nullptr; }, 1500));
    Key(WXK_RETURN);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(m_seen, (std::vector<Notification>{{UM_PICKER_DROPDOWN, kLime, kPickerId},
                                                 {UM_PICKER_CLOSEUP, kLime, kPickerId},
                                                 {UM_PICKER_OK, kLime, kPickerId}}));
}

// A release outside the popup cancels, while one on its border, which belongs to no cell, counts
// as accepting the opening colour. The two differ in the last notification, CANCEL or OK.
TEST_F(PickerTest, ReleaseOutsideCancelsAndOnTheMarginAccepts) {
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    // Highlights a cell first, to show that leaving the popup discards the highlight.
    MoveTo(CellCentre(3));
    MoveTo(m_frame->GetScreenRect().GetPosition() + wxPoint(350, 250));
    m_sim.MouseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, kLime, kPickerId},
                                                                    {UM_PICKER_CANCEL, kLime, kPickerId}}));
    // From looks for the first close, so the entries of the first round have to go before the
    // second.
    m_seen.clear();
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    MoveTo(m_picker->GetPopup()->GetScreenPosition() + wxPoint(1, 1));  // the raised edge
    m_sim.MouseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, kLime, kPickerId},
                                                                    {UM_PICKER_OK, kLime, kPickerId}}));
}

// The hook stands in for the colour dialog, so nothing modal opens. Its return value says whether
// the user accepted, and the chosen colour is written in that case alone.
TEST_F(PickerTest, MoreColoursTakesTheColourDialogsChoice) {
    const COLORREF odd = RGB(1, 2, 3);
    std::vector<COLORREF> opened;
    bool accept = true;
    CColourPickerPopup::SetColourDialogHook([&](COLORREF initial, COLORREF* chosen) {
        opened.push_back(initial);
        if (accept) *chosen = odd;
        return accept;
    });
    // Removes the hook on every way out, including an early return from a failed ASSERT. The
    // lambda refers to locals of this test and must not be called after they are gone.
    struct Reset {
        ~Reset() { CColourPickerPopup::SetColourDialogHook(nullptr); }
    } reset;

    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    MoveTo(CellCentre(kMoreCell));
    EXPECT_EQ(m_seen.back(), (Notification{UM_PICKER_CHANGED, kLime, kPickerId})) << "the opening colour";
    m_sim.MouseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(m_picker->GetColour(), odd);
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, odd, kPickerId},
                                                                    {UM_PICKER_OK, odd, kPickerId},
                                                                    {UM_PICKER_CHANGED, odd, kPickerId}}));

    // a colour outside the table opens with "More Colours..." chosen; the dialog cancelled
    accept = false;
    // The second round cancels the colour dialog, which cancels the popup as well: the held colour
    // stays, and CANCEL is reported without a change.
    m_seen.clear();
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    EXPECT_EQ(m_picker->GetPopup()->m_nChosenCell, kMoreCell);
    MoveTo(CellCentre(kMoreCell));
    m_sim.MouseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(opened, (std::vector<COLORREF>{kLime, odd})) << "the dialog starts at the colour held";
    EXPECT_EQ(From(UM_PICKER_CLOSEUP), (std::vector<Notification>{{UM_PICKER_CLOSEUP, odd, kPickerId},
                                                                    {UM_PICKER_CANCEL, odd, kPickerId}}));
    EXPECT_EQ(m_picker->GetColour(), odd);
}

// The picker keeps a special value for the automatic colour and resolves it on reading. The second
// half depends on that: a picker holding the resolved button face colour could not reopen on the
// automatic cell.
TEST_F(PickerTest, AutomaticIsHeldAsSuchAndReadAsTheButtonFace) {
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    MoveTo(CellCentre(kAutoCell));
    m_sim.MouseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(m_picker->GetColour(), kAutomaticColour);
    const COLORREF face = ColorrefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    EXPECT_EQ(m_picker->GetShownColour(), face);
    // Exchanges in the saving direction, from the control into the variable, as when a dialog is
    // accepted.
    DataExchange dx(m_frame, true);
    COLORREF read = 0;
    DDX_ColourPicker(dx, m_picker, read);
    EXPECT_EQ(read, face) << "what reaches a dialog's member is the colour shown";

    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    EXPECT_EQ(m_picker->GetPopup()->m_nChosenCell, kAutoCell);
    FocusPicker();
    Key(WXK_ESCAPE);
    EXPECT_TRUE(Closed());
}

// Places the window in the lower right corner, with 80 pixels below its top and 150 to the right
// of its left edge, so that the popup fits neither below the picker nor to its right.
TEST_F(PickerTest, NearTheBottomOfTheScreenThePopupOpensAbove) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    Make(wxPoint(screen.GetRight() - 150, screen.GetBottom() - 80));
    const wxRect picker = m_picker->GetScreenRect();
    // If the picker itself were off the screen it could not be clicked, and the positions checked
    // below would mean nothing.
    ASSERT_LT(picker.GetBottom(), screen.GetBottom()) << "the picker itself is on the screen";
    ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
    const wxRect popup = m_picker->GetPopup()->GetScreenRect();
    EXPECT_LE(popup.GetBottom(), picker.GetTop()) << "above the picker";
    EXPECT_LE(popup.GetRight(), screen.GetRight()) << "shifted left to stay on the screen";
    FocusPicker();
    Key(WXK_ESCAPE);
    EXPECT_TRUE(Closed());
}

// A modal dialog keeps the toolkit's input for its own windows; the popup it opens must
// still get the mouse and the keys. The dialog runs its real modal loop here.
TEST_F(PickerTest, ChoosesInsideARunningModalDialog) {
    wxDialog dialog(m_frame, wxID_ANY, "modal", wxPoint(200, 200), wxSize(300, 200));
    auto* picker = new CColourPicker(&dialog, kPickerId, "Select Color ", wxPoint(20, 20), wxSize(120, -1));
    picker->SetColour(kLime);
    // The fixture's helpers work on m_picker, so pointing it at the dialog's picker makes them
    // usable here.
    m_picker = picker;
    // The registered hook would answer ShowModal without running the dialog. It is taken out for
    // this test and put back by the destructor below, even after a failure, because the other
    // tests rely on it.
    ModalHook().Unregister();
    struct Rehook {
        ~Rehook() { ModalHook().Register(); }
    } rehook;
    COLORREF byMouse = 0, byKeys = 0;
    // ShowModal blocks, so the test steps are queued beforehand and run from inside the modal
    // loop.
    dialog.CallAfter([&] {
        // A failed ASSERT returns from the lambda early. Ending the loop in a destructor covers
        // that case too; otherwise ShowModal would never return and the run would hang.
        struct End {
            wxDialog& d;
            ~End() { d.EndModal(wxID_OK); }
        } end{dialog};
        Pump(150);
        ASSERT_NO_FATAL_FAILURE(ClickOnPicker());
        MoveTo(CellCentre(16));
        m_sim.MouseClick();
        ASSERT_TRUE(Closed());
        byMouse = picker->GetColour();
        FocusPicker();
        Key(WXK_SPACE);
        ASSERT_TRUE(PumpUntil([&] { return picker->GetPopup() != nullptr; }, 1500));
        Key(WXK_RIGHT);  // "More Colours..."
        Key(WXK_RIGHT);  // "Automatic"
        Key(WXK_RIGHT);  // Black
        Key(WXK_RETURN);
        ASSERT_TRUE(Closed());
        byKeys = picker->GetColour();
    });
    dialog.ShowModal();
    // The colours are read from the picker rather than from m_seen, because a dialog by default
    // does not pass command events on to its parent.
    EXPECT_EQ(byMouse, kRed);
    EXPECT_EQ(byKeys, RGB(0, 0, 0));
    // The picker belongs to the dialog on the stack and dies with it, so the fixture must not keep
    // the pointer.
    m_picker = nullptr;
}

}  // namespace
}  // namespace orv::test
