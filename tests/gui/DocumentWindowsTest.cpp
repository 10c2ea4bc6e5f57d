// What the windows of a document show and where its file dialogs start: Save As completes
// a bare name, the main title and the tabs name the document, the recent files keep full
// paths, File > Open starts in the folder last used, the toolbar gives its fly-by texts.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "model/DocumentFile.h"
#include "model/PowerSystem.h"
#include "tests/support/GridDiagram.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;
namespace fs = std::filesystem;

// Fixture for the document window tests. Both hooks installed below write the same m_startFolder,
// so a test should have only the one it means to check active, and read the field after the dialog
// has run.
class DocumentWindows : public DocumentTest {
protected:
    void TearDown() override {
        // The chooser is static and the one from AnswerSaveAs holds a pointer to this fixture. It
        // has to go before the fixture does, or a later Save As would call into a destroyed
        // object.
        CKavlinDoc::SetSavePathChooser(nullptr);
        DocumentTest::TearDown();
    }
    // Answers Save As with a path (empty: Cancel), recording the folder it started in.
    void AnswerSaveAs(const wxString& path) {
        // The path is captured by value because the chooser runs long after this method has
        // returned. The second argument is ignored, so these tests do not check what is passed
        // there.
        CKavlinDoc::SetSavePathChooser([this, path](const wxString& folder, const wxString&) {
            m_startFolder = folder;
            return path;
        });
    }
    // Records the folder File > Open starts in and cancels it.
    void WatchOpenDialog() {
        ModalHook().SetInspector([this](wxDialog& dialog) {
            // Dialogs other than a file dialog leave m_startFolder as it was, so a test that
            // checks twice must clear it in between.
            if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) m_startFolder = files->GetDirectory();
        });
    }
    // Hands the menu event straight to the main frame, so the command has been handled, modal
    // dialogs included, when ProcessWindowEvent returns. Pump then lets the follow-up events run.
    static void Command(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        CKavlinApp::Get()->GetMainFrame()->ProcessWindowEvent(command);
        Pump(100);
    }
    // Empties the folder on every call, so a test calls it once and before saving anything. A
    // net.kq left by an earlier run would otherwise bring up the replace question where none is
    // expected.
    static std::string Folder() {
        const fs::path dir = fs::path(TempDir()) / "document-windows";
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir.string();
    }

    // Folder the last watched dialog started in; empty until one of the hooks has run.
    wxString m_startFolder;
};

TEST_F(DocumentWindows, SaveAsCompletesABareNameAndAsksBeforeReplacingTheCompletedName) {
    if (!ModelCanSaveDocuments()) GTEST_SKIP() << "the model's file is not there yet";
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    const std::string dir = Folder();
    const wxString bare = wxString::FromUTF8(dir + "/net");
    AnswerSaveAs(bare);
    ASSERT_TRUE(doc->SaveAs());
    EXPECT_TRUE(fs::exists(dir + "/net.kq"));
    EXPECT_FALSE(fs::exists(dir + "/net"));
    EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(dir + "/net.kq"));
    // The comparison of extensions ignores case: "net.KQ" stays as it is and does not become
    // "net.KQ.kq".
    EXPECT_EQ(CKavlinDoc::CompleteDocumentPath(bare + ".KQ"), bare + ".KQ") << "an extension is kept";

    // the completed name exists: No gives the dialog back, and Cancel there saves nothing
    const auto written = fs::last_write_time(dir + "/net.kq");
    // Clearing here makes the record count below cover this one SaveAs.
    ModalHook().Clear();
    int asked = 0;
    // Traced through SaveAs: the first call returns "net", which completes to the existing net.kq,
    // the question is answered No, and the second call returns an empty path, which ends the save
    // with false.
    CKavlinDoc::SetSavePathChooser([&](const wxString&, const wxString&) {
        return ++asked == 1 ? bare : wxString();  // No gives the choice back: then Cancel
    });
    ModalHook().QueueAnswer(wxID_NO);
    EXPECT_FALSE(doc->SaveAs());
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_TRUE(ModalHook().SawMessage("net.kq already exists."));
    // A false result alone would not prove that the file was left alone, so its write time is
    // compared too.
    EXPECT_EQ(fs::last_write_time(dir + "/net.kq"), written);
    ModalHook().Clear();
    // Replaces the chooser above, which would return an empty path from its third call on.
    AnswerSaveAs(bare);
    ModalHook().QueueAnswer(wxID_YES);
    EXPECT_TRUE(doc->SaveAs());
    EXPECT_TRUE(ModalHook().SawMessage("net.kq already exists."));
    EXPECT_FALSE(fs::exists(dir + "/net"));
}

TEST_F(DocumentWindows, OpenStartsInTheLastFolderAlsoAfterARestartAndRecentFilesShowFullPaths) {
    if (!ModelCanSaveDocuments()) GTEST_SKIP() << "the model's file is not there yet";
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    const std::string dir = Folder();
    AnswerSaveAs(wxString::FromUTF8(dir + "/first.kq"));
    ASSERT_TRUE(doc->SaveAs());
    // The main frame's menu is only the starting choice: when the active view has a frame of its
    // own, the recent files are read from that frame's menu bar instead.
    wxMenu* recent = CMainFrame::RecentFilesMenu(CKavlinApp::Get()->GetMainFrame()->GetMenuBar());
    if (wxView* view = CKavlinApp::Get()->GetMainFrame()->GetActiveView())
        if (view->GetFrame()) recent = CMainFrame::RecentFilesMenu(dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar());
    ASSERT_NE(recent, nullptr);
    ASSERT_GE(recent->GetMenuItemCount(), 1u);
    EXPECT_TRUE(recent->FindItemByPosition(0)->GetItemLabelText().Contains(wxString::FromUTF8(dir)))
        << recent->FindItemByPosition(0)->GetItemLabelText();

    ModalHook().Clear();
    WatchOpenDialog();
    Command(ID_FILE_OPEN);  // answered with Cancel
    EXPECT_EQ(m_startFolder, wxString::FromUTF8(dir));
    EXPECT_EQ(CKavlinApp::Get()->GetDocManager()->GetLastDirectory(), wxString::FromUTF8(dir));

    Stop();
    ASSERT_TRUE(Start());
    // Without this the folder recorded before the restart would satisfy the check even if no
    // dialog appeared.
    m_startFolder.clear();
    WatchOpenDialog();
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_startFolder, wxString::FromUTF8(dir));
    EXPECT_EQ(CKavlinApp::Get()->GetDocManager()->GetLastDirectory(), wxString::FromUTF8(dir));
}

TEST_F(DocumentWindows, TheMainTitleAndEveryTabNameTheDocumentAndShowTheModifiedMark) {
    ASSERT_TRUE(Start());
    CMainFrame* main = CKavlinApp::Get()->GetMainFrame();
    EXPECT_EQ(main->GetTitle(), "Orvessa");
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    const wxString name = doc->GetUserReadableName();
    // The title may follow only once pending events have run, so it is polled rather than read
    // once.
    EXPECT_TRUE(PumpUntil([&] { return main->GetTitle() == name + " - Orvessa"; }, 1000)) << main->GetTitle();

    ASSERT_TRUE(main->RouteToActiveView(ID_WINDOW_NEW));
    Pump(200);
    // This is a copy of the list, so it still names both views after one window is closed. From
    // then on views[1] must not be used, and the check below fetches a new list.
    const auto views = doc->GetViewsVector();
    ASSERT_EQ(views.size(), 2u);
    auto title = [](wxView* v) { return v->GetFrame()->GetLabel(); };
    EXPECT_EQ(title(views[0]), name + ":1");
    EXPECT_EQ(title(views[1]), name + ":2");
    doc->Modify(true);
    // The mark follows the window number, giving "name:1*" and not "name*:1". The main title
    // carries no mark.
    EXPECT_EQ(title(views[0]), name + ":1*");
    EXPECT_EQ(title(views[1]), name + ":2*");
    EXPECT_TRUE(PumpUntil([&] { return main->GetTitle() == name + " - Orvessa"; }, 1000)) << main->GetTitle();
    // one window left: the plain name again
    views[1]->GetFrame()->Close(true);
    // Closing a frame may leave its destruction to the event loop, so events run before the views
    // are counted.
    Pump(200);
    ASSERT_EQ(doc->GetViewsVector().size(), 1u);
    // The star is still there because the document has stayed modified since Modify(true).
    EXPECT_EQ(title(doc->GetViewsVector()[0]), name + "*");
}

TEST_F(DocumentWindows, TheStandardToolbarShowsItsFlyByTextsInTheStatusBar) {
    ASSERT_TRUE(Start());
    CMainFrame* main = CKavlinApp::Get()->GetMainFrame();
    const struct {
        int id;
        const char* text;
    } buttons[] = {
        {ID_FILE_NEW, "Create a new document"},
        {ID_FILE_OPEN, "Open an existing document"},
        {ID_SOLVE_POWER_FLOW, "Solve the power flow of the network"},
        {ID_APP_ABOUT, "Display program information and version"},
    };
    for (const auto& b : buttons) {
        // The handler is called with the tool's id directly, so the result does not depend on
        // where the real pointer is.
        main->GetStandardToolBar()->OnMouseEnter(b.id);
        EXPECT_EQ(main->GetStatusBar()->GetStatusText(0), b.text);
    }
}

TEST_F(DocumentWindows, TheDiagramShowsClassicScrollBars) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(300);
    ASSERT_NE(doc, nullptr);
    // The client size leaves out the scroll bars and the full size includes them. Bars drawn over
    // the content would take no room and leave the two sizes alike.
    wxWindow* diagram = ViewOf(doc)->GetWindow();
    ASSERT_NE(diagram, nullptr);
    // the diagram is larger than its window: bars that take their room show it goes on
    EXPECT_LT(diagram->GetClientSize().GetWidth(), diagram->GetSize().GetWidth());
    EXPECT_LT(diagram->GetClientSize().GetHeight(), diagram->GetSize().GetHeight());
}

TEST_F(DocumentWindows, TheScrollAreaGrowsWithTheDrawingSoEveryElementCanBeReached) {
    if (!ModelCanSaveDocuments()) GTEST_SKIP() << "the model's file is not there yet";
    const std::string path = Folder() + "/grid.kq";
    // Declared outside the block because the extent is needed after the model has been released.
    RECT extent{0, 0, 0, 0};
    {
        auto* model = new PowerSystem;
        // The model is reference counted: this reference keeps it alive while it is built and
        // saved, and Release gives it back.
        model->AddRef();
        BuildGridDiagram(*model, 6480);
        model->GetExtent(&extent);
        std::string error;
        ASSERT_TRUE(SaveDocument(*model, path, &error)) << error;
        model->Release();
    }
    // The drawing must exceed the standard area of 2000 by 2000, or the checks below could pass
    // without the area having grown.
    ASSERT_GT(extent.right, 2000);
    ASSERT_GT(extent.bottom, 2000);
    ASSERT_TRUE(Start());
    auto* doc = dynamic_cast<CKavlinDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    ASSERT_NE(doc, nullptr);
    Pump(200);
    wxScrolledWindow* diagram = ViewOf(doc)->GetWindow();
    const wxSize area = diagram->GetVirtualSize();
    EXPECT_GE(area.GetWidth(), extent.right + 100);
    EXPECT_GE(area.GetHeight(), extent.bottom + 100);
    // scrolled to the end, the window shows the far corner of the drawing
    diagram->Scroll(area.GetWidth(), area.GetHeight());
    Pump(50);
    // Scroll position plus client size is the far visible corner, which must reach the drawing's
    // extent in both directions.
    const POINT scroll = ViewOf(doc)->GetScrollPosition();
    EXPECT_GE(scroll.x + diagram->GetClientSize().GetWidth(), extent.right);
    EXPECT_GE(scroll.y + diagram->GetClientSize().GetHeight(), extent.bottom);

    // a new document keeps the standard area
    CKavlinDoc* fresh = NewDocument(200);
    ASSERT_NE(fresh, nullptr);
    // The large document is still open here, so this also shows that its area is not carried over
    // to another document.
    EXPECT_EQ(ViewOf(fresh)->GetWindow()->GetVirtualSize(), wxSize(2000, 2000));
}

TEST_F(DocumentWindows, FunctionKeyTenOpensTheMenuBar) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(300);
    ASSERT_NE(doc, nullptr);
    CMainFrame* main = CKavlinApp::Get()->GetMainFrame();
    int opened = 0;
    main->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        ++opened;
        // Skip passes the event on, so counting it does not keep the frame from its own handling.
        event.Skip();
    });
    // The key is sent while the diagram has the focus, so F10 must get past the diagram window to
    // reach the menu bar.
    ViewOf(doc)->GetWindow()->SetFocus();
    Pump(100);
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_F10);
    sim.KeyUp(WXK_F10);
    EXPECT_TRUE(PumpUntil([&] { return opened > 0; }, 1000));
    // Leaves the menu again so that the test does not end with it open.
    sim.Char(WXK_ESCAPE);
    sim.Char(WXK_ESCAPE);
    Pump(100);
}

}  // namespace
}  // namespace orv::test
