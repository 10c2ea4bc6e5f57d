/*
 * Lays out and paints a chart in one pass, from the outside in: the title, the legend's width and
 * the tick labels each take their room, and what is left becomes the plot box. Values become
 * pixels through the axis scales and that box, so both are settled before the grid, the data, the
 * names and the legend are drawn. Draw also refills the layout that callers read afterwards.
 */
#include "platform/graph/PlotRenderer.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/Cp1252.h"

namespace orv::graph {
namespace {

// Colours told apart also by readers with a colour-vision deficiency (after Okabe and Ito,
// and Tol), dark enough for thin lines on white.
const unsigned char kPalette[12][3] = {
    {0, 114, 178},  {213, 94, 0},   {0, 158, 115},  {204, 121, 167},
    {230, 159, 0},  {86, 180, 233}, {0, 0, 0},      {136, 34, 85},
    {68, 170, 153}, {153, 153, 51}, {51, 34, 136},  {170, 68, 153},
};

const wxColour kText(32, 32, 32);
const wxColour kAxis(90, 90, 90);
const wxColour kGrid(226, 226, 226);

constexpr double kPad = 10.0;
constexpr double kTickLength = 4.0;
constexpr double kMarkerRadius = 3.5;
constexpr double kFar = 1e5;  // pixel coordinates are kept within this distance of the plot

wxFont MakeFont(int points, bool bold = false) {
    wxFontInfo info(points);
    info.Family(wxFONTFAMILY_SWISS);
    if (bold) info.Bold();
    return wxFont(info);
}

// Measures with the font last set on the context, so the caller must set the font it will draw
// with first.
double TextWidth(wxGraphicsContext& gc, const wxString& text) {
    double w = 0, h = 0;
    gc.GetTextExtent(text, &w, &h);
    return w;
}

double TextHeight(wxGraphicsContext& gc) {
    double w = 0, h = 0;
    gc.GetTextExtent("Ag", &w, &h);
    return h;
}

// The text cut with an ellipsis to fit the width.
wxString Elide(wxGraphicsContext& gc, const wxString& text, double width) {
    if (TextWidth(gc, text) <= width) return text;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    std::size_t lo = 0, hi = text.length();
    while (lo < hi) {  // the longest prefix that fits with the ellipsis
        // Rounding up keeps mid above lo, so each pass narrows the search. With lo 3 and hi 4, mid
        // is 4; rounding down would give 3 and the loop could run forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (TextWidth(gc, text.Left(mid) + ellipsis) <= width) lo = mid;
        else hi = mid - 1;
    }
    // When not even one character fits beside the ellipsis the result is empty, and a title cut
    // this way takes no row.
    return lo == 0 ? wxString() : text.Left(lo) + ellipsis;
}

double Clamp(double v, double lo, double hi) {
    // std::clamp would pass a NaN through, so every non-finite coordinate, infinities included,
    // goes to lo. Finite ones may overshoot by kFar: a line leaving the plot keeps its slope up to
    // there and the clip cuts it.
    if (!std::isfinite(v)) return lo;
    return std::clamp(v, lo - kFar, hi + kFar);
}

// Appends to the path without drawing, so all markers of a curve are filled and stroked in one go.
// The cross is two open lines with no area, which is why DrawMarkers does not fill it.
void AddMarker(wxGraphicsPath& path, MarkerShape shape, double x, double y, double r) {
    switch (shape) {
    case MarkerShape::Circle: path.AddCircle(x, y, r); break;
    case MarkerShape::Square: path.AddRectangle(x - r * 0.9, y - r * 0.9, r * 1.8, r * 1.8); break;
    case MarkerShape::TriangleUp:
        path.MoveToPoint(x, y - r * 1.2);
        path.AddLineToPoint(x + r * 1.1, y + r * 0.8);
        path.AddLineToPoint(x - r * 1.1, y + r * 0.8);
        path.CloseSubpath();
        break;
    case MarkerShape::Diamond:
        path.MoveToPoint(x, y - r * 1.3);
        path.AddLineToPoint(x + r * 1.1, y);
        path.AddLineToPoint(x, y + r * 1.3);
        path.AddLineToPoint(x - r * 1.1, y);
        path.CloseSubpath();
        break;
    case MarkerShape::TriangleDown:
        path.MoveToPoint(x, y + r * 1.2);
        path.AddLineToPoint(x + r * 1.1, y - r * 0.8);
        path.AddLineToPoint(x - r * 1.1, y - r * 0.8);
        path.CloseSubpath();
        break;
    case MarkerShape::Cross:
        path.MoveToPoint(x - r, y - r);
        path.AddLineToPoint(x + r, y + r);
        path.MoveToPoint(x - r, y + r);
        path.AddLineToPoint(x + r, y - r);
        break;
    }
}

void DrawMarkers(wxGraphicsContext& gc, const SeriesStyle& style, const std::vector<wxPoint2DDouble>& points) {
    if (points.empty()) return;
    wxGraphicsPath path = gc.CreatePath();
    for (const wxPoint2DDouble& p : points) AddMarker(path, style.marker, p.m_x, p.m_y, kMarkerRadius);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(style.colour, 1.5)));
    if (style.filled && style.marker != MarkerShape::Cross) {
        gc.SetBrush(wxBrush(style.colour));
        gc.FillPath(path);
    } else if (style.marker != MarkerShape::Cross) {
        // Hollow markers are filled with white so that the curve beneath does not show through
        // them.
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.FillPath(path);
    }
    gc.StrokePath(path);
}

wxGraphicsPen SeriesPen(wxGraphicsContext& gc, const SeriesStyle& style, double width) {
    return gc.CreatePen(wxGraphicsPenInfo(style.colour, width, style.dashed ? wxPENSTYLE_LONG_DASH : wxPENSTYLE_SOLID));
}

}  // namespace

// The shape repeats after six series, and there the fill and the dash change: index 1 is a solid
// square on a solid line, index 7 a hollow square on a dashed line in another colour, and index 13
// looks like index 1 again.
SeriesStyle StyleOfSeries(std::size_t index) {
    const std::size_t i = index % 12;
    const unsigned char* c = kPalette[i];
    return SeriesStyle{wxColour(c[0], c[1], c[2]), static_cast<MarkerShape>(i % 6), i < 6, i >= 6};
}

wxString FromFileText(const std::string& text) { return wxString::FromUTF8(Utf8FromCp1252(text).c_str()); }

void PlotRenderer::Draw(wxGraphicsContext& gc, const wxRect2DDouble& area, const ChartData& chart,
                        const PlotLabels& labels) {
    // Reset first, so that an area under 40 pixels either way, which gets just the white
    // background, leaves a default layout and not that of the previous call.
    m_layout = PlotLayout{};
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.DrawRectangle(area.m_x, area.m_y, area.m_width, area.m_height);
    if (area.m_width < 40 || area.m_height < 40) return;

    const bool bars = chart.kind == ChartKind::Bars;
    const wxFont titleFont = MakeFont(12, true), labelFont = MakeFont(10), tickFont = MakeFont(9);

    // ---- value ranges ----
    double xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
    std::size_t categories = 0;
    for (const Series& s : chart.series) {
        categories = std::max(categories, s.y.size());
        for (std::size_t i = 0; i < s.y.size(); ++i) {
            if (!std::isfinite(s.y[i])) continue;
            ylo = std::min(ylo, s.y[i]);
            yhi = std::max(yhi, s.y[i]);
            // The x range counts only points whose y is finite. Bars are placed by row index and
            // need no x range.
            if (!bars && i < s.x.size()) {
                xlo = std::min(xlo, s.x[i]);
                xhi = std::max(xhi, s.x[i]);
            }
        }
    }
    // With no finite value, ylo is still +HUGE_VAL and yhi -HUGE_VAL, so the range falls back to
    // 0..1.
    if (!(ylo <= yhi)) ylo = 0, yhi = 1;
    // a little room above and below the data, so bars and curves do not touch the frame
    const double pad = (yhi - ylo) * 0.015;
    // Bars get no room beyond a zero baseline. For bars from -10 to 0 an unconditional pad would
    // make yhi 0.15, and the scale would add a whole empty step above zero.
    if (!bars || yhi > 0) yhi += pad;
    if (!bars || ylo < 0) ylo -= pad;
    if (!(xlo <= xhi)) xlo = 0, xhi = 1;

    // ---- title ----
    double top = area.m_y + kPad;
    gc.SetFont(titleFont, kText);
    const double titleHeight = TextHeight(gc);
    wxString title = Elide(gc, labels.title, area.m_width - 2 * kPad);
    if (!title.empty()) {
        gc.DrawText(title, area.m_x + (area.m_width - TextWidth(gc, title)) / 2, top);
        top += titleHeight + 8;
    } else {
        top += 4;
    }

    // ---- legend (right side) ----
    const bool legend = !bars || chart.series.size() > 1;
    gc.SetFont(labelFont, kText);
    const double rowHeight = std::max(TextHeight(gc) + 4, 16.0);
    const double swatch = 30;
    double legendWidth = 0;
    std::vector<wxString> legendNames;
    if (legend) {
        // Names get 30% of the width less the swatch and gaps, held between 60 and 220 pixels: an
        // area 600 wide gives 180 - 30 - 16 = 134, one 300 wide gives 44 and so 60.
        const double maxText = std::max(60.0, std::min(220.0, area.m_width * 0.3 - swatch - 16));
        double widest = 0;
        for (const Series& s : chart.series) {
            legendNames.push_back(Elide(gc, FromFileText(s.name), maxText));
            widest = std::max(widest, TextWidth(gc, legendNames.back()));
        }
        legendWidth = swatch + 6 + widest + 14;
    }

    // ---- y scale and the left margin ----
    const double labelHeight = TextHeight(gc);
    // The true bottom depends on the x labels' height, which depends on the plot's width, which
    // depends on the width of the y tick labels. This estimate breaks the circle; it serves only
    // to choose the number of y ticks, about one per 45 pixels, so 400 pixels ask for 8.
    double bottomGuess = area.m_y + area.m_height - kPad - labelHeight * 2 - 12;
    const int yTicks = std::clamp(static_cast<int>((bottomGuess - top) / 45), 2, 10);
    const AxisScale ys = MakeAxisScale(ylo, yhi, yTicks, bars);
    gc.SetFont(tickFont, kText);
    const double tickHeight = TextHeight(gc);
    double tickWidth = 0;
    for (double t : ys.ticks) tickWidth = std::max(tickWidth, TextWidth(gc, ys.Label(t)));
    const double left = area.m_x + kPad + (labels.yLabel.empty() ? 0 : labelHeight + 8) + tickWidth + kTickLength + 4;
    const double right = area.m_x + area.m_width - kPad - (legend ? legendWidth + 8 : 0);
    // The floor keeps the width positive for the divisions into slots and ticks.
    const double plotWidth = std::max(10.0, right - left);

    // ---- x axis labels and the bottom margin ----
    AxisScale xs;
    std::vector<wxString> names;
    std::size_t step = 1;
    bool upright = false;
    double xLabelsHeight = tickHeight + 4;
    const double maxUpright = std::max(30.0, area.m_height * 0.3);
    if (bars) {
        const double slot = plotWidth / std::max<std::size_t>(1, categories);
        double widest = 0;
        for (std::size_t i = 0; i < categories; ++i) {
            names.push_back(i < chart.categories.size() ? FromFileText(chart.categories[i]) : wxString());
            widest = std::max(widest, TextWidth(gc, names.back()));
        }
        // Names stay level only if the widest, with 6 pixels to spare, fits into one category's
        // slot; otherwise all of them turn.
        if (widest + 6 > slot) {
            upright = true;
            // An upright name needs only its text height across. With a tickHeight of 14 and slots
            // of 5 pixels, ceil(16 / 5) = 4, so every fourth category is named; slots of 20 give
            // 1.
            step = static_cast<std::size_t>(std::ceil((tickHeight + 2) / std::max(slot, 1e-3)));
            step = std::max<std::size_t>(1, step);
            // The margin and the elided names share the limit maxUpright, so a long name cannot
            // outgrow the room kept for it.
            xLabelsHeight = std::min(widest, maxUpright) + 6;
            for (wxString& n : names) n = Elide(gc, n, maxUpright);
        }
    } else {
        const int xTicks = std::clamp(static_cast<int>(plotWidth / 90), 2, 10);
        xs = MakeAxisScale(xlo, xhi, xTicks, false);
    }
    const double bottom = area.m_y + area.m_height - kPad - (labels.xLabel.empty() ? 0 : labelHeight + 6) -
                          xLabelsHeight - kTickLength;
    const double plotHeight = std::max(10.0, bottom - top);
    const wxRect2DDouble plot(left, top, plotWidth, plotHeight);
    m_layout.plot = plot;
    m_layout.y = ys;
    m_layout.x = xs;
    m_layout.labelStep = step;
    m_layout.labelsUpright = upright;
    m_layout.legend = legend;

    auto px = [&](double v) { return Clamp(plot.m_x + xs.Fraction(v) * plot.m_width, plot.m_x, plot.GetRight()); };
    // Pixel rows grow downwards, so the fraction is taken off the bottom: on a 0..10 scale with
    // the plot from 40 to 240, the value 5 lands at 240 - 0.5 * 200 = 140.
    auto py = [&](double v) { return Clamp(plot.GetBottom() - ys.Fraction(v) * plot.m_height, plot.m_y, plot.GetBottom()); };

    // ---- grid, axes and tick labels ----
    gc.SetPen(wxPen(kGrid, 1));
    // Whole pixels plus a half put a one-pixel line in the middle of a pixel row; on the boundary,
    // anti-aliasing would smear it over two rows.
    for (double t : ys.ticks) gc.StrokeLine(plot.m_x, std::round(py(t)) + 0.5, plot.GetRight(), std::round(py(t)) + 0.5);
    if (!bars)
        for (double t : xs.ticks) gc.StrokeLine(std::round(px(t)) + 0.5, plot.m_y, std::round(px(t)) + 0.5, plot.GetBottom());
    gc.SetPen(wxPen(kAxis, 1));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawRectangle(plot.m_x + 0.5, plot.m_y + 0.5, plot.m_width, plot.m_height);
    gc.SetFont(tickFont, kText);
    for (double t : ys.ticks) {
        const double y = std::round(py(t)) + 0.5;
        gc.StrokeLine(plot.m_x - kTickLength, y, plot.m_x, y);
        const wxString s = ys.Label(t);
        gc.DrawText(s, plot.m_x - kTickLength - 3 - TextWidth(gc, s), y - tickHeight / 2);
    }
    if (!bars) {
        for (double t : xs.ticks) {
            const double x = std::round(px(t)) + 0.5;
            gc.StrokeLine(x, plot.GetBottom(), x, plot.GetBottom() + kTickLength);
            const wxString s = xs.Label(t);
            gc.DrawText(s, x - TextWidth(gc, s) / 2, plot.GetBottom() + kTickLength + 2);
        }
    }

    // ---- data ----
    gc.PushState();
    // markers on the frame stay whole
    const double margin = bars ? 0.0 : kMarkerRadius * 1.5 + 1;
    // A diamond reaches 1.3 radii, 4.55 pixels, from its centre before its pen width is added; the
    // margin for curves is 6.25. The extra 1 leaves room for the frame line, which is drawn half a
    // pixel further on.
    gc.Clip(plot.m_x - margin, plot.m_y - margin, plot.m_width + 1 + 2 * margin, plot.m_height + 1 + 2 * margin);
    if (bars) {
        // Bars grow up or down from here. The y scale was made to include zero, so this lies
        // within the plot; when the range has one sign it is the frame's own edge and needs no
        // extra line.
        const double zero = py(0.0);
        if (ys.min < 0 && ys.max > 0) {
            gc.SetPen(wxPen(kAxis, 1));
            gc.StrokeLine(plot.m_x, std::round(zero) + 0.5, plot.GetRight(), std::round(zero) + 0.5);
        }
        const double slot = plot.m_width / std::max<std::size_t>(1, categories);
        const std::size_t n = std::max<std::size_t>(1, chart.series.size());
        const double group = slot * 0.8;
        // The bars of a category share 80% of its slot. With slots of 50 and two series each bar
        // is 20 wide, and the first bar of category 1 starts at 50 + 5 = 55 pixels from the plot's
        // left.
        const double width = std::max(1.0, group / n);
        for (std::size_t k = 0; k < chart.series.size(); ++k) {
            const SeriesStyle style = StyleOfSeries(k);
            gc.SetBrush(wxBrush(style.colour));
            // In narrow slots an outline would take up much of the bar, so it is left out.
            gc.SetPen(slot > 6 ? wxPen(style.colour.ChangeLightness(70), 1) : *wxTRANSPARENT_PEN);
            const Series& s = chart.series[k];
            for (std::size_t i = 0; i < s.y.size(); ++i) {
                // A missing value leaves a gap; the other bars keep their places because x0 comes
                // from the row index.
                if (!std::isfinite(s.y[i])) continue;
                const double x0 = plot.m_x + slot * i + (slot - group) / 2 + width * k;
                const double y = py(s.y[i]);
                // A rectangle starts at its upper edge, which is the value for a positive bar and
                // the baseline for a negative one. The minimum height leaves a trace of a zero
                // value.
                gc.DrawRectangle(x0, std::min(y, zero), width, std::max(std::fabs(zero - y), 0.5));
            }
        }
    } else {
        for (std::size_t k = 0; k < chart.series.size(); ++k) {
            const Series& s = chart.series[k];
            // An empty series is passed over but still uses up its index, so the styles of the
            // later ones agree with their legend rows.
            if (s.x.empty()) continue;
            const SeriesStyle style = StyleOfSeries(k);
            wxGraphicsPath path = gc.CreatePath();
            std::vector<wxPoint2DDouble> marks;
            // markers on about 12 points per curve, shifted per series so they do not pile up
            const std::size_t every = std::max<std::size_t>(1, s.x.size() / 12);
            // For 120 points every is 10, and three series start their markers at points 0, 3 and
            // 6. Below 24 points every is 1 and each point is marked.
            const std::size_t phase = every > 1 ? (k * every) / chart.series.size() : 0;
            for (std::size_t i = 0; i < s.x.size(); ++i) {
                const double x = px(s.x[i]), y = py(s.y[i]);
                // Points are joined in table order, not sorted by x. BuildChart leaves out
                // incomplete points, so the line runs straight across a missing value.
                if (i == 0) path.MoveToPoint(x, y);
                else path.AddLineToPoint(x, y);
                // The last point is marked as well, so that the end of a curve can be told even
                // when the spacing misses it.
                if (i % every == phase || (every > 1 && i + 1 == s.x.size())) marks.emplace_back(x, y);
            }
            gc.SetPen(SeriesPen(gc, style, 2));
            gc.StrokePath(path);
            // Comes after the curve, so that the markers lie on top of it.
            DrawMarkers(gc, style, marks);
        }
    }
    // Lifts the clip, which would otherwise cut off the category names and axis labels outside the
    // plot.
    gc.PopState();

    // ---- category names ----
    if (bars) {
        gc.SetFont(tickFont, kText);
        const double slot = plot.m_width / std::max<std::size_t>(1, categories);
        for (std::size_t i = 0; i < names.size(); i += step) {
            const double cx = plot.m_x + slot * (i + 0.5);
            gc.SetPen(wxPen(kAxis, 1));
            gc.StrokeLine(std::round(cx) + 0.5, plot.GetBottom(), std::round(cx) + 0.5, plot.GetBottom() + kTickLength);
            const double w = TextWidth(gc, names[i]);
            // Turned by a quarter, the text runs upwards from its starting point. Starting w lower
            // makes its end sit just under the tick.
            if (upright) gc.DrawText(names[i], cx - tickHeight / 2, plot.GetBottom() + kTickLength + 3 + w, M_PI / 2);
            else gc.DrawText(names[i], cx - w / 2, plot.GetBottom() + kTickLength + 2);
        }
    }

    // ---- axis labels ----
    gc.SetFont(labelFont, kText);
    if (!labels.xLabel.empty()) {
        const wxString s = Elide(gc, labels.xLabel, plot.m_width);
        gc.DrawText(s, plot.m_x + (plot.m_width - TextWidth(gc, s)) / 2,
                    area.m_y + area.m_height - kPad - labelHeight);
    }
    if (!labels.yLabel.empty()) {
        const wxString s = Elide(gc, labels.yLabel, plot.m_height);
        // The text runs upwards, so it starts half its width below the middle of the plot to be
        // centred.
        gc.DrawText(s, area.m_x + kPad, plot.m_y + (plot.m_height + TextWidth(gc, s)) / 2, M_PI / 2);
    }

    // ---- legend ----
    if (legend) {
        const double lx = right + 8;
        double ly = plot.m_y;
        // rows close up in a low window rather than run past the plot
        const double row = std::max(std::min(rowHeight, (plot.m_height - 8) / std::max<std::size_t>(1, chart.series.size())), 11.0);
        const double boxHeight = row * chart.series.size() + 8;
        gc.SetPen(wxPen(kGrid, 1));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(lx + 0.5, ly + 0.5, legendWidth, boxHeight);
        ly += 4;
        for (std::size_t k = 0; k < chart.series.size(); ++k) {
            const SeriesStyle style = StyleOfSeries(k);
            const double cy = ly + row / 2;
            if (bars) {
                gc.SetPen(*wxTRANSPARENT_PEN);
                gc.SetBrush(wxBrush(style.colour));
                gc.DrawRectangle(lx + 8, cy - 5, swatch - 8, 10);
            } else {
                gc.SetPen(SeriesPen(gc, style, 2));
                gc.StrokeLine(lx + 6, cy, lx + swatch, cy);
                DrawMarkers(gc, style, {wxPoint2DDouble(lx + 6 + (swatch - 6) / 2, cy)});
            }
            gc.SetFont(labelFont, kText);
            // The names were cut and measured before the layout, in series order, so index k fits
            // both lists.
            gc.DrawText(legendNames[k], lx + swatch + 6, cy - labelHeight / 2);
            ly += row;
        }
    }
}

}  // namespace orv::graph
