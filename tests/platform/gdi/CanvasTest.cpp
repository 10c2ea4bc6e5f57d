/*
 * Checks the drawing state and drawing calls of a canvas through a recording one, which logs each
 * drawn shape as text together with the state it was drawn with. Tests set pens, brushes, fonts
 * and modes, draw, then compare the log, the returned old values and the current position. Each
 * test, and each alignment case, starts with a fresh canvas, so nothing carries over. Expected
 * text sizes rest on the recorder's fixed character widths, not on real fonts.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Canvas.h"
#include "tests/support/RecordingCanvas.h"

namespace orv {
namespace {

using test::CanvasCall;
using test::RecordingCanvas;

TEST(Canvas, FreshContextHoldsTheDefaults) {
    RecordingCanvas dc;
    EXPECT_EQ(dc.GetPen(), (Pen{PS_SOLID, 0, RGB(0, 0, 0)}));
    EXPECT_EQ(dc.GetBrush(), Brush::Solid(RGB(255, 255, 255)));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{0, 0}));
}

TEST(Canvas, SelectingReturnsWhatWasSelectedBefore) {
    RecordingCanvas dc;
    // The full state is compared at the end, so a setter that also disturbed some other attribute
    // would be noticed.
    const CanvasState before = dc.GetState();

    const Pen blue{PS_DASH, 2, RGB(0, 0, 255)};
    const Brush hatch = Brush::Hatched(HS_CROSS, RGB(255, 0, 0));
    const LOGFONT font = MakeLogFont(-11, "Arial", FW_BOLD);

    const Pen oldPen = dc.SelectPen(blue);
    const Brush oldBrush = dc.SelectBrush(hatch);
    const LOGFONT oldFont = dc.SelectFont(font);
    const COLORREF oldText = dc.SetTextColor(RGB(1, 2, 3));
    const COLORREF oldBk = dc.SetBkColor(RGB(4, 5, 6));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const unsigned oldAlign = dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);

    // Putting the old value back returns the new one, which proves both that the first call stored
    // it and that this one reports it.
    EXPECT_EQ(dc.SelectPen(oldPen), blue);
    EXPECT_EQ(dc.SelectBrush(oldBrush), hatch);
    EXPECT_EQ(dc.SelectFont(oldFont), font);
    EXPECT_EQ(dc.SetTextColor(oldText), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetBkColor(oldBk), RGB(4, 5, 6));
    EXPECT_EQ(dc.SetBkMode(oldMode), TRANSPARENT);
    EXPECT_EQ(dc.SetTextAlign(oldAlign), TA_CENTER | TA_BOTTOM);
    EXPECT_EQ(dc.SetROP2(oldRop), R2_NOTXORPEN);
    EXPECT_EQ(dc.GetState(), before);
}

TEST(Canvas, InvalidModesAreRefusedAndKept) {
    RecordingCanvas dc;
    // Neither value is the default, so a refused call that reset the mode would show.
    dc.SetBkMode(TRANSPARENT);
    dc.SetROP2(R2_XORPEN);
    // 0 and 3 lie just outside the background modes 1 and 2, as 0 and 17 do for the raster
    // operations 1 to 16. The result 0 means refusal, since no valid mode has that value.
    EXPECT_EQ(dc.SetBkMode(0), 0);
    EXPECT_EQ(dc.SetBkMode(3), 0);
    EXPECT_EQ(dc.SetROP2(0), 0);
    EXPECT_EQ(dc.SetROP2(17), 0);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
}

TEST(Canvas, LineToDrawsFromTheCurrentPositionAndMovesIt) {
    RecordingCanvas dc;
    EXPECT_EQ(dc.MoveTo(10, 20), (POINT{0, 0}));
    dc.LineTo(30, 40);
    dc.LineTo(POINT{30, 60});
    // The returned old position is the end of the last line, so the two segments join at 30,40.
    EXPECT_EQ(dc.MoveTo(1, 1), (POINT{30, 60}));
    EXPECT_EQ(dc.Log(), (std::vector<std::string>{"Line 10,20 30,40", "Line 30,40 30,60"}));
}

TEST(Canvas, ShapesLeaveTheCurrentPositionAlone) {
    RecordingCanvas dc;
    // A position other than the origin, so that both a move and a reset would be seen.
    dc.MoveTo(5, 5);
    const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}};
    dc.Polyline(pts, 3);
    dc.Polygon(pts, 3);
    dc.Rectangle(0, 0, 4, 4);
    dc.Ellipse(RECT{0, 0, 8, 8});
    dc.Arc(0, 0, 12, 6, 6, 6, 6, 0);
    dc.TextOut(50, 50, "x");
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{5, 5}));
    EXPECT_EQ(dc.Log(), (std::vector<std::string>{
                            "Polyline 0,0 10,0 10,10", "Polygon 0,0 10,0 10,10",
                            "Rectangle 0,0,4,4", "Ellipse 0,0,8,8", "Arc 0,0,12,6 6,6 6,0",
                            "TextOut 50,50 \"x\""}));
}

TEST(Canvas, PolylinesNeedTwoPoints) {
    RecordingCanvas dc;
    const POINT one[] = {{3, 3}};
    EXPECT_FALSE(dc.Polyline(one, 1));
    EXPECT_FALSE(dc.Polygon(one, 1));
    // A null array is refused even with a sufficient count, and a negative count even with a valid
    // array. Nothing may reach the log.
    EXPECT_FALSE(dc.Polyline(nullptr, 5));
    EXPECT_FALSE(dc.Polygon(one, -4));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(Canvas, FillRectNormalisesSkipsEmptyAndKeepsTheSelectedBrush) {
    RecordingCanvas dc;
    // The corners are given in reverse and are swapped to 0,0,10,10. The next rectangle has no
    // width and leaves no call, hence the single entry.
    dc.FillRect(RECT{10, 10, 0, 0}, Brush::Solid(RGB(9, 9, 9)));
    dc.FillRect(RECT{0, 0, 0, 10}, Brush::Solid(RGB(9, 9, 9)));
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].ToString(), "FillRect 0,0,10,10");
    EXPECT_EQ(dc.Calls()[0].fill, Brush::Solid(RGB(9, 9, 9)));
    EXPECT_EQ(dc.GetBrush(), kDefaultBrush);
}

TEST(Canvas, DrawingCallsCarryTheStateTheyWereDrawnWith) {
    RecordingCanvas dc;
    dc.SelectPen(Pen{PS_DASH, 0, RGB(255, 0, 0)});
    dc.SetBkMode(TRANSPARENT);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    // Changed after the line was drawn: its log entry must keep the dashed pen, so state is
    // captured at the time of the call.
    dc.SelectPen(Pen::Solid(3, RGB(0, 0, 255)));
    dc.SelectBrush(Brush::Hatched(HS_BDIAGONAL, RGB(0, 255, 0)));
    dc.SetROP2(R2_COPYPEN);
    dc.Rectangle(0, 0, 9, 9);
    // Colours print as blue, green, red from the high byte down, so RGB(255, 0, 0) reads 0x0000ff.
    // The line's entry names no brush, as a line fills nothing.
    EXPECT_EQ(dc.LogWithState(),
              (std::vector<std::string>{
                  "Line 0,0 5,0 pen(1,0,0x0000ff) transparent rop(10)",
                  "Rectangle 0,0,9,9 pen(0,3,0xff0000) brush(2,0x00ff00,3) transparent rop(13)"}));
}

TEST(Canvas, FixedTextMetricsFollowTheFont) {
    RecordingCanvas dc;
    dc.SelectFont(MakeLogFont(-11, "Arial"));
    // A character is half the font height wide, rounded down: 11 / 2 = 5, times 4 is 20. The sign
    // of the height makes no difference here.
    EXPECT_EQ(dc.GetTextExtent("abcd"), (SIZE{20, 11}));
    EXPECT_EQ(dc.GetTextExtent(""), (SIZE{0, 11}));
    dc.SelectFont(MakeLogFont(13, "Arial"));
    EXPECT_EQ(dc.GetTextExtent("abcde"), (SIZE{30, 13}));
    const TEXTMETRIC tm = dc.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 13);
    LOGFONT narrow = MakeLogFont(-20, "Arial");
    // An explicit width takes the place of the half height: 3 x 4 = 12, not 3 x 10 = 30.
    narrow.lfWidth = 4;
    dc.SelectFont(narrow);
    EXPECT_EQ(dc.GetTextExtent("abc"), (SIZE{12, 20}));
}

// `box` is the expected text rectangle when the reference point is 100,50.
struct AlignCase {
    unsigned align;
    RECT box;
};

TEST(Canvas, TextAlignmentPlacesTheTextBox) {
    // "abcd" in a 20-pixel font: 40 x 20, ascent 16.
    const AlignCase cases[] = {
        {TA_LEFT | TA_TOP, {100, 50, 140, 70}},
        {TA_CENTER | TA_TOP, {80, 50, 120, 70}},
        {TA_RIGHT | TA_TOP, {60, 50, 100, 70}},
        {TA_LEFT | TA_BOTTOM, {100, 30, 140, 50}},
        {TA_RIGHT | TA_BASELINE, {60, 34, 100, 54}},
        {TA_CENTER | TA_BASELINE, {80, 34, 120, 54}},
    };
    // For right and baseline, the left edge is 100 - 40 = 60 and the top is 50 - 16 = 34, so the
    // box ends at 100,54.
    for (const AlignCase& c : cases) {
        RecordingCanvas dc;
        dc.SelectFont(MakeLogFont(-20, "Arial"));
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, "abcd");
        ASSERT_EQ(dc.Calls().size(), 1u);
        EXPECT_EQ(dc.Calls()[0].rect, c.box) << c.align;
        // The recorded point stays the one passed in; alignment moves just the box.
        EXPECT_EQ(dc.Calls()[0].points[0], (POINT{100, 50}));
    }
}

TEST(Canvas, UpdateCpWritesAtTheCurrentPositionAndAdvances) {
    RecordingCanvas dc;
    dc.SelectFont(MakeLogFont(-10, "Arial"));  // 5 pixels a character
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(10, 20);
    // The coordinates passed are ignored in this mode. Three characters move the position from 10
    // to 25, and two more to 35.
    dc.TextOut(999, 999, "abc");
    dc.TextOut(999, 999, "de");
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{35, 20}));
    EXPECT_EQ(dc.Log(), (std::vector<std::string>{"TextOut 10,20 \"abc\"", "TextOut 25,20 \"de\""}));

    // Right-aligned text ends at the current position and moves it back to the text's left edge:
    // 35 - 10 = 25.
    dc.SetTextAlign(TA_UPDATECP | TA_RIGHT);
    dc.TextOut(0, 0, "ab");
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{25, 20}));
}

}  // namespace
}  // namespace orv
