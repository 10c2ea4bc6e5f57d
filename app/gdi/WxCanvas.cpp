/*
 * Draws GDI-style lines, shapes and text on a wxDC. The drawing methods take the canvas's current
 * pen, brush, raster mode and background mode and set the DC's own pen and brush from them before
 * each drawing step. Polygons and ellipses become point lists: the inside is filled first and
 * Stroke then lays the edge on top, so the order matters. Raster modes are worked out on colours
 * beforehand, against one assumed surface colour. Measuring and drawing text share one cached
 * font, so boxes and glyphs agree.
 */
#include "app/gdi/WxCanvas.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/text/Cp1252.h"

namespace orv::app {
namespace {

wxString FromCp1252(std::string_view text) {
    return wxString::FromUTF8(Utf8FromCp1252(text).c_str());
}

wxBrushStyle HatchStyle(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL: return wxBRUSHSTYLE_HORIZONTAL_HATCH;
    case HS_VERTICAL: return wxBRUSHSTYLE_VERTICAL_HATCH;
    case HS_FDIAGONAL: return wxBRUSHSTYLE_FDIAGONAL_HATCH;
    case HS_BDIAGONAL: return wxBRUSHSTYLE_BDIAGONAL_HATCH;
    case HS_CROSS: return wxBRUSHSTYLE_CROSS_HATCH;
    // The diagonal cross and any unknown hatch value end up here.
    default: return wxBRUSHSTYLE_CROSSDIAG_HATCH;
    }
}

std::vector<wxPoint> ToWx(std::span<const POINT> points) {
    std::vector<wxPoint> out;
    out.reserve(points.size());
    for (const POINT& p : points) out.emplace_back(p.x, p.y);
    return out;
}

// GDI boxes leave out their right and bottom edges: a box 0,0,10,5 gives the corners (0,0), (9,0),
// (9,4) and (0,4). The first corner is not repeated, as Stroke closes the path itself.
std::vector<wxPoint> BoxOutline(const RECT& box) {
    const RECT r = NormalizedRect(box);
    // the outline runs through the last column and row inside the box
    const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    return {{l, t}, {rr, t}, {rr, b}, {l, b}};
}

std::vector<wxPoint> EllipseOutline(const ArcShape& arc, bool closed) {
    const double radius = std::max(arc.rx, arc.ry);
    // About one step for every two pixels of arc length: radius 100 and a full turn give 628 / 2 =
    // 314 steps. The lower limit keeps tiny ellipses round, the upper one bounds the work for huge
    // ones.
    int steps = std::clamp(int(radius * std::abs(arc.sweep) / 2.0), 8, 720);
    std::vector<wxPoint> out;
    out.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        // After a full turn the last point would equal the first, which the polygon and Stroke
        // join anyway.
        if (closed && i == steps) break;
        double x = 0, y = 0;
        EllipsePoint(arc, arc.startAngle + arc.sweep * i / steps, &x, &y);
        out.emplace_back(int(std::lround(x)), int(std::lround(y)));
    }
    return out;
}

// The centre and radii refer to the pixels inside the box: from 0 to 11 the centre is 5 and the
// radius 5, so the curve runs from column 0 to column 10. Start and end are the same point, to ask
// for the whole ellipse.
ArcShape EllipseOfBox(const RECT& box) {
    const RECT r = NormalizedRect(box);
    const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    const double rx = std::max(0.0, (r.right - r.left - 1) / 2.0);
    const double ry = std::max(0.0, (r.bottom - r.top - 1) / 2.0);
    return ResolveArc(cx, cy, rx, ry, cx + 1, cy, cx + 1, cy);
}

}  // namespace

wxColour ColourFromColorref(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF ColorrefFromColour(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

wxFont FontFromLogFont(const LOGFONT& lf) {
    // A negative height is the character height in pixels. A positive one is the height of the
    // whole cell, so about 85 percent of it is taken, rounded: 20 gives 1750 / 100 = 17. Zero asks
    // for a default.
    int pixels = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight * 85 + 50) / 100;
    if (lf.lfHeight == 0) pixels = 12;
    pixels = std::clamp(pixels, 1, 1000);
    wxFontInfo info(wxSize(0, pixels));
    const std::string face = GetFaceName(lf);
    const int family = lf.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN) info.Family(wxFONTFAMILY_ROMAN);
    else if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) info.Family(wxFONTFAMILY_TELETYPE);
    else info.Family(wxFONTFAMILY_SWISS);
    // For these two face names the family chosen above picks the font instead.
    if (!face.empty() && face != "MS Sans Serif" && face != "MS Shell Dlg") info.FaceName(FromCp1252(face));
    if (lf.lfItalic) info.Italic();
    if (lf.lfUnderline) info.Underlined();
    if (lf.lfStrikeOut) info.Strikethrough();
    wxFont font(info);
    // If the requested font cannot be made, a plain one of the same pixel size stands in, without
    // the italic, underline and strikeout settings.
    if (!font.IsOk()) font = wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS));
    // A weight of zero means "don't care" in a LOGFONT and becomes normal, 400.
    const int weight = lf.lfWeight <= 0 ? 400 : std::clamp(int(lf.lfWeight), 1, 1000);
    font.SetNumericWeight(weight);
    return font;
}

WxCanvas::WxCanvas(wxDC& dc, COLORREF surface) : m_dc(dc), m_surface(surface) {
    // pixel-exact lines and edges, as the diagram's geometry expects
    if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

// Gives the colour that the raster mode would leave on the surface. With xor on a white surface,
// 0x0000FF becomes 0xFFFF00. The result depends on m_surface, not on the pixels already drawn. The
// mask keeps the three colour bytes.
COLORREF WxCanvas::Effective(COLORREF c) const {
    const int rop = GetROP2();
    if (rop == R2_COPYPEN) return c & 0xFFFFFF;
    return ApplyRop2(rop, m_surface, c) & 0xFFFFFF;
}

// This mode leaves the pixels as they are, so callers draw nothing at all.
bool WxCanvas::Skipped() const { return GetROP2() == R2_NOP; }

// A solid pen hands the whole path to the DC; a dashed one is cut into separate lines here, so
// that the pattern can run on around corners.
void WxCanvas::Stroke(const std::vector<wxPoint>& path, bool closed) {
    const Pen& pen = GetPen();
    if (pen.IsNull() || path.empty() || Skipped()) return;
    std::vector<wxPoint> pts = path;
    if (closed) pts.push_back(path.front());
    const int width = std::max(pen.DrawnWidth(), m_minimumPenWidth);
    const std::vector<int> dashes = DashPattern(pen);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (dashes.empty()) {
        m_dc.SetPen(wxPen(ColourFromColorref(Effective(pen.color)), width, wxPENSTYLE_SOLID));
        // A line needs two points, so a path of one becomes a dot.
        if (pts.size() == 1) m_dc.DrawPoint(pts[0]);
        else m_dc.DrawLines(int(pts.size()), pts.data());
        return;
    }
    if (GetBkMode() == OPAQUE && pts.size() >= 2) {  // gaps in the background colour
        m_dc.SetPen(wxPen(ColourFromColorref(Effective(GetBkColor())), width, wxPENSTYLE_SOLID));
        m_dc.DrawLines(int(pts.size()), pts.data());
    }
    m_dc.SetPen(wxPen(ColourFromColorref(Effective(pen.color)), width, wxPENSTYLE_SOLID));
    // Walk the path, carrying the dash phase from segment to segment. Only the part of a
    // segment inside the drawing area is cut into dashes (coordinates may come from a
    // file and be far away); the phase still advances over the rest.
    wxCoord cx = 0, cy = 0, cw = 0, ch = 0;
    m_dc.GetClippingBox(&cx, &cy, &cw, &ch);
    // With no usable clipping box the whole surface of the DC serves instead, its origin converted
    // to logical coordinates.
    if (cw <= 0 || ch <= 0) {
        const wxSize size = m_dc.GetSize();
        cx = m_dc.DeviceToLogicalX(0);
        cy = m_dc.DeviceToLogicalY(0);
        cw = std::max(size.x, 1);
        ch = std::max(size.y, 1);
    }
    // Keeps a wide line whose centre lies just outside the area but whose edge reaches into it. A
    // width of 3 adds 20 on each side.
    const double margin = 4.0 * width + 8.0;
    const double bx0 = cx - margin, by0 = cy - margin, bx1 = double(cx) + cw + margin, by1 = double(cy) + ch + margin;
    double period = 0;
    // A zero entry counts as 1, here and wherever left is reloaded, so each pass of the loops
    // below makes progress.
    for (int d : dashes) period += std::max(1, d);
    // These three are the dash phase: the current entry, how much of it remains, and whether it is
    // drawn or a gap. They live outside the segment loop, so a corner does not restart the
    // pattern.
    size_t index = 0;
    double left = std::max(1, dashes[0]);
    bool on = true;
    auto advance = [&](double distance) {  // moves the phase without drawing
        // Whole periods are dropped at once, so a very long hidden stretch costs at most about one
        // pass over the pattern: with dashes 6 and 3, a distance of 100 leaves 1. This relies on
        // an even number of entries, since the on flag flips at each one.
        distance = std::fmod(distance, period);
        while (distance > 1e-9) {
            const double run = std::min(left, distance);
            distance -= run;
            left -= run;
            if (left <= 1e-9) {
                index = (index + 1) % dashes.size();
                left = std::max(1, dashes[index]);
                on = !on;
            }
        }
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double x0 = pts[i].x, y0 = pts[i].y, x1 = pts[i + 1].x, y1 = pts[i + 1].y;
        const double len = std::hypot(x1 - x0, y1 - y0);
        // Repeated points have no direction, and the fractions below divide by the length.
        if (len <= 0) continue;
        // the part of the segment inside the box, as fractions t0..t1 (Liang-Barsky)
        double t0 = 0, t1 = 1;
        const double dx = x1 - x0, dy = y1 - y0;
        // One entry for each side: left, right, top, bottom. A negative p means the segment enters
        // across that side and raises t0; a positive p means it leaves and lowers t1; zero means
        // it runs parallel, outside when q is negative. With a box from x -20 to 120 and a segment
        // from x 0 to 1000, the right side gives t1 = 120 / 1000 = 0.12.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - bx0, bx1 - x0, y0 - by0, by1 - y0};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) visible = false;
            } else {
                const double t = q[k] / p[k];
                if (p[k] < 0) t0 = std::max(t0, t);
                else t1 = std::min(t1, t);
            }
        }
        if (!visible || t0 >= t1) {
            advance(len);
            continue;
        }
        advance(t0 * len);
        double at = t0 * len;
        const double stop = t1 * len;
        while (at < stop) {
            const double run = std::min(left, stop - at);
            if (on) {
                // Both ends are fractions of the whole segment, so rounding to pixels does not add
                // up from dash to dash.
                const double a = at / len, b = (at + run) / len;
                m_dc.DrawLine(int(std::lround(x0 + dx * a)), int(std::lround(y0 + dy * a)),
                              int(std::lround(x0 + dx * b)), int(std::lround(y0 + dy * b)));
            }
            at += run;
            left -= run;
            // The tolerance treats a remainder left by floating-point rounding as used up.
            if (left <= 1e-9) {
                index = (index + 1) % dashes.size();
                left = std::max(1, dashes[index]);
                on = !on;
            }
        }
        advance(len - stop);
    }
}

// The background pass gives a solid brush in the background colour, to be laid under a hatch in
// opaque mode, because the hatch itself paints only its lines.
void WxCanvas::ApplyBrush(const Brush& brush, bool backgroundPass) {
    if (backgroundPass) {
        m_dc.SetBrush(wxBrush(ColourFromColorref(Effective(GetBkColor()))));
        return;
    }
    if (brush.IsNull()) m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    else if (brush.style == BS_HATCHED)
        m_dc.SetBrush(wxBrush(ColourFromColorref(Effective(brush.color)), HatchStyle(brush.hatch)));
    else m_dc.SetBrush(wxBrush(ColourFromColorref(Effective(brush.color))));
}

void WxCanvas::FillShape(const std::vector<wxPoint>& outline) {
    const Brush& brush = GetBrush();
    if (brush.IsNull() || outline.size() < 2 || Skipped()) return;
    // No pen here: the edge is left to Stroke, which applies the pen's own width and dashes.
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    if (brush.style == BS_HATCHED && GetBkMode() == OPAQUE) {
        ApplyBrush(brush, true);
        m_dc.DrawPolygon(int(outline.size()), outline.data(), 0, 0, wxODDEVEN_RULE);
    }
    ApplyBrush(brush, false);
    m_dc.DrawPolygon(int(outline.size()), outline.data(), 0, 0, wxODDEVEN_RULE);
}

void WxCanvas::DoLine(POINT from, POINT to) { Stroke({{from.x, from.y}, {to.x, to.y}}, false); }

void WxCanvas::DoPolyline(std::span<const POINT> points) { Stroke(ToWx(points), false); }

void WxCanvas::DoPolygon(std::span<const POINT> points) {
    const std::vector<wxPoint> outline = ToWx(points);
    FillShape(outline);
    Stroke(outline, true);
}

void WxCanvas::DoRectangle(const RECT& box) {
    const RECT r = NormalizedRect(box);
    // An empty box draws nothing, not even an edge. One pixel each way is enough.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    const Brush& brush = GetBrush();
    if (!brush.IsNull() && !Skipped()) {
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        if (brush.style == BS_HATCHED && GetBkMode() == OPAQUE) {
            ApplyBrush(brush, true);
            m_dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        ApplyBrush(brush, false);
        m_dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // The edge goes over the outermost filled pixels: a box from 0 to 10 fills columns 0 to 9, and
    // its edges lie on 0 and 9.
    Stroke(BoxOutline(r), true);
}

void WxCanvas::DoEllipse(const RECT& box) {
    const ArcShape arc = EllipseOfBox(box);
    const std::vector<wxPoint> outline = EllipseOutline(arc, true);
    FillShape(outline);
    Stroke(outline, true);
}

void WxCanvas::DoArc(const RECT& box, POINT start, POINT end) {
    const RECT r = NormalizedRect(box);
    const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    const double rx = std::max(0.0, (r.right - r.left - 1) / 2.0);
    const double ry = std::max(0.0, (r.bottom - r.top - 1) / 2.0);
    const ArcShape arc = ResolveArc(cx, cy, rx, ry, start.x, start.y, end.x, end.y);
    // An arc is only stroked. The path stays open and keeps its last point, so no line joins the
    // two ends.
    Stroke(EllipseOutline(arc, false), false);
}

// Uses the brush it is given, not the current one, and draws no edge.
void WxCanvas::DoFillRect(const RECT& r, const Brush& brush) {
    if (brush.IsNull() || Skipped()) return;
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    ApplyBrush(brush, false);
    m_dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Holds one font, rebuilt when the LOGFONT differs from the last. The reference points to that
// single slot, so a call with another font changes what it refers to.
const wxFont& WxCanvas::CachedFont(const LOGFONT& lf) const {
    if (!m_fontValid || !(m_fontKey == lf)) {
        m_font = FontFromLogFont(lf);
        m_fontKey = lf;
        m_fontValid = true;
    }
    return m_font;
}

void WxCanvas::DoTextOut(POINT reference, std::string_view text) {
    if (text.empty() || Skipped()) return;
    const wxFont& font = CachedFont(GetFont());
    m_dc.SetFont(font);
    const wxString wtext = FromCp1252(text);
    const SIZE extent = DoGetTextExtent(GetFont(), text);
    const TEXTMETRIC metrics = DoGetTextMetrics(GetFont());
    const RECT box = TextBox(reference, extent, metrics, GetTextAlign());
    if (GetBkMode() == OPAQUE) {
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.SetBrush(wxBrush(ColourFromColorref(Effective(GetBkColor()))));
        if (GetFont().lfEscapement == 0)
            m_dc.DrawRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
    // The DC must not paint a background of its own; the opaque case was dealt with above.
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    m_dc.SetTextForeground(ColourFromColorref(Effective(GetTextColor())));
    const int escapement = GetFont().lfEscapement;
    if (escapement == 0) {
        m_dc.DrawText(wtext, box.left, box.top);
    } else {
        // rotate the box's top-left corner about the reference point
        const double angle = escapement / 10.0 * std::numbers::pi / 180.0;
        const double dx = box.left - reference.x, dy = box.top - reference.y;
        // The escapement counts tenths of a degree counterclockwise while y grows downwards, hence
        // the signs. At 900 the angle is 90 degrees, and a corner 12 above the reference point
        // moves to 12 left of it.
        const double x = reference.x + dx * std::cos(angle) + dy * std::sin(angle);
        const double y = reference.y - dx * std::sin(angle) + dy * std::cos(angle);
        m_dc.DrawRotatedText(wtext, int(std::lround(x)), int(std::lround(y)), escapement / 10.0);
    }
}

SIZE WxCanvas::DoGetTextExtent(const LOGFONT& font, std::string_view text) const {
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    const wxFont& f = CachedFont(font);
    m_dc.GetTextExtent(text.empty() ? wxString("") : FromCp1252(text), &w, &h, &descent, &leading, &f);
    // Empty text has no width but still gets the height of a normal line.
    if (text.empty()) {
        m_dc.GetTextExtent("Xg", nullptr, &h, nullptr, nullptr, &f);
        w = 0;
    }
    return SIZE{int(w), int(h)};
}

TEXTMETRIC WxCanvas::DoGetTextMetrics(const LOGFONT& font) const {
    const wxFont& f = CachedFont(font);
    wxCoord w = 0, h = 0, descent = 0, leading = 0;
    // The sample has a capital and a descender. Ascent is what remains of the height: 16 with a
    // descent of 3 gives 13.
    m_dc.GetTextExtent("Xg", &w, &h, &descent, &leading, &f);
    TEXTMETRIC tm;
    tm.tmHeight = h;
    tm.tmDescent = descent;
    tm.tmAscent = h - descent;
    tm.tmExternalLeading = leading;
    wxCoord cw = 0;
    // The width of "x" stands for the average and that of "W" for the widest character, so both
    // are estimates.
    m_dc.GetTextExtent("x", &cw, nullptr, nullptr, nullptr, &f);
    tm.tmAveCharWidth = cw;
    wxCoord mw = 0;
    m_dc.GetTextExtent("W", &mw, nullptr, nullptr, nullptr, &f);
    tm.tmMaxCharWidth = mw;
    return tm;
}

}  // namespace orv::app
