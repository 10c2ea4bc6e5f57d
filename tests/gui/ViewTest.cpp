// Diagram documents and views: new documents, tools and cursors, the input that reaches
// the model, the context menu, requests, remote greying, windows of one document, files.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/view/KavlinView.h"
#include "model/IPowerSystem.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Drives diagram views as a user's input would and checks what reaches the document. The fixture
// installs an edit observer that records each reported edit in m_seen; a test clears the list,
// calls a view handler or sends a command, and compares the new entries. Handlers are mostly
// called directly, while one test sends real pointer and key input through the window. Other tests
// read update events, the model, the modal records or files on disk to check tools, cursors,
// requests, several windows of one document, and saving.
struct SeenEdit {
    // The codes seen in these tests: 0 left press, 1 left release, 2 right release, 3 double
    // click, 4 move, 6 key release, 7 to 11 the context menu commands.
    int event;
    int tool;
    // For left-button and move events the buttons and keys held; for a right release the packed
    // screen point; for a key release the key code.
    unsigned flags;
    // For left-button events the client point plus the scroll offset; (0, 0) for key releases and
    // menu commands.
    POINT point;
};

class ViewTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The observer is set on the class, not on one document, so it is in place before a test
        // creates its first document. It writes into this fixture's list.
        CKavlinDoc::SetEditObserver([this](int event, int tool, unsigned flags, POINT p) {
            m_seen.push_back({event, tool, flags, p});
        });
    }
    // Keeps the event at the view and the handlers chained to it. It does not climb to the frame,
    // so a command that only the frame handles would do nothing here.
    void Command(CKavlinView* view, int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        view->ProcessEventLocally(command);
    }
    // Asks as the menu would and returns the event with the answers the handlers left in it:
    // enabled, checked, and whether the enabled state was set at all.
    static wxUpdateUIEvent Update(CKavlinView* view, int id) {
        wxUpdateUIEvent update(id);
        view->ProcessEventLocally(update);
        return update;
    }

    std::vector<SeenEdit> m_seen;
};

TEST_F(ViewTest, NewDocumentOpensADiagramWindowWithTheSelectionTool) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsNewDocument());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetUserReadableName(), "Untitled1");
    CKavlinView* view = ViewOf(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWindow()->GetVirtualSize(), wxSize(2000, 2000));
    EXPECT_EQ(view->GetCurrentToolCommand(), ID_TOOL_SELECTION);
    EXPECT_EQ(view->GetCurrentCursorResource(), IDC_SELECTION);
    // an empty set of settings gives a white diagram with black lines
    EXPECT_EQ(view->GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(doc->GetModel()->GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(doc->GetModel()->GetLineColor(), 0u);
    EXPECT_EQ(doc->GetModel()->GetFontColor(), 0u);
    EXPECT_EQ(doc->GetModel()->GetLineWidth(), 0);

    // the palette follows the active view: enabled, Selection checked
    CToolPaletteBar* palette = App().GetMainFrame()->GetToolPalette();
    // The refresh is called directly, so that the checks do not wait for the program's own update.
    palette->RefreshButtonStates();
    EXPECT_TRUE(palette->FindButton(ID_TOOL_LOAD)->IsEnabled());
    EXPECT_TRUE(palette->FindButton(ID_TOOL_SELECTION)->GetValue());
    EXPECT_FALSE(palette->FindButton(ID_TOOL_LOAD)->GetValue());
    // a palette click reaches the view
    EXPECT_TRUE(App().GetMainFrame()->RouteToActiveView(ID_TOOL_LOAD));
    palette->RefreshButtonStates();
    EXPECT_TRUE(palette->FindButton(ID_TOOL_LOAD)->GetValue());
    EXPECT_FALSE(palette->FindButton(ID_TOOL_SELECTION)->GetValue());
    EXPECT_EQ(doc->GetToolMode(), 3);
}

TEST_F(ViewTest, ViewMenuTogglesThePaletteTheToolbarAndTheStatusBar) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    CMainFrame* frame = App().GetMainFrame();
    ASSERT_TRUE(frame->GetToolPalette()->IsShown());
    // The check mark has to follow the real visibility, so it is read before and after each
    // change.
    EXPECT_TRUE(Update(view, ID_VIEW_TOOLS_PALETTE).GetChecked());
    Command(view, ID_VIEW_TOOLS_PALETTE);
    EXPECT_FALSE(frame->GetToolPalette()->IsShown());
    EXPECT_FALSE(Update(view, ID_VIEW_TOOLS_PALETTE).GetChecked());
    Command(view, ID_VIEW_TOOLS_PALETTE);
    EXPECT_TRUE(frame->GetToolPalette()->IsShown());

    for (int id : {int(ID_VIEW_TOOLBAR), int(ID_VIEW_STATUS_BAR)}) {
        wxWindow* bar = id == ID_VIEW_TOOLBAR ? static_cast<wxWindow*>(frame->GetStandardToolBar())
                                              : static_cast<wxWindow*>(frame->GetStatusBar());
        ASSERT_TRUE(bar->IsShown());
        // These two commands go to the frame. The same event is sent twice: the first hides the
        // bar, the second brings it back.
        wxCommandEvent toggle(wxEVT_MENU, id);
        frame->ProcessWindowEvent(toggle);
        EXPECT_FALSE(bar->IsShown()) << id;
        frame->ProcessWindowEvent(toggle);
        EXPECT_TRUE(bar->IsShown()) << id;
    }
    // commands without a handler stay greyed, with or without a diagram
    for (int id : {int(ID_EDIT_CUT), int(ID_EDIT_PASTE), int(ID_EDIT_UNDO)}) {
        wxUpdateUIEvent update(id);
        frame->ProcessWindowEvent(update);
        // GetSetEnabled shows that a handler really answered; without it, a false from GetEnabled
        // could just mean that none did.
        EXPECT_TRUE(update.GetSetEnabled()) << id;
        EXPECT_FALSE(update.GetEnabled()) << id;
    }
}

TEST_F(ViewTest, SettingsColoursGoIntoANewDocument) {
    ASSERT_TRUE(Start());
    // Saved before the document is created, because a new document takes over the settings at that
    // moment.
    App().SaveColorSettings(0x112233, 0x445566);
    App().SaveBackgroundColorSetting(0x000000);
    App().SaveLineWidthSetting(2);
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ViewOf(doc)->GetBackgroundColor(), 0u);
    EXPECT_EQ(doc->GetModel()->GetBackgroundColor(), 0u);
    EXPECT_EQ(doc->GetModel()->GetLineColor(), 0x112233u);
    EXPECT_EQ(doc->GetModel()->GetFontColor(), 0x445566u);
    EXPECT_EQ(doc->GetModel()->GetLineWidth(), 2);

    // once saved, a further window takes the model's colour, not the settings'
    if (!ModelCanSaveDocuments()) return;
    // A colour unlike the black in the settings, so that the second window shows which of the two
    // it took.
    doc->GetModel()->SetBackgroundColor(0x203040);
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8((TempDir() + "/coloured.kq").c_str())));
    Command(ViewOf(doc), ID_WINDOW_NEW);
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    auto* second = dynamic_cast<CKavlinView*>(doc->GetViewsVector().back());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetBackgroundColor(), 0x203040u);
}

TEST_F(ViewTest, ToolCursorsFollowTheBackgroundWhenTheToolIsChosen) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    struct Case {
        COLORREF background;
        int tool;
        int cursor;
    };
    // The two near greys lie on either side of the limit: 40, 40, 40 still takes the dark variant,
    // 50, 40, 40 no longer does. The selection tool has one cursor for both backgrounds.
    const Case cases[] = {
        {RGB(0, 0, 0), ID_TOOL_LOAD, IDC_LOAD_DARK},
        {RGB(40, 40, 40), ID_TOOL_LOAD, IDC_LOAD_DARK},
        {RGB(50, 40, 40), ID_TOOL_LOAD, IDC_LOAD},
        {RGB(255, 255, 255), ID_TOOL_BUS_VERTICAL, IDC_BUS_VERTICAL},
        {RGB(0, 0, 0), ID_TOOL_VAR_REACTOR_BANK, IDC_VAR_REACTOR_BANK_DARK},
        {RGB(0, 0, 0), ID_TOOL_SELECTION, IDC_SELECTION},
    };
    for (const Case& c : cases) {
        // The background comes first, since the cursor is picked when the tool command arrives.
        doc->GetModel()->SetBackgroundColor(c.background);
        Command(view, c.tool);
        EXPECT_EQ(view->GetCurrentCursorResource(), c.cursor) << std::hex << c.background << " tool " << std::dec << c.tool;
        EXPECT_TRUE(view->GetCurrentCursor().IsOk());
    }
    // a later background change keeps the cursor until a tool is chosen again
    Command(view, ID_TOOL_LOAD);
    EXPECT_EQ(view->GetCurrentCursorResource(), IDC_LOAD_DARK);
    doc->GetModel()->SetBackgroundColor(RGB(255, 255, 255));
    EXPECT_EQ(view->GetCurrentCursorResource(), IDC_LOAD_DARK);

    // every tool command sets its element kind; the two holes in the ranges do nothing
    const std::pair<int, int> modes[] = {{22771, 1}, {22772, 10}, {22773, 4}, {22774, 3}, {22775, 7},
                                         {22776, 0}, {22789, 11}, {22790, 6}, {22792, 12}, {22794, 8},
                                         {22795, 5}, {22796, 9}, {22802, 13}, {22803, 15}, {22804, 14},
                                         {22805, 2}, {22806, 16}, {22807, 17}};
    for (const auto& [id, mode] : modes) {
        Command(view, id);
        EXPECT_EQ(doc->GetToolMode(), mode) << id;
        EXPECT_TRUE(Update(view, id).GetChecked()) << id;
    }
    // 22791 lies between two tool commands but is none itself, so mode 17 and command 22807 stay
    // from the last entry of the table.
    Command(view, 22791);
    EXPECT_EQ(doc->GetToolMode(), 17);
    EXPECT_EQ(view->GetCurrentToolCommand(), 22807);
}

TEST_F(ViewTest, MouseAndKeysReachTheModelAsEditEvents) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    CDiagramWindow* window = view->GetWindow();
    // The integer divisions give 7 and 4 units, hence an offset of 140 and 80 pixels; the 150
    // asked for is rounded down.
    window->Scroll(150 / 20, 80 / 20);  // scroll units of 20 pixels
    Pump();
    const POINT scroll = view->GetScrollPosition();
    ASSERT_EQ(scroll.x, 140);
    ASSERT_EQ(scroll.y, 80);

    view->OnLeftDown(wxPoint(10, 10), MK_LBUTTON);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].event, 0);
    EXPECT_EQ(m_seen[0].flags, unsigned(MK_LBUTTON));
    // Client point (10, 10) plus the offset (140, 80).
    EXPECT_EQ(m_seen[0].point, (POINT{150, 90}));

    m_seen.clear();
    view->OnMouseMove(wxPoint(20, 30), MK_LBUTTON | MK_CONTROL);
    view->OnLeftUp(wxPoint(20, 30), 0);
    view->OnLeftDoubleClick(wxPoint(20, 30), MK_LBUTTON);
    ASSERT_EQ(m_seen.size(), 3u);
    // The move comes first in the list, then the release, then the double click.
    EXPECT_EQ(m_seen[0].event, 4);
    EXPECT_EQ(m_seen[0].flags, unsigned(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(m_seen[1].event, 1);
    EXPECT_EQ(m_seen[2].event, 3);
    // (20, 30) plus (140, 80).
    EXPECT_EQ(m_seen[2].point, (POINT{160, 110}));

    // right release: the screen point packed x high, y low; not with a button, Shift or Ctrl
    m_seen.clear();
    view->OnRightUp(wxPoint(5, 5), wxPoint(300, 200), 0);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].event, 2);
    // 300 is 0x012C in the high half and 200 is 0x00C8 in the low half.
    EXPECT_EQ(m_seen[0].flags, 0x012C00C8u);
    // Each button or key is tried alone. The count stays at the one entry of the plain release.
    for (unsigned held : {unsigned(MK_SHIFT), unsigned(MK_CONTROL), unsigned(MK_LBUTTON), unsigned(MK_MBUTTON)}) {
        view->OnRightUp(wxPoint(5, 5), wxPoint(300, 200), held);
    }
    EXPECT_EQ(m_seen.size(), 1u);

    // key release: the virtual-key code, only with the selection tool
    m_seen.clear();
    // 46 is the virtual-key code of Delete.
    view->OnKeyUp(46);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].event, 6);
    EXPECT_EQ(m_seen[0].flags, 46u);
    EXPECT_EQ(m_seen[0].point, (POINT{0, 0}));
    Command(view, ID_TOOL_LOAD);
    // With the load tool the release is dropped, so the list still holds only the first one.
    view->OnKeyUp(46);
    EXPECT_EQ(m_seen.size(), 1u);
}

TEST_F(ViewTest, SimulatedInputGoesThroughTheWindow) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    CDiagramWindow* window = view->GetWindow();
    // Simulated input goes to whatever window is on top, so the frame must be in front first.
    App().GetMainFrame()->Raise();
    Pump(200);
    wxUIActionSimulator sim;
    const wxPoint target = window->ClientToScreen(wxPoint(60, 70));
    sim.MouseMove(target);
    Pump(100);
    sim.MouseClick();
    // Waits for the release, the last part of the click; the press has been recorded by then.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& s : m_seen)
            if (s.event == 1) return true;
        return false;
    }));
    bool sawDown = false;
    for (const auto& s : m_seen) {
        if (s.event == 0) {
            sawDown = true;
            // A new window is not scrolled, so the diagram point equals the client point.
            EXPECT_EQ(s.point, (POINT{60, 70}));
            // Only the button bit is compared, so other bits in the flags do not matter.
            EXPECT_EQ(s.flags & MK_LBUTTON, unsigned(MK_LBUTTON));
        }
    }
    EXPECT_TRUE(sawDown);
    m_seen.clear();
    sim.Char(WXK_DELETE);
    // The simulator sends a press and a release, and the release arrives with code 46, not with
    // the value of WXK_DELETE.
    EXPECT_TRUE(PumpUntil([&] {
        for (const auto& s : m_seen)
            if (s.event == 6 && s.flags == 46) return true;
        return false;
    }));

    // the frame's accelerators reach the view: F5 is Solve Power Flow
    int solves = 0;
    auto count = [&](wxCommandEvent& event) {
        ++solves;
        // Skip lets the view's own handler run after the counter.
        event.Skip();
    };
    view->Bind(wxEVT_MENU, count, ID_SOLVE_POWER_FLOW);
    sim.Char(WXK_F5);
    EXPECT_TRUE(PumpUntil([&] { return solves > 0; }, 1000)) << "F5 did not reach the diagram view";
    // Unbind needs the same functor object as Bind. It must come before the end of the test, as
    // the functor refers to the local counter.
    view->Unbind(wxEVT_MENU, count, ID_SOLVE_POWER_FLOW);
}

TEST_F(ViewTest, ContextMenuOpensAtTheScreenPointAndSendsItsCommands) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    std::vector<wxString> items;
    wxPoint where;
    int answer = ID_ELEMENT_DELETE;
    // The hook stands in for the user: it notes the items and the place, and its return value
    // counts as the item chosen. It refers to locals of this test, so it must not be used after
    // the test ends.
    CKavlinView::SetPopupHook([&](wxMenu& menu, const wxPoint& screen) {
        items.clear();
        for (wxMenuItem* item : menu.GetMenuItems()) items.push_back(item->GetItemLabelText());
        where = screen;
        return answer;
    });
    // Unpacks to x = 0x012C = 300 and y = 0x00C8 = 200. The last argument picks the menu: 0 gives
    // the five local items, 1 the three remote ones.
    EXPECT_EQ(view->Request(UM_ELEMENT_MENU, 0x012C00C8u, 0), 1);
    EXPECT_EQ(where, wxPoint(300, 200));
    const std::vector<wxString> local = {"ON/OFF", "Disconnect", "Delete", "Font, Line and Color Fill ...",
                                         "Properties ..."};
    EXPECT_EQ(items, local);
    ASSERT_EQ(m_seen.size(), 1u);
    // The chosen Delete reaches the document as event 9 before the request returns.
    EXPECT_EQ(m_seen[0].event, 9);
    EXPECT_EQ(m_seen[0].flags, 0u);
    EXPECT_EQ(m_seen[0].point, (POINT{0, 0}));

    m_seen.clear();
    answer = ID_ELEMENT_ON_OFF;
    EXPECT_EQ(view->Request(UM_ELEMENT_MENU, 0x00100020u, 1), 1);
    const std::vector<wxString> remote = {"ON / OFF", "Font and  Color Fill ...", "Properties ..."};
    EXPECT_EQ(items, remote);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0].event, 7);

    // each context command and its edit event
    const std::pair<int, int> commands[] = {{23000, 8}, {23001, 7}, {23002, 9}, {23003, 10}, {23004, 11}};
    // The first two codes are crossed: 23000 gives event 8 and 23001 gives event 7. From 23002 on
    // both count up together.
    for (const auto& [id, edit] : commands) {
        m_seen.clear();
        Command(view, id);
        ASSERT_EQ(m_seen.size(), 1u) << id;
        EXPECT_EQ(m_seen[0].event, edit) << id;
        EXPECT_TRUE(Update(view, id).GetEnabled());
    }
}

TEST_F(ViewTest, RequestsWithoutDialogsOrConnectionAnswerCancelled) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    EXPECT_EQ(view->Request(UM_ELEMENT_PROPERTIES, 0, 0), 0);
    // The two requests differ in their answer for cancelled: 0 for the properties, -1 for the
    // format.
    EXPECT_EQ(view->Request(UM_ELEMENT_FORMAT, 0, 0), -1);
    static const char text[] = "SOLVE";
    // The text travels as a number holding its address, followed by its length: 5 characters
    // without the final zero.
    EXPECT_EQ(view->Request(UM_REMOTE_SEND, reinterpret_cast<std::uintptr_t>(text), 5), -1);
    EXPECT_TRUE(ModalHook().Records().empty());
}

TEST_F(ViewTest, RemoteDocumentGreysToolsAndPassesOnlySelectionAndMenu) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    // Checked before the switch to remote, so that the greying below is known to come from it.
    EXPECT_TRUE(Update(view, ID_TOOL_LOAD).GetEnabled());
    EXPECT_TRUE(Update(view, ID_VIEW_TOOLS_PALETTE).GetEnabled());
    doc->SetRemote(1);
    for (int id : {int(ID_TOOL_LOAD), int(ID_TOOL_SELECTION), int(ID_VIEW_TOOLS_PALETTE), int(ID_FILE_NEW),
                   int(ID_FILE_OPEN)}) {
        wxUpdateUIEvent update = Update(view, id);
        EXPECT_TRUE(update.GetSetEnabled()) << id;
        EXPECT_FALSE(update.GetEnabled()) << id;
    }
    EXPECT_TRUE(Update(view, ID_ELEMENT_ON_OFF).GetEnabled());
    m_seen.clear();
    view->OnMouseMove(wxPoint(1, 1), MK_LBUTTON);
    view->OnLeftDoubleClick(wxPoint(1, 1), MK_LBUTTON);
    view->OnLeftUp(wxPoint(1, 1), 0);
    // The selection tool is active, so on a local document this key would be recorded; only the
    // remote state holds it back.
    view->OnKeyUp(46);
    EXPECT_TRUE(m_seen.empty());
    view->OnLeftDown(wxPoint(1, 1), MK_LBUTTON);
    view->OnRightUp(wxPoint(1, 1), wxPoint(2, 3), 0);
    // Only the left press and the right release got through, in that order.
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_seen[0].event, 0);
    EXPECT_EQ(m_seen[1].event, 2);
    // without a connection Solve Power Flow sends nothing and solves nothing
    Command(view, ID_SOLVE_POWER_FLOW);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ViewTest, ClosingOneOfTwoWindowsLeavesTheModelOnTheOther) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* first = ViewOf(doc);
    Command(first, ID_WINDOW_NEW);  // Window > New Window
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    auto* second = dynamic_cast<CKavlinView*>(doc->GetViewsVector().back());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    Pump();
    // A document has one attached view at a time.
    EXPECT_EQ(doc->GetAttachedView(), second);  // the window opened last was updated last
    // an edit event in the first window attaches it again
    first->OnLeftDown(wxPoint(1, 1), MK_LBUTTON);
    EXPECT_EQ(doc->GetAttachedView(), first);

    // Another window remains, so closing this one must not close the document.
    ASSERT_TRUE(first->GetFrame()->Close());
    // A closed frame is destroyed later from the event loop, so the document's views are counted
    // after a pump.
    Pump(200);
    auto docs = App().GetDocManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0], doc);
    EXPECT_EQ(doc->GetViewsVector().size(), 1u);
    // The attachment has to pass to the remaining view, or the document would keep pointing at a
    // closed one.
    EXPECT_EQ(doc->GetAttachedView(), second);
    second->OnLeftDown(wxPoint(1, 1), MK_LBUTTON);
    EXPECT_EQ(doc->GetAttachedView(), second);
}

TEST_F(ViewTest, ModifiedDocumentAsksBeforeClosing) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    // Queued before Close, because the question opens and is answered inside that call. Cancel
    // keeps the document open.
    ModalHook().QueueAnswer(wxID_CANCEL);
    EXPECT_FALSE(doc->Close());
    EXPECT_TRUE(ModalHook().SawMessage("Save changes to Untitled1?"));
    // No closes without saving, so no file name is needed for the untitled document.
    ModalHook().QueueAnswer(wxID_NO);
    EXPECT_TRUE(doc->Close());
}

TEST_F(ViewTest, SolveOnALocalDocumentMarksItModifiedOnlyOnSuccess) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    // an empty network cannot be solved: the model says so, the document stays unmodified
    Command(view, ID_SOLVE_POWER_FLOW);
    EXPECT_FALSE(doc->IsModified());
    // A failed solve leaves the command enabled, so the user can try again.
    EXPECT_TRUE(Update(view, ID_SOLVE_POWER_FLOW).GetEnabled());
}

TEST_F(ViewTest, EmptyDocumentSavesAsTheShortFileAndReopens) {
    if (!ModelCanSaveDocuments()) GTEST_SKIP() << "the model cannot write documents yet";
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const std::string path = TempDir() + "/empty.kq";
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path.c_str())));
    // The exact size pins down the layout of an empty document; a field added to or dropped from
    // the file shows up here.
    EXPECT_EQ(std::filesystem::file_size(path), 131u);
    EXPECT_FALSE(doc->IsNewDocument());
    wxDocument* reopened = App().OpenDocumentFile(wxString::FromUTF8((TempDir() + "/empty.kq").c_str()));
    EXPECT_EQ(reopened, doc);  // already open: the window is brought forward
    ASSERT_TRUE(doc->Close());
    // Deleting the last view deletes the document as well, so doc must not be used from here on.
    doc->DeleteAllViews();
    Pump();
    // With the first document gone, this open has to read the file from disk.
    auto* again = dynamic_cast<CKavlinDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path.c_str())));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsNewDocument());
    // The file last opened heads the recent list.
    EXPECT_EQ(App().GetDocManager()->GetHistoryFile(0), wxString::FromUTF8(path.c_str()));
}

}  // namespace
}  // namespace orv::test
