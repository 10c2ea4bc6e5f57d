/*
 * Turns a pen's style and width into dash lengths, and supplies the starting font of a Canvas.
 */
#include "platform/gdi/GdiObjects.h"

namespace orv {

std::vector<int> DashPattern(const Pen& pen) {
    std::vector<int> base;
    switch (pen.style & PS_STYLE_MASK) {
        case PS_DASH: base = {18, 6}; break;
        case PS_DOT: base = {3, 3}; break;
        case PS_DASHDOT: base = {9, 6, 3, 6}; break;
        case PS_DASHDOTDOT: base = {9, 3, 3, 3, 3, 3}; break;
        // Returns before the scaling below, so the width has no effect.
        case PS_ALTERNATE: return {1, 1};
        default: return {};
    }
    const int w = pen.DrawnWidth();
    if (w > 1) {
        // PS_DASH at width 3 gives 54, 18.
        for (int& len : base) len *= w;
    }
    return base;
}

LOGFONT DefaultCanvasFont() { return MakeLogFont(-12, "Arial", FW_NORMAL); }

}  // namespace orv
