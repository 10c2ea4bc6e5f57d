/*
 * Holds the chart and its labels and redraws them in full on each paint; a new chart or a new size
 * merely invalidates the window, and the drawing follows in the paint event.
 */
#include "platform/graph/PlotPanel.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>
#include <utility>

namespace orv::graph {

PlotPanel::PlotPanel(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC needs this style. The background is then not erased beforehand, so the
    // renderer fills the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size == wxDefaultSize ? wxSize(240, 180) : size);
    Bind(wxEVT_PAINT, &PlotPanel::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
}

void PlotPanel::SetChart(ChartData chart, PlotLabels labels) {
    m_chart = std::move(chart);
    m_labels = std::move(labels);
    Refresh(false);
}

void PlotPanel::OnPaint(wxPaintEvent&) {
    ++m_paints;
    wxAutoBufferedPaintDC dc(this);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    const wxSize size = GetClientSize();
    m_renderer.Draw(*gc, wxRect2DDouble(0, 0, size.x, size.y), m_chart, m_labels);
}

}  // namespace orv::graph
