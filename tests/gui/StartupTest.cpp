// Start-up, the main frame, the palette, the splash window, settings, help and exit.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/docview.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/HelpBook.h"
#include "app/document/LedraDoc.h"
#include "platform/report/IDBReport.h"
#include "app/Resource.h"
#include "app/frame/MainFrame.h"
#include "app/frame/SplashWindow.h"
#include "app/frame/ToolPaletteBar.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;

// The fixture adds nothing of its own: each test calls Start with the arguments it needs, and
// tests of stored state call Stop and Start again so that values have to come back from the
// settings.
class StartupTest : public AppTest {};

TEST_F(StartupTest, StartsWithoutArgumentsWithTheFrameAloneAndTheToolsGreyed) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = App().GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    // The document manager exists from the start, so "no document" shows as an empty list and a
    // null active view.
    EXPECT_TRUE(App().GetDocManager()->GetDocumentsVector().empty());
    EXPECT_EQ(frame->GetActiveView(), nullptr);

    // the menu of the frame alone carries Remote, not the diagram menus
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->FindMenu("Remote"), wxNOT_FOUND);
    EXPECT_EQ(bar->FindMenu("Analysis"), wxNOT_FOUND);

    // four status panes
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);

    CToolPaletteBar* palette = frame->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsShown());
    EXPECT_EQ(palette->GetTitle(), "Tools");
    EXPECT_EQ(palette->GetButtonCount(), 18);
    // The states are refreshed explicitly, so the check does not depend on when the program would
    // next update the buttons itself.
    palette->RefreshButtonStates();
    for (int i = 0; i < palette->GetButtonCount(); ++i) {
        EXPECT_FALSE(palette->GetButton(i)->IsEnabled()) << "tool " << i << " is enabled without a diagram";
        EXPECT_FALSE(palette->GetButton(i)->GetValue());
    }
}

TEST_F(StartupTest, PaletteFloatsAtTenAndAnEighthOfTheScreenInTwoColumns) {
    ASSERT_TRUE(Start());
    CToolPaletteBar* palette = App().GetMainFrame()->GetToolPalette();
    const int screenHeight = wxGetDisplaySize().GetHeight();
    // The top edge is an eighth of the screen height in whole pixels, and the left edge stays at
    // 10. The two fixed heights below check the rule apart from the real display: 1024 / 8 = 128
    // and 768 / 8 = 96.
    EXPECT_EQ(palette->GetPosition(), wxPoint(10, screenHeight / 8));
    EXPECT_EQ(CMainFrame::PalettePosition(1024), wxPoint(10, 128));
    EXPECT_EQ(CMainFrame::PalettePosition(768), wxPoint(10, 96));

    // buttons laid out row by row, two per row: 9 rows
    EXPECT_EQ(palette->GetColumns(), 2);
    const int y0 = palette->GetButton(0)->GetPosition().y;
    EXPECT_EQ(palette->GetButton(1)->GetPosition().y, y0);
    EXPECT_GT(palette->GetButton(2)->GetPosition().y, y0);
    // With two columns, button i lies in row i / 2 and column i % 2: 17 is in row 8 and 15 in row
    // 7, while 0 and 16 both start a row and so share their x.
    EXPECT_GT(palette->GetButton(17)->GetPosition().y, palette->GetButton(15)->GetPosition().y);
    EXPECT_EQ(palette->GetButton(0)->GetPosition().x, palette->GetButton(16)->GetPosition().x);

    // the palette order of the commands
    const std::vector<int> expected = {22776, 22804, 22802, 22803, 22771, 22805, 22772, 22789, 22792,
                                       22773, 22795, 22790, 22774, 22775, 22794, 22796, 22806, 22807};
    EXPECT_EQ(CToolPaletteBar::ButtonIds(), expected);

    // With three columns the row ends after buttons 2, 5, 8, 11, 14 and 17, so the last button
    // also reports a wrap. Positions are compared only after Pump has let the new layout take
    // effect.
    palette->SetColumns(3);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(palette->IsWrapAfter(i), (i + 1) % 3 == 0) << i;
    Pump();
    EXPECT_EQ(palette->GetButton(2)->GetPosition().y, palette->GetButton(0)->GetPosition().y);
    EXPECT_GT(palette->GetButton(3)->GetPosition().y, palette->GetButton(0)->GetPosition().y);
}

TEST_F(StartupTest, AFileThatIsNotADocumentIsRefusedWithAMessage) {
    const std::string path = TempDir() + "/broken.kq";
    // the right version, then too little for the rest
    std::ofstream(path, std::ios::binary) << std::string("\x0d\x00\x00\x00this is not a network", 25);
    // The temporary stream closes at the end of its statement, so all 25 bytes, 4 of version and
    // 21 of text, are written before Start opens the file. The explicit length keeps the zero
    // bytes, at which a plain C string would end.
    EXPECT_FALSE(Start({"--no-splash", path}));
    EXPECT_TRUE(ModalHook().SawMessage("broken.kq"));
    // After a failed start there may be no document manager, so its list is checked only if it
    // exists.
    if (App().GetDocManager()) {
        EXPECT_TRUE(App().GetDocManager()->GetDocumentsVector().empty());
    }
}

// A document of another format version gets exactly the model's words, opens nothing and
// is left as it was, also when the program is already running.
TEST_F(StartupTest, ADocumentOfAnotherVersionShowsOldFileFormatAndOpensNothing) {
    const std::string path = TempDir() + "/version12.kq";
    // The first four bytes, lowest first, give 12, where the broken file of the previous test has
    // 13. The length of 8 is passed because the text contains zero bytes.
    const std::string bytes("\x0c\x00\x00\x00\xff\xff\xff\x00", 8);
    std::ofstream(path, std::ios::binary) << bytes;

    EXPECT_FALSE(Start({"--no-splash", path}));
    // The list must be known to hold a record before back() is called, since back() on an empty
    // vector is undefined.
    ASSERT_FALSE(ModalHook().Records().empty());
    EXPECT_EQ(ModalHook().Records().back().message, "Old file format.");
    Stop();

    ASSERT_TRUE(Start());
    // The record left by the failed start is dropped here, so the single one expected below can
    // only come from OpenDocumentFile or what follows the clearing.
    ModalHook().Clear();
    EXPECT_EQ(App().OpenDocumentFile(wxString::FromUTF8(path.c_str())), nullptr);
    ASSERT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_EQ(ModalHook().Records()[0].message, "Old file format.");
    EXPECT_TRUE(App().GetDocManager()->GetDocumentsVector().empty());
    // The whole file is read back in binary and compared with what was written, which shows that
    // the refused open did not rewrite or convert it.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

// Opening a document and clicking into its window must not bury the palette under the
// frame (under Xvfb no window manager keeps it on top).
TEST_F(StartupTest, ThePaletteStaysVisibleAboveADocumentWindowThatOpensAndIsClicked) {
    const std::string example = ExamplePath();
    if (!ModelCanSaveDocuments()) GTEST_SKIP() << "the model cannot read documents yet";
    ASSERT_TRUE(Start({"--no-splash", example}));
    CToolPaletteBar* palette = App().GetMainFrame()->GetToolPalette();
    Pump(300);
    // a point of the palette's border, where its panel shows and the diagram below is white
    const wxPoint border = palette->GetButton(0)->GetParent()->ClientToScreen(wxPoint(2, 2));
    const unsigned white = wxWHITE->GetRGB();  // the diagram's background
    // The pixel is read from the screen, not from the palette, so a window covering the palette
    // changes the result: white here means that the diagram lies on top.
    EXPECT_NE(ScreenPixel(border).GetRGB(), white) << "the palette is covered after the document opened";

    wxUIActionSimulator sim;
    // The simulator moves the real pointer and clicks through the window system, so the click can
    // change focus and stacking as a user's would; calling the view's handler directly would not
    // test that.
    sim.MouseMove(App().GetMainFrame()->GetActiveView()->GetFrame()->ClientToScreen(wxPoint(700, 500)));
    Pump(100);
    sim.MouseClick();
    Pump(300);
    EXPECT_NE(ScreenPixel(border).GetRGB(), white) << "the palette is covered after a click into the diagram";
}

TEST_F(StartupTest, SplashShowsAndTheFirstKeyPressClosesItAndIsSwallowed) {
    // The explicit empty list passes no "--no-splash", so the splash window is expected to appear.
    ASSERT_TRUE(Start({}));
    CSplashWindow* splash = CSplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    // The size is polled because a window may get its final size only after some events have been
    // handled.
    EXPECT_TRUE(PumpUntil([&] { return splash->GetClientSize() == wxSize(512, 311); }, 500))
        << splash->GetClientSize().x << " x " << splash->GetClientSize().y;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    // The key goes directly to the application's filter, so the test does not depend on keyboard
    // focus. Event_Processed stops the key there; the -1 expected for the second call is
    // wxWidgets' value for letting an event continue to its normal handlers.
    EXPECT_EQ(App().FilterEvent(key), int(wxApp::Event_Processed));
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    // gone: the next key is not swallowed
    EXPECT_EQ(App().FilterEvent(key), -1);
}

TEST_F(StartupTest, SplashGoesAwayByItselfAndIsNotShownWhenDisabled) {
    ASSERT_TRUE(Start({}));
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    EXPECT_TRUE(PumpUntil([] { return CSplashWindow::Current() == nullptr; }, 3000));
    Stop();
    // The second run has to begin after Stop, so that it is the argument and not the earlier
    // timeout that accounts for the missing splash.
    ASSERT_TRUE(Start({"--no-splash"}));
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
}

TEST_F(StartupTest, RecentFileListKeepsFiveAndClosingSavesIt) {
    ASSERT_TRUE(Start());
    wxDocManager* manager = App().GetDocManager();
    // Seven names go into a list of five, newest first: net7, net6, net5, net4 and net3 stay,
    // while net1 and net2 drop out.
    for (int i = 1; i <= 7; ++i) manager->AddFileToHistory(wxString::Format("%s/net%d.kq", TempDir(), i));
    EXPECT_EQ(manager->GetHistoryFilesCount(), 5u);
    EXPECT_EQ(manager->GetHistoryFile(0), wxString::Format("%s/net7.kq", TempDir()));
    wxMenu* recent = CMainFrame::RecentFilesMenu(App().GetMainFrame()->GetMenuBar());
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetMenuItemCount(), 5u);
    // The settings file is examined after Stop because closing the program is what has to save the
    // list.
    Stop();

    // the settings file holds the five, newest first
    const wxString path = CKavlinApp::GetSettingsFilePath();
    ASSERT_TRUE(wxFileExists(path)) << path.utf8_string();
    // The path has to lie below the temporary folder, otherwise the test would be writing to the
    // settings of the user who runs it.
    EXPECT_TRUE(path.StartsWith(wxString::FromUTF8(TempDir().c_str())));
    {
        wxFileConfig saved(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // The saved entries count from 1 while the history counts from 0, so file1 is history
        // entry 0 (net7) and file5 is entry 4 (net3).
        EXPECT_EQ(saved.Read("/Recent File List/file1", ""), wxString::Format("%s/net7.kq", TempDir()));
        EXPECT_EQ(saved.Read("/Recent File List/file5", ""), wxString::Format("%s/net3.kq", TempDir()));
        EXPECT_FALSE(saved.HasEntry("/Recent File List/file6"));
    }

    ASSERT_TRUE(Start());
    EXPECT_EQ(App().GetDocManager()->GetHistoryFilesCount(), 5u);
    EXPECT_EQ(App().GetDocManager()->GetHistoryFile(4), wxString::Format("%s/net3.kq", TempDir()));
}

TEST_F(StartupTest, SettingsHaveTheirDefaultsAndKeepWhatIsSaved) {
    ASSERT_TRUE(Start());
    // The variables start at 1, a value none of the defaults has, so a getter that leaves one
    // untouched is noticed.
    COLORREF line = 1, font = 1, background = 1;
    App().GetColorSettings(line, font, background);
    EXPECT_EQ(line, 0u);
    EXPECT_EQ(font, 0u);
    EXPECT_EQ(background, 0xFFFFFFu);
    EXPECT_EQ(App().GetLineWidthSetting(), 0);
    EXPECT_EQ(App().GetRemoteHostPort(), 2503);
    EXPECT_EQ(App().GetRemoteHostName(), "");

    // A COLORREF holds red in its lowest byte, so 0x0000FF is red for the lines and 0x00FF00 is
    // green for the font. The background is saved by a call of its own.
    App().SaveColorSettings(0x0000FF, 0x00FF00);
    App().SaveBackgroundColorSetting(0x202020);
    App().SaveLineWidthSetting(3);
    LOGFONT lf = MakeLogFont(-13, "Arial", 700);
    lf.lfItalic = 1;
    App().SaveFontSetting(lf, nullptr);
    // Restarting discards what the running program holds in memory, so the values below must have
    // been stored.
    Stop();
    ASSERT_TRUE(Start());
    App().GetColorSettings(line, font, background);
    EXPECT_EQ(line, 0x0000FFu);
    EXPECT_EQ(font, 0x00FF00u);
    EXPECT_EQ(background, 0x202020u);
    EXPECT_EQ(App().GetLineWidthSetting(), 3);
    EXPECT_EQ(App().GetProfile().Read("/VisualSettings/FaceName", ""), "Arial");
    EXPECT_EQ(App().GetProfile().ReadLong("/VisualSettings/Weight", 0), 700);
    EXPECT_EQ(App().GetProfile().ReadLong("/VisualSettings/Italic", 0), 1);
}

TEST_F(StartupTest, ASettingsFolderThatCannotBeMadeShowsNoMessage) {
    // the configuration folder would have to be made below a plain file
    const std::string blocker = TempDir() + "/not-a-folder";
    std::ofstream(blocker) << "x";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied at once because the pointer from getenv may no longer be valid after
    // setenv changes the variable.
    const std::string previous = saved ? saved : "";
    // The variable must be changed before Start, while the program can still pick up the unusable
    // folder.
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    // errors logged here would reach the user as a message window in the program
    struct CountingLog : wxLog {
        int errors = 0;
        void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
            // In wxWidgets a smaller level is more serious, so this counts warnings, errors and
            // fatal errors and ignores plain messages.
            if (level <= wxLOG_Warning) ++errors;
        }
    };
    // SetActiveTarget hands back the previous target without deleting it, so the test owns this
    // log. It is deleted only after the old target is active again and the count has been read.
    auto* log = new CountingLog;
    wxLog* previousLog = wxLog::SetActiveTarget(log);
    ASSERT_TRUE(Start());
    App().SaveLineWidthSetting(4);
    App().GetDocManager()->AddFileToHistory("/tmp/x.kq");
    // Stop runs while the counting log is still active, so errors from saving at exit are counted
    // as well.
    Stop();
    wxLog::SetActiveTarget(previousLog);
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    EXPECT_EQ(log->errors, 0);
    delete log;
    EXPECT_TRUE(ModalHook().Records().empty());
}

TEST_F(StartupTest, AReportOpensInItsOwnWindowOutsideFileNew) {
    ASSERT_TRUE(Start());
    IDBReport* report = createReport();
    ASSERT_NE(report, nullptr);
    report->SetTitle("Load flow");
    wxDocument* doc = App().OpenReportWindow(report);
    ASSERT_NE(doc, nullptr);
    auto* ledra = dynamic_cast<CLedraDoc*>(doc);
    ASSERT_NE(ledra, nullptr);
    // The document must hold the very report it was given, not a copy, and takes its visible name
    // from the report's title. A null report below yields no document.
    EXPECT_EQ(ledra->GetReport(), report);
    EXPECT_EQ(doc->GetUserReadableName(), "Load flow");
    EXPECT_NE(doc->GetFirstView(), nullptr);
    EXPECT_EQ(App().OpenReportWindow(nullptr), nullptr);
    // File > New offers only the diagram
    int visible = 0;
    // Templates for other kinds of document may be registered too, but only visible ones are
    // offered to the user, so exactly one may count.
    for (wxDocTemplate* t : App().GetDocManager()->GetTemplatesVector()) visible += t->IsVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
}

TEST_F(StartupTest, LabelItemListsInTheirOrder) {
    ASSERT_TRUE(Start());
    // The sizes are asserted before indexing because reading past the end of a vector is
    // undefined; indices 1 and 4 are the last entries of these lists of two and five.
    ASSERT_EQ(App().m_busLabelItems.size(), 2u);
    EXPECT_EQ(App().m_busLabelItems[1], "Bus Voltage and Angle values");
    ASSERT_EQ(App().m_transformerLabelItems.size(), 5u);
    EXPECT_EQ(App().m_transformerLabelItems[4], "Transformer ratio");
    EXPECT_EQ(App().m_shuntLabelItems[0], "Shunt values");
    EXPECT_EQ(App().m_defaultLabelItems[0], "All Fonts");
}

TEST_F(StartupTest, AboutBoxAndHelpBook) {
    ASSERT_TRUE(Start());
    wxCommandEvent about(wxEVT_MENU, ID_APP_ABOUT);
    // The command takes the same route as the menu item, and the box is recorded by the modal
    // hook, so nobody has to close it.
    App().GetMainFrame()->ProcessWindowEvent(about);
    ASSERT_FALSE(ModalHook().Records().empty());
    EXPECT_EQ(ModalHook().Records().back().title, "About Orvessa");

    ASSERT_FALSE(CHelpBook::FindBook().empty()) << "the help book is not beside the program";
    CHelpBook& help = App().GetHelpBook();
    // Index, Search and Contents are opened in turn, so each call has to switch the page the
    // previous one left showing.
    ASSERT_TRUE(help.DisplayIndex(App().GetMainFrame()));
    Pump(200);
    EXPECT_EQ(help.GetNavigationPage(), "Index");
    ASSERT_TRUE(help.DisplaySearch(App().GetMainFrame()));
    Pump(100);
    EXPECT_EQ(help.GetNavigationPage(), "Search");
    ASSERT_TRUE(help.DisplayContents(App().GetMainFrame()));
    Pump(100);
    EXPECT_EQ(help.GetNavigationPage(), "Contents");
    // The help window is closed by force so that it does not stay open after the test; there may
    // be none, hence the check.
    if (wxWindow* w = help.GetHelpWindow()) w->Close(true);
}

}  // namespace
}  // namespace orv::test
