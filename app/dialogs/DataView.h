// One table of the data sheet: the PV buses, the PQ buses, the power lines or the
// transformers of the network as the model's record cursor delivers them.
#pragma once

#include <wx/panel.h>

#include <vector>

class wxCheckBox;
class wxTextCtrl;

namespace orv::solver {
class IRecordCursor;
}

namespace orv::app {

class CReportListCtrl;

class CDataView : public wxPanel {
public:
    enum PageType : int { PV_BUSES = 0, PQ_BUSES = 1, POWER_LINES = 2, TRANSFORMERS = 3 };
    enum ControlId : int { IDC_DATA_LIST = 1054, IDC_SHOW_PU = 1055, IDC_SBASE = 1130 };

    explicit CDataView(wxWindow* parent);

    void SetDataSource(solver::IRecordCursor* cursor) { m_pCursor = cursor; }
    void SetPageType(int type) { m_nPageType = type; }
    int GetPageType() const { return m_nPageType; }
    // The tab text of a page type.
    static const char* TabText(int type);

    // Columns, the base power and the rows; runs once, when the page is first shown.
    bool OnInitDialog();
    bool IsInitialised() const { return m_initialised; }
    // Appends a row for each record of the page's set; nothing without a cursor.
    void FillList();

    // Columns of a page type for a list client width: heading, width, right-aligned.
    struct Column {
        const char* heading;
        int width;
        bool right;
    };
    static std::vector<Column> ColumnsFor(int type, int clientWidth, double scale);

    CReportListCtrl* m_list = nullptr;
    solver::IRecordCursor* m_pCursor = nullptr;
    int m_nPageType = PV_BUSES;
    wxTextCtrl* m_sbase = nullptr;
    wxCheckBox* m_showPu = nullptr;

private:
    bool m_initialised = false;
};

}  // namespace orv::app
