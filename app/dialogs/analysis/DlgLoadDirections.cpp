/*
 * Shows the direction factors of the buses in a list, lets the user edit them for one or several
 * rows, and hands them to the model on OK. Opening reads the rows through the record cursor into
 * m_rows, and the edit dialogs and the reset change only that copy, after which the affected rows
 * are redrawn. Cancelling therefore leaves the model as it was. The two smaller dialogs hold
 * factors that the caller sets before ShowModal and reads back after wxID_OK. The position in the
 * list doubles as the index into m_rows, so the list must keep its order.
 */
#include "app/dialogs/analysis/DlgLoadDirections.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/MessageBox.h"
#include "app/controls/ReportListCtrl.h"
#include "app/dialogs/PropertyDialog.h"
#include "app/dialogs/SavePath.h"
#include "model/IPowerSystem.h"

namespace orv::app {

namespace {

// wide enough for the column titles in the toolkit's font
constexpr int kFactorColumnWidth = 100;
// The six columns after the name take 600 pixels together; a change in the number of columns must
// be followed here.
constexpr int kOtherColumnsWidth = 6 * kFactorColumnWidth;
// Lower bound for the name column when the list is too narrow for all columns.
constexpr int kMinNameColumnWidth = 120;

const char* const kColumnTitles[kLoadDirectionColumns] = {
    "Bus Name", "Pgen [MW]", "Pload [MW]", "Qload [MVAr]", "kPg", "kPl", "kQl",
};

// A factor edit beside its label in a two-column grid.
wxTextCtrl* AddFactorEdit(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& caption) {
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(kEditWidth, -1));
    grid->Add(edit, 0, wxEXPAND);
    return edit;
}

}  // namespace

// ---- CDlgLoadDirections ----------------------------------------------------------------

CDlgLoadDirections::CDlgLoadDirections(solver::IRecordCursor* cursor, IPowerSystem* model, wxWindow* parent)
    : CAnalysisDialog(parent, "Load Directions"), m_pCursor(cursor), m_pModel(model) {
    // Room for 500 ids up front; the vector still grows beyond that.
    m_busIds.reserve(500);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, "Load and genearation directions:"), 0, wxBOTTOM, 4);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    m_list = new CReportListCtrl(this, IDC_LIST, wxDefaultPosition, wxSize(830, 320),
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    middle->Add(m_list, 1, wxEXPAND);
    auto* side = new wxBoxSizer(wxVERTICAL);
    m_editButton = new wxButton(this, IDC_EDIT_DIRECTION, "&Edit...");
    m_adjustAllButton = new wxButton(this, IDC_ADJUST_ALL, "Adjust &All...");
    side->Add(m_editButton, 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(m_adjustAllButton, 0, wxEXPAND | wxBOTTOM, 4);
    side->Add(new wxButton(this, IDC_AUTO_ADJUST, "Auto Adjust"), 0, wxEXPAND | wxBOTTOM, 4);
    // "Load..." and "Save..." do nothing and stay hidden
    for (auto [id, label] : {std::pair<int, const char*>{IDC_LOAD, "Load..."}, {IDC_SAVE, "Save..."}}) {
        auto* hidden = new wxButton(this, id, label);
        hidden->Hide();
        side->Add(hidden, 0, wxEXPAND | wxBOTTOM, 4);
    }
    middle->Add(side, 0, wxLEFT, 8);
    content->Add(middle, 1, wxEXPAND);

    auto* options = new wxFlexGridSizer(3, wxSize(8, 6));
    options->AddGrowableCol(1);
    m_stopCheck = new wxCheckBox(this, IDC_STOP_CHECK, "Stop and show results on grid for total load [MW]:");
    m_stopEdit = new wxTextCtrl(this, IDC_STOP_LOAD, wxString(), wxDefaultPosition, wxSize(kEditWidth, -1));
    options->Add(m_stopCheck, 0, wxALIGN_CENTER_VERTICAL);
    options->Add(m_stopEdit, 0, wxALIGN_CENTER_VERTICAL);
    options->AddSpacer(0);
    m_outputCheck = new wxCheckBox(this, IDC_OUTPUT_CHECK, "Create output file for later processing");
    m_outputEdit = new wxTextCtrl(this, IDC_OUTPUT_FILE, wxString(), wxDefaultPosition, wxSize(320, -1));
    m_browseButton = new wxButton(this, IDC_BROWSE, "...", wxDefaultPosition, wxSize(36, -1));
    options->Add(m_outputCheck, 0, wxALIGN_CENTER_VERTICAL);
    options->Add(m_outputEdit, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    options->Add(m_browseButton, 0, wxALIGN_CENTER_VERTICAL);
    content->Add(options, 0, wxEXPAND | wxTOP, 10);

    // Fits the dialog to its content, so it has to follow the last control added to the sizers.
    FinishLayout(content);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnOutputFileCheck(); }, IDC_OUTPUT_CHECK);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnStopLoadCheck(); }, IDC_STOP_CHECK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditDirection(); }, IDC_EDIT_DIRECTION);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdjustAll(); }, IDC_ADJUST_ALL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnResetDirections(); }, IDC_AUTO_ADJUST);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseOutputFile(); }, IDC_BROWSE);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, IDC_LOAD);
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, IDC_SAVE);
    // Shared by selection and focus events. Skip lets the list handle the event itself, and the
    // deferred call then counts the selection in its final state.
    auto listChanged = [this](wxEvent& event) {
        event.Skip();
        CallAfter([this] { OnListChanged(); });  // once the list has taken the click
    };
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, listChanged);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, listChanged);
    m_list->Bind(wxEVT_SET_FOCUS, listChanged);
    m_list->Bind(wxEVT_KILL_FOCUS, listChanged);
}

// Runs in both directions. The path is converted by hand as UTF-8, while the flags and the number
// go through the exchange helpers. ChangeValue fills the field without sending a text event.
void CDlgLoadDirections::DoDataExchange(DataExchange& dx) {
    if (dx.IsSaving()) {
        m_strOutputFile = m_outputEdit->GetValue().utf8_string();  // a path: the file system's bytes
    } else {
        m_outputEdit->ChangeValue(wxString::FromUTF8(m_strOutputFile));
    }
    dx.Check(m_outputCheck, m_bOutputFile);
    dx.Check(m_stopCheck, m_bStopAtLoad);
    dx.Double(m_stopEdit, m_stopLoad);
}

void CDlgLoadDirections::OnInitDialog() {
    // room for the vertical bar a long list gets, so the last column is not cut off
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
    // The metric is negative where the platform cannot tell the bar's width; 16 pixels stand in
    // for it then.
    const int client = m_list->GetClientSize().GetWidth() - (bar > 0 ? bar : 16);
    for (int c = 0; c < kLoadDirectionColumns; ++c) {
        // The name column takes what the other six leave: 813 usable pixels give it 213, while 650
        // would leave 50 and so give it the minimum of 120.
        const int width = c == 0 ? std::max(kMinNameColumnWidth, client - kOtherColumnsWidth) : kFactorColumnWidth;
        m_list->AppendColumn(kColumnTitles[c], c == 0 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT, width);
    }
    m_rows.clear();
    m_busIds.clear();
    // A null file name from the model becomes an empty string, since a std::string must not be
    // assigned a null pointer.
    if (m_pModel) m_strOutputFile = m_pModel->GetPVOutputFile() ? m_pModel->GetPVOutputFile() : "";
    if (m_pCursor) m_rows = ReadLoadDirectionRows(*m_pCursor);
    // List item, m_rows and m_busIds share the index i. InsertItem fills the name column and
    // ShowRow the others, so the item has to exist first.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_list->InsertItem(long(i), FromModelText(m_rows[i].name));
        ShowRow(int(i));
        m_busIds.push_back(m_rows[i].busId);
    }
    m_editButton->Enable(m_list->GetSelectedCount() > 0);
    m_adjustAllButton->Enable(!m_rows.empty());
    // The members go to the controls before OnStopLoadCheck, because that handler reads the check
    // boxes back into the members. In the reverse order the flags set before opening would be
    // lost.
    UpdateData(false);
    OnStopLoadCheck();
}

// Redraws the cells from column 1 on; the name in column 0 is set once on opening and does not
// change with an edit. A row outside m_rows is ignored.
void CDlgLoadDirections::ShowRow(int row) {
    if (row < 0 || row >= int(m_rows.size())) return;
    for (int c = 1; c < kLoadDirectionColumns; ++c)
        m_list->SetItemTextIfChanged(row, c, wxString::FromUTF8(LoadDirectionCell(m_rows[std::size_t(row)], c)));
}

// Brings the two options and their controls into agreement. The output flag is taken back from
// options after ApplyExclusiveOptions, so a change made there reaches both the member and the
// check box; the stop flag is not written back. SetValue sends no check box event, so this does
// not call itself again.
void CDlgLoadDirections::ApplyOptionEnables() {
    LoadDirectionOptions options{m_bOutputFile != 0, m_bStopAtLoad != 0};
    const LoadDirectionEnables enables = ApplyExclusiveOptions(options);
    m_bOutputFile = options.outputFile ? 1 : 0;
    m_outputCheck->SetValue(options.outputFile);
    m_outputCheck->Enable(enables.outputCheck);
    m_stopEdit->Enable(enables.stopLoad);
    m_outputEdit->Enable(enables.outputFile);
    m_browseButton->Enable(enables.outputFile);
}

// Both boxes are read, not just the one clicked, because the rule between the options needs the
// current state of each.
void CDlgLoadDirections::OnOutputFileCheck() {
    m_bOutputFile = m_outputCheck->GetValue() ? 1 : 0;
    m_bStopAtLoad = m_stopCheck->GetValue() ? 1 : 0;
    ApplyOptionEnables();
}

// Also called at the end of OnInitDialog to set the first enabled states.
void CDlgLoadDirections::OnStopLoadCheck() {
    m_bOutputFile = m_outputCheck->GetValue() ? 1 : 0;
    m_bStopAtLoad = m_stopCheck->GetValue() ? 1 : 0;
    ApplyOptionEnables();
}

void CDlgLoadDirections::OnListChanged() {
    if (m_editButton) m_editButton->Enable(m_list->GetSelectedCount() > 0);
}

// Returns the selected positions in ascending order. GetNextItem starts before the first item with
// -1 and returns -1 when no further one is selected. Positions past the end of m_rows are dropped,
// so callers can index with the result directly.
std::vector<int> CDlgLoadDirections::SelectedRows() const {
    std::vector<int> rows;
    for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (row < long(m_rows.size())) rows.push_back(int(row));
    return rows;
}

// One selected row opens the single editor, several open the one with a check box for each factor,
// and none does nothing. In both cases a cancelled dialog returns before any row is changed.
void CDlgLoadDirections::OnEditDirection() {
    const std::vector<int> selected = SelectedRows();
    if (selected.size() == 1) {
        // The reference stays valid while the dialog is open, because m_rows is refilled only in
        // OnInitDialog and edits do not resize it.
        LoadDirectionRow& row = m_rows[std::size_t(selected[0])];
        const DirectionFactors f = BeginSingleEdit(row);
        CDlgEditLoadDirection dialog(this);
        dialog.m_kPgen = f.kPgen;
        dialog.m_kPload = f.kPload;
        dialog.m_kQload = f.kQload;
        dialog.m_bHasGenerator = f.hasGenerator;
        dialog.m_bHasLoad = f.hasLoad;
        if (dialog.ShowModal() != wxID_OK) return;
        // Starting from f keeps the generator and load flags, which the dialog does not hand back;
        // only the three factors are replaced.
        DirectionFactors edited = f;
        edited.kPgen = dialog.m_kPgen;
        edited.kPload = dialog.m_kPload;
        edited.kQload = dialog.m_kQload;
        ApplySingleEdit(row, edited);
        ShowRow(selected[0]);
    } else if (selected.size() > 1) {
        MultipleEdit edit = BeginMultipleEdit(m_rows, selected);
        CDlgEditAllDirections dialog(this);
        dialog.m_kPgen = edit.factors.kPgen;
        dialog.m_kPload = edit.factors.kPload;
        dialog.m_kQload = edit.factors.kQload;
        dialog.m_bHasGenerator = edit.factors.hasGenerator;
        dialog.m_bHasLoad = edit.factors.hasLoad;
        if (dialog.ShowModal() != wxID_OK) return;
        // The adjust flags tell ApplyMultipleEdit which factors the user ticked. They are read
        // after the dialog has closed, as its own opening sets them from the generator and load
        // flags.
        edit.adjustGenerator = dialog.m_bAdjustGen != 0;
        edit.adjustPload = dialog.m_bAdjustPload != 0;
        edit.adjustQload = dialog.m_bAdjustQload != 0;
        edit.factors.kPgen = dialog.m_kPgen;
        edit.factors.kPload = dialog.m_kPload;
        edit.factors.kQload = dialog.m_kQload;
        ApplyMultipleEdit(m_rows, selected, edit);
        for (int row : selected) ShowRow(row);
    }
}

// Works by selecting every row and then taking the ordinary edit path. A list with a single row
// therefore opens the single editor. The selection remains after the dialog closes, even when it
// is cancelled.
void CDlgLoadDirections::OnAdjustAll() {
    m_list->SetFocus();
    for (int row = 0; row < m_list->GetItemCount(); ++row) m_list->SelectRow(row);
    OnListChanged();
    OnEditDirection();
}

// Acts on all rows regardless of the selection and asks nothing first; the model still sees the
// result only on OK.
void CDlgLoadDirections::OnResetDirections() {
    ResetDirections(m_rows);
    for (int row = 0; row < int(m_rows.size()); ++row) ShowRow(row);
}

void CDlgLoadDirections::OnBrowseOutputFile() {
    // The patterns are given in both cases because file name matching can be case-sensitive. "TXT"
    // is appended to a name without extension whichever filter is chosen: "result" becomes
    // "result.TXT".
    const wxString path =
        AskSavePath(this, "Result Data (*.PRN,*.TXT,*.DAT) |*.PRN;*.TXT;*.DAT;*.prn;*.txt;*.dat|All Files (*.*)|*",
                    "TXT");
    if (path.empty()) return;
    m_outputEdit->ChangeValue(path);
    m_strOutputFile = path.utf8_string();
}

// Writes to the model only after the fields have been read and the options have passed their
// check; a failure in either keeps the dialog open with the edits intact. Every row is passed on,
// edited or not, and the file name is stored whether or not the output option is ticked. Without a
// model the dialog just closes.
void CDlgLoadDirections::OnOK() {
    if (!UpdateData(true)) return;
    const std::string problem = CheckLoadDirectionOptions({m_bOutputFile != 0, m_bStopAtLoad != 0}, m_strOutputFile,
                                                          m_stopLoad);
    if (!problem.empty()) {
        ShowMessageBox(problem, wxString(), 0, this);
        return;
    }
    if (m_pModel) {
        m_pModel->SetPVOutputFile(m_strOutputFile.c_str());
        for (const LoadDirectionRow& row : m_rows) {
            const BusDirection direction = ToBusDirection(row);
            m_pModel->SetBusDirections(&direction);
        }
    }
    EndDialog(wxID_OK);
}

// ---- CDlgEditLoadDirection -------------------------------------------------------------

CDlgEditLoadDirection::CDlgEditLoadDirection(wxWindow* parent)
    : CAnalysisDialog(parent, "Adjust Load/Generator Directions") {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    m_genEdit = AddFactorEdit(this, grid, IDC_KPGEN, "K for active generation:");
    m_ploadEdit = AddFactorEdit(this, grid, IDC_KPLOAD, "K for active loads:");
    m_qloadEdit = AddFactorEdit(this, grid, IDC_KQLOAD, "K for reactive loads:");
    FinishLayout(grid);
}

void CDlgEditLoadDirection::DoDataExchange(DataExchange& dx) {
    dx.Double(m_genEdit, m_kPgen);
    dx.Double(m_ploadEdit, m_kPload);
    dx.Double(m_qloadEdit, m_kQload);
}

// A bus without a generator or without a load has the matching fields disabled. Both flags must be
// set before the dialog is shown, since they are read only here.
void CDlgEditLoadDirection::OnInitDialog() {
    UpdateData(false);
    m_genEdit->Enable(m_bHasGenerator);
    m_ploadEdit->Enable(m_bHasLoad);
    m_qloadEdit->Enable(m_bHasLoad);
}

// ---- CDlgEditAllDirections -------------------------------------------------------------

CDlgEditAllDirections::CDlgEditAllDirections(wxWindow* parent)
    : CAnalysisDialog(parent, "Adjusting Multiple Directions") {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    // Creates one line of the grid and stores its controls through the reference parameters. The
    // event handler captures only this, so it does not depend on the constructor's locals, which
    // are gone when it runs.
    auto add = [&](int checkId, const char* caption, int editId, wxCheckBox*& check, wxTextCtrl*& edit) {
        check = new wxCheckBox(this, checkId, caption);
        edit = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(kEditWidth, -1));
        grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(edit, 0, wxEXPAND);
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAdjustCheck(); }, checkId);
    };
    add(IDC_ADJUST_GEN, "Adjust generator directions (kPgen)", IDC_KPGEN, m_genCheck, m_genEdit);
    add(IDC_ADJUST_PLOAD, "Adjust load active directions (kPload)", IDC_KPLOAD, m_ploadCheck, m_ploadEdit);
    add(IDC_ADJUST_QLOAD, "Adjust load reactive directions (kQload)", IDC_KQLOAD, m_qloadCheck, m_qloadEdit);
    FinishLayout(grid);
}

void CDlgEditAllDirections::DoDataExchange(DataExchange& dx) {
    dx.Check(m_genCheck, m_bAdjustGen);
    dx.Check(m_ploadCheck, m_bAdjustPload);
    dx.Check(m_qloadCheck, m_bAdjustQload);
    dx.Double(m_genEdit, m_kPgen);
    dx.Double(m_ploadEdit, m_kPload);
    dx.Double(m_qloadEdit, m_kQload);
}

void CDlgEditAllDirections::OnInitDialog() {
    // The adjust flags are derived anew on each opening, so values a caller puts there beforehand
    // are overwritten. A selection without generators starts with that box clear and disabled, and
    // its factor is not marked for adjustment.
    m_bAdjustGen = m_bHasGenerator ? 1 : 0;
    m_bAdjustPload = m_bAdjustQload = m_bHasLoad ? 1 : 0;
    UpdateData(false);
    m_genCheck->Enable(m_bHasGenerator);
    m_ploadCheck->Enable(m_bHasLoad);
    m_qloadCheck->Enable(m_bHasLoad);
    // Has to follow UpdateData, because it reads the boxes that call has just filled.
    OnAdjustCheck();
}

// Refreshes the flags from the boxes and opens a factor field only when the selection has such
// equipment and its box is ticked. Clearing a box disables the field but keeps the text in it.
void CDlgEditAllDirections::OnAdjustCheck() {
    m_bAdjustGen = m_genCheck->GetValue() ? 1 : 0;
    m_bAdjustPload = m_ploadCheck->GetValue() ? 1 : 0;
    m_bAdjustQload = m_qloadCheck->GetValue() ? 1 : 0;
    m_genEdit->Enable(m_bHasGenerator && m_bAdjustGen);
    m_ploadEdit->Enable(m_bHasLoad && m_bAdjustPload);
    m_qloadEdit->Enable(m_bHasLoad && m_bAdjustQload);
}

}  // namespace orv::app
