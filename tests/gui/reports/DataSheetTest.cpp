// The data sheet of Results > Show Results in Table...: four tables of the solved
// network, their headings and numbers, and "Print" going on to the report.
#include "tests/gui/reports/ReportFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <map>
#include <vector>

#include "app/KavlinApp.h"
#include "app/controls/ReportListCtrl.h"
#include "app/dialogs/DataDlg.h"
#include "app/dialogs/DataView.h"
#include "app/frame/MainFrame.h"
#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"
#include "tests/support/LocaleGuard.h"

namespace orv::test {
namespace {

using namespace orv::app;

// One table as the sheet shows it: headings and rows of cells.
struct Table {
    std::vector<wxString> headings;
    std::vector<std::vector<wxString>> rows;
    std::vector<int> widths;

    // The row whose column `column` reads `text`; null when none does.
    const std::vector<wxString>* Row(int column, const wxString& text) const {
        for (const auto& r : rows)
            if (r[column] == text) return &r;
        return nullptr;
    }
};

Table Read(CDataView* page) {
    Table t;
    CReportListCtrl* list = page->m_list;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
        list->GetColumn(c, item);
        t.headings.push_back(item.GetText());
        t.widths.push_back(item.GetWidth());
    }
    for (int r = 0; r < list->GetItemCount(); ++r) {
        std::vector<wxString> row;
        for (int c = 0; c < list->GetColumnCount(); ++c) row.push_back(list->GetCellText(r, c));
        t.rows.push_back(row);
    }
    return t;
}

class DataSheetTest : public ReportTest {
protected:
    // Shows the sheet with Ctrl+T from the diagram; reads every page and leaves with `button`.
    std::vector<Table> ShowSheet(CKavlinView* diagram, int button, bool pictures = false) {
        std::vector<Table> tables;
        ModalScript<CDataDlg> script([&](CDataDlg* sheet) {
            EXPECT_EQ(sheet->GetTitle(), "Data tabular view");
            EXPECT_EQ(sheet->GetPrintButton()->GetLabel(), "Print");
            EXPECT_EQ(sheet->GetCloseButton()->GetLabel(), "Close");
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                sheet->GetNotebook()->SetSelection(size_t(i));
                Pump(100);
                CDataView* page = sheet->GetPage(i);
                EXPECT_EQ(sheet->GetNotebook()->GetPageText(size_t(i)), CDataView::TabText(i));
                EXPECT_EQ(page->m_sbase->GetValue(), "100.00 MVA");
                EXPECT_FALSE(page->m_showPu->IsEnabled());
                tables.push_back(Read(page));
                if (pictures) SaveScreenshot(sheet, std::string("data-sheet-") + char('0' + i));
            }
            sheet->EndModal(button);
        });
        diagram->GetFrame()->Raise();
        diagram->GetWindow()->SetFocus();
        Pump(100);
        wxUIActionSimulator sim;
        sim.Char('t', wxMOD_CONTROL);
        PumpUntil([&] { return script.Runs() > 0 && tables.size() == 4; }, 5000);
        Pump(200);
        return tables;
    }
};

TEST_F(DataSheetTest, CtrlTShowsTheFourTablesOfTheSolvedNetwork) {
    CKavlinView* diagram = OpenSolvedExample();
    ASSERT_NE(diagram, nullptr);
    const std::vector<Table> tables = ShowSheet(diagram, wxID_CANCEL, true);
    ASSERT_EQ(tables.size(), 4u);
    const std::vector<std::vector<wxString>> headings = {
        {"No.", "Name", "Pgen [MW]", "Qgen [MVAr]", "Pload [MW]", "Qload [MVAr]", "V [kV]", "Theta", "Vbase [kV]"},
        {"No.", "Name", "Pload [MW]", "Qload [MVAr]", "V [kV]", "Theta", "Vbase [kV]"},
        {"No.", "Name", "From Bus", "To Bus", "Pfrom [MW]", "Qfrom [MVAr]", "Pto [MW]", "Qto [MVAr]", "Ploss [MW]",
         "Qloss [MVAr]"},
        {"No.", "From Bus", "To Bus", "Type", "Tap Min [kV]", "Tap Max [kV]", "Tap From [kV]", "Tap To [kV]"},
    };
    // the IEEE 14-bus case: 5 PV buses, 9 PQ buses, 17 lines, 3 transformers
    const std::size_t rows[] = {5, 9, 17, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tables[i].headings, headings[i]) << "page " << i;
        ASSERT_EQ(tables[i].rows.size(), rows[i]) << "page " << i;
        // numbered from 1 on every page
        for (std::size_t r = 0; r < tables[i].rows.size(); ++r)
            EXPECT_EQ(tables[i].rows[r][0], wxString::Format("%d", int(r + 1))) << "page " << i;
        // every column wide enough to be read
        for (int w : tables[i].widths) EXPECT_GE(w, 40) << "page " << i;
    }
    // the slack bus as the solve left it
    const auto* slack = tables[0].Row(1, "Bus 1 HV");
    ASSERT_NE(slack, nullptr);
    EXPECT_EQ(*slack, (std::vector<wxString>{(*slack)[0], "Bus 1 HV", "232.393", "-16.549", "0.000", "0.000", "139.920",
                                             "0.000", "132.000"}));
    const auto* load = tables[1].Row(1, "Bus 9 LV");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ((*load)[2], "29.500");
    EXPECT_EQ((*load)[3], "16.600");
    EXPECT_EQ((*load)[4], "34.846");
    EXPECT_EQ((*load)[5], "-14.939");
    const auto* line = tables[2].Row(2, "Bus 1 HV");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((*line)[3], "Bus 2 HV");
    EXPECT_EQ(std::vector<wxString>(line->begin() + 4, line->end()),
              (std::vector<wxString>{"156.883", "-20.404", "-152.585", "27.676", "4.298", "7.272"}));
    for (const auto& t : tables[3].rows) EXPECT_TRUE(t[3] == "Fixed" || t[3] == "Regul.") << t[3];
    // "Close": no report
    EXPECT_EQ(LastReportView(), nullptr);
}

TEST_F(DataSheetTest, PrintGoesOnToTheLoadFlowReportAndNumbersKeepTheirPoint) {
    CKavlinView* diagram = OpenSolvedExample();
    ASSERT_NE(diagram, nullptr);
    ScopedDecimalCommaLocale comma;
    const std::vector<Table> tables = ShowSheet(diagram, wxID_OK);
    ASSERT_EQ(tables.size(), 4u);
    ASSERT_FALSE(tables[0].rows.empty());
    EXPECT_NE(tables[0].rows[0][2].Find('.'), wxNOT_FOUND) << tables[0].rows[0][2];
    EXPECT_EQ(tables[0].rows[0][2].Find(','), wxNOT_FOUND) << tables[0].rows[0][2];
    CLedraView* report = LastReportView();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetDocument()->GetUserReadableName(), "Load Flow Results: ieee14.kq");
}

TEST_F(DataSheetTest, AnEmptyNetworkShowsEmptyTablesWithTheirHeadings) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const std::vector<Table> tables = ShowSheet(ViewOf(doc), wxID_CANCEL);
    ASSERT_EQ(tables.size(), 4u);
    for (const Table& t : tables) {
        EXPECT_GE(t.headings.size(), 7u);
        EXPECT_TRUE(t.rows.empty());
    }
}

// One bus and one branch of each kind, all without names (null name pointers).
class UnnamedRecords : public solver::IRecordCursor {
public:
    int Reset() override {
        m_next = 0;
        return 1;
    }
    bool Next(void* record) override {
        auto* area = static_cast<solver::SolverRecordArea*>(record);
        if (m_next >= 2) return false;
        const int i = m_next++;
        if (m_set == solver::kSetBuses) {
            area->bus = solver::BusRecord{};
            area->bus.busType = m_filter == solver::kFilterPvBuses ? 0 : 1;
            area->bus.voltage = 1.05;
            area->bus.baseKV = 110.0;
            area->bus.pGen = 12.3456 * i;
        } else {
            area->branch = solver::BranchRecord{};
            area->branch.transformerKind = m_filter == solver::kFilterTransformers ? 1 + i : 0;
            area->branch.pij = -1.0005;
        }
        return true;
    }
    int GetCount() override { return 0; }
    bool SetCursor(int) override { return false; }
    void Select(int set, int filter) override {
        m_set = set;
        m_filter = filter;
    }
    void Release() override {}

private:
    int m_set = 0, m_filter = 0, m_next = 0;
};

TEST_F(DataSheetTest, RecordsWithoutNamesShowEmptyNames) {
    ASSERT_TRUE(Start());
    UnnamedRecords records;
    std::vector<Table> tables;
    auto* frame = new wxFrame(App().GetMainFrame(), wxID_ANY, "Sheet", wxPoint(0, 0), wxSize(900, 400));
    for (int type = 0; type < 4; ++type) {
        auto* page = new CDataView(frame);
        page->SetDataSource(&records);
        page->SetPageType(type);
        page->SetSize(0, 0, 900, 400);
        page->OnInitDialog();
        tables.push_back(Read(page));
    }
    EXPECT_EQ(tables[0].rows.at(0), (std::vector<wxString>{"1", "", "0.000", "0.000", "0.000", "0.000", "115.500",
                                                         "0.000", "110.000"}));
    EXPECT_EQ(tables[0].rows.at(1)[2], "12.346");
    EXPECT_EQ(tables[1].rows.at(1)[0], "2");
    EXPECT_EQ(tables[1].rows.at(1)[1], "");
    EXPECT_EQ(std::vector<wxString>(tables[2].rows.at(0).begin(), tables[2].rows.at(0).begin() + 5),
              (std::vector<wxString>{"1", "", "", "", "-1.000"}));
    EXPECT_EQ(tables[3].rows.at(0)[1], "");
    EXPECT_EQ(tables[3].rows.at(0)[3], "Fixed");
    EXPECT_EQ(tables[3].rows.at(1)[3], "Regul.");
    frame->Destroy();
}

TEST_F(DataSheetTest, ColumnsLeftOfTheNumbersNeverShrinkBelowAReadableWidth) {
    // a narrow list: the name columns keep a minimum instead of the toolkit's auto-size codes
    for (int type = 0; type < 4; ++type) {
        for (const auto& c : CDataView::ColumnsFor(type, 100, 1.0)) EXPECT_GE(c.width, 40) << type << " " << c.heading;
    }
    // a wide one: the name takes what the numbers leave
    const auto columns = CDataView::ColumnsFor(CDataView::POWER_LINES, 1000, 1.0);
    EXPECT_EQ(columns[1].width, 1000 - 640);
    const auto transformers = CDataView::ColumnsFor(CDataView::TRANSFORMERS, 1000, 1.0);
    EXPECT_EQ(transformers[1].width, (1000 - 465) / 2);
    EXPECT_EQ(transformers[2].width, (1000 - 465) / 2);
}

}  // namespace
}  // namespace orv::test
