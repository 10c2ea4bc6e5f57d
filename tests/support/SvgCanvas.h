// SvgCanvas: a Canvas that writes what is drawn as an SVG picture, for looking at drawings.
//
// One SVG unit is one pixel; pixel (x, y) is the square [x, x+1] x [y, y+1], so one-pixel
// lines run through pixel centres and Rectangle/Ellipse cover exactly the pixels the device
// context would (right and bottom exclusive). Pens keep their style (dashes scale with the
// width), brushes their hatch (8-pixel pattern anchored at the origin); gaps are filled with
// the background colour in OPAQUE mode. Text uses the fixed metrics of RecordingCanvas and is
// stretched to the measured width, so labels land where the layout put them. One-pixel lines
// cover their first pixel and stop before their last, like the device context's. Raster
// operations: R2_NOT, R2_XORPEN and R2_NOTXORPEN become a difference blend (exact on black
// and white), the other mixing ones the colour they give on the picture's background;
// R2_NOP draws nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Canvas.h"

namespace orv::test {

class SvgCanvas : public Canvas {
public:
    // A picture of width x height pixels on the given background.
    SvgCanvas(int width, int height, COLORREF background = RGB(255, 255, 255));

    // The whole document.
    std::string ToSvg() const;
    // Writes ToSvg() to the file; false when it cannot be written.
    bool Save(const std::string& path) const;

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
    // Emits one shape: geometry is the element's name and attributes without paint.
    void EmitShape(const std::string& geometry, bool withPen, bool withBrush);
    std::string FillFor(const Brush& brush);
    std::string HatchPattern(const Brush& brush);
    std::string RopStyle(int rop, COLORREF* penColor) const;

    int m_width;
    int m_height;
    COLORREF m_background;
    std::string m_defs;
    std::string m_body;
    std::vector<std::string> m_patterns;
};

// Converts an SVG file to PNG with rsvg-convert (run directly, no shell). False with a
// reason in *error when the tool is missing or fails.
bool SvgToPng(const std::string& svgPath, const std::string& pngPath, std::string* error = nullptr);

}  // namespace orv::test
