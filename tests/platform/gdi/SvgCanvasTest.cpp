/*
 * Draws single primitives on an in-memory canvas that follows GDI drawing rules and checks the SVG
 * text it produces. Each drawing test follows one path: create the canvas, set pens, colours and
 * modes, draw, take the text with ToSvg, then compare attribute values picked out by the two
 * helpers. State set on the canvas affects later drawing calls only, so the order of setters and
 * draws is part of each test. Most expectations rest on exclusive right and bottom edges and on
 * outlines through pixel centres. The last two tests cover the conversion of a saved file to PNG.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/support/LocaleGuard.h"
#include "tests/support/SvgCanvas.h"

namespace orv {
namespace {

using test::SvgCanvas;

// The values of one attribute over all elements of a kind, in document order.
std::vector<std::string> Attrs(const std::string& svg, const std::string& element,
                               const std::string& attr) {
    std::vector<std::string> out;
    // [^>]* keeps a match inside one tag, and the word boundary stops "x" from matching the end of
    // "rx". The =" straight after the name keeps "stroke" apart from "stroke-dasharray". Elements
    // without the attribute add no entry, so the result can be shorter than the number of
    // elements.
    const std::regex re("<" + element + "\\b[^>]*\\b" + attr + "=\"([^\"]*)\"");
    // The iterator refers to both svg and re, which must outlive the loop. The captured values are
    // copied into out, so callers may pass a temporary string.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (auto pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + 1)) ++n;
    return n;
}

TEST(SvgCanvas, DashedPenKeepsItsPatternAndOpaqueGaps) {
    SvgCanvas dc(100, 100);
    dc.SelectPen(Pen{PS_DASH, 0, RGB(255, 0, 0)});
    dc.SetBkColor(RGB(0, 255, 0));
    dc.MoveTo(10, 10);
    dc.LineTo(90, 10);  // opaque (the default): green under the gaps
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(10, 20);
    dc.LineTo(90, 20);
    const std::string svg = dc.ToSvg();
    // The opaque line yields two elements, a solid green one first and the red dashes over it. The
    // transparent line yields only its dashes, hence three strokes.
    EXPECT_EQ(Attrs(svg, "line", "stroke"), (std::vector<std::string>{"#00ff00", "#ff0000", "#ff0000"}));
    // Only the two red lines carry a dash pattern; the green underlay is solid and adds no entry.
    EXPECT_EQ(Attrs(svg, "line", "stroke-dasharray"), (std::vector<std::string>{"18,6", "18,6"}));
    // One-pixel lines run through pixel centres, from the first pixel up to the last one
    // (excluded): pixels 10 to 89.
    EXPECT_EQ(Attrs(svg, "line", "y1"), (std::vector<std::string>{"10.5", "10.5", "20.5"}));
    EXPECT_EQ(Attrs(svg, "line", "x1"), (std::vector<std::string>{"10", "10", "10"}));
    EXPECT_EQ(Attrs(svg, "line", "x2"), (std::vector<std::string>{"90", "90", "90"}));
}

TEST(SvgCanvas, RectangleCoversThePixelsOfTheDeviceContext) {
    SvgCanvas dc(50, 50);
    dc.Rectangle(10, 0, 0, 10);  // reversed box, default pen and brush
    dc.SelectPen(Pen::Null());
    dc.Rectangle(20, 20, 30, 30);  // without outline one pixel less is filled
    const std::string svg = dc.ToSvg();
    // The reversed box becomes (0, 0)-(10, 10). Its last pixel is 9, so the outline runs through
    // the centres 0.5 to 9.5. The box without a pen is filled from edge 20 to edge 29, which is
    // pixels 20 to 28.
    EXPECT_EQ(Attrs(svg, "path", "d"), (std::vector<std::string>{"M0.5 0.5 H9.5 V9.5 H0.5 Z",
                                                                  "M20 20 H29 V29 H20 Z"}));
    EXPECT_EQ(Attrs(svg, "path", "stroke"), (std::vector<std::string>{"#000000", "none"}));
}

TEST(SvgCanvas, EllipseIsInscribedInTheExclusiveBox) {
    SvgCanvas dc(50, 50);
    dc.Ellipse(0, 0, 21, 11);
    const std::string svg = dc.ToSvg();
    // The box covers columns 0 to 20 and rows 0 to 10. Between the pixel centres 0.5 and 20.5 lies
    // the middle 10.5 with radius 10; 0.5 to 10.5 vertically gives radius 5.
    EXPECT_EQ(Attrs(svg, "ellipse", "cx"), (std::vector<std::string>{"10.5"}));
    EXPECT_EQ(Attrs(svg, "ellipse", "rx"), (std::vector<std::string>{"10"}));
    EXPECT_EQ(Attrs(svg, "ellipse", "ry"), (std::vector<std::string>{"5"}));
}

TEST(SvgCanvas, ArcFromBottomToTopBulgesToTheRight) {
    // A reactor winding: box (94, 106)-(106, 112), from (100, 112) to (100, 106).
    SvgCanvas dc(200, 200);
    dc.Arc(94, 106, 106, 112, 100, 112, 100, 106);
    const auto d = Attrs(dc.ToSvg(), "path", "d");
    ASSERT_EQ(d.size(), 1u);
    double sx, sy, rx, ry, ex, ey;
    int rot, large, sweep;
    // All nine numbers must be read before any is compared, because the variables have no initial
    // value. The order is that of the SVG commands: start point, radii, rotation, large-arc flag,
    // sweep flag, end point.
    ASSERT_EQ(std::sscanf(d[0].c_str(), "M%lf %lf A%lf %lf %d %d %d %lf %lf", &sx, &sy, &rx, &ry, &rot,
                          &large, &sweep, &ex, &ey),
              9)
        << d[0];
    // The outermost pixel centres are 94.5 and 105.5 across, 106.5 and 111.5 down, so the radii
    // are 11 / 2 = 5.5 and 5 / 2 = 2.5.
    EXPECT_DOUBLE_EQ(rx, 5.5);
    EXPECT_DOUBLE_EQ(ry, 2.5);
    EXPECT_EQ(large, 0);
    EXPECT_EQ(sweep, 0);  // counter-clockwise on the screen
    const double cy = 109;
    EXPECT_GT(sy, cy + 2);  // starts at the bottom of the ellipse
    EXPECT_LT(ey, cy - 2);  // ends at the top
    EXPECT_GT(sx, 100);     // both just right of the centre line, towards their rays
    EXPECT_GT(ex, 100);
}

TEST(SvgCanvas, ArcAlmostAroundUsesTheLargeArc) {
    SvgCanvas dc(200, 200);
    // The transformer's second circle outline: from the right to one pixel below it.
    dc.Arc(40, 40, 61, 61, 60, 50, 60, 51);
    const auto d = Attrs(dc.ToSvg(), "path", "d");
    ASSERT_EQ(d.size(), 1u);
    // Both radii are 10 (centres 40.5 to 60.5), followed by rotation 0, large arc 1 and sweep 0.
    // Start and end are almost the same point, so with the large flag at 0 only a tiny piece of
    // the circle would appear.
    EXPECT_NE(d[0].find(" A10 10 0 1 0 "), std::string::npos) << d[0];
}

TEST(SvgCanvas, HatchedBrushesShowTheBackgroundOnlyWhenOpaque) {
    SvgCanvas dc(40, 40);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.FillRect(RECT{0, 0, 16, 16}, Brush::Hatched(HS_CROSS, RGB(0, 0, 255)));
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(RECT{20, 20, 36, 36}, Brush::Hatched(HS_CROSS, RGB(0, 0, 255)));
    const std::string svg = dc.ToSvg();
    // The id is built from the hatch style, the hatch colour and the background colour, or "t" in
    // transparent mode. The same brush in two background modes therefore needs two patterns.
    EXPECT_EQ(Attrs(svg, "pattern", "id"),
              (std::vector<std::string>{"hatch4_0000ff_ffff00", "hatch4_0000ff_t"}));
    EXPECT_EQ(Count(svg, "fill=\"#ffff00\""), 1u);  // the background rectangle of one pattern
    // Pattern backgrounds are rect elements as well, so back() is used to pick the last filled
    // rectangle.
    EXPECT_EQ(Attrs(svg, "rect", "fill").back(), "url(#hatch4_0000ff_t)");
}

TEST(SvgCanvas, RasterOperations) {
    SvgCanvas dc(40, 40);
    dc.SetROP2(R2_NOP);
    dc.Rectangle(0, 0, 10, 10);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    const std::string svg = dc.ToSvg();
    // R2_NOP leaves the picture alone, so the rectangle must not reach the SVG at all.
    EXPECT_TRUE(Attrs(svg, "path", "d").empty());
    // With the default black pen R2_NOTXORPEN gives NOT(dest XOR 0), the inverse of the
    // destination. A white stroke blended by difference does the same: 255 - d for each channel.
    EXPECT_EQ(Attrs(svg, "line", "style"), (std::vector<std::string>{"mix-blend-mode:difference"}));
    EXPECT_EQ(Attrs(svg, "line", "stroke"), (std::vector<std::string>{"#ffffff"}));
}

TEST(SvgCanvas, TextLandsInItsMeasuredBox) {
    SvgCanvas dc(200, 100);
    dc.SelectFont(MakeLogFont(-20, "Arial"));  // 10 x 20 a character, ascent 16
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.TextOut(150, 30, "a<b&\xB0");
    const std::string svg = dc.ToSvg();
    // Five characters of 10 pixels make 50, so text right-aligned at 150 starts at 100. SVG places
    // text by its baseline: top 30 plus ascent 16 is 46.
    EXPECT_EQ(Attrs(svg, "text", "x"), (std::vector<std::string>{"100"}));
    EXPECT_EQ(Attrs(svg, "text", "y"), (std::vector<std::string>{"46"}));
    EXPECT_EQ(Attrs(svg, "text", "textLength"), (std::vector<std::string>{"50"}));
    EXPECT_EQ(Attrs(svg, "text", "fill"), (std::vector<std::string>{"#0000ff"}));
    // Markup characters are escaped, and the single byte B0, the degree sign, comes out as the two
    // bytes of its UTF-8 form.
    EXPECT_NE(svg.find(">a&lt;b&amp;\xC2\xB0</text>"), std::string::npos);
}

TEST(SvgCanvas, OpaqueTextHasItsBackgroundBox) {
    SvgCanvas dc(200, 100);
    dc.SelectFont(MakeLogFont(-10, "Arial"));
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
    dc.TextOut(100, 50, "abcd");
    const std::string svg = dc.ToSvg();
    // At height 10 a character is 5 wide, so four make 20. Centred on 100 the box starts at 90,
    // and with its bottom at 50 it starts at y 40.
    EXPECT_NE(svg.find("<rect x=\"90\" y=\"40\" width=\"20\" height=\"10\" fill=\"#000000\"/>"),
              std::string::npos)
        << svg;
}

TEST(SvgCanvas, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    // The guard must exist before anything is drawn or formatted. Locale-dependent formatting
    // would write "10,5", which SVG does not read as one number.
    test::ScopedDecimalCommaLocale guard;
    ORV_REQUIRE_DECIMAL_COMMA(guard);
    SvgCanvas dc(50, 50);
    dc.Ellipse(0, 0, 21, 12);
    const std::string svg = dc.ToSvg();
    EXPECT_EQ(Attrs(svg, "ellipse", "cx"), (std::vector<std::string>{"10.5"}));
    EXPECT_EQ(Attrs(svg, "ellipse", "ry"), (std::vector<std::string>{"5.5"}));
}

TEST(SvgCanvas, ConvertsToPng) {
    const std::string dir = testing::TempDir();
    const std::string svgPath = dir + "/orv_svg_canvas_test.svg";
    const std::string pngPath = dir + "/orv_svg_canvas_test.png";
    SvgCanvas dc(64, 32);
    dc.Ellipse(4, 4, 28, 28);
    ASSERT_TRUE(dc.Save(svgPath));
    std::string error;
    ASSERT_TRUE(test::SvgToPng(svgPath, pngPath, &error)) << error;
    std::ifstream in(pngPath, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG starts with an 8-byte signature, then the IHDR chunk: 4 bytes length, 4 bytes type,
    // width at offset 16 and height at 20. The reads below thus need 24 bytes.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // PNG integers are big-endian: 00 00 00 40 is 64. The casts to unsigned char matter because a
    // plain char may be signed, and a byte from 0x80 up would then spread its sign bits over the
    // others.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 64u);
    EXPECT_EQ(be32(20), 32u);
    std::remove(svgPath.c_str());
    std::remove(pngPath.c_str());
}

TEST(SvgCanvas, MissingInputIsReportedAsFailure) {
    std::string error;
    // A failed conversion has to show in both ways: the return value is false and the message is
    // filled in.
    EXPECT_FALSE(test::SvgToPng(testing::TempDir() + "/orv_no_such_file.svg",
                                testing::TempDir() + "/orv_no_such_file.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orv
