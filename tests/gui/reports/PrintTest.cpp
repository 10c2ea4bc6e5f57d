// Printing a report: as many pages as the report, in the report's orientation, to a file
// without a printer or a dialog.
#include "tests/gui/reports/ReportFixture.h"

#include <wx/cmndata.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/KavlinApp.h"
#include "app/print/PagedPrintout.h"
#include "app/print/ReportPages.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Pages of a PDF or PostScript file as its page objects or page comments count them.
int CountPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    int pages = 0;
    const bool pdf = text.rfind("%PDF", 0) == 0;
    const std::string mark = pdf ? "/Type /Page" : "%%Page:";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        // "/Type /Pages" is the page tree, not a page
        if (pdf && text.compare(at + mark.size(), 1, "s") == 0) continue;
        ++pages;
    }
    return pages;
}

TEST_F(ReportTest, PrintingWithoutTheDialogPrintsEveryPageOfTheReport) {
    ASSERT_TRUE(Start());
    CLedraView* view = OpenReport(5);
    ASSERT_NE(view, nullptr);
    const std::string out = TempDir() + "/report.ps";
    wxPrintData& data = App().GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(out);
    EXPECT_TRUE(Command(view, ID_FILE_PRINT_DIRECT));
    Pump(200);
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(CountPages(out), 5);
    // the report's orientation went to the printer
    EXPECT_EQ(App().GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(App().GetPrintData().GetPaperId(), wxPAPER_A4);
}

}  // namespace
}  // namespace orv::test
