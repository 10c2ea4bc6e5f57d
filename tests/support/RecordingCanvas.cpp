/*
 * Logs drawing calls as data and turns them into text that tests can compare. Each drawing
 * override goes through Add, which appends a call stamped with the current state, and then fills
 * in the geometry. Text queries and recorded text boxes use the same two fixed metric functions,
 * so a layout computed from the measurements agrees with the logged boxes on any machine. The
 * strings are made only on request, from the stored calls.
 */
#include "tests/support/RecordingCanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace orv::test {

namespace {

std::string Pt(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string Rc(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// A COLORREF holds red in its lowest byte, so pure red prints as 0x0000ff and pure blue as
// 0xff0000.
std::string Hex(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06x", static_cast<unsigned>(c));
    return buf;
}

std::int32_t AbsInt(std::int32_t v) {
    // Negating INT32_MIN would overflow, so it becomes INT32_MAX.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

}  // namespace

// These names begin every log line, so changing one changes the strings that tests compare with.
const char* KindName(CanvasCall::Kind kind) {
    switch (kind) {
        case CanvasCall::Kind::Line: return "Line";
        case CanvasCall::Kind::Polyline: return "Polyline";
        case CanvasCall::Kind::Polygon: return "Polygon";
        case CanvasCall::Kind::Rectangle: return "Rectangle";
        case CanvasCall::Kind::Ellipse: return "Ellipse";
        case CanvasCall::Kind::Arc: return "Arc";
        case CanvasCall::Kind::FillRect: return "FillRect";
        case CanvasCall::Kind::TextOut: return "TextOut";
    }
    return "?";
}

// Numbers within a point or box are joined by commas, and the parts by spaces. Text is put between
// quotes without escaping, so a quote inside it appears as it is.
std::string CanvasCall::ToString() const {
    std::string s = KindName(kind);
    switch (kind) {
        case Kind::Line:
        case Kind::Polyline:
        case Kind::Polygon:
            for (const POINT& p : points) s += " " + Pt(p);
            break;
        case Kind::Rectangle:
        case Kind::Ellipse:
        case Kind::FillRect:
            s += " " + Rc(rect);
            break;
        case Kind::Arc:
            // at() throws for a call put together by hand without its points, where an index would
            // read past the end.
            s += " " + Rc(rect) + " " + Pt(points.at(0)) + " " + Pt(points.at(1));
            break;
        case Kind::TextOut:
            s += " " + Pt(points.at(0)) + " \"" + text + "\"";
            break;
    }
    return s;
}

// Appends the state in a fixed order: pen, brush, background, then raster operation. Parts that
// cannot affect the call are left out, so a test does not fail over, say, a brush selected while a
// line is drawn.
std::string CanvasCall::ToStringWithState() const {
    std::string s = ToString();
    const auto pen = [&] {
        return " pen(" + std::to_string(state.pen.style) + "," + std::to_string(state.pen.width) +
               "," + Hex(state.pen.color) + ")";
    };
    const auto brush = [&](const Brush& b) {
        return " brush(" + std::to_string(b.style) + "," + Hex(b.color) + "," +
               std::to_string(b.hatch) + ")";
    };
    const auto bk = [&] {
        // The background colour is printed only in opaque mode, since it has no effect otherwise.
        return std::string(state.bkMode == OPAQUE ? " opaque(" + Hex(state.bkColor) + ")"
                                                  : " transparent");
    };
    switch (kind) {
        case Kind::Line:
        case Kind::Polyline:
        case Kind::Arc:
            s += pen();
            // The background shows only in the gaps of a dashed pen, so a solid line does not
            // mention it. Shapes below add hatched brushes, whose gaps are filled the same way.
            if (DashPattern(state.pen).size()) s += bk();
            break;
        case Kind::Polygon:
        case Kind::Rectangle:
        case Kind::Ellipse:
            s += pen() + brush(state.brush);
            if (DashPattern(state.pen).size() || state.brush.style == BS_HATCHED) s += bk();
            break;
        case Kind::FillRect:
            // This is the brush passed with the call; the one selected in the state plays no part.
            s += brush(fill);
            if (fill.style == BS_HATCHED) s += bk();
            break;
        case Kind::TextOut:
            s += " text(" + Hex(state.textColor) + ") align(" + std::to_string(state.textAlign) +
                 ") font(" + std::to_string(state.font.lfHeight) + "," +
                 std::to_string(state.font.lfWeight) + "," + GetFaceName(state.font) + ")" + bk();
            return s;  // text ignores the raster operation
    }
    s += " rop(" + std::to_string(state.rop2) + ")";
    return s;
}

// Returns copies, which stay usable after Clear or further drawing.
std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCall::Kind kind) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : m_calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

// Entry i describes Calls()[i], so a differing line leads straight to its call.
std::vector<std::string> RecordingCanvas::Log() const {
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const CanvasCall& c : m_calls) out.push_back(c.ToString());
    return out;
}

std::vector<std::string> RecordingCanvas::LogWithState() const {
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const CanvasCall& c : m_calls) out.push_back(c.ToStringWithState());
    return out;
}

SIZE RecordingCanvas::FixedTextExtent(const LOGFONT& font, std::string_view text) {
    const TEXTMETRIC tm = FixedTextMetrics(font);
    // The product is taken in 64 bits and capped below, so a very long text or wide font cannot
    // overflow the width. Empty text has width 0 but keeps the full height.
    const std::int64_t cx = static_cast<std::int64_t>(text.size()) * tm.tmAveCharWidth;
    return SIZE{static_cast<std::int32_t>(cx > INT32_MAX ? INT32_MAX : cx), tm.tmHeight};
}

TEXTMETRIC RecordingCanvas::FixedTextMetrics(const LOGFONT& font) {
    const std::int32_t h = font.lfHeight == 0 ? 16 : AbsInt(font.lfHeight);
    // The lower bound matters for height 1, where 1 / 2 would give characters of no width.
    const std::int32_t w = font.lfWidth != 0 ? AbsInt(font.lfWidth) : std::max(1, h / 2);
    TEXTMETRIC tm;
    tm.tmHeight = h;
    tm.tmDescent = h / 5;
    // Taken as the remainder, so ascent and descent add up to the height despite rounding: height
    // 12 gives descent 2 and ascent 10.
    tm.tmAscent = h - tm.tmDescent;
    tm.tmAveCharWidth = w;
    tm.tmMaxCharWidth = w;
    return tm;
}

// The state is copied at this moment, so later pen or font changes leave the entry alone. The
// reference points into the vector and holds only until the next Add; callers fill it in at once.
CanvasCall& RecordingCanvas::Add(CanvasCall::Kind kind) {
    CanvasCall& c = m_calls.emplace_back();
    c.kind = kind;
    c.state = GetState();
    return c;
}

void RecordingCanvas::DoLine(POINT from, POINT to) { Add(CanvasCall::Kind::Line).points = {from, to}; }

void RecordingCanvas::DoPolyline(std::span<const POINT> points) {
    Add(CanvasCall::Kind::Polyline).points.assign(points.begin(), points.end());
}

void RecordingCanvas::DoPolygon(std::span<const POINT> points) {
    Add(CanvasCall::Kind::Polygon).points.assign(points.begin(), points.end());
}

void RecordingCanvas::DoRectangle(const RECT& box) { Add(CanvasCall::Kind::Rectangle).rect = box; }

void RecordingCanvas::DoEllipse(const RECT& box) { Add(CanvasCall::Kind::Ellipse).rect = box; }

void RecordingCanvas::DoArc(const RECT& box, POINT start, POINT end) {
    CanvasCall& c = Add(CanvasCall::Kind::Arc);
    c.rect = box;
    // ToString relies on this order: start first, end second.
    c.points = {start, end};
}

void RecordingCanvas::DoFillRect(const RECT& r, const Brush& brush) {
    CanvasCall& c = Add(CanvasCall::Kind::FillRect);
    c.rect = r;
    c.fill = brush;
}

void RecordingCanvas::DoTextOut(POINT reference, std::string_view text) {
    CanvasCall& c = Add(CanvasCall::Kind::TextOut);
    c.points = {reference};
    // The view belongs to the caller, so the log keeps its own copy of the characters.
    c.text = std::string(text);
    // The box depends on the font and alignment selected now, so it is worked out while recording.
    c.rect = TextBox(reference, FixedTextExtent(GetFont(), text), FixedTextMetrics(GetFont()),
                     GetTextAlign());
}

// Measures with the font passed in, through the same function that sizes the boxes of DoTextOut.
SIZE RecordingCanvas::DoGetTextExtent(const LOGFONT& font, std::string_view text) const {
    return FixedTextExtent(font, text);
}

TEXTMETRIC RecordingCanvas::DoGetTextMetrics(const LOGFONT& font) const {
    return FixedTextMetrics(font);
}

}  // namespace orv::test
