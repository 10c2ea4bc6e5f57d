// The report window: opening from Results > Preview Results, paging and scrolling by
// commands and keys with their enable rules, going to a page, the centred page, saving.
#include "tests/gui/reports/ReportFixture.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/KavlinApp.h"
#include "app/dialogs/DlgIdiNaStranu.h"
#include "app/frame/MainFrame.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Binary mode keeps the line endings as they are on disk, so texts compare byte for byte. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A key press as the toolkit delivers it to the focused report window.
void PressKey(CLedraView* view, int key, int modifiers = wxMOD_NONE) {
    // The event is handled before the call returns, so callers can check the result at once. Keys
    // from wxUIActionSimulator travel through the system's input instead and need PumpUntil. Of
    // the modifiers only Ctrl is carried over.
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    event.SetEventObject(view->GetWindow());
    view->GetWindow()->GetEventHandler()->ProcessEvent(event);
}

// The main frame at a size that leaves the report window smaller than its page.
void ShrinkMainFrame(CKavlinApp& app) {
    app.GetMainFrame()->SetSize(800, 600);
    // The resize has to be processed before a report window is opened in the frame, or that window
    // could still get the old size.
    Pump(300);
}

TEST_F(ReportTest, CtrlROpensTheLoadFlowReportInAWindowOfItsOwn) {
    CKavlinView* diagram = OpenSolvedExample();
    ASSERT_NE(diagram, nullptr);
    // the key of the diagram window
    diagram->GetFrame()->Raise();
    // The simulator types into whatever window has the focus, so the diagram must hold it before
    // Ctrl+R is sent.
    dynamic_cast<CDiagramWindow*>(diagram->GetWindow())->SetFocus();
    Pump(100);
    wxUIActionSimulator sim;
    sim.Char('r', wxMOD_CONTROL);
    // The simulated key arrives later through the event loop. The wait ends as soon as the window
    // is there, and the assertion below reports a timeout.
    PumpUntil([&] { return LastReportView() != nullptr; }, 2000);
    CLedraView* view = LastReportView();
    ASSERT_NE(view, nullptr) << "Ctrl+R opened no report window";
    EXPECT_EQ(view->GetDocument()->GetUserReadableName(), "Load Flow Results: ieee14.kq");
    EXPECT_EQ(view->GetFrame()->GetLabel(), "Load Flow Results: ieee14.kq");
    EXPECT_FALSE(view->GetDocument()->IsModified());
    // the report's own page: A4 landscape at 100 pixels per inch
    EXPECT_EQ(view->m_nPageWidth, 1169);
    // 297 mm * 100 / 25.4 = 1169.3 and 210 mm * 100 / 25.4 = 826.8, each rounded to the nearest
    // pixel.
    EXPECT_EQ(view->m_nPageHeight, 827);
    // The scrolled area is the page plus 20 pixels in each direction: 1169 + 20 and 827 + 20.
    EXPECT_EQ(view->GetWindow()->GetTotalSize(), wxSize(1189, 847));
    EXPECT_EQ(view->m_nCurrentPage, 1);
    // its own menus: no Remote, no Analysis, a View menu that pages
    wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FindMenu("Remote"), wxNOT_FOUND);
    EXPECT_EQ(bar->FindMenu("Analysis"), wxNOT_FOUND);
    EXPECT_NE(bar->FindItem(ID_VIEW_GO_TO_PAGE), nullptr);
    EXPECT_EQ(bar->FindItem(ID_VIEW_GO_TO_PAGE)->GetItemLabelText(), "Go to Page ...");
    SaveScreenshot(App().GetMainFrame(), "report-window");

    // Results > Preview Results again: a second window
    EXPECT_TRUE(Command(diagram, ID_RESULTS_PREVIEW));
    Pump(100);
    // The first window is still open, so this would return the same view if the command had only
    // brought it to the front.
    EXPECT_NE(LastReportView(), view);
}

TEST_F(ReportTest, PagesTurnByKeysAndCommandsWithinTheReport) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5);
    ASSERT_NE(view, nullptr);
    // The page numbers expected below, with 5 as the last page, depend on this count.
    ASSERT_EQ(view->GetReport()->GetPageCount(), 5);
    // first page: nothing before it
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_PREVIOUS_PAGE));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_FIRST_PAGE));
    EXPECT_TRUE(IsEnabled(view, ID_VIEW_NEXT_PAGE));
    EXPECT_TRUE(IsEnabled(view, ID_VIEW_LAST_PAGE));
    EXPECT_TRUE(IsEnabled(view, ID_VIEW_GO_TO_PAGE));

    // a real PgDn reaches the window (the scroll window does not keep it)
    view->GetFrame()->Raise();
    view->GetWindow()->SetFocus();
    Pump(100);
    wxUIActionSimulator sim;
    sim.Char(WXK_PAGEDOWN);
    PumpUntil([&] { return view->m_nCurrentPage == 2; }, 1000);
    EXPECT_EQ(view->m_nCurrentPage, 2);
    // and so do the Ctrl keys the toolkit's scroll windows would take for themselves
    sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
    PumpUntil([&] { return view->m_nCurrentPage == 5; }, 1000);
    EXPECT_EQ(view->m_nCurrentPage, 5);
    sim.Char(WXK_HOME, wxMOD_CONTROL);
    PumpUntil([&] { return view->m_nCurrentPage == 1; }, 1000);
    EXPECT_EQ(view->m_nCurrentPage, 1);
    sim.Char(WXK_PAGEDOWN);
    // Leaves the view on page 2, where the table of steps below begins.
    PumpUntil([&] { return view->m_nCurrentPage == 2; }, 1000);

    // The page is the one expected after the key. Each row starts from the page the row before it
    // ended on, so rows cannot be reordered or removed on their own.
    struct Step {
        int key, modifiers, page;
    };
    // From page 2 the pages run 3, 2, 5, 5, 1, 1, 5, 1. The repeated 5 and 1 are PgDn on the last
    // page and PgUp on the first, which must neither wrap round nor leave the report.
    const Step steps[] = {
        {WXK_PAGEDOWN, wxMOD_NONE, 3},   {WXK_PAGEUP, wxMOD_NONE, 2},     {WXK_END, wxMOD_CONTROL, 5},
        {WXK_PAGEDOWN, wxMOD_NONE, 5},   {WXK_HOME, wxMOD_CONTROL, 1},    {WXK_PAGEUP, wxMOD_NONE, 1},
        {WXK_PAGEDOWN, wxMOD_CONTROL, 5}, {WXK_PAGEUP, wxMOD_CONTROL, 1},
    };
    for (const Step& s : steps) {
        PressKey(view, s.key, s.modifiers);
        EXPECT_EQ(view->m_nCurrentPage, s.page) << "key " << s.key << " modifiers " << s.modifiers;
    }
    // the commands of the menu
    Command(view, ID_VIEW_LAST_PAGE);
    EXPECT_EQ(view->m_nCurrentPage, 5);
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_NEXT_PAGE));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_LAST_PAGE));
    EXPECT_TRUE(IsEnabled(view, ID_VIEW_PREVIOUS_PAGE));
    // Sending a command this way does not ask its update handler first, so the command runs
    // although it is disabled. The page must still stop at 5.
    Command(view, ID_VIEW_NEXT_PAGE);
    EXPECT_EQ(view->m_nCurrentPage, 5);
    Command(view, ID_VIEW_PREVIOUS_PAGE);
    EXPECT_EQ(view->m_nCurrentPage, 4);
    Command(view, ID_VIEW_FIRST_PAGE);
    EXPECT_EQ(view->m_nCurrentPage, 1);
}

TEST_F(ReportTest, AReportOfOnePageHasNoPageCommands) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(1);
    ASSERT_NE(view, nullptr);
    // Go to Page is off as well, since there is no other page to go to.
    for (int id : {ID_VIEW_PREVIOUS_PAGE, ID_VIEW_NEXT_PAGE, ID_VIEW_FIRST_PAGE, ID_VIEW_LAST_PAGE, ID_VIEW_GO_TO_PAGE})
        EXPECT_FALSE(IsEnabled(view, id)) << id;
    // Saving and printing do not depend on there being a second page.
    for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(IsEnabled(view, id)) << id;
    // Ctrl+I opens nothing when the command is off
    PressKey(view, 'I', wxMOD_CONTROL);
    EXPECT_TRUE(ModalHook().Records().empty());
}

TEST_F(ReportTest, ScrollingStaysOnThePageAndAPageChangeKeepsThePosition) {
    ASSERT_TRUE(Start());
    ShrinkMainFrame(App());
    CLedraView* view = OpenReport(3);
    ASSERT_NE(view, nullptr);
    CReportWindow* window = view->GetWindow();
    const wxSize client = window->GetClientSize();
    const wxSize total = window->GetTotalSize();
    // Both directions need room to scroll. Otherwise every end position below would be 0 and the
    // checks would prove nothing.
    ASSERT_LT(client.x, total.x);
    ASSERT_LT(client.y, total.y);
    // steps: a tenth of the size, and a tenth of that
    EXPECT_EQ(window->GetPageStep(), wxSize(118, 84));
    // Whole-number division at both stages: 1189 / 10 = 118 and 847 / 10 = 84 for the page step,
    // then 118 / 10 = 11 and 84 / 10 = 8 for the line step.
    EXPECT_EQ(window->GetLineStep(), wxSize(11, 8));

    // The window opens at the top left corner, so the commands that lead further up or left are
    // off.
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_PAGE_TOP));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_MOVE_UP));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_MOVE_LEFT));
    EXPECT_TRUE(IsEnabled(view, ID_VIEW_PAGE_BOTTOM));
    EXPECT_TRUE(IsEnabled(view, ID_VIEW_MOVE_RIGHT));

    // real keys reach the window: the arrows and End are not the scroll window's
    view->GetWindow()->SetFocus();
    Pump(50);
    wxUIActionSimulator sim;
    sim.Char(WXK_END);
    PumpUntil([&] { return window->GetScrollPosition().y > 0; }, 1000);
    // The furthest position is the total size less the visible part, which puts the bottom edge of
    // the area at the bottom of the window.
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, total.y - client.y));
    sim.Char(WXK_HOME);
    PumpUntil([&] { return window->GetScrollPosition().y == 0; }, 1000);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, 0));

    PressKey(view, WXK_DOWN);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, 8));
    PressKey(view, WXK_RIGHT);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(11, 8));
    PressKey(view, WXK_END);
    // End moves only vertically; the 11 pixels from the Right key stay.
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(11, total.y - client.y));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_PAGE_BOTTOM));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_MOVE_DOWN));
    PressKey(view, WXK_DOWN);
    // Another step down at the bottom must not run past the end.
    EXPECT_EQ(window->GetScrollPosition().y, total.y - client.y);
    PressKey(view, WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(total.x - client.x, total.y - client.y));
    EXPECT_FALSE(IsEnabled(view, ID_VIEW_MOVE_RIGHT));

    // a page change leaves the position alone
    PressKey(view, WXK_PAGEDOWN);
    EXPECT_EQ(view->m_nCurrentPage, 2);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(total.x - client.x, total.y - client.y));

    PressKey(view, WXK_LEFT, wxMOD_CONTROL);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, total.y - client.y));
    PressKey(view, WXK_UP, wxMOD_CONTROL);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, 0));
    // Without Ctrl, End and Home scroll within the page; with Ctrl they change the page. The check
    // for page 2 at the end of the test would catch a mix-up of the two.
    PressKey(view, WXK_END, wxMOD_NONE);
    PressKey(view, WXK_HOME, wxMOD_NONE);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, 0));
    PressKey(view, WXK_DOWN, wxMOD_CONTROL);
    EXPECT_EQ(window->GetScrollPosition(), wxPoint(0, total.y - client.y));
    EXPECT_EQ(view->m_nCurrentPage, 2);
}

TEST_F(ReportTest, ThePageIsCentredOnlyInAWindowWiderThanThePageAndItsMargins) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(1);
    ASSERT_NE(view, nullptr);
    // A round width for the arithmetic: 1160 + 20 pixels of margin = 1180, the widest window in
    // which the page is not centred.
    view->m_nPageWidth = 1160;
    EXPECT_EQ(view->PageOffsetFor(1180), 0);
    // One pixel over the limit centres the page: (1181 - 1160) / 2 = 10, rounded down. The offset
    // therefore jumps from 0 to 10. In the same way 1300 gives 140 / 2 = 70.
    EXPECT_EQ(view->PageOffsetFor(1181), 10);
    EXPECT_EQ(view->PageOffsetFor(1200), 20);
    EXPECT_EQ(view->PageOffsetFor(1300), 70);
    EXPECT_EQ(view->PageOffsetFor(900), 0);

    // drawn: grey, the black frame, the white page, the shadow
    for (int width : {1100, 1300}) {
        // The two widths lie on either side of the limit of 1180: 1100 draws the page at offset 0
        // and 1300 draws it at 70.
        wxBitmap bitmap(width, 900, 24);
        wxMemoryDC dc(bitmap);
        // The background goes first because the page is painted over it.
        CLedraView::EraseBackground(dc, wxRect(0, 0, width, 900));
        view->DrawPage(dc, width);
        // The bitmap has to be released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        const int left = view->PageOffsetFor(width);
        // At width 1300 this is 70 + 1160 = 1230, so the shadow is probed at 1232. At width 1100
        // it is 1160, outside the bitmap, and the shadow check is skipped.
        const int right = left + view->m_nPageWidth;
        auto grey = [&](int x, int y) { return image.GetRed(x, y) == 128 && image.GetGreen(x, y) == 128; };
        auto white = [&](int x, int y) { return image.GetRed(x, y) == 255 && image.GetBlue(x, y) == 255; };
        auto black = [&](int x, int y) { return image.GetRed(x, y) == 0 && image.GetBlue(x, y) == 0; };
        // At offset 0 there is no grey strip to the left of the page, and the probe would fall
        // outside the image.
        if (left > 3) {
            EXPECT_TRUE(grey(left - 3, 400)) << width;
        }
        EXPECT_TRUE(black(left, 400)) << width;
        EXPECT_TRUE(white(left + 300, 800)) << width;  // inside the page, right of the text
        EXPECT_TRUE(grey(left + 300, 5)) << width;     // the top margin
        if (right + 2 < width) {
            EXPECT_TRUE(black(right + 2, 400)) << width;  // the shadow
        }
    }
}

TEST_F(ReportTest, GoToPageTakesAPageOfTheReportAndRefusesOthers) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5);
    ASSERT_NE(view, nullptr);
    // Page 2 differs from the first page, so the dialog can show it only by taking it from the
    // view.
    view->m_nCurrentPage = 2;
    std::vector<wxString> shown;
    // The lambda works on the open dialog while the PressKey call below is still waiting for it to
    // close. What it collects is compared afterwards.
    ModalScript<CDlgIdiNaStranu> script([&](CDlgIdiNaStranu* d) {
        shown.push_back(d->GetPageCountText()->GetLabel());
        shown.push_back(d->GetCurrentPageText()->GetLabel());
        shown.push_back(d->GetPageEdit()->GetValue());
        EXPECT_EQ(d->GetTitle(), "Idi na stranu");
        EXPECT_EQ(d->GetPageCountText()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        SaveScreenshot(d, "go-to-page");
        // 0 and 6 lie just outside the range 1 to 5, the long number is too big for a 64-bit
        // integer, and the empty text is no number at all.
        for (const char* refused : {"0", "6", "99999999999999999999", ""}) {
            // Clearing first makes the count of one record below stand for this value alone.
            ModalHook().Clear();
            d->GetPageEdit()->ChangeValue(refused);
            EXPECT_FALSE(d->OnOK()) << refused;
            EXPECT_TRUE(d->IsModal()) << refused;
            ASSERT_EQ(ModalHook().Records().size(), 1u) << refused;
            const ModalRecord& box = ModalHook().Records()[0];
            // Empty text gets the message about integers. The number too big to hold gets the
            // range message, like 0 and 6.
            if (*refused == '\0') {
                EXPECT_EQ(box.message, "Please enter an integer.");
            } else {
                // The text has letters outside ASCII, which a plain char literal would pass
                // through the current locale's conversion.
                EXPECT_EQ(box.message, wxString::FromUTF8("Morate unijeti broj između 1 i 5!")) << refused;
                EXPECT_EQ(box.title, wxString::FromUTF8("Pogrešan broj strane"));
            }
            // The refused text stays in the field for the user to correct.
            EXPECT_EQ(d->GetPageEdit()->GetValue(), refused);
        }
        d->GetPageEdit()->ChangeValue("4");
        EXPECT_TRUE(d->OnOK());
    });
    PressKey(view, 'I', wxMOD_CONTROL);
    EXPECT_EQ(script.Runs(), 1);
    // The page count, the current page, and the edit field, which starts out with the current
    // page.
    EXPECT_EQ(shown, (std::vector<wxString>{"5", "2", "2"}));
    EXPECT_EQ(view->m_nCurrentPage, 4);
}

TEST_F(ReportTest, SaveWritesTheReportAsTextUnderTheCompletedName) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(2);
    ASSERT_NE(view, nullptr);
    const std::string dir = TempDir() + "/saved";
    std::filesystem::create_directories(dir);
    const std::string expected = dir + "/expected.txt";
    // The expected text comes from the report itself, so the saves below are tested for their file
    // names and for complete output, not for the text format.
    ASSERT_TRUE(view->GetReport()->SaveAsText(expected, 1));
    const std::string text = ReadFile(expected);
    // Also proves that the expected text is not empty. ReadFile returns an empty string for a
    // missing file, which would otherwise compare equal to it.
    ASSERT_NE(text.find("Page 2 line 1\n"), std::string::npos);

    struct Case {
        std::string chosen, written;
    };
    // A name without an extension gets .txt, a trailing dot is completed rather than doubled, and
    // an extension of the user's own is kept.
    const Case cases[] = {{"report", "report.txt"}, {"second.", "second.txt"}, {"report.lst", "report.lst"}};
    for (const Case& c : cases) {
        wxString next = dir + "/" + c.chosen;
        CLedraView::SetSaveDialogHook([&](wxString& path) {
            path = next;
            // If the dialog is asked for again, the path is empty and the hook returns false,
            // which cancels. A failed save therefore cannot go round for ever.
            next.clear();
            return !path.empty();
        });
        // The length of the name picks the command: "second." has 7 characters and goes through
        // Save, the other two have 6 and 10 and go through Save As. Both commands are covered.
        Command(view, c.chosen.size() % 2 ? ID_FILE_SAVE : ID_FILE_SAVE_AS);
        EXPECT_EQ(ReadFile(dir + "/" + c.written), text) << c.chosen;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/report.lst.txt"));
    EXPECT_FALSE(view->GetDocument()->IsModified());
    EXPECT_TRUE(ModalHook().Records().empty());

    // the completed name exists: asked about; No goes back to the dialog, which is cancelled
    { std::ofstream(dir + "/report.txt") << "old"; }
    int dialogs = 0;
    CLedraView::SetSaveDialogHook([&](wxString& path) {
        path = dir + "/report";
        // Accepts the first dialog and cancels the second.
        return ++dialogs == 1;
    });
    // The answer has to be waiting before the command is sent, because the question comes up while
    // the command runs.
    ModalHook().QueueAnswer(wxID_NO);
    Command(view, ID_FILE_SAVE);
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_TRUE(ModalHook().Records()[0].message.StartsWith(dir + "/report.txt already exists."));
    EXPECT_EQ(ReadFile(dir + "/report.txt"), "old");
    // Yes replaces it
    ModalHook().Clear();
    // The same hook is still installed and counts in this variable. Without the reset it would
    // cancel at once and nothing would be written.
    dialogs = 0;
    ModalHook().QueueAnswer(wxID_YES);
    Command(view, ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(dir + "/report.txt"), text);

    // a folder that is not there: the message names the whole path
    ModalHook().Clear();
    // The %s and %d would be expanded if the path were ever used as a format string; the message
    // has to show them unchanged.
    const wxString missing = dir + "/no such folder/%s%d report";
    bool once = false;
    CLedraView::SetSaveDialogHook([&](wxString& path) {
        path = missing;
        // std::exchange returns the old value, so the first call gives true and later ones false.
        // The dialog is accepted once and then cancelled.
        return !std::exchange(once, true);
    });
    Command(view, ID_FILE_SAVE);
    ASSERT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_EQ(ModalHook().Records()[0].message, "Cannot create file: " + missing + ".txt");
    EXPECT_EQ(ModalHook().Records()[0].title, "File Creation Error");
}

TEST_F(ReportTest, ANewWindowOfAReportHasAPageOfItsOwn) {
    ASSERT_TRUE(Start());
    CLedraView* first = OpenReport(3);
    ASSERT_NE(first, nullptr);
    // Moves the first window off page 1, so that a page number shared between the windows would
    // show up below.
    Command(first, ID_VIEW_LAST_PAGE);
    Command(first, ID_WINDOW_NEW);
    Pump(100);
    CLedraView* second = LastReportView();
    ASSERT_NE(second, first);
    // Both views belong to one document; only the view and its page are new.
    EXPECT_EQ(second->GetDocument(), first->GetDocument());
    EXPECT_EQ(second->m_nCurrentPage, 1);
    EXPECT_EQ(first->m_nCurrentPage, 3);
    EXPECT_EQ(second->GetFrame()->GetLabel(), "Test Report");
    // closing one leaves the other with the report
    second->GetFrame()->Close();
    Pump(100);
    // With the second view gone, the search finds the first one again, so the document is still
    // open.
    EXPECT_EQ(LastReportView(), first);
    EXPECT_NE(first->GetReport(), nullptr);
}

}  // namespace
}  // namespace orv::test
