/*
 * Collects drawing calls as SVG markup and turns saved pictures into PNG files. The line, polygon,
 * rectangle, ellipse and arc methods work out geometry and pass an element without paint to
 * EmitShape, which adds pen, brush and raster operation from the canvas's current state;
 * DoFillRect and DoTextOut write their elements themselves. Markup piles up in m_body in drawing
 * order, so later elements cover earlier ones, while hatch patterns go to m_defs and their ids to
 * m_patterns. ToSvg wraps both strings into a document. SvgToPng uses no canvas: it runs an
 * external converter on a file such as Save writes.
 */
#include "tests/support/SvgCanvas.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>

#include "platform/gdi/Geometry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "tests/support/RecordingCanvas.h"

// Handed to the child process in SvgToPng. It has to be declared at global scope: inside the
// namespace the name would mean another variable.
extern char** environ;

namespace orv::test {

namespace {

// Numbers in SVG: C locale, no exponent, trailing zeros dropped.
std::string Num(double v) {
    // Values that would round to zero become a plain 0; otherwise -0.0000003 would print as
    // "-0.000000" and end as "-0".
    if (std::fabs(v) < 5e-7) v = 0;
    std::string s = Format("%.6f", v);
    // Zeros are cut only behind a decimal point, and the loop stops at the point itself: 12.500000
    // gives "12.5", and 100.000000 gives "100", not "1".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// COLORREF keeps red in its lowest byte, so the channels are taken out one by one: RGB(255, 128,
// 0) is 0x0080FF as a number but gives "#ff8000".
std::string Color(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// The leading space lets results be joined directly behind an element name or one another. The
// value is not escaped here, so free text such as a font name must go through XmlText first.
std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

// Windows-1252 text as XML character data.
std::string XmlText(std::string_view cp1252) {
    std::string utf8 = Utf8FromCp1252(cp1252);
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        // The comparison with 0x20 needs the unsigned value: where char is signed, the bytes of a
        // multi-byte UTF-8 character are negative and would all turn into '?'.
        const unsigned char u = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Line feeds and carriage returns are replaced as well; of the control characters
                // below 0x20 only the tab is kept.
                if (u < 0x20 && ch != '\t') out += '?';  // not allowed in XML
                else out += ch;
        }
    }
    return out;
}

// Pixel centre of a device-context coordinate.
double C(std::int32_t v) { return static_cast<double>(v) + 0.5; }

// Moves the start (or, with atEnd, the end) of the segment half a pixel back along it.
void HalfPixelBack(double x1, double y1, double x2, double y2, double* ox, double* oy,
                   bool atEnd = false) {
    // The coordinates come in by value, so ox and oy may point at the very variables they were
    // read from, as DoPolyline does.
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    // A segment without length has no direction. The outputs stay untouched, so callers must have
    // set them beforehand.
    if (len == 0) return;
    const double ux = dx / len * 0.5, uy = dy / len * 0.5;
    if (atEnd) {
        *ox = x2 - ux;
        *oy = y2 - uy;
    } else {
        *ox = x1 - ux;
        *oy = y1 - uy;
    }
}

std::string PointList(std::span<const POINT> points) {
    std::string s;
    for (const POINT& p : points) {
        if (!s.empty()) s += ' ';
        s += Num(C(p.x)) + "," + Num(C(p.y));
    }
    return s;
}

}  // namespace

// Sizes of zero or less become 1, which keeps the viewBox from being empty. The mask leaves only
// the three colour bytes.
SvgCanvas::SvgCanvas(int width, int height, COLORREF background)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_background(background & 0xFFFFFF) {}

// Builds the document afresh from what has been drawn so far and changes nothing, so drawing can
// go on afterwards and a later call returns the longer picture.
std::string SvgCanvas::ToSvg() const {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\"" + Attr("width", std::to_string(m_width)) +
         Attr("height", std::to_string(m_height)) +
         Attr("viewBox", "0 0 " + std::to_string(m_width) + " " + std::to_string(m_height)) +
         " shape-rendering=\"crispEdges\">\n";
    s += "<defs>\n" + m_defs + "</defs>\n";
    // The background belongs to the isolated group so that blends see it.
    s += "<g style=\"isolation:isolate\">\n";
    s += "<rect x=\"0\" y=\"0\"" + Attr("width", std::to_string(m_width)) +
         Attr("height", std::to_string(m_height)) + Attr("fill", Color(m_background)) + "/>\n";
    s += m_body + "</g>\n</svg>\n";
    return s;
}

bool SvgCanvas::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string svg = ToSvg();
    out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    return static_cast<bool>(out);
}

// The blend and the colour that stand for a raster operation; "skip" for R2_NOP.
std::string SvgCanvas::RopStyle(int rop, COLORREF* color) const {
    // The colour is changed in place for some operations, so callers pass a copy. The returned
    // text depends on the operation alone, not on the colour.
    switch (rop) {
        case R2_COPYPEN: return "";
        case R2_NOP: return "skip";
        // The difference from white is 255 minus the channel below, which inverts the picture
        // whatever the pen's colour.
        case R2_NOT: *color = RGB(255, 255, 255); return "mix-blend-mode:difference";
        case R2_XORPEN: return "mix-blend-mode:difference";
        // NOT (pen XOR screen) equals (NOT pen) XOR screen, so inverting the pen reduces this to
        // the XOR case. A white pen becomes black, whose difference leaves the picture as it was.
        case R2_NOTXORPEN: *color = ~*color & 0xFFFFFF; return "mix-blend-mode:difference";
        default:
            // The rest are shown as they would come out on the picture's background.
            *color = ApplyRop2(rop, m_background, *color);
            return "";
    }
}

std::string SvgCanvas::HatchPattern(const Brush& brush) {
    const bool opaque = GetBkMode() == OPAQUE;
    const COLORREF c = brush.color & 0xFFFFFF;
    // The id holds all that changes the tile's look: hatch number, line colour, and background
    // colour or "t" when transparent. Hatch 4 in red without background gives "hatch4_ff0000_t"; a
    // new background colour in opaque mode gives a new id.
    const std::string id = "hatch" + std::to_string(brush.hatch) + "_" + Color(c).substr(1) + "_" +
                           (opaque ? Color(GetBkColor() & 0xFFFFFF).substr(1) : std::string("t"));
    // A pattern is defined once, at its first use; later shapes with the same id only refer to it,
    // so ids stay unique in the document.
    if (std::find(m_patterns.begin(), m_patterns.end(), id) == m_patterns.end()) {
        m_patterns.push_back(id);
        std::string p = "<pattern" + Attr("id", id) +
                        " x=\"0\" y=\"0\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">";
        if (opaque)
            p += "<rect x=\"0\" y=\"0\" width=\"8\" height=\"8\"" +
                 Attr("fill", Color(GetBkColor() & 0xFFFFFF)) + "/>";
        const std::string fill = Attr("fill", Color(c));
        auto px = [&](int x, int y, int w, int h) {
            p += "<rect" + Attr("x", std::to_string(x)) + Attr("y", std::to_string(y)) +
                 Attr("width", std::to_string(w)) + Attr("height", std::to_string(h)) + fill + "/>";
        };
        const int h = brush.hatch;
        if (h == HS_HORIZONTAL || h == HS_CROSS) px(0, 4, 8, 1);
        if (h == HS_VERTICAL || h == HS_CROSS) px(4, 0, 1, 8);
        // One pixel per row: the forward diagonal runs from (0, 0) to (7, 7), the backward one
        // from (7, 0) to (0, 7), so both continue without a break into the neighbouring tiles.
        for (int i = 0; i < 8; ++i) {
            if (h == HS_FDIAGONAL || h == HS_DIAGCROSS) px(i, i, 1, 1);
            if (h == HS_BDIAGONAL || h == HS_DIAGCROSS) px(7 - i, i, 1, 1);
        }
        p += "</pattern>\n";
        m_defs += p;
    }
    return "url(#" + id + ")";
}

// Uses the brush's own colour, with no raster operation applied. EmitShape does not call this,
// because it must pass the colour through RopStyle first.
std::string SvgCanvas::FillFor(const Brush& brush) {
    if (brush.style == BS_NULL) return "none";
    if (brush.style == BS_HATCHED) return HatchPattern(brush);
    return Color(brush.color & 0xFFFFFF);
}

void SvgCanvas::EmitShape(const std::string& geometry, bool withPen, bool withBrush) {
    const Pen& pen = GetPen();
    const Brush& brush = GetBrush();
    const bool stroke = withPen && !pen.IsNull();
    const bool fill = withBrush && !brush.IsNull();
    if (!stroke && !fill) return;

    COLORREF penColor = pen.color & 0xFFFFFF;
    COLORREF brushColor = brush.color & 0xFFFFFF;
    const std::string blend = RopStyle(GetROP2(), &penColor);
    if (blend == "skip") return;
    // Called again only for the brush's colour; the blend is the one already found for the pen.
    RopStyle(GetROP2(), &brushColor);
    const std::string style = blend.empty() ? "" : Attr("style", blend);

    std::string fillAttr = "none";
    if (fill) {
        if (brush.style == BS_HATCHED) {
            // The hatch lines take the adjusted colour, so it is set on a copy and the canvas's
            // current brush stays as it is.
            Brush b = brush;
            b.color = brushColor;
            fillAttr = HatchPattern(b);
        } else {
            fillAttr = Color(brushColor);
        }
    }

    const int w = pen.DrawnWidth();
    const std::vector<int> dashes = DashPattern(pen);
    const std::string join = w > 1 ? " stroke-linejoin=\"round\"" : " stroke-linejoin=\"miter\"";
    // Round caps are kept off dashed pens: they would lengthen each dash by half the pen width at
    // both ends and eat into the gaps.
    const std::string cap = (w > 1 && dashes.empty()) ? " stroke-linecap=\"round\"" : "";

    // Gaps of a styled pen take the background colour in opaque mode.
    if (stroke && !dashes.empty() && GetBkMode() == OPAQUE) {
        m_body += "<" + geometry + Attr("fill", fillAttr) +
                 Attr("stroke", Color(GetBkColor() & 0xFFFFFF)) +
                 Attr("stroke-width", std::to_string(w)) + join + style + "/>\n";
        // The solid line just written already carries the fill. Filling again with the dashes
        // would paint it twice, and under a difference blend the second pass would undo the first
        // on black.
        fillAttr = "none";
    }
    std::string e = "<" + geometry + Attr("fill", fillAttr);
    if (fill) e += " fill-rule=\"evenodd\"";
    if (stroke) {
        e += Attr("stroke", Color(penColor)) + Attr("stroke-width", std::to_string(w)) + join + cap;
        if (!dashes.empty()) {
            std::string d;
            for (int len : dashes) d += (d.empty() ? "" : ",") + std::to_string(len);
            e += Attr("stroke-dasharray", d);
        }
    } else {
        e += " stroke=\"none\"";
    }
    e += style + "/>\n";
    m_body += e;
}

// A one-pixel line covers its first pixel and stops before its last one, as the device
// context draws it: the centre line moves half a pixel back along each end segment.
void SvgCanvas::DoLine(POINT from, POINT to) {
    const double ax = C(from.x), ay = C(from.y), bx = C(to.x), by = C(to.y);
    double x1 = ax, y1 = ay, x2 = bx, y2 = by;
    if (GetPen().DrawnWidth() == 1) {
        // From x = 0 to x = 10 the centres are 0.5 and 10.5; moving both back gives 0 to 10, which
        // covers pixels 0 to 9. Wider pens keep the centres.
        HalfPixelBack(ax, ay, bx, by, &x1, &y1);
        HalfPixelBack(ax, ay, bx, by, &x2, &y2, true);
    }
    EmitShape("line" + Attr("x1", Num(x1)) + Attr("y1", Num(y1)) + Attr("x2", Num(x2)) +
                  Attr("y2", Num(y2)),
              true, false);
}

void SvgCanvas::DoPolyline(std::span<const POINT> points) {
    std::string list = PointList(points);
    if (GetPen().DrawnWidth() == 1) {
        std::vector<std::pair<double, double>> v;
        for (const POINT& p : points) v.emplace_back(C(p.x), C(p.y));
        const std::size_t n = v.size();
        // Only the two free ends move; inner corners stay on pixel centres. Needs at least two
        // points. With exactly two, the second call sees the start already moved, but along the
        // same line, so the direction is unchanged.
        HalfPixelBack(v[0].first, v[0].second, v[1].first, v[1].second, &v[0].first, &v[0].second);
        HalfPixelBack(v[n - 2].first, v[n - 2].second, v[n - 1].first, v[n - 1].second,
                      &v[n - 1].first, &v[n - 1].second, true);
        list.clear();
        for (const auto& [x, y] : v) {
            if (!list.empty()) list += ' ';
            list += Num(x) + "," + Num(y);
        }
    }
    EmitShape("polyline" + Attr("points", list), true, false);
}

void SvgCanvas::DoPolygon(std::span<const POINT> points) {
    // A polygon closes itself and has no free end, so its corners stay on pixel centres at any pen
    // width.
    EmitShape("polygon" + Attr("points", PointList(points)), true, true);
}

void SvgCanvas::DoRectangle(const RECT& box) {
    const RECT r = NormalizedRect(box);
    double x0, y0, x1, y1;
    if (GetPen().IsNull()) {
        // Without an outline the device context fills one pixel less each way.
        x0 = r.left;
        y0 = r.top;
        x1 = static_cast<double>(r.right) - 1;
        y1 = static_cast<double>(r.bottom) - 1;
    } else {
        // The path runs along the centres of the border pixels: left 10 and right 20 give 10.5 to
        // 19.5, so a one-pixel pen covers pixels 10 to 19. Without a pen the fill runs from 10 to
        // 19 and covers 10 to 18.
        x0 = C(r.left);
        y0 = C(r.top);
        x1 = static_cast<double>(r.right) - 0.5;
        y1 = static_cast<double>(r.bottom) - 0.5;
    }
    // An empty box ends up with its right edge before its left one, or its bottom above its top,
    // and draws nothing.
    if (x1 < x0 || y1 < y0) return;
    EmitShape("path" + Attr("d", "M" + Num(x0) + " " + Num(y0) + " H" + Num(x1) + " V" + Num(y1) +
                                     " H" + Num(x0) + " Z"),
              true, true);
}

void SvgCanvas::DoEllipse(const RECT& box) {
    const RECT r = NormalizedRect(box);
    const double cx = (static_cast<double>(r.left) + r.right) / 2;
    const double cy = (static_cast<double>(r.top) + r.bottom) / 2;
    // One pixel less than the box, so the outline runs through pixel centres: a box from 10 to 20
    // has centre 15 and radius 4.5, reaching 10.5 and 19.5. An empty box is held at radius 0, as
    // SVG allows no negative one.
    const double rx = std::max(0.0, (static_cast<double>(r.Width()) - 1) / 2);
    const double ry = std::max(0.0, (static_cast<double>(r.Height()) - 1) / 2);
    EmitShape("ellipse" + Attr("cx", Num(cx)) + Attr("cy", Num(cy)) + Attr("rx", Num(rx)) +
                  Attr("ry", Num(ry)),
              true, true);
}

void SvgCanvas::DoArc(const RECT& box, POINT start, POINT end) {
    const RECT r = NormalizedRect(box);
    const double cx = (static_cast<double>(r.left) + r.right) / 2;
    const double cy = (static_cast<double>(r.top) + r.bottom) / 2;
    const double rx = std::max(0.0, (static_cast<double>(r.Width()) - 1) / 2);
    const double ry = std::max(0.0, (static_cast<double>(r.Height()) - 1) / 2);
    const ArcShape arc = ResolveArc(cx, cy, rx, ry, C(start.x), C(start.y), C(end.x), C(end.y));
    std::string d = "M" + Num(arc.startX) + " " + Num(arc.startY);
    const std::string radii = " A" + Num(arc.rx) + " " + Num(arc.ry) + " 0 ";
    // SVG drops an arc whose start and end coincide, so a full ellipse is drawn as two halves that
    // meet at the opposite point.
    if (arc.fullEllipse) {
        double mx, my;
        EllipsePoint(arc, arc.startAngle + std::numbers::pi, &mx, &my);
        d += radii + "0 0 " + Num(mx) + " " + Num(my);
        d += radii + "0 0 " + Num(arc.startX) + " " + Num(arc.startY);
    } else {
        // Counter-clockwise on the screen is SVG's negative sweep.
        d += radii + (arc.sweep > std::numbers::pi ? "1" : "0") + " 0 " + Num(arc.endX) + " " +
             Num(arc.endY);
    }
    EmitShape("path" + Attr("d", d), true, false);
}

// Ignores the pen and the raster operation. The edges stay on whole units, with no half-pixel
// shift: left 2 and right 5 fill pixels 2, 3 and 4.
void SvgCanvas::DoFillRect(const RECT& r, const Brush& brush) {
    const std::string fill = FillFor(brush);
    if (fill == "none") return;
    m_body += "<rect" + Attr("x", std::to_string(r.left)) + Attr("y", std::to_string(r.top)) +
             Attr("width", std::to_string(r.Width())) + Attr("height", std::to_string(r.Height())) +
             Attr("fill", fill) + "/>\n";
}

void SvgCanvas::DoTextOut(POINT reference, std::string_view text) {
    const LOGFONT& font = GetFont();
    const SIZE extent = DoGetTextExtent(font, text);
    const TEXTMETRIC tm = DoGetTextMetrics(font);
    // The box is laid out as if the text were level; the group's rotation about the reference
    // point then turns background and letters together.
    const RECT box = TextBox(reference, extent, tm, GetTextAlign());

    std::string g = "<g";
    // The escapement is in tenths of a degree, counter-clockwise, while SVG rotates clockwise for
    // positive angles: 900 becomes rotate(-90).
    if (font.lfEscapement != 0)
        g += Attr("transform", "rotate(" + Num(-font.lfEscapement / 10.0) + " " +
                                   std::to_string(reference.x) + " " + std::to_string(reference.y) +
                                   ")");
    g += ">";
    if (GetBkMode() == OPAQUE && extent.cx > 0)
        g += "<rect" + Attr("x", std::to_string(box.left)) + Attr("y", std::to_string(box.top)) +
             Attr("width", std::to_string(extent.cx)) + Attr("height", std::to_string(extent.cy)) +
             Attr("fill", Color(GetBkColor() & 0xFFFFFF)) + "/>";
    if (!text.empty()) {
        std::string decoration;
        if (font.lfUnderline) decoration += "underline";
        // Both decorations share one attribute, separated by a space: "underline line-through".
        if (font.lfStrikeOut) decoration += decoration.empty() ? "line-through" : " line-through";
        std::string face = GetFaceName(font);
        if (face.empty()) face = "sans-serif";
        // SVG places text by its baseline, hence the ascent added to the top of the box.
        // textLength then makes the renderer fit whatever font it finds to the measured width.
        g += "<text xml:space=\"preserve\"" + Attr("x", std::to_string(box.left)) +
             Attr("y", std::to_string(box.top + tm.tmAscent)) +
             Attr("font-family", XmlText(face) + ", sans-serif") +
             Attr("font-size", Num(extent.cy * 0.86)) +
             (font.lfWeight >= 600 ? std::string(" font-weight=\"bold\"") : std::string()) +
             (font.lfItalic ? std::string(" font-style=\"italic\"") : std::string()) +
             (decoration.empty() ? std::string() : Attr("text-decoration", decoration)) +
             Attr("textLength", std::to_string(extent.cx)) + " lengthAdjust=\"spacingAndGlyphs\"" +
             Attr("fill", Color(GetTextColor() & 0xFFFFFF)) + ">" + XmlText(text) + "</text>";
    }
    g += "</g>\n";
    m_body += g;
}

// Takes the same fixed measures as RecordingCanvas, so text is measured alike on both canvases,
// whatever fonts are installed.
SIZE SvgCanvas::DoGetTextExtent(const LOGFONT& font, std::string_view text) const {
    return RecordingCanvas::FixedTextExtent(font, text);
}

TEXTMETRIC SvgCanvas::DoGetTextMetrics(const LOGFONT& font) const {
    return RecordingCanvas::FixedTextMetrics(font);
}

bool SvgToPng(const std::string& svgPath, const std::string& pngPath, std::string* error) {
    // A path such as "-a.svg" would be read by the converter as an option; "./-a.svg" names the
    // same file.
    auto safe = [](const std::string& p) { return (!p.empty() && p[0] == '-') ? "./" + p : p; };
    std::string out = safe(pngPath);
    std::string in = safe(svgPath);
    std::string prog = "rsvg-convert";
    std::string optFormat = "--format=png";
    std::string optOut = "--output=" + out;
    // The array points into the local strings above, which must stay alive and unchanged until the
    // process is started. The null pointer marks its end.
    char* argv[] = {prog.data(), optFormat.data(), optOut.data(), in.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so the message is made from rc and not
        // from errno.
        if (error) *error = std::string("cannot run rsvg-convert: ") + std::strerror(rc);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the converter is still running, so EINTR means waiting
    // again; other errors end the call.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            if (error) *error = std::string("waitpid: ") + std::strerror(errno);
            return false;
        }
    }
    // The exit code means something only after a normal exit, so that is checked first; a
    // converter killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "rsvg-convert failed on " + svgPath;
        return false;
    }
    return true;
}

}  // namespace orv::test
