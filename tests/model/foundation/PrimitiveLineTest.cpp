/*
 * Checks how PrimitiveLine keeps its nodes, bounds, floating point and pen through editing, hit
 * testing, drawing and storage. A line is either finished or being edited: BeginEdit opens
 * editing, TrackRubberBand moves the floating point, and EndEdit or Finish closes it, with or
 * without turning that point into a node. Bounds cover the nodes alone. Distances are squared and
 * need 64 bits. Serialize serves both directions, depending on the side of the archive it is
 * given.
 */
#include "model/PrimitiveLine.h"

#include "model/Archive.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingNotifier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace orv {
namespace {

using ::testing::ElementsAre;

// A finished polyline through the given nodes.
PrimitiveLine LineThrough(const std::vector<POINT>& nodes) {
    // A new line is already finished, and AddNode with its default second argument appends to it,
    // so no BeginEdit or EndEdit is needed.
    PrimitiveLine line;
    for (const POINT& p : nodes)
        line.AddNode(&p);
    return line;
}

TEST(PrimitiveLine, ANewLineIsFinishedEmptyAndHasZeroBounds) {
    PrimitiveLine line;
    EXPECT_TRUE(line.IsFinished());
    EXPECT_EQ(line.GetNodeCount(), 0);
    EXPECT_EQ(*line.GetBounds(), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(line.GetFloatingPoint(), (POINT{0, 0}));
    EXPECT_EQ(line.GetWidth(), 0);
    EXPECT_EQ(line.GetColor(), 0u);
    EXPECT_FALSE(line.HasPen());
    // A finished line reports its bounds as the area to repaint: defined from the start.
    RECT area{1, 2, 3, 4};
    const POINT p{7, 7};
    // A finished line has no band to follow: the point is ignored and the area receives the
    // bounds. It was filled with other numbers first, so a call that wrote nothing would be
    // noticed.
    EXPECT_TRUE(line.TrackRubberBand(&p, &area));
    EXPECT_EQ(area, (RECT{0, 0, 0, 0}));
}

TEST(PrimitiveLine, CreatePenIsSolidOfTheCurrentWidthAndColour) {
    PrimitiveLine line;
    line.SetWidth(3);
    line.SetColor(RGB(1, 2, 3));
    // The pen is made from the width and colour current at this moment, so both setters come
    // first.
    line.CreatePen();
    EXPECT_TRUE(line.HasPen());
    EXPECT_EQ(line.GetPen(), Pen::Solid(3, RGB(1, 2, 3)));
}

TEST(PrimitiveLine, NodeOneWhileEditingIsTheFloatingPoint) {
    PrimitiveLine line = LineThrough({{0, 0}, {10, 0}, {20, 5}});
    EXPECT_EQ(line.GetNode(1), (POINT{10, 0}));
    EXPECT_EQ(line.GetNode(-1), (POINT{20, 5}));

    line.BeginEdit();
    const POINT mouse{33, 44};
    // The area may be null when the caller has no use for the repaint rectangle.
    line.TrackRubberBand(&mouse, nullptr);
    // Only index 1 is redirected during editing: the stored node (10,0) is hidden behind the mouse
    // position, while -1 and 2 still give stored nodes.
    EXPECT_EQ(line.GetNode(1), mouse);
    EXPECT_EQ(line.GetNode(-1), (POINT{20, 5}));
    EXPECT_EQ(line.GetNode(2), (POINT{20, 5}));

    // During placement the floating point stands in for node 1 of a one-node line.
    PrimitiveLine placing;
    const POINT start{5, 5};
    placing.SetNode(&start, 0);
    placing.BeginEdit();
    // Nothing has been tracked yet, so the floating point still lies on the only node and index 1
    // works although just one node is stored.
    EXPECT_EQ(placing.GetNode(1), start);
}

TEST(PrimitiveLine, BadNodeIndexThrowsAndChangesNothing) {
    PrimitiveLine line = LineThrough({{0, 0}, {10, 0}});
    // GetBounds returns a pointer, so the rectangle is copied to have the old values for
    // comparison later.
    const RECT bounds = *line.GetBounds();
    const POINT p{99, 99};
    // With two nodes the valid indices are 0, 1 and -1, the last meaning the final node. Other
    // negative numbers do not count back from the end.
    for (int index : {2, 3, -2, std::numeric_limits<int>::min()}) {
        EXPECT_THROW(line.GetNode(index), std::invalid_argument) << index;
        EXPECT_THROW(line.SetNode(&p, index), std::invalid_argument) << index;
    }
    EXPECT_THAT(line.GetNodes(), ElementsAre(POINT{0, 0}, POINT{10, 0}));
    EXPECT_EQ(*line.GetBounds(), bounds);
    // An empty line has no last node either, so even -1 and 0 are refused here, whereas SetNode
    // accepts any index on an empty line.
    EXPECT_THROW(PrimitiveLine().GetNode(-1), std::invalid_argument);
    EXPECT_THROW(PrimitiveLine().GetNode(0), std::invalid_argument);
}

TEST(PrimitiveLine, SetNodeOnAnEmptyLineCreatesNodeZeroAndKeepsTheBounds) {
    // An empty line with stored bounds: the only way to an empty line whose bounds are set.
    Archive out;
    out.WriteCount(0);
    out.WriteByte(1);
    out.WritePoint({0, 0});
    out.WriteRect({5, 6, 7, 8});
    // The three zeros are the colour, the pen colour and the pen style; the point after them is
    // the pen width.
    for (int i = 0; i < 3; ++i)
        out.WriteU32(0);
    out.WritePoint({0, 0});
    Archive in(out.TakeBuffer());
    PrimitiveLine line;
    line.Serialize(in);
    ASSERT_EQ(line.GetNodeCount(), 0);

    const POINT p{100, 200};
    line.SetNode(&p, 7);  // whatever the index
    EXPECT_THAT(line.GetNodes(), ElementsAre(p));
    // The first node does not touch the bounds, even though (100,200) lies outside them. They
    // become right with the next SetNode.
    EXPECT_EQ(*line.GetBounds(), (RECT{5, 6, 7, 8}));

    const POINT q{-4, 300};
    line.SetNode(&q, -1);  // the last node, bounds recomputed
    EXPECT_THAT(line.GetNodes(), ElementsAre(q));
    EXPECT_EQ(*line.GetBounds(), (RECT{-4, 300, -4, 300}));
}

TEST(PrimitiveLine, SetNodeRecomputesTheBounds) {
    PrimitiveLine line = LineThrough({{0, 0}, {10, 10}, {20, 0}});
    const POINT low{10, -30};
    line.SetNode(&low, 1);
    // The bottom edge shrinks from 10 to 0 when the node (10,10) moves up. Merely widening the old
    // rectangle would leave it at 10, so all nodes have to be measured again.
    EXPECT_EQ(*line.GetBounds(), (RECT{0, -30, 20, 0}));
    const POINT left{-5, 0};
    line.SetNode(&left, -1);
    EXPECT_EQ(*line.GetBounds(), (RECT{-5, -30, 10, 0}));
}

TEST(PrimitiveLine, AddNodeOnlyAppends) {
    // Has to exist before the refused AddNode, so that the message is recorded.
    test::ScopedRecordingNotifier notifier;
    PrimitiveLine line = LineThrough({{0, 0}, {10, 0}});
    EXPECT_TRUE(notifier.Empty());
    const POINT p{50, 60};
    // A second argument of 0 on a finished line is refused with a message: node count and bounds
    // stay as they were.
    line.AddNode(&p, 0);
    EXPECT_THAT(notifier.Texts(), ElementsAre("PrimitiveLine::AddNode not finished"));
    EXPECT_EQ(line.GetNodeCount(), 2);
    EXPECT_EQ(line.GetFloatingPoint(), p);  // moved even though nothing was added
    EXPECT_EQ(*line.GetBounds(), (RECT{0, 0, 10, 0}));
}

TEST(PrimitiveLine, RubberBandAreaHoldsLastNodeOldAndNewFloatingPoint) {
    PrimitiveLine line;
    const POINT start{10, 10};
    line.SetNode(&start, 0);
    line.BeginEdit();
    const POINT first{50, 20};
    line.TrackRubberBand(&first, nullptr);

    RECT area{};
    const POINT p{30, 40};
    EXPECT_TRUE(line.TrackRubberBand(&p, &area));
    // The last node (10,10), the old point (50,20) and the new point (30,40) together span 10,10
    // to 50,40. Without the old point the previous band would not be fully repainted.
    EXPECT_EQ(area, (RECT{10, 10, 50, 40}));
    EXPECT_EQ(line.GetFloatingPoint(), p);
}

TEST(PrimitiveLine, LayingDownNodeByNode) {
    PrimitiveLine line;
    const POINT p0{0, 0}, p1{40, 0}, p2{40, 30};
    line.SetNode(&p0, 0);
    line.BeginEdit();
    EXPECT_FALSE(line.IsFinished());
    line.AddNode(&p1);
    EXPECT_EQ(line.GetFloatingPoint(), p1);
    line.TrackRubberBand(&p2, nullptr);
    // True turns the floating point into the last node. This is how p2 gets into the line, for it
    // was only tracked and never added.
    line.EndEdit(true);
    EXPECT_TRUE(line.IsFinished());
    EXPECT_THAT(line.GetNodes(), ElementsAre(p0, p1, p2));
    EXPECT_EQ(*line.GetBounds(), (RECT{0, 0, 40, 30}));

    // BeginEdit on a line being edited changes nothing; Finish without a point returns the
    // floating point to the last node.
    line.BeginEdit();
    const POINT mouse{90, 90};
    line.TrackRubberBand(&mouse, nullptr);
    // If this second call started editing afresh, the floating point would jump back to the last
    // node and the mouse position would be lost.
    line.BeginEdit();
    EXPECT_EQ(line.GetFloatingPoint(), mouse);
    line.Finish(nullptr);
    EXPECT_TRUE(line.IsFinished());
    EXPECT_EQ(line.GetFloatingPoint(), p2);
    EXPECT_EQ(line.GetNodeCount(), 3);

    // Finish with a point appends it; EndEdit(false) appends nothing.
    line.BeginEdit();
    const POINT end{100, 30};
    line.Finish(&end);
    EXPECT_EQ(line.GetNode(-1), end);
    EXPECT_EQ(line.GetFloatingPoint(), end);
    EXPECT_EQ(line.GetBounds()->right, 100);
    line.BeginEdit();
    line.EndEdit(false);
    EXPECT_EQ(line.GetNodeCount(), 4);
}

struct LongestCase {
    const char* name;
    std::vector<POINT> nodes;
    // When false, from and to are not compared.
    bool found;
    POINT from, to;
};
void PrintTo(const LongestCase& c, std::ostream* os) { *os << c.name; }

class LongestSegmentTest : public ::testing::TestWithParam<LongestCase> {};

TEST_P(LongestSegmentTest, FindsTheFirstStrictlyLongestAboveFifteenPixels) {
    const LongestCase& c = GetParam();
    const PrimitiveLine line = LineThrough(c.nodes);
    POINT from{-1, -1}, to{-1, -1};
    EXPECT_EQ(line.GetLongestSegment(&from, &to), c.found);
    if (c.found) {
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

// The limit is strict: (15,0) has the squared length 225 and fails, (15,1) has 226 and passes. In
// the tie, two segments of 20 compete and the earlier one stays. The huge segment is 4000000000
// long, and its square, 1.6e19, exceeds even the signed 64-bit range, though not the unsigned one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongestSegmentTest,
    ::testing::Values(LongestCase{"NoNodes", {}, false, {}, {}},
                      LongestCase{"OneNode", {{0, 0}}, false, {}, {}},
                      LongestCase{"FifteenIsTooShort", {{0, 0}, {15, 0}}, false, {}, {}},
                      LongestCase{"JustLongEnough", {{0, 0}, {15, 1}}, true, {0, 0}, {15, 1}},
                      LongestCase{"TiesGiveTheFirst", {{0, 0}, {0, 20}, {20, 20}, {20, 25}}, true, {0, 0}, {0, 20}},
                      LongestCase{"LaterLonger", {{0, 0}, {20, 0}, {20, 50}}, true, {20, 0}, {20, 50}},
                      // Squared lengths beyond 32 bits.
                      LongestCase{"Huge", {{-2000000000, 0}, {2000000000, 0}, {2000000000, 5}}, true,
                                  {-2000000000, 0}, {2000000000, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveLine, SegmentDistanceTruncatesTheNearestPoint) {
    const POINT a{0, 0}, b{4, 8}, p{1, 4};
    // The result is the squared distance to the truncated point, not to the exact one, so it
    // agrees with the point returned in nearest.
    POINT nearest{};
    // t = 0.45: 1.8 and 3.6 truncate to (1, 3), one pixel from p.
    EXPECT_EQ(PrimitiveLine::SegmentDistance(&a, &b, &p, &nearest), 1);
    EXPECT_EQ(nearest, (POINT{1, 3}));

    // Beyond the ends the ends are nearest; a degenerate segment is its point.
    const POINT before{-3, -4}, after{7, 12};
    EXPECT_EQ(PrimitiveLine::SegmentDistance(&a, &b, &before, &nearest), 25);
    EXPECT_EQ(nearest, a);
    EXPECT_EQ(PrimitiveLine::SegmentDistance(&a, &b, &after, &nearest), 9 + 16);
    EXPECT_EQ(nearest, b);
    // Both ends are the same, so the segment has length zero and the position along it cannot be
    // found by dividing by the length. The distance is taken to the point itself: 3 and 4 pixels
    // give 25.
    EXPECT_EQ(PrimitiveLine::SegmentDistance(&b, &b, &p, &nearest), 9 + 16);
    EXPECT_EQ(nearest, b);
}

TEST(PrimitiveLine, SquaredDistancesDoNotOverflowAt32Bits) {
    const POINT a{std::numeric_limits<std::int32_t>::min(), 0};
    const POINT b{std::numeric_limits<std::int32_t>::max(), 0};
    const POINT p{0, std::numeric_limits<std::int32_t>::max()};
    POINT nearest{};
    // One factor is widened first, since the product of two 32-bit integers would overflow. The
    // result, about 4.6e18, still fits in a signed 64-bit integer.
    const std::int64_t expected = std::int64_t{2147483647} * 2147483647;
    EXPECT_EQ(PrimitiveLine::SegmentDistance(&a, &b, &p, &nearest), expected);
    EXPECT_EQ(nearest, (POINT{0, 0}));

    const PrimitiveLine line = LineThrough({a, b});
    EXPECT_EQ(line.DistanceTo(&p, &nearest), expected);
}

TEST(PrimitiveLine, DistanceToTakesTheFirstNearestSegment) {
    // p is 5 pixels from both the first and the last segment of a U shape.
    const PrimitiveLine line = LineThrough({{0, 0}, {0, 100}, {10, 100}, {10, 0}});
    const POINT p{5, 50};
    POINT nearest{};
    EXPECT_EQ(line.DistanceTo(&p, &nearest), 25);
    EXPECT_EQ(nearest, (POINT{0, 50}));

    const POINT q{5, 101};  // a later segment that is strictly nearer wins
    // The middle segment passes at y = 100, one pixel away, while the first segment is 25 + 1 = 26
    // away in squared pixels.
    EXPECT_EQ(line.DistanceTo(&q, &nearest), 1);
    EXPECT_EQ(nearest, (POINT{5, 100}));

    // Too few nodes to have a segment: the node itself, or nothing at all.
    const PrimitiveLine dot = LineThrough({{3, 4}});
    const POINT origin{0, 0};
    EXPECT_EQ(dot.DistanceTo(&origin, &nearest), 25);
    EXPECT_EQ(nearest, (POINT{3, 4}));
    // Without nodes the largest possible value is returned, so a caller looking for the smallest
    // distance does not pick an empty line.
    EXPECT_EQ(PrimitiveLine().DistanceTo(&origin, &nearest), std::numeric_limits<std::int64_t>::max());
}

TEST(PrimitiveLine, DrawsWithTheCanvasPenNodesAndRubberBand) {
    PrimitiveLine line = LineThrough({{0, 0}, {10, 0}, {10, 10}});
    line.SetColor(RGB(255, 0, 0));
    line.CreatePen();
    test::RecordingCanvas dc;
    // Differs from the line's own red solid pen, which shows that Draw uses whatever pen its
    // caller selected.
    const Pen ownerPen{PS_DASH, 1, RGB(0, 0, 255)};
    dc.SelectPen(ownerPen);

    line.Draw(&dc, false);
    EXPECT_THAT(dc.Log(), ElementsAre("Line 0,0 10,0", "Line 10,0 10,10"));
    for (const auto& call : dc.Calls())
        EXPECT_EQ(call.state.pen, ownerPen);

    dc.Clear();
    line.Draw(&dc, true);
    // With true, each node also gets a square reaching two pixels to every side, drawn after all
    // segments: node (10,0) gives 8,-2,12,2.
    EXPECT_THAT(dc.Log(), ElementsAre("Line 0,0 10,0", "Line 10,0 10,10", "Rectangle -2,-2,2,2",
                                      "Rectangle 8,-2,12,2", "Rectangle 8,8,12,12"));

    dc.Clear();
    line.BeginEdit();
    const POINT mouse{30, 40};
    line.TrackRubberBand(&mouse, nullptr);
    line.Draw(&dc, false);
    // During editing one more line runs from the last node to the floating point.
    EXPECT_THAT(dc.Log(), ElementsAre("Line 0,0 10,0", "Line 10,0 10,10", "Line 10,10 30,40"));

    dc.Clear();
    PrimitiveLine().Draw(&dc, true);
    EXPECT_TRUE(dc.Calls().empty());
}

// ---- the stored record ------------------------------------------------------------------------

TEST(PrimitiveLine, RecordLayout) {
    PrimitiveLine line = LineThrough({{1, 2}, {-3, 40}});
    line.SetWidth(2);
    line.SetColor(0x00112233);
    line.CreatePen();
    Archive out;
    line.Serialize(out);
    // The record takes 63 bytes for two nodes. The bounds are left, top, right, bottom, here -3,
    // 2, 1, 40. The line width is a single byte, but the pen width is a point whose second number
    // is zero.
    const std::vector<std::uint8_t> expected = {
        0x02, 0x00,                                                  // node count
        1, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 40, 0, 0, 0,  // nodes
        0x02,                                                        // width
        0xFD, 0xFF, 0xFF, 0xFF, 40, 0, 0, 0,                         // floating point
        0xFD, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0, 0,  // bounds
        0x33, 0x22, 0x11, 0x00,                                      // colour
        0x33, 0x22, 0x11, 0x00,                                      // pen colour
        0, 0, 0, 0,                                                  // pen style (solid)
        2, 0, 0, 0, 0, 0, 0, 0};                                     // pen width as a point
    EXPECT_EQ(out.GetBuffer(), expected);
}

TEST(PrimitiveLine, LoadsFinishedWithThePenAsStored) {
    PrimitiveLine line;
    const POINT p0{0, 0}, p1{10, 10}, mouse{70, 80};
    line.SetNode(&p0, 0);
    line.BeginEdit();
    line.AddNode(&p1);
    line.TrackRubberBand(&mouse, nullptr);
    line.SetWidth(4);
    line.SetColor(RGB(9, 8, 7));

    // A pen that differs from width and colour, e.g. one made before they changed.
    Archive out;
    line.Serialize(out);
    std::vector<std::uint8_t> bytes = out.TakeBuffer();
    // The pen ends the record: colour and style of four bytes each and a width of eight make 16,
    // however many nodes come before.
    const std::size_t penAt = bytes.size() - 16;
    const std::uint8_t pen[16] = {0x44, 0x55, 0x66, 0x00, PS_DOT, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(pen), std::end(pen), bytes.begin() + static_cast<std::ptrdiff_t>(penAt));

    Archive in(bytes);
    PrimitiveLine loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    // The source was saved while being edited. That state is not part of the record, so a loaded
    // line is finished, yet the floating point is restored.
    EXPECT_TRUE(loaded.IsFinished());
    EXPECT_THAT(loaded.GetNodes(), ElementsAre(p0, p1));
    EXPECT_EQ(loaded.GetFloatingPoint(), mouse);
    EXPECT_EQ(*loaded.GetBounds(), (RECT{0, 0, 10, 10}));
    EXPECT_EQ(loaded.GetWidth(), 4);
    EXPECT_EQ(loaded.GetColor(), RGB(9, 8, 7));
    // The source never called CreatePen; loading alone gives the line a pen, taken from the stored
    // bytes and not from width and colour.
    EXPECT_TRUE(loaded.HasPen());
    EXPECT_EQ(loaded.GetPen(), (Pen{PS_DOT, 3, 0x00665544}));
    EXPECT_EQ(loaded.GetNode(1), p1);  // finished: node 1 is a node again
}

TEST(PrimitiveLine, ShortOrForgedRecordThrowsAndLeavesTheLineAsItWas) {
    const PrimitiveLine source = LineThrough({{1, 1}, {2, 2}, {3, 3}});
    Archive out;
    // Serialize also loads and so is not const, hence the temporary copy of the constant source.
    PrimitiveLine(source).Serialize(out);
    const std::vector<std::uint8_t> whole = out.TakeBuffer();

    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // The target has nodes of its own, so a load that cleared or filled the line before it
        // failed would show.
        PrimitiveLine target = LineThrough({{7, 7}, {8, 8}});
        Archive in(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(target.Serialize(in), ArchiveError) << "cut at " << cut;
        EXPECT_THAT(target.GetNodes(), ElementsAre(POINT{7, 7}, POINT{8, 8}));
        EXPECT_EQ(*target.GetBounds(), (RECT{7, 7, 8, 8}));
    }

    // A node count far beyond the record: refused before the nodes are read.
    std::vector<std::uint8_t> forged = whole;
    forged[0] = 0xFF;
    forged[1] = 0xFF;
    // FF FF announces a 32-bit count, and the inserted bytes make it 0x10000000. At eight bytes a
    // node that would be 2 GiB, so the count must be checked against the bytes left before memory
    // is reserved.
    forged.insert(forged.begin() + 2, {0x00, 0x00, 0x00, 0x10});
    PrimitiveLine target;
    Archive in(forged);
    EXPECT_THROW(target.Serialize(in), ArchiveError);
    EXPECT_EQ(target.GetNodeCount(), 0);
}

}  // namespace
}  // namespace orv
