// The wx adapter of Canvas drawing into a bitmap: colours, the device context's box
// rules, raster operations and text alignment.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "app/gdi/WxCanvas.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using orv::app::WxCanvas;

// A white 60 by 60 surface to draw on. The bitmap is declared before the device context because
// members are built in that order and the context selects the bitmap at construction.
struct Picture {
    Picture() : bitmap(60, 60, 24), dc(bitmap) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxImage Take() {
        // The bitmap has to leave the device context before its pixels are converted. Nothing can
        // be drawn through dc after this, so each test calls Take once, when drawing is done.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

// Packs a pixel the way RGB does, so that it compares directly with the colours given to pens and
// brushes.
COLORREF At(const wxImage& im, int x, int y) { return RGB(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)); }

TEST(WxCanvasTest, ColorrefIsBlueGreenRedAndRectanglesLeaveOutRightAndBottom) {
    Picture p;
    {
        // The canvas lives in its own block so that it is gone before Take deselects the bitmap it
        // draws on.
        WxCanvas canvas(p.dc);
        canvas.SelectPen(Pen::Solid(1, RGB(255, 0, 0)));
        canvas.SelectBrush(Brush::Solid(RGB(0, 0, 255)));
        // The box covers pixels 10 to 29 in both directions: 30 - 10 = 20 columns and 20 rows,
        // outline included.
        canvas.Rectangle(10, 10, 30, 30);
    }
    const wxImage im = p.Take();
    EXPECT_EQ(At(im, 10, 10), RGB(255, 0, 0));  // outline, red from 0x0000FF
    EXPECT_EQ(At(im, 29, 29), RGB(255, 0, 0));  // last column and row inside
    EXPECT_EQ(At(im, 30, 30), RGB(255, 255, 255));
    EXPECT_EQ(At(im, 31, 20), RGB(255, 255, 255));
    EXPECT_EQ(At(im, 20, 20), RGB(0, 0, 255));  // fill, blue from 0xFF0000
}

TEST(WxCanvasTest, NullObjectsDrawNothingAndRasterOperationsActOnTheSurface) {
    Picture p;
    {
        WxCanvas canvas(p.dc, RGB(255, 255, 255));
        canvas.SelectPen(Pen::Null());
        canvas.SelectBrush(Brush::Null());
        // Pixel (5, 5) would belong to the outline and (30, 30) to the fill, so the checks below
        // catch either object drawing by mistake.
        canvas.Rectangle(5, 5, 50, 50);
        canvas.SelectPen(Pen::Solid(3, RGB(0, 0, 0)));
        // The result is NOT (pen XOR surface). For each channel here 0x00 XOR 0xFF is 0xFF, and
        // inverted that is 0x00.
        canvas.SetROP2(R2_NOTXORPEN);  // black on white gives black
        canvas.MoveTo(5, 40);
        canvas.LineTo(55, 40);
        // The same black pen is still selected, so a line that shows at y = 20 can come only from
        // the operation being ignored.
        canvas.SetROP2(R2_NOP);
        canvas.MoveTo(5, 20);
        canvas.LineTo(55, 20);
    }
    const wxImage im = p.Take();
    EXPECT_EQ(At(im, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(At(im, 30, 30), RGB(255, 255, 255));
    EXPECT_EQ(At(im, 30, 40), RGB(0, 0, 0));
    EXPECT_EQ(At(im, 30, 20), RGB(255, 255, 255));
}

TEST(WxCanvasTest, TextIsPlacedByItsAlignment) {
    Picture p;
    SIZE extent{};
    {
        WxCanvas canvas(p.dc);
        canvas.SelectFont(MakeLogFont(-14, "Arial", 700));
        canvas.SetTextColor(RGB(0, 0, 0));
        canvas.SetBkMode(TRANSPARENT);
        // Measured with the font that draws the text, because the left limit at the end of the
        // test is derived from this width.
        extent = canvas.GetTextExtent("MMM");
        canvas.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        canvas.TextOut(50, 50, "MMM");
    }
    ASSERT_GT(extent.cx, 10);
    ASSERT_GT(extent.cy, 8);
    const wxImage im = p.Take();
    // everything lies left of and above the reference point
    int inkLeft = 60, inkRight = -1, inkBottom = -1;
    // Finds the bounds of the dark pixels. The starting values lie outside the bitmap, so with no
    // ink inkRight stays -1 and the assertion after the loop reports it. The threshold of 128
    // passes over the faint edge pixels of smoothed glyphs.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (im.GetRed(x, y) < 128) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkBottom = std::max(inkBottom, y);
            }
    ASSERT_GE(inkRight, 0) << "no text drawn";
    EXPECT_LT(inkRight, 50);
    EXPECT_LT(inkBottom, 50);
    // One pixel of slack beyond the measured width: with an extent of 36, ink may begin at column
    // 13.
    EXPECT_GE(inkLeft, 50 - extent.cx - 1);
}

TEST(WxCanvasTest, DashedPenLeavesGapsAndFillsThemWhenOpaque) {
    Picture p;
    {
        WxCanvas canvas(p.dc);
        canvas.SelectPen(Pen{PS_DASH, 1, RGB(0, 0, 0)});
        canvas.SetBkMode(TRANSPARENT);
        canvas.MoveTo(0, 10);
        canvas.LineTo(60, 10);
        // Background mode and colour act on lines drawn from here on, so the gaps at y = 10 stay
        // white while those at y = 30 turn red.
        canvas.SetBkMode(OPAQUE);
        canvas.SetBkColor(RGB(255, 0, 0));
        canvas.MoveTo(0, 30);
        canvas.LineTo(60, 30);
    }
    const wxImage im = p.Take();
    int black = 0, white = 0, red = 0, blackOpaque = 0;
    for (int x = 0; x < 58; ++x) {
        const COLORREF c = At(im, x, 10);
        if (c == RGB(0, 0, 0)) ++black;
        if (c == RGB(255, 255, 255)) ++white;
        const COLORREF o = At(im, x, 30);
        if (o == RGB(255, 0, 0)) ++red;
        if (o == RGB(0, 0, 0)) ++blackOpaque;
    }
    // The counts are lower bounds, so the test does not depend on the exact length of dashes and
    // gaps.
    EXPECT_GT(black, 5);
    EXPECT_GT(white, 5);
    EXPECT_GT(red, 5);
    EXPECT_GT(blackOpaque, 5);
}

TEST(WxCanvasTest, DashedLinesReachingFarOutsideAreCutToTheVisiblePart) {
    // a line whose end comes from a file far away: dashes are drawn where they are seen
    Picture p;
    {
        WxCanvas canvas(p.dc);
        canvas.SelectPen(Pen{PS_DOT, 1, RGB(0, 0, 0)});
        canvas.SetBkMode(TRANSPARENT);
        canvas.MoveTo(0, 20);
        canvas.LineTo(2000000000, 20);
        // Each end fits a 32-bit integer but their distance, 4000000000, does not. Stepping
        // through every dash of such a line would also take far too long.
        canvas.MoveTo(-2000000000, 40);
        canvas.LineTo(2000000000, 40);
    }
    const wxImage im = p.Take();
    for (int y : {20, 40}) {
        int black = 0, white = 0;
        for (int x = 0; x < 58; ++x) (At(im, x, y) == RGB(0, 0, 0) ? black : white)++;
        EXPECT_GT(black, 5) << y;
        EXPECT_GT(white, 5) << y;
    }
}

}  // namespace
}  // namespace orv::test
