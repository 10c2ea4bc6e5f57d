// RecordingCanvas: a Canvas for tests. It keeps the device-context state like a real one,
// measures text with fixed, predictable metrics and logs every drawing call together with
// the state it was drawn with.
//
// Text metrics of a font: height H = |lfHeight| (16 when 0), character width
// W = |lfWidth| when set, else max(1, H / 2); a text of n characters measures (n * W, H);
// ascent H - H / 5, descent H / 5. So the default label font (height -11) gives 5 x 11 per
// character, a height of 13 gives 6 x 13.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Canvas.h"

namespace orv::test {

struct CanvasCall {
    enum class Kind { Line, Polyline, Polygon, Rectangle, Ellipse, Arc, FillRect, TextOut };

    Kind kind = Kind::Line;
    // Line: from, to. Polyline, Polygon: the points. Arc: start, end. TextOut: the reference
    // point. Empty for the others.
    std::vector<POINT> points;
    // Rectangle, Ellipse, Arc: the box as given. FillRect: the filled rectangle. TextOut: the
    // box the text covers (Canvas::TextBox).
    RECT rect{};
    std::string text;  // TextOut
    Brush fill;        // FillRect: the brush it was given
    // The state the call was drawn with.
    CanvasState state;

    // The call and its arguments, without the state, e.g. "Line 1,2 3,4",
    // "Polygon 0,0 5,5 0,5", "Rectangle 0,0,10,10", "Arc 0,0,12,6 6,6 6,0",
    // "TextOut 10,20 \"text\"", "FillRect 0,0,5,5".
    std::string ToString() const;
    // With the pen, brush, text colour, modes and ROP it was drawn with appended, e.g.
    // "Line 1,2 3,4 pen(0,1,0x0000ff) rop(13)"; only what the call uses.
    std::string ToStringWithState() const;
};

const char* KindName(CanvasCall::Kind kind);

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas() = default;

    const std::vector<CanvasCall>& Calls() const { return m_calls; }
    std::vector<CanvasCall> CallsOf(CanvasCall::Kind kind) const;
    // ToString of every call, in order.
    std::vector<std::string> Log() const;
    std::vector<std::string> LogWithState() const;
    void Clear() { m_calls.clear(); }

    // The fixed metrics described above.
    static SIZE FixedTextExtent(const LOGFONT& font, std::string_view text);
    static TEXTMETRIC FixedTextMetrics(const LOGFONT& font);

protected:
    void DoLine(POINT from, POINT to) override;
    void DoPolyline(std::span<const POINT> points) override;
    void DoPolygon(std::span<const POINT> points) override;
    void DoRectangle(const RECT& box) override;
    void DoEllipse(const RECT& box) override;
    void DoArc(const RECT& box, POINT start, POINT end) override;
    void DoFillRect(const RECT& r, const Brush& brush) override;
    void DoTextOut(POINT reference, std::string_view text) override;
    SIZE DoGetTextExtent(const LOGFONT& font, std::string_view text) const override;
    TEXTMETRIC DoGetTextMetrics(const LOGFONT& font) const override;

private:
    CanvasCall& Add(CanvasCall::Kind kind);
    std::vector<CanvasCall> m_calls;
};

}  // namespace orv::test
