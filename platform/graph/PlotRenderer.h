// Draws a chart with wxGraphicsContext: title, axes with round-number ticks and grid lines,
// curves with a distinct colour, marker and dash for each of 12 series, or bars with their
// category names (turned upright or thinned when many), and a legend naming every series.
#pragma once

#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/string.h>

#include "platform/graph/core/AxisScale.h"
#include "platform/graph/core/ChartData.h"

class wxGraphicsContext;

namespace orv::graph {

struct PlotLabels {
    wxString title, xLabel, yLabel;
};

enum class MarkerShape { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross };

struct SeriesStyle {
    wxColour colour;
    MarkerShape marker;
    bool filled;  // solid marker; the second six series have hollow ones
    bool dashed;  // the second six series are drawn dashed
};

// The look of series i (from 0); repeats after 12.
SeriesStyle StyleOfSeries(std::size_t index);

// Where the parts of the plot went in the last Draw (device pixels).
struct PlotLayout {
    wxRect2DDouble plot;  // the axes' box
    AxisScale x, y;
    std::size_t labelStep = 1;  // bars: every n-th category is named
    bool labelsUpright = false;  // bars: names turned upright
    bool legend = false;
};

// Names from the data files are Windows-1252 bytes.
wxString FromFileText(const std::string& text);

class PlotRenderer {
public:
    // Draws the chart filling the area. The layout is kept for tests and hit tests.
    void Draw(wxGraphicsContext& gc, const wxRect2DDouble& area, const ChartData& chart,
              const PlotLabels& labels);
    const PlotLayout& Layout() const { return m_layout; }

private:
    PlotLayout m_layout;
};

}  // namespace orv::graph
