// The drawing objects a Canvas selects: pens, brushes (value descriptions, no handles) and
// the text metrics it reports.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/WinTypes.h"

namespace orv {

// A pen: style (PS_*), width in pixels (0 = the thinnest, one pixel) and colour.
struct Pen {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;

    static constexpr Pen Solid(int width, COLORREF color) { return Pen{PS_SOLID, width, color}; }
    static constexpr Pen Null() { return Pen{PS_NULL, 0, 0}; }

    // The width in pixels that is drawn: at least 1.
    constexpr int DrawnWidth() const { return width < 1 ? 1 : width; }
    constexpr bool IsNull() const { return (style & PS_STYLE_MASK) == PS_NULL; }

    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

// A brush: style (BS_SOLID, BS_NULL, BS_HATCHED), colour, and for hatched brushes the hatch
// (HS_*). Field order of the Windows logical brush.
struct Brush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    int hatch = 0;

    static constexpr Brush Solid(COLORREF color) { return Brush{BS_SOLID, color, 0}; }
    static constexpr Brush Hatched(int hatch, COLORREF color) { return Brush{BS_HATCHED, color, hatch}; }
    static constexpr Brush Null() { return Brush{BS_NULL, 0, 0}; }

    constexpr bool IsNull() const { return style == BS_NULL; }

    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

// The metrics of the selected font (subset of the Windows text metrics).
struct TEXTMETRIC {
    std::int32_t tmHeight = 0;   // ascent + descent
    std::int32_t tmAscent = 0;   // baseline to top of the cell
    std::int32_t tmDescent = 0;  // baseline to bottom of the cell
    std::int32_t tmInternalLeading = 0;
    std::int32_t tmExternalLeading = 0;
    std::int32_t tmAveCharWidth = 0;
    std::int32_t tmMaxCharWidth = 0;
    friend constexpr bool operator==(const TEXTMETRIC&, const TEXTMETRIC&) = default;
};

// On and off lengths in pixels of a styled pen, starting with "on"; empty for solid and null
// pens. Dashes scale with the pen width so wide dashed pens still look dashed.
std::vector<int> DashPattern(const Pen& pen);

// The objects selected into a fresh device context.
inline constexpr Pen kDefaultPen = Pen{PS_SOLID, 0, RGB(0, 0, 0)};
inline constexpr Brush kDefaultBrush = Brush{BS_SOLID, RGB(255, 255, 255), 0};
LOGFONT DefaultCanvasFont();  // height -12, weight 400, "Arial"

}  // namespace orv
