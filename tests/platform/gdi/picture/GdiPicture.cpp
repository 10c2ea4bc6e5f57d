// Draws dashes, arcs, hatches, raster operations and text alignments into an SVG, a PNG and
// a metafile to look at: gdi_picture [OUTPUT_DIR] (default: the current folder).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/EmfCanvas.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SvgCanvas.h"

using namespace orv;

namespace {

void Cross(Canvas& dc, int x, int y) {
    const Pen old = dc.SelectPen(Pen::Solid(0, RGB(255, 0, 0)));
    dc.MoveTo(x - 4, y);
    dc.LineTo(x + 5, y);
    dc.MoveTo(x, y - 4);
    dc.LineTo(x, y + 5);
    dc.SelectPen(old);
}

void Label(Canvas& dc, int x, int y, const char* text) {
    const unsigned oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
    const LOGFONT oldFont = dc.SelectFont(MakeLogFont(-10, "Arial"));
    const COLORREF oldColor = dc.SetTextColor(RGB(100, 100, 100));
    dc.TextOut(x, y, text);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
    dc.SetTextAlign(oldAlign);
}

void Draw(Canvas& dc) {
    dc.SetBkMode(TRANSPARENT);

    // Pen styles, thin and wide.
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    const char* names[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
    for (int i = 0; i < 5; ++i) {
        const int y = 20 + i * 14;
        Label(dc, 10, y - 6, names[i]);
        dc.SelectPen(Pen{styles[i], 0, RGB(0, 0, 0)});
        dc.MoveTo(80, y);
        dc.LineTo(230, y);
        dc.SelectPen(Pen{styles[i], 3, RGB(0, 0, 160)});
        dc.MoveTo(250, y);
        dc.LineTo(400, y);
    }
    // Dashed in opaque mode: the gaps take the background colour (yellow).
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 230, 0));
    dc.SelectPen(Pen{PS_DASH, 0, RGB(0, 0, 0)});
    dc.MoveTo(80, 95);
    dc.LineTo(230, 95);
    dc.SetBkMode(TRANSPARENT);
    Label(dc, 10, 89, "opaque gaps");

    // Rectangles and ellipses of 20 x 10 at (20, 120): outline on x = 20..39, y = 120..129.
    dc.SelectPen(Pen::Solid(0, RGB(0, 0, 0)));
    dc.SelectBrush(Brush::Solid(RGB(200, 220, 255)));
    dc.Rectangle(20, 120, 40, 130);
    dc.Ellipse(60, 120, 80, 130);
    dc.SelectPen(Pen::Null());
    dc.Rectangle(100, 120, 120, 130);
    Cross(dc, 40, 130);
    Cross(dc, 80, 130);

    // Hatched brushes.
    dc.SelectPen(Pen::Solid(0, RGB(0, 0, 0)));
    for (int h = HS_HORIZONTAL; h <= HS_DIAGCROSS; ++h) {
        dc.SelectBrush(Brush::Hatched(h, RGB(0, 120, 0)));
        dc.Rectangle(150 + h * 40, 115, 185 + h * 40, 150);
    }
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 230, 0));
    dc.SelectBrush(Brush::Hatched(HS_DIAGCROSS, RGB(0, 120, 0)));
    dc.Ellipse(150, 155, 230, 185);
    dc.SetBkMode(TRANSPARENT);

    // Reactor windings: three half circles from bottom to top, counter-clockwise.
    {
        const int x = 40, y = 200;
        dc.SelectPen(Pen::Solid(0, RGB(0, 0, 0)));
        dc.MoveTo(x, y);
        dc.LineTo(x, y + 6);
        for (int k = 0; k < 3; ++k)
            dc.Arc(x - 6, y + 6 + 6 * k, x + 6, y + 12 + 6 * k, x, y + 12 + 6 * k, x, y + 6 + 6 * k);
        dc.MoveTo(x, y + 24);
        dc.LineTo(x, y + 40);
        Label(dc, x + 12, y + 10, "reactor");
    }
    // Transformer circles: two filled circles and C1's outline drawn again.
    {
        const POINT c1{150, 230}, c2{160, 230};
        dc.SelectPen(Pen::Solid(0, RGB(0, 0, 0)));
        dc.SelectBrush(Brush::Solid(RGB(255, 255, 255)));
        dc.MoveTo(100, 230);
        dc.LineTo(210, 230);
        dc.Ellipse(c1.x - 10, c1.y - 10, c1.x + 10, c1.y + 10);
        dc.Ellipse(c2.x - 10, c2.y - 10, c2.x + 10, c2.y + 10);
        dc.Arc(c1.x - 10, c1.y - 10, c1.x + 10, c1.y + 10, c1.x + 10, c1.y, c1.x + 10, c1.y + 1);
    }
    // A large arc with its rays: from the ray through A to the ray through B.
    {
        const RECT box{260, 190, 380, 250};
        const POINT a{380, 180}, b{250, 260};
        dc.SelectPen(Pen{PS_DOT, 0, RGB(160, 160, 160)});
        dc.SelectBrush(Brush::Null());
        dc.Rectangle(box);
        dc.MoveTo(320, 220);
        dc.LineTo(a);
        dc.MoveTo(320, 220);
        dc.LineTo(b);
        dc.SelectPen(Pen::Solid(2, RGB(200, 0, 0)));
        dc.Arc(box, a, b);
        Cross(dc, a.x, a.y);
        Cross(dc, b.x, b.y);
        Label(dc, 385, 175, "start ray");
        Label(dc, 200, 262, "end ray");
    }

    // Text alignments around the red crosses.
    const struct {
        unsigned align;
        const char* text;
    } aligns[] = {
        {TA_LEFT | TA_TOP, "left top"},     {TA_CENTER | TA_TOP, "center top"},
        {TA_RIGHT | TA_TOP, "right top"},   {TA_LEFT | TA_BASELINE, "left base"},
        {TA_RIGHT | TA_BOTTOM, "right bottom"},
    };
    dc.SelectFont(MakeLogFont(-14, "Arial"));
    dc.SetTextColor(RGB(0, 0, 200));
    for (int i = 0; i < 5; ++i) {
        const int x = 80 + (i % 3) * 140, y = 300 + (i / 3) * 40;
        dc.SetTextAlign(aligns[i].align);
        dc.TextOut(x, y, aligns[i].text);
        Cross(dc, x, y);
    }
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 230, 0));
    dc.TextOut(360, 340, "opaque \xB0");
    dc.SetBkMode(TRANSPARENT);

    // Rubber band: drawn twice with R2_NOTXORPEN the second line disappears.
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectPen(Pen::Solid(0, RGB(0, 0, 0)));
    dc.MoveTo(20, 380);
    dc.LineTo(200, 380);
    dc.SetROP2(R2_COPYPEN);
    Label(dc, 210, 374, "R2_NOTXORPEN rubber band");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    const std::string svg = dir + "/gdi_picture.svg";
    const std::string png = dir + "/gdi_picture.png";
    test::SvgCanvas dc(520, 400);
    Draw(dc);
    if (!dc.Save(svg)) {
        std::fprintf(stderr, "cannot write %s\n", svg.c_str());
        return 1;
    }
    std::string error;
    if (!test::SvgToPng(svg, png, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // the same sheet as a metafile, for a program that reads metafiles to show
    const std::string emf = dir + "/gdi_picture.emf";
    test::RecordingCanvas reference;
    EmfCanvas metafile(reference);
    Draw(metafile);
    const std::vector<std::uint8_t> bytes = metafile.Finish();
    std::FILE* out = std::fopen(emf.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", emf.c_str());
        return 1;
    }
    std::printf("%s\n%s\n%s\n", svg.c_str(), png.c_str(), emf.c_str());
    return 0;
}
