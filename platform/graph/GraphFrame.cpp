/*
 * Puts a chart in a top-level window, controlled through the DlgGraph that the frame contains. The
 * caller of createGraph gets a hidden frame's interface, loads a file, sets columns and labels,
 * and calls Show, which builds the chart and passes it to ShowChart. The designer skips those
 * steps and gives ShowChart a finished chart. The frame is registered with the manager from
 * construction until it is released, closed or deleted.
 */
#include "platform/graph/GraphFrame.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

namespace orv::graph {

wxWindow* OutermostWindow(wxWindow* w) {
    while (w && w->GetParent()) w = w->GetParent();
    return w;
}

void ShowGraphMessage(const wxString& text, wxWindow* parent) {
    const wxString caption = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    wxMessageDialog dialog(parent, text, caption, wxOK | wxCENTRE);
    dialog.ShowModal();
}

// ---- the interface ----

void DlgGraph::Release() {
    m_frame->Unregister();
    m_frame->Destroy();
}

// Only stores the row range; Show applies it with KeepRows just before building the chart. A
// negative first row becomes 0.
bool DlgGraph::LoadDataFile(const std::string& path, int firstRow, int lastRow) {
    m_loadError.clear();
    m_firstRow = std::max(0, firstRow);
    m_lastRow = lastRow;
    m_loaded = m_table.Load(path, &m_loadError);
    return m_loaded;
}

void DlgGraph::AddYColumn(const std::string& name) {
    // Names beyond kMaxSeries are dropped silently.
    if (m_yColumns.size() < kMaxSeries) m_yColumns.push_back(name);
}

void DlgGraph::SetCaption(const wxString& text) { m_frame->SetTitle(text); }

void DlgGraph::Show() {
    if (m_frame->IsShown()) {  // shown already: what it read is drawn
        m_frame->Raise();
        return;
    }
    std::string error = m_loadError;
    ChartData chart;
    if (!m_loaded && error.empty()) error = "No data file was loaded.";
    if (m_loaded) {
        const ChartKind kind = m_chartType == kChartTypeBars ? ChartKind::Bars : ChartKind::Curves;
        m_table.KeepRows(m_firstRow, m_lastRow);
        if (BuildChart(m_table, kind, m_xColumn, m_yColumns, chart, &error)) error.clear();
    }
    m_table.Clear();  // the window keeps only what it draws
    // Messages go to the owner because the frame itself is still hidden. After a failure Release
    // destroys the frame, so the caller must not use this interface again.
    wxWindow* owner = m_frame->GetParent();
    if (!error.empty()) {
        ShowGraphMessage("The graph cannot be drawn.\n" + FromFileText(error), owner);
        Release();
        return;
    }
    m_frame->ShowChart(std::move(chart), m_labels, m_offset);
}

// ---- the frame ----

GraphFrame::GraphFrame(CReferenceManager* manager, wxWindow* parent)
    // kept above the program's window, as a window it owns, so a click there never buries it
    : wxFrame(parent, wxID_ANY, wxString(), FirstPlace(parent), DefaultSize(parent),
              wxDEFAULT_FRAME_STYLE | (parent ? wxFRAME_FLOAT_ON_PARENT : 0)),
      m_manager(manager) {
    m_panel = new PlotPanel(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND);
    SetSizer(sizer);
    SetMinSize(wxSize(320, 240));
    Bind(wxEVT_CLOSE_WINDOW, &GraphFrame::OnClose, this);
    if (m_manager) m_manager->Register(&m_graph);
}

GraphFrame::~GraphFrame() { Unregister(); }

// Reached from Release, OnClose and the destructor; clearing m_manager lets only the first call
// reach the manager.
void GraphFrame::Unregister() {
    if (m_manager) m_manager->Unregister(&m_graph);
    m_manager = nullptr;
}

void GraphFrame::OnClose(wxCloseEvent& event) {
    // Done here and not left to the destructor, since the deletion that follows the skipped event
    // may come later.
    Unregister();
    event.Skip();  // the frame destroys itself
}

wxPoint GraphFrame::FirstPlace(wxWindow* owner) {
    wxPoint place(60, 60);
    if (owner) place += owner->GetScreenPosition();
    return place;
}

wxSize GraphFrame::DefaultSize(wxWindow* owner) {
    wxSize size(780, 540);
    const int index = owner ? wxDisplay::GetFromWindow(owner) : 0;
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    // Leaves an 80-pixel margin but never goes below the minimum size: an 800 x 600 area gives 720
    // x 520, and one 300 wide still gives 320.
    size.x = std::min(size.x, std::max(320, area.width - 80));
    size.y = std::min(size.y, std::max(240, area.height - 80));
    return size;
}

void GraphFrame::ShowChart(ChartData chart, PlotLabels labels, int offset) {
    m_panel->SetChart(std::move(chart), std::move(labels));
    wxPoint place = FirstPlace(GetParent());
    if (offset > 0) place += wxPoint(offset, offset);
    // keep the window on the screen
    const int index = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize size = GetSize();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a window too large for the area is pinned to its left or top edge. With x from 0 to 1919 and
    // a width of 780, a place of 1500 becomes 1139.
    place.x = std::clamp(place.x, area.x, std::max(area.x, area.GetRight() - size.x));
    place.y = std::clamp(place.y, area.y, std::max(area.y, area.GetBottom() - size.y));
    Move(place);
    wxFrame::Show(true);
    Raise();
}

GraphFrame* NewGraphFrame(CReferenceManager* manager, wxWindow* parent) {
    if (!manager || !parent || !wxTheApp) return nullptr;
    // The outermost window becomes the owner, so closing a dialog in between doesn't take the
    // graph with it.
    return new GraphFrame(manager, OutermostWindow(parent));
}

IDlgGraph* createGraph(CReferenceManager* manager, wxWindow* parent) {
    GraphFrame* frame = NewGraphFrame(manager, parent);
    return frame ? &frame->Graph() : nullptr;
}

}  // namespace orv::graph
