/*
 * Two dialogs frame a transfer search: one collects the bus pair, step, limit and graph options,
 * the other shows the result as read-only text. The first fills both bus choices from the record
 * cursor, moves values between controls and members through its data exchange, and turns the two
 * selected positions into bus ids only once OK has passed the field and pair checks. The second
 * sends the strings its caller has set to the edits when it opens.
 */
#include "app/dialogs/analysis/DlgTransferCapability.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/MessageBox.h"
#include "app/dialogs/PropertyDialog.h"
#include "platform/text/Format.h"

namespace orv::app {

namespace {

// A spin button moves the number of its edit by whole steps within the spin's range.
void BindSpin(wxSpinButton* spin, wxTextCtrl* edit) {
    // ChangeValue sets the text without sending a text event, whereas SetValue would send one.
    spin->Bind(wxEVT_SPIN, [edit](wxSpinEvent& event) { edit->ChangeValue(Format("%d", event.GetPosition())); });
}

}  // namespace

CDlgTransferCapability::CDlgTransferCapability(solver::IRecordCursor* cursor, wxWindow* parent)
    : CAnalysisDialog(parent, "Transfer Capability"), m_pCursor(cursor) {
    auto* content = new wxBoxSizer(wxVERTICAL);

    auto buses = CPropertyDialog::NewFieldGroup(this, "Source and Destination");
    buses.grid->Add(new wxStaticText(buses.box, wxID_ANY, "From bus:"), 0, wxALIGN_CENTER_VERTICAL);
    m_comboSource = new wxChoice(buses.box, IDC_SOURCE, wxDefaultPosition, wxSize(240, -1));
    buses.grid->Add(m_comboSource, 1, wxEXPAND);
    buses.grid->Add(new wxStaticText(buses.box, wxID_ANY, "To bus:"), 0, wxALIGN_CENTER_VERTICAL);
    m_comboDest = new wxChoice(buses.box, IDC_DESTINATION, wxDefaultPosition, wxSize(240, -1));
    buses.grid->Add(m_comboDest, 1, wxEXPAND);
    content->Add(buses.group, 0, wxEXPAND | wxBOTTOM, 8);

    auto calc = CPropertyDialog::NewGroup(this, "Calculation");
    // The static box is the parent of the controls laid out in its sizer, so they are created on
    // it and not on the dialog.
    wxWindow* calcBox = calc->GetStaticBox();
    auto* calcGrid = new wxFlexGridSizer(3, wxSize(8, 4));
    calcGrid->AddGrowableCol(1);
    calcGrid->Add(new wxStaticText(calcBox, wxID_ANY, "Initial step size [MW]:"), 0, wxALIGN_CENTER_VERTICAL);
    m_editStep = new wxTextCtrl(calcBox, IDC_STEP, wxString(), wxDefaultPosition, wxSize(kEditWidth, -1));
    calcGrid->Add(m_editStep, 1, wxEXPAND);
    m_spinStep = new wxSpinButton(calcBox, IDC_STEP_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    calcGrid->Add(m_spinStep, 0, wxALIGN_CENTER_VERTICAL);
    m_useLimitCheck = new wxCheckBox(calcBox, IDC_USE_LIMIT, "Stop calculation if transfer reaches [MW]:");
    calcGrid->Add(m_useLimitCheck, 0, wxALIGN_CENTER_VERTICAL);
    m_editLimit = new wxTextCtrl(calcBox, IDC_LIMIT, wxString(), wxDefaultPosition, wxSize(kEditWidth, -1));
    calcGrid->Add(m_editLimit, 1, wxEXPAND);
    m_spinLimit = new wxSpinButton(calcBox, IDC_LIMIT_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    calcGrid->Add(m_spinLimit, 0, wxALIGN_CENTER_VERTICAL);
    calc->Add(calcGrid, 0, wxEXPAND | wxALL, 5);
    content->Add(calc, 0, wxEXPAND | wxBOTTOM, 8);
    // the spins stay hidden: the numbers are typed
    m_spinStep->Hide();
    m_spinLimit->Hide();

    auto graphs = CPropertyDialog::NewGroup(this, "Graphs");
    wxWindow* graphBox = graphs->GetStaticBox();
    m_voltageCheck = CPropertyDialog::AddCheck(graphBox, graphs, IDC_GRAPH_VOLTAGE, "Show bar chart with voltage changes");
    m_angleCheck = CPropertyDialog::AddCheck(graphBox, graphs, IDC_GRAPH_ANGLE, "Show bar chart with bus angle changes");
    m_qgenCheck = CPropertyDialog::AddCheck(graphBox, graphs, IDC_GRAPH_QGEN,
                                            "Show bar chart with bus reactive power generation changes");
    m_loadingCheck =
        CPropertyDialog::AddCheck(graphBox, graphs, IDC_GRAPH_LOADING, "Show bar chart with line load factor changes");
    content->Add(graphs, 0, wxEXPAND);

    FinishLayout(content);
    BindSpin(m_spinStep, m_editStep);
    BindSpin(m_spinLimit, m_editLimit);
    // The check box sits inside the static box, but command events travel up through the parents,
    // so a handler on the dialog receives it. The id keeps the four graph check boxes from
    // triggering it.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnStopLimitCheck(); }, IDC_USE_LIMIT);
}

void CDlgTransferCapability::DoDataExchange(DataExchange& dx) {
    dx.Double(m_editStep, m_step, kMinStep, kMaxStep);
    dx.Double(m_editLimit, m_limit, kMinLimit, kMaxLimit);
    dx.Check(m_useLimitCheck, m_bUseLimit);
    dx.Check(m_voltageCheck, m_bGraphVoltage);
    dx.Check(m_angleCheck, m_bGraphAngle);
    dx.Check(m_qgenCheck, m_bGraphQgen);
    dx.Check(m_loadingCheck, m_bGraphLoading);
    // The bus names are taken from the choices only while saving, and only if no field before them
    // failed; otherwise the earlier names stay. A choice with no selection gives an empty name.
    if (dx.IsSaving() && !dx.Failed()) {
        m_strSource = ToModelText(m_comboSource->GetStringSelection());
        m_strDest = ToModelText(m_comboDest->GetStringSelection());
    }
}

// The order matters here. The member defaults go to the controls first, because the saving
// exchange near the end reads those controls back; without the first step it would find empty
// number edits. The choices are filled and preselected before that second exchange so that it can
// pick up the names of the default buses.
void CDlgTransferCapability::OnInitDialog() {
    UpdateData(false);
    m_spinLimit->SetRange(int(kMinLimit), kLimitSpinMax);
    m_spinStep->SetRange(int(kMinStep), int(kMaxStep));
    // The range is set before the position, so that the position is judged against the new limits.
    // A spin holds whole numbers, so the value is rounded: 10.0 gives 10 and 12.5 gives 13, while
    // the member keeps its fraction.
    m_spinLimit->SetValue(int(std::lround(m_limit)));
    m_spinStep->SetValue(int(std::lround(m_step)));
    m_items = m_pCursor ? TransferBusItems(*m_pCursor) : std::vector<ChoiceItem>();
    m_comboSource->Clear();
    m_comboDest->Clear();
    // Both choices get the same items in the order of m_items, and OnOK relies on this when it
    // uses a selected position as an index.
    for (const ChoiceItem& item : m_items) {
        m_comboSource->Append(FromModelText(item.text));
        m_comboDest->Append(FromModelText(item.text));
    }
    const int count = int(m_items.size());
    // A negative default index means there is no bus to preselect, and the choice is then left
    // without a selection.
    if (DefaultSourceIndex(count) >= 0) m_comboSource->SetSelection(DefaultSourceIndex(count));
    if (DefaultDestinationIndex(count) >= 0) m_comboDest->SetSelection(DefaultDestinationIndex(count));
    UpdateData(true);
    OnStopLimitCheck();
}

// Runs on each click and once at the end of the dialog's setup, so the limit controls match the
// check box from the start. Switching the option off only disables the edit; the number typed
// there stays and is back in use when the option is switched on again.
void CDlgTransferCapability::OnStopLimitCheck() {
    m_bUseLimit = m_useLimitCheck->GetValue() ? 1 : 0;
    m_editLimit->Enable(m_bUseLimit != 0);
    m_spinLimit->Enable(m_bUseLimit != 0);
}

void CDlgTransferCapability::OnOK() {
    // A field that fails the exchange ends OK here, with the dialog still open and the ids
    // unchanged.
    if (!UpdateData(true)) return;
    const int source = m_comboSource->GetSelection();
    const int dest = m_comboDest->GetSelection();
    // An empty text means the pair is accepted. The indexing below has no range test of its own,
    // so it depends on this check to turn down a missing selection, which arrives as -1.
    const std::string problem = CheckTransferBuses(int(m_items.size()), source, dest);
    if (!problem.empty()) {
        ShowMessageBox(problem, wxString(), 0, this);
        return;
    }
    m_nSourceId = m_items[std::size_t(source)].id;
    m_nDestId = m_items[std::size_t(dest)].id;
    EndDialog(wxID_OK);
}

// ---- results ----------------------------------------------------------------------------

CDlgTransferCapabilityResults::CDlgTransferCapabilityResults(wxWindow* parent)
    : CAnalysisDialog(parent, "Transfer Capability Results") {
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 6));
    grid->AddGrowableCol(1);
    // Each call adds exactly three cells, caption, edit and unit, to match the three columns of
    // the grid. A row without a unit still adds an empty text, since otherwise the next caption
    // would slip into the unit column.
    auto add = [&](int id, const char* caption, const char* unit, long align, int width) {
        grid->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1), wxTE_READONLY | align);
        grid->Add(edit, 1, wxEXPAND);
        grid->Add(new wxStaticText(this, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
        return edit;
    };
    m_source = add(IDC_SOURCE, "Source bus:", "", wxTE_LEFT, 260);
    m_dest = add(IDC_DESTINATION, "Destination bus:", "", wxTE_LEFT, 260);
    m_rate = add(IDC_RATE, "Calculated transfer rate:", "MW", wxTE_RIGHT, 260);
    m_criticalLine = add(IDC_CRITICAL_LINE, "Line with maximum LF:", "", wxTE_LEFT, 260);
    m_maxLoading = add(IDC_MAX_LOADING, "Maximum LF value:", "%", wxTE_RIGHT, 260);
    FinishLayout(grid, "Create Report", "Close");
}

void CDlgTransferCapabilityResults::DoDataExchange(DataExchange& dx) {
    dx.Display(m_source, m_strSource);
    dx.Display(m_dest, m_strDest);
    dx.Display(m_rate, m_strRate);
    dx.Display(m_criticalLine, m_strCriticalLine);
    dx.Display(m_maxLoading, m_strMaxLoading);
}

}  // namespace orv::app
