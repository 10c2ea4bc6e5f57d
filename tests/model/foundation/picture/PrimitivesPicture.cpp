// Draws polylines and labels into an SVG and a PNG to look at:
//   foundation_picture [OUTPUT_DIR]   (default: the current folder)
// Red crosses mark the points the primitives were given; thin grey dotted boxes show the
// rectangles they report (bounds, repaint area, label rectangle).
#include "model/PrimitiveLine.h"
#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"
#include "tests/support/PictureFile.h"
#include "tests/support/SvgCanvas.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace orv;

namespace {

void Cross(Canvas& dc, POINT p) {
    const Pen old = dc.SelectPen(Pen::Solid(0, RGB(255, 0, 0)));
    dc.MoveTo(p.x - 4, p.y);
    dc.LineTo(p.x + 5, p.y);
    dc.MoveTo(p.x, p.y - 4);
    dc.LineTo(p.x, p.y + 5);
    dc.SelectPen(old);
}

// A rectangle as reported (right and bottom inclusive for bounds, so one more pixel).
void Box(Canvas& dc, const RECT& r, int extra) {
    const Pen oldPen = dc.SelectPen(Pen{PS_DOT, 0, RGB(150, 150, 150)});
    const Brush oldBrush = dc.SelectBrush(Brush::Null());
    dc.Rectangle(r.left, r.top, r.right + extra, r.bottom + extra);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

// The placed, selected line: solid pen of width 2, node squares, and a flow arrow on the
// longest segment as the line elements put it.
void PlacedLine(Canvas& dc) {
    test::DrawCaption(dc, 20, 10,
                      "placed line, selected: node squares, arrow on the longest segment", -10);
    PrimitiveLine line;
    const POINT nodes[] = {{30, 60}, {150, 60}, {150, 120}, {330, 120}};
    for (const POINT& p : nodes)
        line.AddNode(&p);
    line.SetWidth(2);
    line.CreatePen();

    const Pen oldPen = dc.SelectPen(line.GetPen());
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(RGB(255, 255, 255)));
    line.Draw(&dc, true);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    Box(dc, *line.GetBounds(), 1);

    POINT from{}, to{};
    if (line.GetLongestSegment(&from, &to)) {
        const int mx = (from.x + to.x) / 2, my = (from.y + to.y) / 2;
        const POINT arrow[] = {{mx + 8, my}, {mx - 4, my - 5}, {mx - 4, my + 5}};
        const Brush old = dc.SelectBrush(Brush::Solid(RGB(0, 0, 0)));
        dc.Polygon(arrow, 3);
        dc.SelectBrush(old);
    }

    // A probe point, its nearest point on the line, and the hit radius (squared distance
    // 50) around it as an arc: the whole circle, since start and end rays are the same.
    const POINT probe{100, 78};
    POINT nearest{};
    const std::int64_t d2 = line.DistanceTo(&probe, &nearest);
    Cross(dc, probe);
    const Pen thin = dc.SelectPen(Pen{PS_DASH, 0, RGB(0, 140, 0)});
    dc.MoveTo(probe);
    dc.LineTo(nearest);
    const int r = static_cast<int>(std::lround(std::sqrt(static_cast<double>(d2))));
    dc.Arc(probe.x - r, probe.y - r, probe.x + r + 1, probe.y + r + 1, probe.x + r, probe.y, probe.x + r, probe.y);
    // Half of the hit radius circle, from the top counter-clockwise to the bottom.
    const int h = 7;
    dc.SelectPen(Pen::Solid(0, RGB(0, 140, 0)));
    dc.Arc(nearest.x - h, nearest.y - h, nearest.x + h + 1, nearest.y + h + 1, nearest.x, nearest.y - h,
           nearest.x, nearest.y + h);
    dc.SelectPen(thin);
}

// A free dashed line being laid down: the owner's dashed pen, the rubber band to the mouse,
// and the area TrackRubberBand asks to repaint.
void LineBeingPlaced(Canvas& dc) {
    test::DrawCaption(dc, 20, 140, "line being laid down: dashed pen, rubber band,", -10);
    test::DrawCaption(dc, 20, 152, "repaint area of the last mouse move", -10);
    PrimitiveLine line;
    const POINT start{30, 180}, second{140, 180}, mouse{210, 240};
    line.SetNode(&start, 0);
    line.BeginEdit();
    line.AddNode(&second);
    RECT area{};
    line.TrackRubberBand(&mouse, &area);

    const Pen oldPen = dc.SelectPen(Pen{PS_DASH, 1, RGB(0, 0, 160)});
    line.Draw(&dc, false);
    dc.SelectPen(oldPen);
    Box(dc, area, 1);
    Cross(dc, start);
    Cross(dc, second);
    Cross(dc, mouse);
}

// Labels set at a point: left-aligned ones start there, right-aligned ones end there; both
// stand 18 pixels above it.
void Labels(Canvas& dc) {
    test::DrawCaption(dc, 250, 150, "labels set at the red crosses", -10);
    struct Spec {
        POINT at;
        bool right;
        bool selected;
        int height;
        int weight;
        const char* text;
    };
    const Spec specs[] = {
        {{260, 190}, false, false, -11, 0, "Bus1 (left)"},
        {{440, 220}, true, false, -11, 0, "1.0234 pu (right)"},
        {{260, 260}, false, true, -16, 700, "selected, bold 16"},
    };
    for (const Spec& s : specs) {
        PrimitiveText label(&s.at);
        LOGFONT font = MakeLogFont(s.height, "Arial", s.weight);
        label.SetFont(&font);
        label.SetRightAligned(s.right);
        label.SetSelected(s.selected);
        label.SetText(s.text);
        label.SetPosition(&s.at);
        label.Draw(&dc);
        Box(dc, *label.GetRect(), 0);
        Cross(dc, s.at);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    test::SvgCanvas dc(460, 280);
    dc.SetBkMode(TRANSPARENT);
    PlacedLine(dc);
    LineBeingPlaced(dc);
    Labels(dc);
    return test::WritePicture(dc, dir, "primitives");
}
