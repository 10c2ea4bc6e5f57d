// Canvas: the device context the model and the views draw into.
//
// A Canvas keeps the state of a device context (selected pen, brush and font, text colour,
// background mode and colour, text alignment, raster operation, current position) and offers
// the drawing operations with the device context's rules:
//  - Rectangle and Ellipse fill and outline the box without its right column and bottom row
//    (right and bottom are exclusive); the box may be given in either orientation.
//  - Arc draws part of the ellipse inscribed in the box, from where the ray from the centre
//    through the start point meets it, counter-clockwise as seen on the screen (y down), to
//    where the ray through the end point meets it (see Geometry.h, ResolveArc).
//  - LineTo draws from the current position and moves it; MoveTo only moves it; Polyline,
//    Polygon, Rectangle, Ellipse and Arc neither use nor move it.
//  - TextOut writes Windows-1252 text at a reference point placed by the text alignment;
//    with TA_UPDATECP it writes at the current position and advances it.
//  - Styled pens and hatched brushes fill their gaps with the background colour in OPAQUE
//    mode and leave them in TRANSPARENT mode.
// Selecting an object or setting a value returns the one it replaces, so callers restore it.
// Implementations (the window adapter, the test recorders) supply the Do... operations.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WinTypes.h"

namespace orv {

// Everything a Canvas holds besides its picture; comparable, for checking that a drawing
// restored what it changed.
struct CanvasState {
    Pen pen = kDefaultPen;
    Brush brush = kDefaultBrush;
    LOGFONT font = DefaultCanvasFont();
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    unsigned textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int rop2 = R2_COPYPEN;
    POINT position{};
    friend bool operator==(const CanvasState&, const CanvasState&) = default;
};

class Canvas {
public:
    Canvas() = default;
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // ---- objects and attributes: each returns the previous one ----
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    LOGFONT SelectFont(const LOGFONT& font);
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    // TRANSPARENT or OPAQUE; any other value changes nothing and returns 0.
    int SetBkMode(int mode);
    unsigned SetTextAlign(unsigned align);
    // R2_BLACK to R2_WHITE; any other value changes nothing and returns 0.
    int SetROP2(int rop);

    const Pen& GetPen() const { return m_state.pen; }
    const Brush& GetBrush() const { return m_state.brush; }
    const LOGFONT& GetFont() const { return m_state.font; }
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int GetBkMode() const { return m_state.bkMode; }
    unsigned GetTextAlign() const { return m_state.textAlign; }
    int GetROP2() const { return m_state.rop2; }
    const CanvasState& GetState() const { return m_state; }

    // ---- lines ----
    // Moves the current position; returns the previous one.
    POINT MoveTo(std::int32_t x, std::int32_t y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return m_state.position; }
    // A line from the current position to (x, y) with the pen, which then becomes the
    // current position.
    bool LineTo(std::int32_t x, std::int32_t y);
    bool LineTo(POINT p) { return LineTo(p.x, p.y); }
    // Connected lines through the points; fewer than two points draw nothing (false).
    bool Polyline(std::span<const POINT> points);
    bool Polyline(const POINT* points, int count);

    // ---- filled shapes (outline with the pen, inside with the brush) ----
    // A closed polygon (alternate fill); fewer than two points draw nothing (false).
    bool Polygon(std::span<const POINT> points);
    bool Polygon(const POINT* points, int count);
    bool Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    bool Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    bool Ellipse(const RECT& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // An arc of the ellipse in the box, with the pen only.
    bool Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
             std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY);
    bool Arc(const RECT& box, POINT start, POINT end) {
        return Arc(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
    }
    // Fills the rectangle (right and bottom exclusive, either orientation) with the brush; no
    // outline, and the selected brush stays selected. A rectangle without area fills nothing.
    void FillRect(const RECT& r, const Brush& brush);

    // ---- text (Windows-1252) ----
    bool TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    bool TextOut(POINT p, std::string_view text) { return TextOut(p.x, p.y, text); }
    // Width and height of the text in the selected font (height even for empty text).
    SIZE GetTextExtent(std::string_view text) const;
    TEXTMETRIC GetTextMetrics() const;

    // ---- the area being repainted ----
    // Drawing outside the box is not needed (it is clipped away or lies outside the
    // window): callers may skip what lies wholly outside it. No box: everything is needed.
    void SetClipBox(const RECT& box) { m_clipBox = box; m_hasClipBox = true; }
    void ClearClipBox() { m_hasClipBox = false; }
    const RECT* GetClipBox() const { return m_hasClipBox ? &m_clipBox : nullptr; }

    // The box a text of the given extent covers when written at the reference point with
    // the alignment (TA_LEFT/TA_CENTER/TA_RIGHT with TA_TOP/TA_BASELINE/TA_BOTTOM).
    static RECT TextBox(POINT reference, SIZE extent, const TEXTMETRIC& metrics, unsigned align);

protected:
    // Drawing with the current state (GetPen(), GetBrush(), GetFont(), colours, modes, ROP).
    // Coordinates are passed on as the caller gave them.
    virtual void DoLine(POINT from, POINT to) = 0;
    virtual void DoPolyline(std::span<const POINT> points) = 0;  // at least two points
    virtual void DoPolygon(std::span<const POINT> points) = 0;   // at least two points
    virtual void DoRectangle(const RECT& box) = 0;
    virtual void DoEllipse(const RECT& box) = 0;
    virtual void DoArc(const RECT& box, POINT start, POINT end) = 0;
    virtual void DoFillRect(const RECT& r, const Brush& brush) = 0;  // r normalised, not empty
    // reference: where the text goes, already taken from the current position for
    // TA_UPDATECP; the alignment is GetTextAlign().
    virtual void DoTextOut(POINT reference, std::string_view text) = 0;
    virtual SIZE DoGetTextExtent(const LOGFONT& font, std::string_view text) const = 0;
    virtual TEXTMETRIC DoGetTextMetrics(const LOGFONT& font) const = 0;

private:
    CanvasState m_state;
    RECT m_clipBox{};
    bool m_hasClipBox = false;
};

}  // namespace orv
