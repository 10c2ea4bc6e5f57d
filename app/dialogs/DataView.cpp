/*
 * Builds the panel for one table of the data sheet and fills it from the record cursor. The
 * constructor makes only the controls; the page type and the cursor are set afterwards, and
 * OnInitDialog then measures the list, appends the columns and calls FillList. Both setters
 * therefore have to run before OnInitDialog, whose work is done a single time. ColumnsFor and
 * FillList switch on the same page type and must agree on the order and number of columns, because
 * cells are placed by position and not by heading.
 */
#include "app/dialogs/DataView.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/RecordWalk.h"
#include "app/MessageBox.h"
#include "app/controls/ReportListCtrl.h"
#include "platform/text/Format.h"

namespace orv::app {
namespace {

constexpr int kMinNameWidth = 90;  // the name columns never shrink below this (before scaling)

// Three decimals, so 12.3456 is listed as 12.346.
wxString Number(double value) { return wxString::FromUTF8(Format("%.3f", value).c_str()); }

// Record names are null when the element has none.
wxString Name(const char* name) { return name ? FromModelText(name) : wxString(); }

// The width a column of `units` takes in a font wider than the one the widths were made for.
int Scaled(double units, double scale) { return int(std::lround(units * scale)); }

}  // namespace

// No columns are made here: they depend on the page type, which is still the default, and on the
// client width, which the layout has yet to settle.
CDataView::CDataView(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    m_list = new CReportListCtrl(this, IDC_DATA_LIST, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    auto* label = new wxStaticText(this, wxID_ANY, "Sbase:");
    m_sbase = new wxTextCtrl(this, IDC_SBASE, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxTE_RIGHT);
    m_showPu = new wxCheckBox(this, IDC_SHOW_PU, "Show in p.u.");
    m_showPu->Disable();
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bottom->Add(m_sbase, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 24);
    bottom->Add(m_showPu, 0, wxALIGN_CENTER_VERTICAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the list all spare height; the row below it, added with 0, keeps its own.
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 7);
    sizer->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizer(sizer);
}

const char* CDataView::TabText(int type) {
    switch (type) {
    case PV_BUSES: return "PV Buses";
    case PQ_BUSES: return "PQ Buses";
    case POWER_LINES: return "Power Lines";
    case TRANSFORMERS: return "Transformers";
    default: return "";
    }
}

// The fixed columns are summed first and the name column takes what is left of w. For PV buses at
// scale 1 and w = 800 that is 800 - (40 + 7 * 75) = 235. At w = 600 only 35 would remain, so the
// 90 minimum applies and the table becomes wider than the list. The multiplier in each rest() call
// is the number of 75-unit columns and has to change when such a column is added or removed.
std::vector<CDataView::Column> CDataView::ColumnsFor(int type, int w, double scale) {
    const int number = Scaled(75, scale), no = Scaled(40, scale), tap = Scaled(85, scale);
    const int minName = Scaled(kMinNameWidth, scale);
    // "client width minus N" never goes below a readable width (-1 and -2 mean auto-size)
    auto rest = [&](int used) { return std::max(minName, w - used); };
    switch (type) {
    case PV_BUSES:
        return {{"No.", no, true},         {"Name", rest(no + 7 * number), false},
                {"Pgen [MW]", number, true}, {"Qgen [MVAr]", number, true},
                {"Pload [MW]", number, true}, {"Qload [MVAr]", number, true},
                {"V [kV]", number, true},     {"Theta", number, true},
                {"Vbase [kV]", number, true}};
    case PQ_BUSES:
        return {{"No.", no, true},          {"Name", rest(no + 5 * number), false},
                {"Pload [MW]", number, true}, {"Qload [MVAr]", number, true},
                {"V [kV]", number, true},     {"Theta", number, true},
                {"Vbase [kV]", number, true}};
    case POWER_LINES:
        return {{"No.", no, true},           {"Name", rest(no + 8 * number), false},
                {"From Bus", number, false},  {"To Bus", number, false},
                {"Pfrom [MW]", number, true}, {"Qfrom [MVAr]", number, true},
                {"Pto [MW]", number, true},   {"Qto [MVAr]", number, true},
                {"Ploss [MW]", number, true}, {"Qloss [MVAr]", number, true}};
    case TRANSFORMERS: {
        // Two name columns share the remainder equally: with w = 800 and scale 1, (800 - 40 - 425)
        // / 2 = 167, the odd pixel being dropped by the integer division.
        const int bus = std::max(minName, (w - no - 5 * tap) / 2);
        return {{"No.", no, true},        {"From Bus", bus, false},      {"To Bus", bus, false},
                {"Type", tap, false},     {"Tap Min [kV]", tap, true},   {"Tap Max [kV]", tap, true},
                {"Tap From [kV]", tap, true}, {"Tap To [kV]", tap, true}};
    }
    default: return {};
    }
}

// The flag is set before any work, so a repeated call returns at once and cannot append the
// columns and rows a second time.
bool CDataView::OnInitDialog() {
    if (m_initialised) return true;
    m_initialised = true;
    // the widths were made for a font whose average character is 6 pixels wide
    const double scale = std::max(1.0, ConvertDialogToPixels(wxSize(4, 0)).x / 6.0);
    // The name width follows from the client width at this moment, so the page should already have
    // its final size; nothing here recomputes it later.
    const int w = m_list->GetClientSize().x;
    for (const Column& c : ColumnsFor(m_nPageType, w, scale))
        m_list->AppendColumn(c.heading, c.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, c.width);
    m_sbase->ChangeValue("100.00 MVA");
    FillList();
    return true;
}

// Rows are added to whatever the list already holds, so a second call would show each record
// twice. Column 0 is the "No." column that belongs to AddNumberedRow, which is why the texts start
// at column 1.
void CDataView::FillList() {
    if (!m_pCursor) return;
    auto cells = [this](std::initializer_list<wxString> texts) {
        const int row = m_list->AddNumberedRow();
        int column = 1;
        for (const wxString& text : texts) m_list->SetItem(row, column++, text);
    };
    switch (m_nPageType) {
    case PV_BUSES:
        // The record's voltage is relative to its base: 1.05 with a base of 110 is listed as
        // 115.500 under "V [kV]". The cells follow the headings of the PV case in ColumnsFor.
        analysis::ForEachBus(*m_pCursor, solver::kFilterPvBuses, [&](const solver::BusRecord& b) {
            cells({Name(b.name), Number(b.pGen), Number(b.qGen), Number(b.pLoad), Number(b.qLoad),
                   Number(b.voltage * b.baseKV), Number(b.angle), Number(b.baseKV)});
            return true;
        });
        break;
    case PQ_BUSES:
        analysis::ForEachBus(*m_pCursor, solver::kFilterPqBuses, [&](const solver::BusRecord& b) {
            cells({Name(b.name), Number(b.pLoad), Number(b.qLoad), Number(b.voltage * b.baseKV), Number(b.angle),
                   Number(b.baseKV)});
            return true;
        });
        break;
    case POWER_LINES:
        // pij and qij go under the "from" headings, pji and qji under the "to" headings.
        analysis::ForEachBranch(*m_pCursor, solver::kFilterLines, [&](const solver::BranchRecord& r) {
            cells({Name(r.name), Name(r.fromName), Name(r.toName), Number(r.pij), Number(r.qij), Number(r.pji),
                   Number(r.qji), Number(r.pLoss), Number(r.qLoss)});
            return true;
        });
        break;
    case TRANSFORMERS:
        // Only kind 2 is listed as "Regul."; any other value reads "Fixed". The first cell is the
        // from bus, as this table has no name column.
        analysis::ForEachBranch(*m_pCursor, solver::kFilterTransformers, [&](const solver::BranchRecord& r) {
            cells({Name(r.fromName), Name(r.toName), r.transformerKind == 2 ? wxString("Regul.") : wxString("Fixed"),
                   Number(r.minTap), Number(r.maxTap), Number(r.fromTap), Number(r.toTap)});
            return true;
        });
        break;
    default: break;
    }
}

}  // namespace orv::app
