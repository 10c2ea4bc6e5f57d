/*
 * Lets the user pick columns of a loaded table, previews the chart and opens it in a separate
 * frame. Callers hold the DlgGraphDesigner embedded in the dialog, which forwards to it:
 * LoadDataFile comes first, then Show, then Release. Loading fills the column controls with
 * default choices. Changes to the choices lead to UpdatePreview, which rebuilds the chart from the
 * table and the current control states, so the controls themselves are the only record of the
 * choices. ShowGraph builds the chart once more and hands it to a new GraphFrame.
 */
#include "platform/graph/GraphDesignerDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "platform/graph/GraphFrame.h"
#include "platform/graph/core/ChartData.h"

namespace orv::graph {

namespace {
// The column the PV run writes last: its x column.
constexpr const char* kPvTotalLoad = "Total_Load";
constexpr int kOffsetStep = 30;
}  // namespace

// ---- the interface ----

void DlgGraphDesigner::Release() {
    // The manager must drop its pointer now, since wxWidgets may delete a top-level window only
    // later, when idle. This interface is a member of the dialog and dies with it, so the caller's
    // pointer is finished after this call.
    m_dialog->Unregister();
    m_dialog->Destroy();
}

bool DlgGraphDesigner::LoadDataFile(const std::string& path) { return m_dialog->Load(path); }

void DlgGraphDesigner::Show() {
    // Without a table there is nothing to choose from, so the reason is shown instead of the
    // dialog. An empty error text stands for a load that was not attempted. Neither path destroys
    // the dialog; that is left to Release.
    if (!m_dialog->IsLoaded()) {
        const std::string error = m_dialog->LoadError().empty() ? "No data file was loaded." : m_dialog->LoadError();
        ShowGraphMessage("The graph cannot be drawn.\n" + FromFileText(error), m_dialog->GetParent());
        return;
    }
    m_dialog->ShowModal();
}

// ---- the dialog ----

GraphDesignerDialog::GraphDesignerDialog(CReferenceManager* manager, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Graph Designer", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_manager(manager) {
    BuildControls();
    if (m_manager) m_manager->Register(&m_designer);
}

// Covers a dialog deleted by its parent without Release, which would otherwise leave the manager
// with a dangling pointer.
GraphDesignerDialog::~GraphDesignerDialog() { Unregister(); }

void GraphDesignerDialog::Unregister() {
    if (m_manager) m_manager->Unregister(&m_designer);
    // The null pointer makes repeated calls harmless: Release unregisters, and the destructor then
    // does so again. It also means that ShowGraph can open no more windows, as NewGraphFrame
    // refuses a null manager.
    m_manager = nullptr;
}

// Controls are created in reading order because wxWidgets takes the default tab order from the
// order of creation. Events are bound last, when every control that UpdatePreview touches exists.
void GraphDesignerDialog::BuildControls() {
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_file = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, -1),
                              wxST_ELLIPSIZE_MIDDLE);
    left->Add(new wxStaticText(this, wxID_ANY, "Data file:"), 0, wxBOTTOM, 2);
    left->Add(m_file, 0, wxEXPAND | wxBOTTOM, 10);

    left->Add(new wxStaticText(this, wxID_ANY, "X column:"), 0, wxBOTTOM, 2);
    m_xChoice = new wxChoice(this, wxID_ANY);
    left->Add(m_xChoice, 0, wxEXPAND | wxBOTTOM, 10);

    left->Add(new wxStaticText(this, wxID_ANY, "Y columns (at most 12):"), 0, wxBOTTOM, 2);
    m_yList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    left->Add(m_yList, 1, wxEXPAND | wxBOTTOM, 2);
    m_yCount = new wxStaticText(this, wxID_ANY, wxString());
    left->Add(m_yCount, 0, wxBOTTOM, 10);

    const wxString kinds[] = {"Curves", "Bars"};
    m_kind = new wxRadioBox(this, wxID_ANY, "Chart", wxDefaultPosition, wxDefaultSize, 2, kinds, 2);
    left->Add(m_kind, 0, wxEXPAND | wxBOTTOM, 10);

    auto* texts = new wxFlexGridSizer(2, 6, 8);
    texts->AddGrowableCol(1);
    // Adds one label and field row to the two-column sizer; ctrl is a reference to the member
    // pointer, so the new field lands in m_title, m_xLabel or m_yLabel.
    auto text = [&](const char* label, wxTextCtrl*& ctrl) {
        texts->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        ctrl = new wxTextCtrl(this, wxID_ANY);
        texts->Add(ctrl, 1, wxEXPAND);
    };
    text("Title:", m_title);
    text("X axis label:", m_xLabel);
    text("Y axis label:", m_yLabel);
    left->Add(texts, 0, wxEXPAND);

    m_preview = new PlotPanel(this, wxID_ANY, wxSize(520, 400));
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxEXPAND | wxALL, 10);
    body->Add(m_preview, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* show = new wxButton(this, ID_SHOW_GRAPH, "Show Graph");
    show->SetDefault();
    buttons->Add(show, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);

    m_xChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdatePreview(); });
    m_yList->Bind(wxEVT_CHECKLISTBOX, &GraphDesignerDialog::OnYChecked, this);
    m_kind->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) { UpdatePreview(); });
    for (wxTextCtrl* t : {m_title, m_xLabel, m_yLabel})
        t->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdatePreview(); });
    show->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The dialog closes only when a graph window has opened; after a failure it stays up so
        // the choices can be changed. EndModal needs a running ShowModal, which is why it sits
        // here and not in ShowGraph.
        if (ShowGraph()) EndModal(wxID_OK);
    });
}

bool GraphDesignerDialog::Load(const std::string& path) {
    m_path = path;
    m_loadError.clear();
    m_loaded = m_table.Load(path, &m_loadError);
    m_file->SetLabel(wxString(path.c_str(), wxConvFile));
    m_file->SetToolTip(wxString(path.c_str(), wxConvFile));
    FillColumns();
    return m_loaded;
}

// Fills both lists in table order, so a list index is also a column index; XColumn, YColumns and
// ChooseXColumn rely on that.
void GraphDesignerDialog::FillColumns() {
    m_xChoice->Clear();
    m_yList->Clear();
    if (!m_loaded) return;
    const std::vector<std::string>& names = m_table.ColumnNames();
    const std::vector<bool> numeric = m_table.NumericColumnFlags();
    // a first column of names makes a bar chart of the columns after it
    const bool named = !numeric.empty() && !numeric[0] && names.size() > 1;
    wxArrayString items;
    for (const std::string& n : names) items.Add(FromFileText(n));
    m_xChoice->Append(items);
    m_yList->Append(items);
    int x = -1;
    // A trailing Total_Load column wins as x; otherwise the first numeric column is taken, and
    // column 0 if none is numeric. With numeric columns Time, P1, Total_Load, x becomes 2 and the
    // loop below checks Time and P1 as y.
    if (!names.empty() && names.back() == kPvTotalLoad) x = static_cast<int>(names.size()) - 1;
    for (std::size_t c = 0; x < 0 && c < names.size(); ++c)
        if (numeric[c]) x = static_cast<int>(c);
    if (x < 0) x = 0;
    m_xChoice->SetSelection(x);
    unsigned checked = 0;
    // Preselects at most six numeric columns besides x, fewer than the user may check by hand.
    for (std::size_t c = 0; c < names.size() && checked < 6; ++c)
        if (numeric[c] && static_cast<int>(c) != x) {
            m_yList->Check(static_cast<unsigned>(c));
            ++checked;
        }
    m_kind->SetSelection(named ? 1 : 0);
    UpdatePreview();
}

void GraphDesignerDialog::OnYChecked(wxCommandEvent& event) {
    const int item = event.GetInt();
    // The event arrives after the box has changed, so YColumns already counts the new tick. One
    // tick above kMaxSeries is taken back at once; unticking is never refused.
    if (item >= 0 && m_yList->IsChecked(item) && YColumns().size() > kMaxSeries) m_yList->Check(item, false);
    UpdatePreview();
}

bool GraphDesignerDialog::ChooseXColumn(const std::string& name) {
    const int c = m_table.FindColumn(name);
    if (c < 0) return false;
    m_xChoice->SetSelection(c);
    UpdatePreview();
    return true;
}

void GraphDesignerDialog::ChooseYColumns(const std::vector<std::string>& names) {
    for (unsigned i = 0; i < m_yList->GetCount(); ++i) m_yList->Check(i, false);
    std::size_t checked = 0;
    for (const std::string& n : names) {
        const int c = m_table.FindColumn(n);
        // Unknown names are skipped without using up a place, so later names can still be checked.
        if (c < 0 || checked >= kMaxSeries) continue;
        m_yList->Check(static_cast<unsigned>(c));
        ++checked;
    }
    UpdatePreview();
}

void GraphDesignerDialog::ChooseBars(bool bars) {
    m_kind->SetSelection(bars ? 1 : 0);
    UpdatePreview();
}

void GraphDesignerDialog::SetTexts(const wxString& title, const wxString& xLabel, const wxString& yLabel) {
    // ChangeValue sends no text event, unlike SetValue, so the preview is rebuilt once below and
    // not once per field.
    m_title->ChangeValue(title);
    m_xLabel->ChangeValue(xLabel);
    m_yLabel->ChangeValue(yLabel);
    UpdatePreview();
}

std::string GraphDesignerDialog::XColumn() const {
    const int x = m_xChoice->GetSelection();
    const std::vector<std::string>& names = m_table.ColumnNames();
    // The name comes from the table and not from the control, whose items were converted for
    // display. No selection gives an empty string.
    return x >= 0 && static_cast<std::size_t>(x) < names.size() ? names[x] : std::string();
}

// Names come back in table order, whatever order they were ticked in or passed to ChooseYColumns.
std::vector<std::string> GraphDesignerDialog::YColumns() const {
    std::vector<std::string> out;
    const std::vector<std::string>& names = m_table.ColumnNames();
    for (unsigned i = 0; i < m_yList->GetCount() && i < names.size(); ++i)
        if (m_yList->IsChecked(i)) out.push_back(names[i]);
    return out;
}

bool GraphDesignerDialog::Bars() const { return m_kind->GetSelection() == 1; }

void GraphDesignerDialog::UpdatePreview() {
    const std::size_t chosen = m_loaded ? YColumns().size() : 0;
    m_yCount->SetLabel(wxString::Format("%zu of 12 chosen", chosen));
    ChartData chart;
    // No error text is requested, because incomplete choices are normal while editing; ShowGraph
    // reports the reason when a graph is really asked for.
    if (m_loaded) BuildChart(m_table, Bars() ? ChartKind::Bars : ChartKind::Curves, XColumn(), YColumns(), chart, nullptr);
    m_preview->SetChart(std::move(chart), PlotLabels{m_title->GetValue(), m_xLabel->GetValue(), m_yLabel->GetValue()});
}

GraphFrame* GraphDesignerDialog::ShowGraph() {
    ChartData chart;
    std::string error;
    if (!m_loaded || !BuildChart(m_table, Bars() ? ChartKind::Bars : ChartKind::Curves, XColumn(), YColumns(), chart, &error)) {
        ShowGraphMessage("The graph cannot be drawn.\n" + FromFileText(error.empty() ? "No data file was loaded." : error), this);
        return nullptr;
    }
    // Owned by the dialog's parent, not the dialog, so the graph window outlives the designer.
    GraphFrame* frame = NewGraphFrame(m_manager, GetParent() ? GetParent() : this);
    if (!frame) return nullptr;
    DlgGraph& graph = frame->Graph();
    graph.SetChartType(Bars() ? kChartTypeBars : 0);
    // The interface object gets the same choices as the chart, though the frame is shown directly
    // below: DlgGraph::Show would want a data file loaded into its own table.
    graph.SetXColumn(XColumn());
    for (const std::string& y : YColumns()) graph.AddYColumn(y);
    graph.SetTitle(m_title->GetValue());
    graph.SetXLabel(m_xLabel->GetValue());
    graph.SetYLabel(m_yLabel->GetValue());
    const wxString name = wxString(m_path.c_str(), wxConvFile).AfterLast('/');
    // Title "Load" with file day.csv gives "Load - day.csv"; without a title the caption is just
    // the file name.
    graph.SetCaption(m_title->GetValue().empty() ? name : m_title->GetValue() + " - " + name);
    // Each further window from this dialog is shifted so it doesn't cover the last one: offsets 0,
    // 30, 60. The count rises only after a window was shown.
    graph.SetWindowOffset(kOffsetStep * m_shown);
    frame->ShowChart(std::move(chart), graph.Labels(), kOffsetStep * m_shown);
    ++m_shown;
    return frame;
}

IDlgGraphDesigner* createGraphDesigner(CReferenceManager* manager, wxWindow* parent) {
    if (!manager || !parent || !wxTheApp) return nullptr;
    wxWindow* owner = wxGetTopLevelParent(parent);
    auto* dialog = new GraphDesignerDialog(manager, owner ? owner : parent);
    // The caller gets a pointer into the dialog, valid until the dialog is destroyed, and ends its
    // use with Release.
    return &dialog->Designer();
}

}  // namespace orv::graph
