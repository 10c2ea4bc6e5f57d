// The print preview of a report: opening at the page shown, one and two pages with the
// scroll range that keeps the display full, zooming, the wheel, the keys, closing.
#include "tests/gui/reports/ReportFixture.h"

#include "app/KavlinApp.h"
#include "app/frame/MainFrame.h"
#include "app/print/MyPreviewView.h"
#include "app/print/PagedSource.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <set>

namespace orv::test {
namespace {

using namespace orv::app;

class PreviewTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        CMyPreviewView::s_bWheelSkip = false;
        App().m_nNumPreviewPages = 0;  // as in a program that has just started
    }
    CMyPreviewView* OpenPreview(CLedraView* view) {
        Command(view, ID_FILE_PRINT_PREVIEW);
        Pump(150);
        return view->GetPreview();
    }
};

TEST_F(PreviewTest, OpensAtThePageShownAndTwoPagesOfFiveScrollFromOneToFour) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5);
    ASSERT_NE(view, nullptr);
    view->m_nCurrentPage = 3;
    view->RefreshPage();
    CMyPreviewView* preview = OpenPreview(view);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    EXPECT_EQ(preview->GetPagesShown(), 1);
    EXPECT_EQ(preview->GetPageText(), "Page 3");
    EXPECT_FALSE(view->GetWindow()->IsShown());
    SaveScreenshot(App().GetMainFrame(), "preview-one-page");
    // real keys: PgDn and PgUp turn the page
    preview->GetPageArea()->SetFocus();
    Pump(50);
    wxUIActionSimulator sim;
    sim.Char(WXK_PAGEDOWN);
    PumpUntil([&] { return preview->GetCurrentPage() == 4; }, 1000);
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    sim.Char(WXK_PAGEUP);
    PumpUntil([&] { return preview->GetCurrentPage() == 3; }, 1000);
    EXPECT_EQ(preview->GetCurrentPage(), 3);

    preview->OnNumPageChange();
    Pump(100);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_EQ(App().m_nNumPreviewPages, 2);
    int min = 0, max = 0;
    ASSERT_TRUE(preview->GetPageScrollRange(min, max));
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 4);
    EXPECT_EQ(preview->GetPageArea()->GetScrollRange(wxVERTICAL), 4);
    EXPECT_EQ(preview->GetPageText(), "Pages 3-4");
    EXPECT_EQ(App().GetMainFrame()->GetStatusBar()->GetStatusText(0), "Pages 3-4");
    EXPECT_EQ(preview->GetPagesDisplayed(), 2);
    SaveScreenshot(App().GetMainFrame(), "preview-two-pages");

    preview->ClosePreview();
    Pump(100);
    EXPECT_EQ(view->GetPreview(), nullptr);
    EXPECT_TRUE(view->GetWindow()->IsShown());
    EXPECT_EQ(view->m_nCurrentPage, 3);
}


TEST_F(PreviewTest, TwoPagesKeepTheDisplayFullAndNextStopsAtTheLastPair) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5);
    ASSERT_NE(view, nullptr);
    struct Case {
        int shown, first;  // page shown when switching, first page of the pair after
    };
    for (const Case c : {Case{5, 4}, Case{2, 2}, Case{4, 4}, Case{1, 1}}) {
        view->m_nCurrentPage = c.shown;
        CMyPreviewView* preview = OpenPreview(view);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->GetPagesShown(), 1);
        preview->OnNumPageChange();
        EXPECT_EQ(preview->GetCurrentPage(), c.first) << "from page " << c.shown;
        EXPECT_EQ(preview->GetPageText(), wxString::Format("Pages %d-%d", c.first, c.first + 1));
        preview->OnNumPageChange();  // back to one page for the next preview
        preview->ClosePreview();
        Pump(50);
    }
    // at pages 4-5 there is no next page; PgDn changes nothing, PgUp goes back one
    App().m_nNumPreviewPages = 2;
    view->m_nCurrentPage = 4;
    CMyPreviewView* preview = OpenPreview(view);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_FALSE(preview->IsCommandEnabled(CMyPreviewView::ID_PREVIEW_NEXT));
    EXPECT_FALSE(preview->GetButton(CMyPreviewView::ID_PREVIEW_NEXT)->IsEnabled());
    auto key = [&](int code) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        event.SetEventObject(preview->GetPageArea());
        preview->GetPageArea()->GetEventHandler()->ProcessEvent(event);
    };
    key(WXK_PAGEDOWN);
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    key(WXK_PAGEUP);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    EXPECT_EQ(preview->GetPageText(), "Pages 3-4");
    key(WXK_PAGEDOWN);
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    // the vertical bar chooses the first page of the pair: 1 to 4
    EXPECT_EQ(preview->GetPageArea()->GetScrollRange(wxVERTICAL), 4);
    EXPECT_EQ(preview->GetPageArea()->GetScrollPos(wxVERTICAL), 3);
    key(WXK_ESCAPE);
    Pump(50);
    EXPECT_EQ(view->GetPreview(), nullptr);
    EXPECT_EQ(view->m_nCurrentPage, 4);
    EXPECT_EQ(App().GetMainFrame()->GetStatusBar()->GetStatusText(0), "Ready");
}

TEST_F(PreviewTest, TheWheelTurnsAPageOnEverySecondNotchOfWholePages) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5);
    ASSERT_NE(view, nullptr);
    view->m_nCurrentPage = 3;
    CMyPreviewView* preview = OpenPreview(view);
    ASSERT_NE(preview, nullptr);
    preview->OnMouseWheel(120);
    preview->OnMouseWheel(120);
    EXPECT_EQ(preview->GetCurrentPage(), 2);
    // smooth scrolling: parts of a notch count once they make a whole one
    for (int i = 0; i < 3; ++i) preview->OnMouseWheel(-40);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    preview->OnMouseWheel(-60);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    preview->OnMouseWheel(-60);  // the second notch: skipped
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    preview->OnMouseWheel(-120);
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    preview->OnMouseWheel(-120);
    preview->OnMouseWheel(-120);
    EXPECT_EQ(preview->GetCurrentPage(), 5);
    // at the end a notch turns nothing but still counts
    preview->OnMouseWheel(-120);
    EXPECT_FALSE(CMyPreviewView::s_bWheelSkip);
    preview->OnMouseWheel(-120);
    EXPECT_EQ(preview->GetCurrentPage(), 5);
    EXPECT_TRUE(CMyPreviewView::s_bWheelSkip);
}

TEST_F(PreviewTest, ZoomFollowsTheCountOfZoomInAndClicksCycleThroughTheStates) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5, IDBReport::kPortrait);
    ASSERT_NE(view, nullptr);
    App().m_nNumPreviewPages = 2;
    view->m_nCurrentPage = 2;
    CMyPreviewView* preview = OpenPreview(view);
    ASSERT_NE(preview, nullptr);
    using Z = CMyPreviewView::ZoomState;
    EXPECT_FALSE(preview->IsCommandEnabled(CMyPreviewView::ID_PREVIEW_ZOOM_OUT));
    preview->OnZoomIn();  // the first: whole page, then one step in
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_MIDDLE);
    EXPECT_EQ(preview->GetPageText(), "Page 2");
    EXPECT_FALSE(preview->IsCommandEnabled(CMyPreviewView::ID_PREVIEW_NUMPAGE));
    SaveScreenshot(App().GetMainFrame(), "preview-zoom-middle");
    preview->OnZoomOut();
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_OUT);
    EXPECT_EQ(preview->GetPageText(), "Pages 2-3");
    EXPECT_EQ(preview->GetPageArea()->GetScrollRange(wxVERTICAL), 4);
    preview->OnZoomIn();  // the second: middle, then one step in, straight to full
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_IN);
    EXPECT_FALSE(preview->IsCommandEnabled(CMyPreviewView::ID_PREVIEW_ZOOM_IN));
    // zoomed in the wheel moves the page down by its delta
    const int before = preview->GetPageArea()->GetScrollPos(wxVERTICAL);
    preview->OnMouseWheel(120);
    EXPECT_EQ(preview->GetPageArea()->GetScrollPos(wxVERTICAL), before + 120);
    SaveScreenshot(App().GetMainFrame(), "preview-zoom-full");
    preview->OnZoomOut();
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_MIDDLE);
    preview->OnZoomOut();
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_OUT);
    EXPECT_EQ(preview->m_nZoomInCount, 2);

    // a click on the second sheet zooms in on it; two more clicks come back to whole pages
    wxWindow* area = preview->GetPageArea();
    const wxSize client = area->GetClientSize();
    const wxPoint second(client.x * 3 / 4, client.y / 2);
    preview->OnLButtonDown(second);
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_MIDDLE);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    preview->OnLButtonDown(wxPoint(client.x / 2, client.y / 2));
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_IN);
    preview->OnLButtonDown(wxPoint(client.x / 2, client.y / 2));
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_OUT);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
    EXPECT_EQ(preview->GetPageText(), "Pages 3-4");
    // grey around the sheets is no page
    preview->OnLButtonDown(wxPoint(2, 2));
    EXPECT_EQ(preview->GetZoomState(), Z::ZOOM_OUT);
}

TEST_F(PreviewTest, TheToolBarHasItsPictureButtonsTipsAndTheOneOrTwoPagesPicture) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(3);
    ASSERT_NE(view, nullptr);
    CMyPreviewView* preview = OpenPreview(view);
    ASSERT_NE(preview, nullptr);
    const int ids[] = {CMyPreviewView::ID_PREVIEW_PRINT,   CMyPreviewView::ID_PREVIEW_NEXT,
                       CMyPreviewView::ID_PREVIEW_PREV,    CMyPreviewView::ID_PREVIEW_NUMPAGE,
                       CMyPreviewView::ID_PREVIEW_ZOOM_IN, CMyPreviewView::ID_PREVIEW_ZOOM_OUT};
    const char* tips[] = {"Print the report", "Move to next page", "Move to previous page",
                          "Preview 2 pages at a time", "Zoom in", "Zoom out"};
    int lastRight = 0;
    for (int i = 0; i < 6; ++i) {
        wxWindow* button = preview->GetButton(ids[i]);
        ASSERT_NE(button, nullptr) << ids[i];
        EXPECT_EQ(button->GetSize(), wxSize(23, 22)) << ids[i];
        ASSERT_NE(button->GetToolTip(), nullptr);
        EXPECT_EQ(button->GetToolTip()->GetTip(), tips[i]);
        EXPECT_GE(button->GetPosition().x, lastRight) << "buttons overlap";
        lastRight = button->GetRect().GetRight();
    }
    auto* close = dynamic_cast<wxButton*>(preview->GetButton(CMyPreviewView::ID_PREVIEW_CLOSE));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel(), "&Close");
    EXPECT_EQ(close->GetToolTip()->GetTip(), "Close report");
    EXPECT_GT(close->GetPosition().x, lastRight);
    EXPECT_FALSE(preview->GetButton(CMyPreviewView::ID_PREVIEW_PREV)->IsEnabled());
    EXPECT_FALSE(preview->GetButton(CMyPreviewView::ID_PREVIEW_ZOOM_OUT)->IsEnabled());
    EXPECT_EQ(preview->m_bTwoPageImage, 0);
    SaveScreenshot(preview->GetToolBar(), "preview-toolbar");
    preview->OnNumPageChange();
    EXPECT_EQ(preview->m_bTwoPageImage, 1);
    EXPECT_EQ(preview->GetButton(CMyPreviewView::ID_PREVIEW_NUMPAGE)->GetToolTip()->GetTip(),
              "Preview 1 page at a time");
    // the next preview opens with the number of pages chosen last
    preview->ClosePreview();
    Pump(50);
    preview = OpenPreview(view);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_EQ(preview->m_bTwoPageImage, 1);
    EXPECT_EQ(preview->m_nZoomInCount, 0);
}

// A source that is not a report: what the diagram's printing hands the preview.
class CountingSource : public IPagedSource {
public:
    explicit CountingSource(std::set<int>* rendered) : m_rendered(rendered) {}
    int GetPageCount() const override { return 3; }
    wxSize GetPageSize() const override { return wxSize(827, 1169); }
    bool RenderPage(int page, wxDC& dc, const wxRect& target) const override {
        m_rendered->insert(page);
        dc.SetBrush(*wxRED_BRUSH);
        dc.DrawRectangle(target.x + 10, target.y + 10, target.width / 2, target.height / 3);
        return true;
    }
    bool IsLandscape() const override { return false; }
    wxString GetTitle() const override { return "Sheets"; }

private:
    std::set<int>* m_rendered;
};

TEST_F(PreviewTest, AnyPagedSourceCanBePreviewedInAnyFrame) {
    ASSERT_TRUE(Start());
    auto* frame = new wxFrame(App().GetMainFrame(), wxID_ANY, "Sheets", wxPoint(0, 0), wxSize(900, 700));
    auto* content = new wxWindow(frame, wxID_ANY);
    frame->Show();
    Pump(100);
    std::set<int> rendered;
    int printed = 0, closed = 0;
    int pages = 2;
    CMyPreviewView::Options options;
    options.currentPage = 2;
    options.numPreviewPages = &pages;
    options.onPrint = [&] { ++printed; };
    options.onClosed = [&] { ++closed; };
    CMyPreviewView* preview = CMyPreviewView::Open(frame, content, std::make_unique<CountingSource>(&rendered), options);
    ASSERT_NE(preview, nullptr);
    Pump(200);
    EXPECT_FALSE(content->IsShown());
    EXPECT_EQ(preview->GetPageText(), "Pages 2-3");
    EXPECT_EQ(rendered, (std::set<int>{2, 3}));
    EXPECT_GT(preview->GetPageArea()->GetClientSize().y, 300);
    preview->OnPrint();
    Pump(100);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(content->IsShown());
    EXPECT_EQ(content->GetSize(), frame->GetClientSize());
    EXPECT_EQ(CMyPreviewView::Open(frame, content, nullptr, {}), nullptr);
    frame->Destroy();
    Pump(50);
}
}  // namespace
}  // namespace orv::test
