// Shared by the programs that draw sheets to look at (not tests): captions, and writing the
// sheet as an SVG and a PNG beside it.
#pragma once

#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"
#include "tests/support/SvgCanvas.h"

#include <cstdio>
#include <string>

namespace orv::test {

// A grey caption in Arial of the given height with its top-left corner at (x, y).
inline void DrawCaption(Canvas& dc, int x, int y, const char* text, int height = -12) {
    PrimitiveText caption;
    LOGFONT font = MakeLogFont(height, "Arial");
    caption.SetFont(&font);
    caption.SetColor(RGB(90, 90, 90));
    caption.SetText(text);
    const POINT at{x, y + 18};
    caption.SetPosition(&at);
    caption.Draw(&dc);
}

// Writes <dir>/<name>.svg and, when rsvg-convert is there, <dir>/<name>.png, and says what
// it wrote. The exit code of the program: 1 when the SVG cannot be written, else 0.
inline int WritePicture(const SvgCanvas& dc, const std::string& dir, const std::string& name) {
    const std::string svg = dir + "/" + name + ".svg";
    const std::string png = dir + "/" + name + ".png";
    if (!dc.Save(svg)) {
        std::fprintf(stderr, "cannot write %s\n", svg.c_str());
        return 1;
    }
    std::string error;
    if (!SvgToPng(svg, png, &error)) {
        std::fprintf(stderr, "wrote %s; no PNG: %s\n", svg.c_str(), error.c_str());
        return 0;
    }
    std::printf("wrote %s and %s\n", svg.c_str(), png.c_str());
    return 0;
}

}  // namespace orv::test
