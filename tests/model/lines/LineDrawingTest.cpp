// Drawing of lines, transformers and free lines, and the overload colour.
#include "tests/model/lines/LineNetwork.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace orv::test {
namespace {

using Kind = CanvasCall::Kind;
using Points = std::vector<POINT>;

// A COLORREF keeps red in its lowest byte and blue in the third, the reverse of the usual RRGGBB
// order.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// Each call draws on a new canvas, so the result holds the calls of this one drawing and nothing
// from earlier ones.
std::vector<CanvasCall> Drawn(KaLine* e, Kind kind) {
    RecordingCanvas dc;
    e->Draw(&dc);
    return dc.CallsOf(kind);
}

// Writes the flows straight into the element's data array: active and reactive power at end 0,
// then the same pair at end 1.
void SetFlows(KaLine* line, double pij, double qij, double pji, double qji) {
    double* d = line->GetData();
    d[KaLine::kPij] = pij;
    d[KaLine::kQij] = qij;
    d[KaLine::kPji] = pji;
    d[KaLine::kQji] = qji;
}

// The arrow leaves the end with the greater active power, and equal values give none. Its tip lies
// 9 pixels beyond the middle and its base corners 4 pixels to either side. For the diagonal of
// length 100 the direction is (0.6, 0.8) and the middle (30, 40), so the tip is (35.4, 47.2),
// rounded to (35, 47). The middle itself is cut to whole pixels first: 75 pixels give 37 and a tip
// at 46.
TEST(LineDrawing, FlowArrowPointsWithTheActivePowerAtTheMiddleOfTheLongestSegment) {
    struct Case {
        const char* name;
        std::vector<POINT> nodes;
        double pij, pji;
        Points arrow;  // empty: no arrow
    };
    const Case cases[] = {
        {"from end 0", {{0, 0}, {100, 0}}, 50, -49, {{50, -4}, {59, 0}, {50, 4}}},
        {"from end 1", {{0, 0}, {100, 0}}, -50, 51, {{50, 4}, {41, 0}, {50, -4}}},
        {"equal flows", {{0, 0}, {100, 0}}, 20, 20, {}},
        {"60 pixels", {{0, 0}, {60, 0}}, 50, -49, {}},
        {"75 pixels", {{0, 0}, {75, 0}}, 50, -49, {{37, -4}, {46, 0}, {37, 4}}},
        {"diagonal", {{0, 0}, {60, 80}}, 50, -49, {{33, 38}, {35, 47}, {27, 42}}},
        {"bent", {{0, 0}, {20, 0}, {20, 200}}, 50, -49, {{24, 100}, {20, 109}, {16, 100}}},
        {"short bends", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 50, -49, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineNetwork net;
        KaLine* line = net.Start<KaLine>(c.nodes.front());
        // Lays the line node by node, with event 0 for each further node and then event 3 once at
        // the last one.
        for (std::size_t i = 1; i < c.nodes.size(); ++i) line->OnPlacementEvent(0, 0, &c.nodes[i]);
        line->OnPlacementEvent(3, 0, &c.nodes.back());
        SetFlows(line, c.pij, 0, c.pji, 0);
        const auto polygons = Drawn(line, Kind::Polygon);
        if (c.arrow.empty()) {
            EXPECT_TRUE(polygons.empty());
        } else {
            // Stops the test here if the arrow is absent, since the next line indexes the first
            // polygon.
            ASSERT_EQ(polygons.size(), 1u);
            EXPECT_EQ(polygons[0].points, c.arrow);
        }
    }
}

TEST(LineDrawing, SelectedLineShowsItsNodes) {
    LineNetwork net;
    KaLine* line = net.Draw<KaLine>({{0, 0}, {100, 0}, {100, 50}});
    EXPECT_TRUE(Drawn(line, Kind::Rectangle).empty());
    line->SetSelected(true);
    const auto squares = Drawn(line, Kind::Rectangle);
    ASSERT_EQ(squares.size(), 3u);
    // Squares come in node order and reach 2 pixels to each side, so the node (100, 50) gives (98,
    // 48, 102, 52).
    EXPECT_EQ(squares[2].rect, (RECT{98, 48, 102, 52}));
    for (const auto& call : Drawn(line, Kind::Line)) EXPECT_EQ(call.state.pen.color, kBlue);
}

// Both circles have radius 10, with centres 20 and 30 pixels along the first segment. On the
// diagonal with direction (0.6, 0.8) that is (12, 16) and (18, 24), hence the boxes (2, 6, 22, 26)
// and (8, 14, 28, 34). A segment of about 42 pixels is too short for the symbol.
TEST(LineDrawing, TransformerCirclesSitOnTheFirstSegment) {
    struct Case {
        const char* name;
        POINT from, to;
        std::vector<RECT> circles;  // empty: too short for a symbol
    };
    const Case cases[] = {
        {"rightward", {0, 0}, {100, 0}, {{10, -10, 30, 10}, {20, -10, 40, 10}}},
        {"upward", {0, 0}, {0, -100}, {{-10, -30, 10, -10}, {-10, -40, 10, -20}}},
        {"diagonal", {0, 0}, {60, 80}, {{2, 6, 22, 26}, {8, 14, 28, 34}}},
        {"leftward", {0, 0}, {-100, 0}, {{-30, -10, -10, 10}, {-40, -10, -20, 10}}},
        {"too short", {0, 0}, {30, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineNetwork net;
        auto* tr = net.Draw<KaFixedTapTransformer>({c.from, c.to});
        RecordingCanvas dc;
        tr->Draw(&dc);
        const auto ellipses = dc.CallsOf(Kind::Ellipse);
        ASSERT_EQ(ellipses.size(), c.circles.size());
        for (std::size_t i = 0; i < ellipses.size(); ++i) EXPECT_EQ(ellipses[i].rect, c.circles[i]);
        const auto arcs = dc.CallsOf(Kind::Arc);
        if (c.circles.empty()) {
            EXPECT_TRUE(arcs.empty());
            // The point (-1, -1) stands for no symbol, so callers have to check for it before they
            // use the centre.
            EXPECT_EQ(tr->GetFirstCircleCentre(), (POINT{-1, -1}));
            continue;
        }
        // The first circle's outline is drawn again over the second circle.
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0].rect, c.circles[0]);
        const RECT& box = c.circles[0];
        const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        // The arc runs counter-clockwise from the rightmost point to the pixel just below it,
        // which is nearly the full circle.
        EXPECT_EQ(arcs[0].points, (Points{{box.right, centre.y}, {box.right, centre.y + 1}}));
        EXPECT_EQ(tr->GetFirstCircleCentre(), centre);
        // The arc comes after both circles.
        const auto& calls = dc.Calls();
        // As the last call of the whole drawing, the outline cannot be covered by anything else of
        // this element.
        EXPECT_EQ(calls.back().kind, Kind::Arc);
    }
}

TEST(LineDrawing, RegulatingTransformerCrossesItsSymbolWithAnArrow) {
    LineNetwork net;
    auto* tr = net.Draw<KaRegulatingTransformer>({{0, 0}, {100, 0}});
    RecordingCanvas dc;
    tr->Draw(&dc);
    ASSERT_EQ(dc.CallsOf(Kind::Ellipse).size(), 2u);
    // Circles at (20, 0) and (30, 0): the stroke crosses their middle (25, 0) at 45 degrees.
    const auto lines = dc.CallsOf(Kind::Line);
    ASSERT_FALSE(lines.empty());
    // The stroke is the last line drawn and reaches 13 pixels from the middle in both directions:
    // 25 - 13 = 12 and 25 + 13 = 38.
    EXPECT_EQ(lines.back().points, (Points{{12, 13}, {38, -13}}));
    const auto polygons = dc.CallsOf(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // The head is a right-angled triangle with its corner on the stroke's upper end and two sides
    // of 3 pixels along the axes.
    EXPECT_EQ(polygons[0].points, (Points{{35, -13}, {38, -13}, {38, -10}}));

    // Too short a first segment: no symbol and no arrow.
    auto* small = net.Draw<KaRegulatingTransformer>({{0, 100}, {30, 130}});
    RecordingCanvas dc2;
    small->Draw(&dc2);
    EXPECT_TRUE(dc2.CallsOf(Kind::Ellipse).empty());
    EXPECT_TRUE(dc2.CallsOf(Kind::Polygon).empty());
}

TEST(LineDrawing, FreeLinesAreDashedOrArrowed) {
    LineNetwork net;
    KaFreeLine* corridor = net.Draw<KaFreeLine>({{0, 0}, {100, 0}});
    for (const auto& call : Drawn(corridor, Kind::Line)) {
        EXPECT_EQ(call.state.pen.style, PS_DASH);
        EXPECT_EQ(call.state.pen.color, 0u);
    }
    // Selection changes only the colour. The dashes must stay, as they tell this kind of line from
    // the arrowed one.
    corridor->SetSelected(true);
    const auto selected = Drawn(corridor, Kind::Line);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected[0].state.pen.style, PS_DASH);
    EXPECT_EQ(selected[0].state.pen.color, kBlue);

    // StartFree leaves the line unfinished, so the test places the second node and ends the
    // placement itself before drawing.
    KaFreeLine* arrow = net.StartFree({0, 50}, KaFreeLine::kArrowed);
    POINT end{100, 50};
    arrow->OnPlacementEvent(0, 0, &end);
    arrow->OnPlacementEvent(3, 0, &end);
    RecordingCanvas dc;
    arrow->Draw(&dc);
    for (const auto& call : dc.CallsOf(Kind::Line)) EXPECT_EQ(call.state.pen.style, PS_SOLID);
    const auto heads = dc.CallsOf(Kind::Polyline);
    ASSERT_EQ(heads.size(), 1u);
    // The head is an open polyline with its tip on the last node. Its wings start 8 pixels back
    // and 4 to either side.
    EXPECT_EQ(heads[0].points, (Points{{92, 46}, {100, 50}, {92, 54}}));
    EXPECT_TRUE(dc.CallsOf(Kind::Polygon).empty());  // no flow arrow on free lines
}

// A line compares its loading current with the level, a transformer the larger apparent power of
// its two ends. The current must exceed the level: 150 against 150 stays black. A level of 0
// switches the check off, and an element out of service is not reported.
TEST(LineOverload, RedOnlyAboveASetNotificationLevel) {
    struct Case {
        const char* name;
        bool transformer;
        double level;
        double current;
        bool inService;
        bool selected;
        COLORREF colour;
    };
    const Case cases[] = {
        {"line above its level", false, 100, 150, true, false, kRed},
        {"line below its level", false, 200, 150, true, false, 0},
        {"line at its level", false, 150, 150, true, false, 0},
        {"line without a level", false, 0, 150, true, false, 0},
        {"line out of service", false, 100, 150, false, false, 0},
        {"selected overloaded line", false, 100, 150, true, true, kBlue},
        {"transformer above its level", true, 45, 0, true, false, kRed},  // |S| up to 50
        {"transformer below its level", true, 60, 0, true, false, 0},
        {"transformer without a level", true, 0, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineNetwork net;
        KaLine* e = c.transformer ? net.Draw<KaFixedTapTransformer>({{0, 0}, {200, 0}})
                                  : net.Draw<KaLine>({{0, 0}, {200, 0}});
        e->GetData()[KaLine::kNotification] = c.level;
        e->GetData()[KaLine::kLoadingCurrent] = c.current;
        if (!c.inService) e->SetInService(false);
        // Gives 40 at end 0, from 24 and 32, and 50 at end 1, from 30 and 40. The transformer
        // level of 45 lies between them, so only the larger value can turn it red.
        SetFlows(e, 24, 32, -30, -40);
        e->SetSelected(c.selected);
        // The selected case is drawn blue but still counts as overloaded: selection hides the red
        // and leaves the state alone.
        EXPECT_EQ(e->IsOverloaded(), c.colour == kRed || (c.selected && c.level > 0));
        const auto lines = Drawn(e, Kind::Line);
        ASSERT_FALSE(lines.empty());
        for (const auto& call : lines) EXPECT_EQ(call.state.pen.color, c.colour);
    }

    LineNetwork net;
    KaFreeLine* free = net.Draw<KaFreeLine>({{0, 0}, {200, 0}});
    free->GetData()[KaLine::kNotification] = 1;
    free->GetData()[KaLine::kLoadingCurrent] = 100;
    // A free line is not reported even with a current of 100 against a level of 1.
    EXPECT_FALSE(free->IsOverloaded());
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// Coordinates and values from a document may be anything; nothing may overflow.
TEST(LineDrawing, ExtremeGeometryAndValuesStaySafe) {
    LineNetwork net;
    auto* tr = net.Draw<KaRegulatingTransformer>({{0, 0}, {100, 0}});
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus applies. The distance between the two far points does not fit 32 bits either.
    const POINT far0{-2147483647 - 1, -2147483647 - 1};
    const POINT far1{2147483647, 2147483647};
    tr->GetPolyline().SetNode(&far0, 0);
    tr->GetPolyline().SetNode(&far1, -1);
    // The nodes were changed on the polyline directly, so the element's end points are brought up
    // to date before it is drawn.
    tr->UpdateEndPoints();
    // Far beyond the range of int, where an unchecked conversion to a pixel position would be
    // undefined.
    tr->SetSymbolPosition(1e300);
    // Squaring 1e308 gives infinity, and ordered comparisons with NaN are false, so neither the
    // arrow nor the overload check gets ordinary numbers.
    SetFlows(tr, 1e308, -1e308, std::numeric_limits<double>::quiet_NaN(), 0);
    tr->GetData()[KaLine::kNotification] = 1;
    RecordingCanvas dc;
    tr->Draw(&dc);
    // Drawn a second time as selected to reach the node squares, whose edges lie 2 pixels beyond
    // nodes at the limits of int.
    tr->SetSelected(true);
    tr->Draw(&dc);
    tr->RefreshLabels(nullptr);
    // Even a shift of 5 would carry the largest coordinate past the range of int.
    tr->Move(5, 5);
    const POINT p{0, 0};
    POINT nearest{};
    tr->DistanceTo(&p, &nearest);
    tr->HitTest(&p);
    // No coordinates are compared here. The test asks that all the calls above return and that
    // something was drawn.
    EXPECT_FALSE(dc.Calls().empty());
}

}  // namespace
}  // namespace orv::test
