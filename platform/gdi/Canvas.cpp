/*
 * Keeps the drawing state and passes the shapes on to the Do... operations of a derived class.
 * Setters swap a value in m_state and hand back the old one, which a caller passes in again to
 * restore it. Drawing methods weed out unusable input where they can, so implementations need not
 * repeat those checks, and only MoveTo, LineTo and TextOut touch the current position.
 */
#include "platform/gdi/Canvas.h"

#include <utility>

namespace orv {

Pen Canvas::SelectPen(const Pen& pen) {
    return std::exchange(m_state.pen, pen);
}

Brush Canvas::SelectBrush(const Brush& brush) {
    return std::exchange(m_state.brush, brush);
}

LOGFONT Canvas::SelectFont(const LOGFONT& font) {
    return std::exchange(m_state.font, font);
}

COLORREF Canvas::SetTextColor(COLORREF color) {
    return std::exchange(m_state.textColor, color);
}

COLORREF Canvas::SetBkColor(COLORREF color) {
    return std::exchange(m_state.bkColor, color);
}

int Canvas::SetBkMode(int mode) {
    // The 0 marks a refusal, so it is not a mode to restore later.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(m_state.bkMode, mode);
}

unsigned Canvas::SetTextAlign(unsigned align) {
    return std::exchange(m_state.textAlign, align);
}

int Canvas::SetROP2(int rop) {
    if (rop < R2_BLACK || rop > R2_WHITE) return 0;
    return std::exchange(m_state.rop2, rop);
}

POINT Canvas::MoveTo(std::int32_t x, std::int32_t y) {
    return std::exchange(m_state.position, POINT{x, y});
}

bool Canvas::LineTo(std::int32_t x, std::int32_t y) {
    // Copied before drawing, and the position moves only after DoLine returns, so DoLine still
    // finds the starting point in the state.
    const POINT from = m_state.position;
    const POINT to{x, y};
    DoLine(from, to);
    m_state.position = to;
    return true;
}

bool Canvas::Polyline(std::span<const POINT> points) {
    if (points.size() < 2) return false;
    DoPolyline(points);
    return true;
}

bool Canvas::Polyline(const POINT* points, int count) {
    // The count is tested while still signed; a negative one would become a huge size in the cast.
    if (points == nullptr || count < 2) return false;
    return Polyline(std::span<const POINT>(points, static_cast<std::size_t>(count)));
}

bool Canvas::Polygon(std::span<const POINT> points) {
    if (points.size() < 2) return false;
    DoPolygon(points);
    return true;
}

bool Canvas::Polygon(const POINT* points, int count) {
    if (points == nullptr || count < 2) return false;
    return Polygon(std::span<const POINT>(points, static_cast<std::size_t>(count)));
}

bool Canvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    DoRectangle(RECT{left, top, right, bottom});
    return true;
}

bool Canvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    DoEllipse(RECT{left, top, right, bottom});
    return true;
}

bool Canvas::Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY) {
    DoArc(RECT{left, top, right, bottom}, POINT{startX, startY}, POINT{endX, endY});
    return true;
}

void Canvas::FillRect(const RECT& r, const Brush& brush) {
    // Swapped edges are put right before the empty test, so a box given from right to left is
    // still filled.
    RECT n = NormalizedRect(r);
    if (IsRectEmpty(n)) return;
    DoFillRect(n, brush);
}

bool Canvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    const unsigned align = m_state.textAlign;
    POINT reference{x, y};
    if (align & TA_UPDATECP) reference = m_state.position;
    DoTextOut(reference, text);
    // The position moves by the text's width so that the next text joins on: from x = 100, a width
    // of 40 leads to 140 with left alignment and to 60 with TA_RIGHT. Centred text leaves it
    // alone, and y does not change.
    if (align & TA_UPDATECP) {
        const SIZE extent = GetTextExtent(text);
        const unsigned horz = align & TA_HORZ_MASK;
        if (horz == TA_RIGHT)
            m_state.position.x = WrapSub(m_state.position.x, extent.cx);
        else if (horz != TA_CENTER)
            m_state.position.x = WrapAdd(m_state.position.x, extent.cx);
    }
    return true;
}

SIZE Canvas::GetTextExtent(std::string_view text) const {
    return DoGetTextExtent(m_state.font, text);
}

TEXTMETRIC Canvas::GetTextMetrics() const { return DoGetTextMetrics(m_state.font); }

RECT Canvas::TextBox(POINT reference, SIZE extent, const TEXTMETRIC& metrics, unsigned align) {
    std::int32_t left = reference.x;
    // For x = 100 and a width of 41, TA_CENTER gives a left edge of 80, as 41 / 2 is 20, and a
    // right edge of 121.
    switch (align & TA_HORZ_MASK) {
        case TA_CENTER: left = WrapSub(reference.x, extent.cx / 2); break;
        case TA_RIGHT: left = WrapSub(reference.x, extent.cx); break;
        default: break;
    }
    std::int32_t top = reference.y;
    switch (align & TA_VERT_MASK) {
        // The reference is the baseline, so the top lies one ascent above it: y = 50 with an
        // ascent of 12 gives 38.
        case TA_BASELINE: top = WrapSub(reference.y, metrics.tmAscent); break;
        case TA_BOTTOM: top = WrapSub(reference.y, extent.cy); break;
        default: break;
    }
    return RECT{left, top, WrapAdd(left, extent.cx), WrapAdd(top, extent.cy)};
}

}  // namespace orv
