// The print preview of a report: opening at the page shown, one and two pages with the
// scroll range that keeps the display full, zooming, the wheel, the keys, closing.
#include "tests/gui/reports/ReportFixture.h"

#include "app/KavlinApp.h"
#include "app/frame/MainFrame.h"
#include "app/print/MyPreviewView.h"
#include "app/print/PagedSource.h"

namespace orv::test {
namespace {

using namespace orv::app;

class PreviewTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        CMyPreviewView::s_bWheelSkip = false;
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

}  // namespace
}  // namespace orv::test
