/*
 * Checks the portable counterparts of the Windows rectangle, colour, font and pen helpers with
 * fixed values and no canvas. The rectangle tests share one rule: left and top belong to the
 * rectangle, right and bottom do not, so zero or negative extents mean empty. The colour tests
 * cover byte order and raster operations, the font tests the fixed-size face name array. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WinTypes.h"

namespace orv {
namespace {

TEST(WinRect, NormalizeSwapsOnlyTheReversedPairs) {
    // Left 10 and right 2 are exchanged while top 40 and bottom 50 are already in order and stay.
    // The second check has only its vertical pair reversed.
    RECT r{10, 40, 2, 50};
    NormalizeRect(r);
    EXPECT_EQ(r, (RECT{2, 40, 10, 50}));
    EXPECT_EQ(NormalizedRect(RECT{5, 9, 7, 1}), (RECT{5, 1, 7, 9}));
}

TEST(WinRect, EmptinessUsesExclusiveEdges) {
    EXPECT_TRUE(IsRectEmpty(RECT{0, 0, 0, 10}));   // no width
    EXPECT_TRUE(IsRectEmpty(RECT{0, 0, 10, 0}));   // no height
    EXPECT_TRUE(IsRectEmpty(RECT{10, 0, 0, 10}));  // reversed
    EXPECT_FALSE(IsRectEmpty(RECT{0, 0, 1, 1}));
}

TEST(WinRect, InflateAndOffset) {
    RECT r{10, 20, 30, 40};
    InflateRect(r, 3, -2);
    // Inflating moves opposite edges apart: 10 - 3 and 30 + 3 across. The negative dy shrinks: 20
    // + 2 and 40 - 2.
    EXPECT_EQ(r, (RECT{7, 22, 33, 38}));
    OffsetRect(r, -7, 5);
    EXPECT_EQ(r, (RECT{0, 27, 26, 43}));
}

TEST(WinRect, ArithmeticAtTheLimitsWrapsInsteadOfOverflowing) {
    RECT r{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // INT32_MIN - 1 has to become INT32_MAX and the reverse. Plain signed arithmetic would be
    // undefined behaviour here, so the helpers must not rely on it.
    InflateRect(r, 1, 1);
    EXPECT_EQ(r, (RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}));
    // The width is 2147483647 + 2147483648, which does not fit in 32 bits, so Width() must widen
    // before it subtracts.
    EXPECT_EQ((RECT{INT32_MIN, 0, INT32_MAX, 0}).Width(), 4294967295LL);
}

// One union of a and b: result is the expected return value, false when neither has an area, and
// expected is the rectangle written.
struct UnionCase {
    const char* what;
    RECT a, b;
    bool result;
    RECT expected;
};

TEST(WinRect, UnionIgnoresRectanglesWithoutArea) {
    const UnionCase cases[] = {
        {"disjoint", {0, 0, 10, 10}, {20, 5, 30, 40}, true, {0, 0, 30, 40}},
        {"nested", {0, 0, 100, 100}, {10, 10, 20, 20}, true, {0, 0, 100, 100}},
        // A vertical line as a rectangle has no area and adds nothing, even far away.
        {"line ignored", {0, 0, 10, 10}, {500, 0, 500, 900}, true, {0, 0, 10, 10}},
        {"first empty", {-50, -50, -50, -50}, {1, 2, 3, 4}, true, {1, 2, 3, 4}},
        {"reversed counts as empty", {30, 30, 0, 0}, {1, 2, 3, 4}, true, {1, 2, 3, 4}},
        {"both empty", {5, 5, 5, 9}, {7, 7, 1, 1}, false, {0, 0, 0, 0}},
    };
    for (const UnionCase& c : cases) {
        // The 99s make it visible when the function leaves its output untouched; even the "both
        // empty" case must overwrite them with zeros.
        RECT out{99, 99, 99, 99};
        EXPECT_EQ(UnionRect(out, c.a, c.b), c.result) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
        // The union must not depend on the order of its arguments, so each case also runs with a
        // and b exchanged.
        RECT swapped{99, 99, 99, 99};
        UnionRect(swapped, c.b, c.a);
        EXPECT_EQ(swapped, c.expected) << c.what << " (swapped)";
    }
}

TEST(WinRect, UnionMayWriteIntoAnArgument) {
    RECT acc{0, 0, 100, 100};
    // The output is also the first input, as when bounds are accumulated in a loop. Clearing the
    // output before reading the inputs would lose the old bounds.
    UnionRect(acc, acc, RECT{50, 50, 150, 120});
    EXPECT_EQ(acc, (RECT{0, 0, 150, 120}));
}

TEST(WinRect, IntersectZeroesAnEmptyResult) {
    RECT out{};
    EXPECT_TRUE(IntersectRect(out, RECT{0, 0, 10, 10}, RECT{5, -5, 20, 5}));
    // The larger left and top and the smaller right and bottom win: max(0, 5), max(0, -5), min(10,
    // 20), min(10, 5).
    EXPECT_EQ(out, (RECT{5, 0, 10, 5}));

    // Filled with ones first, so that the zeros below can only come from the call.
    out = RECT{1, 1, 1, 1};
    // Touching edges share no pixel: right and bottom are outside.
    EXPECT_FALSE(IntersectRect(out, RECT{0, 0, 10, 10}, RECT{10, 0, 20, 10}));
    EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
    out = RECT{1, 1, 1, 1};
    EXPECT_FALSE(IntersectRect(out, RECT{0, 0, 10, 10}, RECT{40, 40, 50, 50}));
    EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
}

TEST(WinRect, PointInRectIncludesLeftTopAndExcludesRightBottom) {
    const RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(r, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(r, POINT{15, 40}));
    EXPECT_FALSE(PtInRect(r, POINT{9, 25}));
    EXPECT_FALSE(PtInRect(r, POINT{15, 19}));
    EXPECT_FALSE(PtInRect(RECT{5, 5, 5, 5}, POINT{5, 5}));
    EXPECT_FALSE(PtInRect(RECT{30, 40, 10, 20}, POINT{15, 25}));  // reversed is empty
}

TEST(WinColor, ColorrefKeepsRedInTheLowByte) {
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    // Blue 0x56 sits in the third byte and red 0x12 in the lowest. As a static_assert this also
    // requires RGB to be usable at compile time.
    static_assert(c == 0x00563412);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000u);  // blue
}

TEST(WinColor, InvertingRasterOperationsUndoThemselves) {
    // The rubber band is drawn twice with these; the second pass must restore the picture.
    const COLORREF dest[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(12, 200, 77)};
    // The pen must not be black: XOR with 0 changes nothing, and the check that the first pass
    // alters the picture would fail. Blue flips the blue byte under R2_XORPEN and the other two
    // under R2_NOTXORPEN.
    const COLORREF pen = RGB(0, 0, 255);
    for (int rop : {R2_NOT, R2_XORPEN, R2_NOTXORPEN}) {
        for (COLORREF d : dest) {
            const COLORREF once = ApplyRop2(rop, d, pen);
            EXPECT_NE(once, d) << rop;
            EXPECT_EQ(ApplyRop2(rop, once, pen), d) << rop;
        }
    }
    // NOT(FFFFFF XOR 000000) is 000000 once the result is kept to 24 bits.
    EXPECT_EQ(ApplyRop2(R2_NOTXORPEN, RGB(255, 255, 255), RGB(0, 0, 0)), RGB(0, 0, 0));
    // The top byte of the pen value is not part of the colour and must be dropped: 0xFF00FF00
    // becomes 0x0000FF00.
    EXPECT_EQ(ApplyRop2(R2_COPYPEN, RGB(1, 2, 3), 0xFF00FF00u), RGB(0, 255, 0));
    EXPECT_EQ(ApplyRop2(R2_NOP, RGB(1, 2, 3), RGB(4, 5, 6)), RGB(1, 2, 3));
}

TEST(WinFont, FaceNameIsCutTo31CharactersAndTerminated) {
    LOGFONT lf;
    SetFaceName(lf, std::string(40, 'x'));
    // The array holds 32 characters, and the last one is reserved for the terminator.
    EXPECT_EQ(GetFaceName(lf), std::string(31, 'x'));
    EXPECT_EQ(lf.lfFaceName[31], '\0');

    SetFaceName(lf, "Arial");
    EXPECT_EQ(GetFaceName(lf), "Arial");
    EXPECT_EQ(lf.lfFaceName[5], '\0');
    EXPECT_EQ(lf.lfFaceName[6], '\0');  // old characters are cleared
}

TEST(WinFont, UnterminatedFaceNameIsReadWithinTheArray) {
    LOGFONT lf;
    std::memset(lf.lfFaceName, 'A', sizeof lf.lfFaceName);
    // Without a terminator the read must stop at the end of the array, giving 32 characters, one
    // more than SetFaceName stores.
    EXPECT_EQ(GetFaceName(lf), std::string(32, 'A'));
}

TEST(WinFont, EqualityComparesFieldsAndFaceUpToTheTerminator) {
    LOGFONT a = MakeLogFont(-11, "Arial", FW_NORMAL);
    LOGFONT b = a;
    // "Arial" ends at index 5, so index 10 lies beyond what the comparison may look at.
    b.lfFaceName[10] = 'z';  // garbage after the terminator
    EXPECT_EQ(a, b);
    b = a;
    b.lfItalic = 1;
    EXPECT_FALSE(a == b);
    b = a;
    // One name is a prefix of the other; they differ at index 5, a terminator against a space.
    SetFaceName(b, "Arial Black");
    EXPECT_FALSE(a == b);
}

TEST(WinPen, DashPatternsFollowStyleAndWidth) {
    EXPECT_TRUE(DashPattern(Pen{PS_SOLID, 3, 0}).empty());
    EXPECT_TRUE(DashPattern(Pen::Null()).empty());
    // The list alternates drawn and skipped lengths. Width 0 is drawn one pixel wide, so it shares
    // the pattern of width 1.
    EXPECT_EQ(DashPattern(Pen{PS_DASH, 0, 0}), (std::vector<int>{18, 6}));
    EXPECT_EQ(DashPattern(Pen{PS_DASH, 1, 0}), (std::vector<int>{18, 6}));
    EXPECT_EQ(DashPattern(Pen{PS_DOT, 2, 0}), (std::vector<int>{6, 6}));
    EXPECT_EQ(DashPattern(Pen{PS_DASHDOT, 0, 0}), (std::vector<int>{9, 6, 3, 6}));
    EXPECT_EQ(Pen{}.DrawnWidth(), 1);
    EXPECT_EQ((Pen{PS_SOLID, 4, 0}).DrawnWidth(), 4);
}

}  // namespace
}  // namespace orv
