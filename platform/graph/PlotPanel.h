// A window that draws one chart, anti-aliased, and redraws it when resized.
#pragma once

#include <wx/window.h>

#include "platform/graph/PlotRenderer.h"

namespace orv::graph {

class PlotPanel : public wxWindow {
public:
    PlotPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize);

    void SetChart(ChartData chart, PlotLabels labels);
    const ChartData& Chart() const { return m_chart; }
    const PlotLabels& Labels() const { return m_labels; }
    const PlotLayout& Layout() const { return m_renderer.Layout(); }
    // How often the panel has been painted.
    unsigned PaintCount() const { return m_paints; }

private:
    void OnPaint(wxPaintEvent& event);

    ChartData m_chart;
    PlotLabels m_labels;
    PlotRenderer m_renderer;
    unsigned m_paints = 0;
};

}  // namespace orv::graph
