/*
 * Edits the step groups of a switched bank through the text of list rows. The constructor gets the
 * step list pointer from the element's solver record, and OnInitDialog fills the record again for
 * the numbers and makes the rows. The buttons then change rows only, until OnOK clears the
 * element's list and rebuilds it from them. Entry 0 of that list is the value at step position 0
 * and has its own field, so rows stand for entries 1 onwards. Rows show magnitudes; OnOK puts the
 * sign back, plus for a capacitor and minus for a reactor.
 */
#include "app/dialogs/DlgVarCondenserProperties.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/MessageBox.h"
#include "app/controls/ReportListCtrl.h"
#include "app/dialogs/DlgBankSteps.h"
#include "platform/text/Format.h"

namespace orv::app {
namespace {

// One runner is shared by all dialogs of this class. As a local static it is created on first use,
// so it can be set before any dialog exists.
CDlgVarCondenserProperties::StepsRunner& Runner() {
    static CDlgVarCondenserProperties::StepsRunner runner;
    return runner;
}

wxString CountText(long count) { return wxString::Format("%ld", std::labs(count)); }
// OnOK parses this text back, so six decimals is the precision a step value keeps: -2.5 becomes
// "2.500000" and its sign is left to the bank kind.
wxString ValueText(double value) { return FromModelText(Format("%.6f", std::fabs(value))); }
std::string Utf8(const wxString& s) {
    // The buffer must stay alive until the string has copied its bytes, hence the named variable.
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

constexpr int kCountColumnWidth = 70;

}  // namespace

// An empty function brings back the modal run, see RunSteps.
void CDlgVarCondenserProperties::SetStepsRunner(StepsRunner runner) { Runner() = std::move(runner); }

CDlgVarCondenserProperties::CDlgVarCondenserProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Variable Condenser Properties", element) {
    solver::SolverRecordArea area{};
    area.bankRecord = solver::BankRecord{};
    element->FillSolverRecord(&area);
    // This is a pointer to the list and not a copy, so OnOK writes through it. It can be null, and
    // OnOK then acts as a cancel.
    m_steps = area.bankRecord.block.steps;
    // the reactor bank's captions are known now, so the layout is made for them
    const bool reactor = m_steps && area.bankRecord.block.capacitor == 0;

    wxStaticBoxSizer* current = NewGroup("Current values:");
    wxWindow* c = current->GetStaticBox();
    auto* currentGrid = NewGrid();
    m_positionEdit = AddEdit(c, currentGrid, IDC_POSITION, "Current position:", true);
    m_qGeneratedEdit = AddEdit(c, currentGrid, IDC_Q_GENERATED, "Q generated [MVAr]:", true);
    current->Add(currentGrid, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* steps = NewGroup("Steps");
    wxWindow* s = steps->GetStaticBox();
    auto* valueGrid = NewGrid();
    m_valueEdit = AddEdit(s, valueGrid, IDC_VALUE_AT_0, "Value at 0 step pos [MVAr]:");
    steps->Add(valueGrid, 0, wxEXPAND | wxALL, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_list = new CReportListCtrl(s, IDC_STEPS, wxDefaultPosition, wxSize(250, 160), wxLC_REPORT | wxBORDER_SUNKEN);
    listRow->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_add = new wxButton(s, IDC_ADD, "Add ...");
    m_edit = new wxButton(s, IDC_EDIT, "Edit ...");
    m_delete = new wxButton(s, IDC_DELETE, "Delete");
    m_up = new wxButton(s, IDC_UP, "Up");
    m_down = new wxButton(s, IDC_DOWN, "Down");
    for (wxButton* b : {m_add, m_edit, m_delete, m_up, m_down}) buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
    listRow->Add(buttons, 0);
    steps->Add(listRow, 1, wxEXPAND | wxALL, 5);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(current, 0, wxEXPAND);
    content->AddSpacer(8);
    content->Add(steps, 1, wxEXPAND);
    m_showCheck = AddCheck(this, content, IDC_SHOW, reactor ? "Show Ql:" : "Show Qc");
    FinishLayout(content);

    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddStep(); });
    m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditStep(); });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteStep(); });
    m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveStepUp(); });
    m_down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveStepDown(); });
    m_valueEdit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // Skip lets the text control do its own focus handling as well.
        event.Skip();
        // The check waits until the focus change is over, when FindFocus names the new owner. It
        // is dropped if the dialog has been hidden or the field has the focus again.
        CallAfter([this] {
            if (IsShown() && wxWindow::FindFocus() != m_valueEdit) OnKillFocusValue();
        });
    });
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        event.Skip();
        OnClickSteps();
    });
    // Needed beside the selected event: taking the last row out of the selection sends only this
    // one, and the buttons must then go off.
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        event.Skip();
        OnClickSteps();
    });
    m_list->Bind(wxEVT_LIST_COL_CLICK, [](wxListEvent&) {});  // header clicks do nothing
    // Where the list control is a composite, an inner window holds the rows and takes the focus.
    // Focus events do not travel up to the parent, so the handlers must sit on that inner window.
    wxWindow* rows = m_list->GetMainWindowOfCompositeControl() ? m_list->GetMainWindowOfCompositeControl() : m_list;
    rows->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnSetFocusSteps();
    });
    rows->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnKillFocusSteps();
    });
}

int CDlgVarCondenserProperties::RunSteps(CDlgBankSteps& dialog) {
    if (Runner()) return Runner()(dialog);
    return dialog.ShowModal();
}

void CDlgVarCondenserProperties::DoDataExchange(DataExchange& dx) {
    dx.Check(m_showCheck, m_display);
    dx.Int(m_positionEdit, m_position);
    dx.Double(m_qGeneratedEdit, m_qGenerated);
    dx.Double(m_valueEdit, m_valueAt0, 1e-06, 99999999.0);
}

void CDlgVarCondenserProperties::OnInitDialog() {
    TakeDataBlock();
    m_display = (m_flags && !m_flags->empty()) ? (*m_flags)[0] : 0;
    m_list->SetWindowStyleFlag(m_list->GetWindowStyleFlag() | wxLC_HRULES | wxLC_VRULES);
    // at least 70 pixels, and wide enough for its header in the font of this desktop
    const int countWidth = std::max(kCountColumnWidth, m_list->GetTextExtent("No of steps").GetWidth() + 20);
    m_list->InsertColumn(0, "No of steps", wxLIST_FORMAT_LEFT, countWidth);
    // The value column takes the width that is left, but at least 40 pixels: a client width of 240
    // with a count column of 90 leaves 150.
    const int rest = m_list->GetClientSize().GetWidth() - countWidth;
    m_list->InsertColumn(1, "Step value [MVAr]", wxLIST_FORMAT_RIGHT, rest > 40 ? rest : 40);
    m_delete->Disable();
    m_edit->Disable();
    m_up->Disable();
    m_down->Disable();

    solver::SolverRecordArea area{};
    area.bankRecord = solver::BankRecord{};
    m_element->FillSolverRecord(&area);
    const solver::BankBlock& block = area.bankRecord.block;
    // The field shows the magnitude; the sign is implied by m_capacitor.
    m_valueAt0 = std::fabs(block.step0Q);
    m_position = block.position;
    m_qGenerated = block.switchedQ;
    m_capacitor = block.capacitor;
    // The constructor picks the reactor caption only if there is a step list, so without one the
    // label is changed here.
    if (m_capacitor == 0) {
        SetTitle("Variable Reactor Properties");
        if (m_showCheck->GetLabel() != "Show Ql:") m_showCheck->SetLabel("Show Ql:");
    }
    UpdateData(false);
    // Starts at 1 because entry 0 is already in the value field: three entries give two rows.
    if (m_steps)
        for (std::size_t i = 1; i < m_steps->size(); ++i) AppendRow((*m_steps)[i].count, (*m_steps)[i].value);
}

void CDlgVarCondenserProperties::AppendRow(long count, double value) {
    const long row = m_list->InsertItem(m_list->GetItemCount(), CountText(count));
    m_list->SetItem(row, 1, ValueText(value));
}

// Delete works on several rows, Edit needs exactly one, and Up and Down also need a neighbour on
// that side. With row 0 of three selected, Up is off and Down is on; with a single row both are
// off.
void CDlgVarCondenserProperties::UpdateButtons(bool enable) {
    const int selected = m_list->GetSelectedCount();
    const int rows = m_list->GetItemCount();
    m_delete->Enable(enable);
    m_edit->Enable(enable && selected == 1);
    if (enable && selected == 1 && rows > 1) {
        const int s = m_list->GetFirstSelected();
        m_up->Enable(s != 0);
        m_down->Enable(s != rows - 1);
    } else {
        m_up->Disable();
        m_down->Disable();
    }
}

void CDlgVarCondenserProperties::OnClickSteps() { UpdateButtons(m_list->GetSelectedCount() > 0); }
void CDlgVarCondenserProperties::OnSetFocusSteps() { UpdateButtons(m_list->GetSelectedCount() > 0); }
// Losing the focus goes by the selection too. If it turned the buttons off, a click on one would
// disable it before it could act.
void CDlgVarCondenserProperties::OnKillFocusSteps() { UpdateButtons(m_list->GetSelectedCount() > 0); }

void CDlgVarCondenserProperties::OnKillFocusValue() {
    UpdateData(true);
    // A negative value is replaced by its magnitude in both the member and the field, since the
    // bank kind decides the sign.
    if (m_valueAt0 < 0) {
        m_valueAt0 = std::fabs(m_valueAt0);
        m_valueEdit->ChangeValue(wxString::FromUTF8(dx::FormatDouble(m_valueAt0).c_str()));
    }
}

void CDlgVarCondenserProperties::OnAddStep() {
    CDlgBankSteps steps(this);
    // Starting values offered for a new group; the row is added at the end, and only if the steps
    // dialog returns OK.
    steps.m_nSteps = 10;
    steps.m_dValue = 0.1;
    if (RunSteps(steps) == wxID_OK) AppendRow(steps.m_nSteps, steps.m_dValue);
}

void CDlgVarCondenserProperties::OnEditStep() {
    const int row = m_list->GetFirstSelected();
    // GetFirstSelected gives -1 when no row is selected.
    if (row < 0) return;
    CDlgBankSteps steps(this);
    steps.m_nSteps = Atoi(Utf8(m_list->GetCellText(row, 0)));
    steps.m_dValue = Atof(Utf8(m_list->GetCellText(row, 1)));
    if (RunSteps(steps) != wxID_OK) return;
    m_list->SetItemTextIfChanged(row, 0, CountText(steps.m_nSteps));
    m_list->SetItemTextIfChanged(row, 1, ValueText(steps.m_dValue));
}

void CDlgVarCondenserProperties::OnDeleteStep() {
    m_list->DeleteSelectedItems();
    // The selected rows are gone, so there is nothing left for these buttons to act on.
    m_delete->Disable();
    m_edit->Disable();
    m_up->Disable();
    m_down->Disable();
}

void CDlgVarCondenserProperties::OnMoveStepUp() {
    // MoveStep looks at the first selected row only, so a multiple selection is kept out here.
    if (m_list->GetSelectedCount() == 1) MoveStep(true);
}

void CDlgVarCondenserProperties::OnMoveStepDown() {
    if (m_list->GetSelectedCount() == 1) MoveStep(false);
}

void CDlgVarCondenserProperties::MoveStep(bool up) {
    const int s = m_list->GetFirstSelected();
    const int rows = m_list->GetItemCount();
    // Leaves when nothing is selected (-1), when the first row would go up or when the last would
    // go down.
    if (up ? s <= 0 : (s < 0 || s >= rows - 1)) return;
    // Both texts must be read before DeleteItem removes the row.
    const wxString count = m_list->GetCellText(s, 0);
    const wxString value = m_list->GetCellText(s, 1);
    m_list->DeleteItem(s);
    // The target counts rows after the delete. For A, B, C, moving A down leaves B, C, and
    // inserting at 1 gives B, A, C; moving C up inserts at 1 of A, B and gives A, C, B.
    const int target = up ? s - 1 : s + 1;
    const long row = m_list->InsertItem(target, count);
    m_list->SetItem(row, 1, value);
    // the moved row alone stays selected (the list may have moved the selection on delete)
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        if (i != row) m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    m_list->SelectRow(int(row));
    m_list->RefreshItem(row);
    UpdateButtons(true);
}

void CDlgVarCondenserProperties::OnOK() {
    if (!m_steps || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    const double sign = m_capacitor ? 1.0 : -1.0;
    const int rows = m_list->GetItemCount();
    // Clearing first loses nothing, because the new entries are read from the fields and rows. It
    // must stay behind the UpdateData check, or a rejected field would leave the element without
    // steps.
    m_steps->clear();
    m_steps->reserve(std::size_t(rows) + 1);
    // Entry 0 has count 0 and holds the value at step position 0. A reactor with 5 in the field
    // and one row of 3 steps at 2.5 becomes {0, -5}, {3, -2.5}.
    m_steps->push_back({0, std::fabs(m_valueAt0) * sign});
    for (int row = 0; row < rows; ++row)
        m_steps->push_back({Atoi(Utf8(m_list->GetCellText(row, 0))), Atof(Utf8(m_list->GetCellText(row, 1))) * sign});
    if (!m_flags->empty()) (*m_flags)[0] = static_cast<std::uint8_t>(m_display);
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

}  // namespace orv::app
