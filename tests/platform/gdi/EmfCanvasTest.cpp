/*
 * Draws through an EmfCanvas, parses the finished bytes with ParseEmf and compares the records,
 * bounds, texts and handle counts with what the drawing should produce. Record is the usual way
 * through: it runs a drawing function, finishes the picture and returns the parsed file. A
 * RecordingCanvas stands behind the canvas as its reference, with text extents that the tests can
 * work out for themselves. The parametrised table covers single primitives, and later tests cover
 * object lifetime, text, the frame and the end of recording. The last test damages good files to
 * show that the parser notices.
 */
#include <gtest/gtest.h>

#include <uemf.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

#include "platform/gdi/EmfCanvas.h"
#include "tests/support/EmfFile.h"
#include "tests/support/RecordingCanvas.h"

namespace orv {
namespace {

using test::EmfFile;
using test::ParseEmf;
using test::RecordingCanvas;

// Uses an expectation because ASSERT cannot be used in a function that returns a value. A broken
// file is therefore still returned, and callers check `ok` again before they rely on its contents.
// Pass a reference canvas when the test needs to look at it afterwards.
EmfFile Record(const std::function<void(Canvas&)>& draw, RecordingCanvas* reference = nullptr) {
    RecordingCanvas own;
    // `own` is declared first so that it outlives the canvas that refers to it.
    EmfCanvas emf(reference ? *reference : own);
    draw(emf);
    const std::vector<std::uint8_t> bytes = emf.Finish();
    EmfFile file = ParseEmf(bytes);
    EXPECT_TRUE(file.ok) << file.error;
    return file;
}

// Turns record types into names, so that a failed comparison shows readable sequences and not
// lists of numbers.
std::string Names(const std::vector<std::uint32_t>& types) {
    std::string out;
    for (std::uint32_t t : types) out += (out.empty() ? "" : " ") + test::EmfRecordName(t);
    return out;
}

// The record types between the header and the end record.
std::vector<std::uint32_t> Body(const EmfFile& file) {
    std::vector<std::uint32_t> types = file.Types();
    // With fewer than two records there is no header and end to drop, and the shortened range
    // would have its ends crossed. Such a list is returned unchanged.
    if (types.size() >= 2) types = std::vector<std::uint32_t>(types.begin() + 1, types.end() - 1);
    return types;
}

TEST(EmfCanvas, EmptyPictureIsHeaderAndEndWithEmptyBounds) {
    const EmfFile file = Record([](Canvas&) {});
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.Types(), (std::vector<std::uint32_t>{U_EMR_HEADER, U_EMR_EOF}));
    EXPECT_EQ(file.header.size, 108u);
    EXPECT_EQ(file.header.version, 0x10000u);
    // Bounds include their right and bottom edges, so a right edge of -1 beside a left edge of 0
    // means that nothing was drawn. {0, 0, 0, 0} would be one pixel.
    EXPECT_EQ(file.header.bounds, (RECT{0, 0, -1, -1}));
    EXPECT_EQ(file.header.handles, 1);  // slot 0 only
}

// One row of the table. `body` leaves out the header and end records, `bounds` includes the right
// and bottom edges, and `name` becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct PrimitiveCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<std::uint32_t> body;
    RECT bounds;
};

class EmfPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(EmfPrimitives, WriteTheirRecordsAndBounds) {
    const PrimitiveCase& c = GetParam();
    const EmfFile file = Record(c.draw);
    ASSERT_TRUE(file.ok) << file.error;
    // Compares the whole sequence, so an extra, missing or misplaced record fails the case.
    EXPECT_EQ(Names(Body(file)), Names(c.body));
    EXPECT_EQ(file.header.bounds, c.bounds);
}

const Pen kRed2 = Pen::Solid(2, RGB(255, 0, 0));
const Pen kRed5 = Pen::Solid(5, RGB(255, 0, 0));

// Record runs: a pen or brush made and selected, and put back by the end of the picture.
using Types = std::vector<std::uint32_t>;
const Types kNewPen = {U_EMR_CREATEPEN, U_EMR_SELECTOBJECT};
const Types kNewBrush = {U_EMR_CREATEBRUSHINDIRECT, U_EMR_SELECTOBJECT};
// The select comes first because an object should not be deleted while it is selected. A sequence
// has this run once for each created pen or brush still selected at the end; stock objects need no
// deletion, so a null pen or null brush adds none.
const Types kPutBack = {U_EMR_SELECTOBJECT, U_EMR_DELETEOBJECT};

Types Cat(std::initializer_list<Types> runs) {
    Types all;
    for (const Types& run : runs) all.insert(all.end(), run.begin(), run.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmfPrimitives,
    ::testing::Values(
        // the context's default pen and brush are made too: players differ in their own
        PrimitiveCase{"RectangleWithDefaults", [](Canvas& dc) { dc.Rectangle(10, 20, 30, 40); },
                      Cat({kNewPen, kNewBrush, {U_EMR_RECTANGLE}, kPutBack, kPutBack}), RECT{10, 20, 29, 39}},
        PrimitiveCase{"RectangleGivenBackwards", [](Canvas& dc) { dc.Rectangle(30, 40, 10, 20); },
                      Cat({kNewPen, kNewBrush, {U_EMR_RECTANGLE}, kPutBack, kPutBack}), RECT{10, 20, 29, 39}},
        PrimitiveCase{"LineMovesOnlyWhenItMustAndWidePensWidenTheBounds",
                      [](Canvas& dc) {
                          // The picture starts at (0, 0), so this MoveTo needs no record, and the
                          // second line begins where the first one ended. The pen of width 5 adds
                          // 2 on each side, which turns 0 to 10 into -2 to 12.
                          dc.SelectPen(kRed5);
                          dc.MoveTo(0, 0);
                          dc.LineTo(10, 0);
                          dc.LineTo(10, 10);
                      },
                      Cat({kNewPen, {U_EMR_LINETO, U_EMR_LINETO}, kPutBack}), RECT{-2, -2, 12, 12}},
        PrimitiveCase{"LineFromElsewhereMovesFirst",
                      [](Canvas& dc) {
                          // This position differs from the starting one, so a move record has to
                          // come before the line.
                          dc.MoveTo(5, 6);
                          dc.LineTo(7, 8);
                      },
                      Cat({kNewPen, {U_EMR_MOVETOEX, U_EMR_LINETO}, kPutBack}), RECT{5, 6, 7, 8}},
        PrimitiveCase{"PolylineAndPolygon",
                      [](Canvas& dc) {
                          // A polyline has no inside, so only the pen is made for it. The brush is
                          // created when the polygon first needs one, which is why its records
                          // stand between the two shapes.
                          const POINT a[] = {{1, 2}, {8, 3}, {4, 9}};
                          dc.Polyline(a, 3);
                          const POINT b[] = {{20, 20}, {30, 25}, {22, 31}};
                          dc.Polygon(b, 3);
                      },
                      Cat({kNewPen, {U_EMR_POLYLINE}, kNewBrush, {U_EMR_POLYGON}, kPutBack, kPutBack}),
                      RECT{1, 2, 30, 31}},
        PrimitiveCase{"EllipseAndArcWithANullBrush",
                      [](Canvas& dc) {
                          // The null brush is a stock object: it is selected without being
                          // created. The box from 0 to 11 leaves out its far edge and gives bounds
                          // up to 10; in the same way the arc's 31 becomes 30.
                          dc.SelectBrush(Brush::Null());
                          dc.Ellipse(0, 0, 11, 11);
                          dc.Arc(20, 0, 31, 11, 31, 5, 20, 5);
                      },
                      Cat({kNewPen, {U_EMR_SELECTOBJECT, U_EMR_ELLIPSE, U_EMR_ARC}, kPutBack}), RECT{0, 0, 30, 10}},
        PrimitiveCase{"NullPenIsTheStockPenAndDrawsNoBounds",
                      [](Canvas& dc) {
                          // The line drawn with the null pen is still recorded, as it moves the
                          // current position. It leaves no mark, so the bounds come from the
                          // rectangle alone and (200, 200) does not count.
                          dc.SelectPen(Pen::Null());
                          dc.MoveTo(100, 100);
                          dc.LineTo(200, 200);
                          dc.SelectPen(kDefaultPen);
                          dc.Rectangle(0, 0, 5, 5);
                      },
                      Cat({{U_EMR_SELECTOBJECT, U_EMR_MOVETOEX, U_EMR_LINETO}, kNewPen, kNewBrush, {U_EMR_RECTANGLE},
                           kPutBack, kPutBack}),
                      RECT{0, 0, 4, 4}},
        PrimitiveCase{"FillRectUsesANullPenAndItsOwnBrush",
                      [](Canvas& dc) { dc.FillRect(RECT{0, 0, 10, 10}, Brush::Solid(RGB(0, 255, 0))); },
                      Cat({{U_EMR_SELECTOBJECT}, kNewBrush, {U_EMR_RECTANGLE}, kPutBack}), RECT{0, 0, 9, 9}},
        PrimitiveCase{"AttributesAreWrittenOnceWhenTheyChange",
                      [](Canvas& dc) {
                          // The three settings are written just before the first rectangle, after
                          // the pen and brush. The second rectangle finds nothing changed and adds
                          // only its own record; after that, only the background mode is written
                          // again.
                          dc.SetBkMode(TRANSPARENT);
                          dc.SetBkColor(RGB(1, 2, 3));
                          dc.SetROP2(R2_NOTXORPEN);
                          dc.Rectangle(0, 0, 2, 2);
                          dc.Rectangle(0, 0, 2, 2);
                          dc.SetBkMode(OPAQUE);
                          dc.Rectangle(0, 0, 2, 2);
                      },
                      Cat({kNewPen, kNewBrush,
                           {U_EMR_SETBKMODE, U_EMR_SETBKCOLOR, U_EMR_SETROP2, U_EMR_RECTANGLE, U_EMR_RECTANGLE,
                            U_EMR_SETBKMODE, U_EMR_RECTANGLE},
                           kPutBack, kPutBack}),
                      RECT{0, 0, 1, 1}},
        PrimitiveCase{"TheSameObjectSelectedAgainIsNotWrittenAgain",
                      [](Canvas& dc) {
                          // The default pen selected in between draws nothing, so it never reaches
                          // the file, and kRed2 is still the pen last written. Width 2 adds 1 on
                          // each side: the rectangle's 0 to 3 becomes -1 to 4.
                          dc.SelectPen(kRed2);
                          dc.Rectangle(0, 0, 4, 4);
                          dc.SelectPen(kDefaultPen);
                          dc.SelectPen(kRed2);
                          dc.Rectangle(0, 0, 4, 4);
                      },
                      Cat({kNewPen, kNewBrush, {U_EMR_RECTANGLE, U_EMR_RECTANGLE}, kPutBack, kPutBack}),
                      RECT{-1, -1, 4, 4}},
        PrimitiveCase{"DashedPensKeepTheirDashes",
                      [](Canvas& dc) {
                          // A pen made with the simple create record draws solid when it is wider
                          // than one pixel, so a dashed pen of width 3 needs the extended record.
                          // Half of 3, rounded down, adds 1 around the line.
                          dc.SelectPen(Pen{PS_DASH, 3, RGB(0, 0, 255)});
                          dc.MoveTo(0, 0);
                          dc.LineTo(100, 0);
                      },
                      Cat({{U_EMR_EXTCREATEPEN, U_EMR_SELECTOBJECT, U_EMR_LINETO}, kPutBack}), RECT{-1, -1, 101, 1}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST(EmfCanvas, ObjectsAreReplacedAndDeletedSoFewHandlesAreLive) {
    RecordingCanvas reference;
    const EmfFile file = Record(
        [](Canvas& dc) {
            // Pen colour and font height change in every round, and brushes alternate between
            // solid and hatched, so no object equals the one before it. Each round therefore
            // creates three objects, 150 in all.
            for (int i = 0; i < 50; ++i) {
                dc.SelectPen(Pen::Solid(i % 3, RGB(i + 1, 0, 0)));
                dc.SelectBrush(i % 2 ? Brush::Hatched(i % 6, RGB(0, i, 0)) : Brush::Solid(RGB(0, 0, i)));
                dc.SelectFont(MakeLogFont(-10 - i, "Arial"));
                dc.Rectangle(i, i, i + 10, i + 10);
                dc.TextOut(i, i, "x");
            }
        },
        &reference);
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.CountOf(U_EMR_CREATEPEN), 50u);
    EXPECT_EQ(file.CountOf(U_EMR_CREATEBRUSHINDIRECT), 50u);
    EXPECT_EQ(file.CountOf(U_EMR_EXTCREATEFONTINDIRECTW), 50u);
    EXPECT_EQ(file.CountOf(U_EMR_DELETEOBJECT), 150u);  // every one, the last three at the end
    // the new object is made before the old one goes: at most two of each kind at once
    EXPECT_LE(file.peakHandle, 6u);
    // Slot 0 is counted in the header but is never given to a created object, so the count is one
    // more than the highest index in use.
    EXPECT_EQ(file.header.handles, file.peakHandle + 1);
}

TEST(EmfCanvas, TextIsUtf16WithAdvancesThatAddUpToTheExtent) {
    RecordingCanvas reference;
    const LOGFONT font = MakeLogFont(-10, "Arial");
    const std::string text = "V=1.05 \xE9\x80";  // é and the euro sign of Windows-1252
    const EmfFile file = Record(
        [&](Canvas& dc) {
            dc.SelectFont(font);
            dc.SetTextColor(RGB(0, 0, 255));
            // With TA_UPDATECP the coordinates passed to TextOut are ignored and the current
            // position is used. The (0, 0) below would show up in the reference point if that went
            // wrong.
            dc.SetTextAlign(TA_CENTER | TA_BASELINE | TA_UPDATECP);
            dc.MoveTo(100, 50);
            dc.TextOut(0, 0, text);
        },
        &reference);
    ASSERT_TRUE(file.ok) << file.error;
    ASSERT_EQ(file.texts.size(), 1u);
    const test::EmfText& t = file.texts[0];
    EXPECT_EQ(t.text, text);
    EXPECT_EQ(t.reference, (POINT{100, 50}));  // the current position, written out
    // Takes the extent from the reference canvas's fixed measure, so the result does not depend on
    // installed fonts. An extent of 45, for example, would give horizontal bounds from 100 - 22 =
    // 78 to 78 + 45 - 1 = 122.
    const SIZE extent = RecordingCanvas::FixedTextExtent(font, text);
    EXPECT_EQ(std::accumulate(t.advances.begin(), t.advances.end(), 0u), std::uint32_t(extent.cx));
    // centred on x, baseline on y: ascent 8 above, descent 2 below
    EXPECT_EQ(t.bounds, (RECT{100 - extent.cx / 2, 42, 100 - extent.cx / 2 + extent.cx - 1, 51}));
    EXPECT_EQ(file.header.bounds, t.bounds);
    // the text colour and the alignment without "update the current position"
    EXPECT_EQ(file.CountOf(U_EMR_SETTEXTCOLOR), 1u);
    // A single record is expected: the position is already written out with the text, so the
    // alignment does not have to change again around it.
    EXPECT_EQ(file.CountOf(U_EMR_SETTEXTALIGN), 1u);
    // measuring left the reference as it was
    EXPECT_EQ(reference.GetState(), RecordingCanvas().GetState());
}

TEST(EmfCanvas, TurnedTextBoundsCoverTheTurnedBox) {
    RecordingCanvas reference;
    LOGFONT font = MakeLogFont(-10, "Arial");
    // Escapement counts tenths of a degree, anticlockwise, so 900 is a quarter turn.
    font.lfEscapement = 900;  // upwards
    const EmfFile file = Record(
        [&](Canvas& dc) {
            dc.SelectFont(font);
            dc.TextOut(100, 100, "abcd");  // 20 x 10 before turning
        },
        &reference);
    ASSERT_TRUE(file.ok) << file.error;
    // The 20 units of text length now run upwards from y = 100 to 80, and the 10 units of height
    // run right from x = 100 to 110. Here the far edges are kept whole, without the one taken off
    // for upright text.
    const RECT b = file.header.bounds;
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.bottom, 100);
    EXPECT_EQ(b.top, 80);
    EXPECT_EQ(b.right, 110);
}

TEST(EmfCanvas, FrameIsTheBoundsInHundredthsOfAMillimetre) {
    RecordingCanvas reference;
    // 254 mm over 1000 pixels is 25.4 hundredths of a millimetre per pixel. The frame spans the
    // full 100 x 50 pixels less one unit, as its edges are included: 100 x 25.4 - 1 = 2539 and 50
    // x 25.4 - 1 = 1269.
    EmfCanvas emf(reference, EmfReferenceDevice{SIZE{1000, 500}, SIZE{254, 127}});  // 100 dpi
    emf.Rectangle(0, 0, 100, 50);
    const std::vector<std::uint8_t> bytes = emf.Finish();
    const EmfFile file = ParseEmf(bytes);
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.header.bounds, (RECT{0, 0, 99, 49}));
    EXPECT_EQ(file.header.frame, (RECT{0, 0, 2539, 1269}));
    EXPECT_EQ(file.header.device, (SIZE{1000, 500}));
    EXPECT_EQ(file.header.millimeters, (SIZE{254, 127}));
}

TEST(EmfCanvas, FinishEndsTheRecording) {
    RecordingCanvas reference;
    EmfCanvas emf(reference);
    emf.Rectangle(0, 0, 5, 5);
    EXPECT_FALSE(emf.Finish().empty());
    // Drawing after Finish is allowed but has no effect: the bounds stay those of the first
    // rectangle, and a second Finish gives no bytes.
    emf.Rectangle(0, 0, 50, 50);
    EXPECT_TRUE(emf.Finish().empty());
    EXPECT_EQ(emf.Bounds(), (RECT{0, 0, 4, 4}));
}

TEST(EmfFileReader, RefusesBrokenFiles) {
    RecordingCanvas reference;
    EmfCanvas emf(reference);
    emf.Rectangle(0, 0, 5, 5);
    const std::vector<std::uint8_t> good = emf.Finish();
    // The untouched file has to pass first, so that each refusal below can only come from the
    // damage done to a copy.
    ASSERT_TRUE(ParseEmf(good).ok);

    // Cuts into the end record, so the data is shorter than the sizes written in it.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 4);
    EXPECT_FALSE(ParseEmf(cut).ok);
    std::vector<std::uint8_t> oddSize = good;
    // Records start right after the 108-byte header, each with a 4-byte type followed by its size.
    // Sizes must be multiples of four, which 9 is not.
    oddSize[108 + 4] = 9;  // the rectangle's size
    EXPECT_FALSE(ParseEmf(oddSize).ok);
    std::vector<std::uint8_t> miscounted = good;
    // Raises only the count in the header. The records themselves stay intact, so the reader has
    // to count them to notice.
    miscounted[52] += 1;  // nRecords
    EXPECT_FALSE(ParseEmf(miscounted).ok);
}

}  // namespace
}  // namespace orv
