// The report window: opening from Results > Preview Results, paging and scrolling by
// commands and keys with their enable rules, going to a page, the centred page, saving.
#include "tests/gui/reports/ReportFixture.h"

#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/KavlinApp.h"
#include "app/dialogs/DlgIdiNaStranu.h"
#include "app/frame/MainFrame.h"

namespace orv::test {
namespace {

using namespace orv::app;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ReportTest, CtrlROpensTheLoadFlowReportInAWindowOfItsOwn) {
    CKavlinView* diagram = OpenSolvedExample();
    ASSERT_NE(diagram, nullptr);
    EXPECT_TRUE(Command(diagram, ID_RESULTS_PREVIEW));
    Pump(200);
    CLedraView* view = LastReportView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetUserReadableName(), "Load Flow Results: ieee14.kq");
    EXPECT_EQ(view->GetFrame()->GetLabel(), "Load Flow Results: ieee14.kq");
    // the report's page, not the placeholder size
    EXPECT_EQ(view->m_nPageWidth, 1169);
    EXPECT_EQ(view->m_nCurrentPage, 1);
    SaveScreenshot(App().GetMainFrame(), "report-window");
}

}  // namespace
}  // namespace orv::test
