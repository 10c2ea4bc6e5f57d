// Laying lines down node by node and attaching their ends to buses.
#include "model/PrimitiveText.h"
#include "tests/model/lines/LineNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {
namespace {

// Checks how lines are laid down press by press and how their ends attach to buses. Most tests
// feed placement events straight to an element through LineNetwork; the edit event test sends them
// through the model with the tool numbers. An attachment shows in three places that must agree:
// the connection id in the line, the line's id in the bus's list, which Lists looks up, and the
// end node pulled to 20 pixels from the bar. Ends can attach during placement, through AutoConnect
// after a move, or when a bus is placed on them. The loop test at the end moves a line that has
// one bus at both ends.
bool Lists(KaBus* bus, int id) {
    const auto& ids = bus->GetConnectedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A label lies 18 pixels above its anchor, so the tests compare this corner with the anchor's y
// less 18.
POINT TopLeft(PrimitiveText* label) { return POINT{label->GetRect()->left, label->GetRect()->top}; }

class LinePlacement : public ::testing::Test {
protected:
    // Declared before the buses, which are created in it.
    LineNetwork net;
    // Vertical bars: x = 100 and x = 300, from y = 100 to y = 140.
    KaBus* busA = net.AddBus({100, 100});
    KaBus* busB = net.AddBus({300, 100});
};

TEST_F(LinePlacement, TwoPressesOnTwoBusesAttachBothEndsAndEndThePlacement) {
    KaLine* line = net.Start<KaLine>({104, 120});
    // The first press already attaches, long before the line is finished; the second id stays 0,
    // meaning no bus.
    EXPECT_EQ(line->GetConnectionIds()[0], busA->GetID());
    EXPECT_EQ(line->GetPolyline().GetNode(0), (POINT{120, 120}));  // 20 pixels off the bar
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
    EXPECT_FALSE(line->GetPolyline().IsFinished());
    EXPECT_TRUE(Lists(busA, line->GetID()));

    LineNetwork::Press(line, {{296, 130}});
    const PrimitiveLine& poly = line->GetPolyline();
    EXPECT_TRUE(poly.IsFinished());
    ASSERT_EQ(poly.GetNodeCount(), 2);
    // The end goes to the side of the bar that was pressed: 296 is left of the axis at 300, so the
    // node lands at 300 - 20 = 280. The y of the press is kept.
    EXPECT_EQ(poly.GetNode(1), (POINT{280, 130}));
    EXPECT_EQ(line->GetEnd(0), (POINT{120, 120}));
    EXPECT_EQ(line->GetEnd(1), (POINT{280, 130}));
    EXPECT_EQ(line->GetConnectionIds()[1], busB->GetID());
    EXPECT_TRUE(Lists(busB, line->GetID()));
    EXPECT_EQ(net.Model().GetEditState(), 1);  // the element ended the placement itself

    // Flow labels at the ends (the To label right-aligned), losses at the middle and the
    // name below it; a label's position is its anchor 18 pixels below its top.
    EXPECT_EQ(TopLeft(line->GetLabel(KaLine::kFromFlowLabel)), (POINT{120, 102}));
    EXPECT_TRUE(line->GetLabel(KaLine::kToFlowLabel)->IsRightAligned());
    EXPECT_EQ(line->GetLabel(KaLine::kToFlowLabel)->GetRect()->right, 280);
    EXPECT_EQ(line->GetLabel(KaLine::kToFlowLabel)->GetRect()->top, 112);
    // The middle of (120, 120) and (280, 130) is (200, 125), and 125 - 18 = 107. The name is
    // anchored at (195, 150), so its top is at 132.
    EXPECT_EQ(TopLeft(line->GetLabel(KaLine::kLossLabel)), (POINT{200, 107}));
    EXPECT_EQ(TopLeft(line->GetLabel(KaLine::kNameLabel)), (POINT{195, 132}));
    EXPECT_EQ(line->GetLabel(KaLine::kNameLabel)->GetText(), "Line1");

    // A finished line takes no further placement events.
    POINT more{400, 400};
    // The result false tells the caller that the event was not used.
    EXPECT_FALSE(line->OnPlacementEvent(0, 0, &more));
    EXPECT_EQ(poly.GetNodeCount(), 2);
}

TEST_F(LinePlacement, SnapReachIsFiftySquaredPixelsFromTheBarAxis) {
    struct Case {
        POINT press;
        bool attaches;
        POINT node;
    };
    // The limit itself still attaches: (105, 145) is 5 right of and 5 below the bar's end at (100,
    // 140), and 25 + 25 = 50. At (106, 145) it is 36 + 25 = 61 and the end stays free. Past the
    // end of the bar, the node's y is held at the end, so 145 becomes 140.
    const Case cases[] = {
        {{107, 120}, true, {120, 120}},   // 49 from the axis
        {{108, 120}, false, {108, 120}},  // 64
        {{105, 145}, true, {120, 140}},   // 50 from the bar's lower end
        {{106, 145}, false, {106, 145}},  // 61
        {{93, 110}, true, {80, 110}},     // left of the bar: 20 pixels to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        // Each case starts another line on the same bus, so Lists has to look for this line's id
        // and not for a non-empty list.
        KaLine* line = net.Start<KaLine>(c.press);
        EXPECT_EQ(line->GetConnectionIds()[0] == busA->GetID(), c.attaches);
        EXPECT_EQ(Lists(busA, line->GetID()), c.attaches);
        EXPECT_EQ(line->GetPolyline().GetNode(0), c.node);
    }
}

TEST_F(LinePlacement, FreePressesAddNodesUntilADoubleClick) {
    KaLine* line = net.Start<KaLine>({500, 500});
    EXPECT_EQ(line->GetConnectionIds()[0], 0);
    LineNetwork::Press(line, {{600, 500}, {600, 600}});
    EXPECT_FALSE(line->GetPolyline().IsFinished());
    POINT last{600, 600};
    // Event 3 ends the placement. It comes at the place of the last press, so the count stays at
    // three.
    EXPECT_TRUE(line->OnPlacementEvent(3, 0, &last));

    // The press of the double click laid the last node down; it is not doubled.
    const PrimitiveLine& poly = line->GetPolyline();
    EXPECT_TRUE(poly.IsFinished());
    ASSERT_EQ(poly.GetNodeCount(), 3);
    EXPECT_EQ(poly.GetNode(2), (POINT{600, 600}));
    EXPECT_EQ(line->GetConnectionIds()[0], 0);
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
    EXPECT_EQ(*line->GetBoundingRect(), (RECT{500, 500, 600, 600}));
}

TEST_F(LinePlacement, DoubleClickAwayFromTheLastNodeAppendsIt) {
    KaLine* line = net.Start<KaLine>({500, 500});
    LineNetwork::Press(line, {{600, 500}});
    POINT moved{650, 520};
    // (650, 520) differs from the last node (600, 500), so ending the line here first adds a node.
    line->OnPlacementEvent(3, 0, &moved);
    ASSERT_EQ(line->GetPolyline().GetNodeCount(), 3);
    EXPECT_EQ(line->GetPolyline().GetNode(2), moved);
    EXPECT_EQ(line->GetEnd(1), moved);
}

TEST_F(LinePlacement, RubberBandRepaintsOldAndNewBandWithMargin) {
    KaLine* line = net.Start<KaLine>({500, 500});
    POINT p1{560, 520};
    line->OnPlacementEvent(4, 1, &p1);
    // Drops the repaint of the first band, so that the last entry belongs to the second one.
    net.View().ClearRecord();
    POINT p2{540, 580};
    EXPECT_TRUE(line->OnPlacementEvent(4, 1, &p2));
    EXPECT_EQ(line->GetPolyline().GetFloatingPoint(), p2);
    ASSERT_FALSE(net.View().Invalidations().empty());
    // Last node (500, 500), old floating point (560, 520), new (540, 580), inflated by 15.
    EXPECT_EQ(net.View().Invalidations().back().rect, (RECT{485, 485, 575, 595}));
}

TEST_F(LinePlacement, ArrowedLineEndsAtItsSecondPressWithTwoNodes) {
    KaFreeLine* arrow = net.StartFree({500, 500}, KaFreeLine::kArrowed);
    POINT second{600, 550};
    arrow->OnPlacementEvent(0, 0, &second);  // what the arrowed-line tool sends
    // The arrow is already finished by the press before, so this event must add no third node.
    arrow->OnPlacementEvent(3, 0, &second);
    const PrimitiveLine& poly = arrow->GetPolyline();
    EXPECT_TRUE(poly.IsFinished());
    ASSERT_EQ(poly.GetNodeCount(), 2);
    EXPECT_EQ(poly.GetNode(0), (POINT{500, 500}));
    EXPECT_EQ(poly.GetNode(1), second);
}

TEST_F(LinePlacement, FreeLineNeverAttachesEvenAcrossBuses) {
    // Both presses are within reach of a bar, and an ordinary line would attach and end here. The
    // corridor keeps the exact points and waits for a double click.
    KaFreeLine* corridor = net.StartFree({104, 120}, KaFreeLine::kCorridor);
    LineNetwork::Press(corridor, {{296, 130}});
    EXPECT_FALSE(corridor->GetPolyline().IsFinished());
    EXPECT_EQ(corridor->GetPolyline().GetNode(0), (POINT{104, 120}));
    EXPECT_EQ(corridor->GetPolyline().GetNode(1), (POINT{296, 130}));
    EXPECT_EQ(corridor->GetConnectionIds()[0], 0);
    EXPECT_EQ(corridor->GetConnectionIds()[1], 0);
    EXPECT_FALSE(corridor->AutoConnect());
    EXPECT_TRUE(busA->GetConnectedIds().empty());
    EXPECT_TRUE(busB->GetConnectedIds().empty());
    EXPECT_EQ(corridor->GetName(), "Coridoe Line 1");
}

TEST_F(LinePlacement, TransformerPlacesItsRatioLabelBesideTheSymbolWhenItAttaches) {
    auto* tr = net.Start<KaFixedTapTransformer>({104, 120});
    LineNetwork::Press(tr, {{296, 120}});
    ASSERT_TRUE(tr->GetPolyline().IsFinished());
    // First segment (120, 120) - (280, 120): circles at (146, 120) and (156, 120); the label
    // is anchored at (151 - 5 + 11, 120 + 0 - 11).
    EXPECT_EQ(tr->GetFirstCircleCentre(), (POINT{146, 120}));
    EXPECT_EQ(tr->GetSecondCircleCentre(), (POINT{156, 120}));
    // The anchor works out to (157, 109), and 109 - 18 gives the top at 91.
    EXPECT_EQ(TopLeft(tr->GetLabel(KaLine::kRatioLabel)), (POINT{157, 91}));
}

TEST_F(LinePlacement, ReleasedLineAttachesFreeEndsThatLieAtABus) {
    KaLine* line = net.Draw<KaLine>({{500, 300}, {700, 500}});
    ASSERT_EQ(line->GetConnectionIds()[0], 0);
    // The other end goes to (304, 320). That is near the axis of bus B but 180 pixels below its
    // bar, so it stays free.
    line->Move(-396, -180);  // end 0 to (104, 120), next to bus A
    EXPECT_TRUE(line->AutoConnect());
    EXPECT_EQ(line->GetConnectionIds()[0], busA->GetID());
    EXPECT_EQ(line->GetPolyline().GetNode(0), (POINT{120, 120}));
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
    // The result tells whether this call attached something, not whether the line is attached.
    EXPECT_FALSE(line->AutoConnect());  // nothing more to attach
}

TEST(LineBusAttachment, BusPlacedOnFreeEndsPicksThemUp) {
    LineNetwork net;
    // The three lines are drawn before there is a bus, so their ends are free and only placing the
    // bar can pick them up.
    KaLine* caught = net.Draw<KaLine>({{95, 120}, {95, 400}});
    KaLine* right = net.Draw<KaLine>({{400, 400}, {104, 138}});
    KaLine* missed = net.Draw<KaLine>({{104, 150}, {400, 500}});
    const RECT label1Before = *caught->GetLabel(KaLine::kFromFlowLabel)->GetRect();

    KaBus* bus = net.AddBus({100, 100});

    EXPECT_EQ(caught->GetConnectionIds()[0], bus->GetID());
    EXPECT_EQ(caught->GetPolyline().GetNode(0), (POINT{80, 120}));
    EXPECT_EQ(caught->GetEnd(0), (POINT{80, 120}));
    // The From label follows its end.
    const RECT label1After = *caught->GetLabel(KaLine::kFromFlowLabel)->GetRect();
    // The end goes from x = 95 to 80, which is -15, and keeps its y.
    EXPECT_EQ(label1After.left - label1Before.left, -15);
    EXPECT_EQ(label1After.top, label1Before.top);

    EXPECT_EQ(right->GetConnectionIds()[1], bus->GetID());
    EXPECT_EQ(right->GetPolyline().GetNode(-1), (POINT{120, 138}));
    // (104, 150) is 4 right of and 10 below the bar's lower end: 16 + 100 = 116, beyond the limit
    // of 50.
    EXPECT_EQ(missed->GetConnectionIds()[0], 0);
    EXPECT_EQ(missed->GetPolyline().GetNode(0), (POINT{104, 150}));
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The road from the view: presses and a double click with the line tools.
TEST(LineEditEvents, LineToolsPlaceNodeByNodeThroughTheModel) {
    LineNetwork net;
    KaBus* a = net.AddBus({100, 100});
    KaBus* b = net.AddBus({300, 100});
    PowerSystem& m = net.Model();
    // Event 0 is a press. The same call starts an element or adds a node to the current one,
    // depending on the edit state.
    auto press = [&](int tool, POINT p) { return m.OnEditEvent(0, tool, 0, &p, &net.View()); };

    EXPECT_TRUE(press(12, {104, 120}));
    auto* tr = dynamic_cast<KaRegulatingTransformer*>(m.GetCurrentElement());
    ASSERT_NE(tr, nullptr);
    // State 2 lasts while an element is being placed, and state 1 follows when the placement is
    // over.
    EXPECT_EQ(m.GetEditState(), 2);
    EXPECT_TRUE(press(12, {200, 60}));
    EXPECT_EQ(m.GetEditState(), 2);
    EXPECT_TRUE(press(12, {296, 120}));  // lands on bus B: placement over
    EXPECT_EQ(m.GetEditState(), 1);
    EXPECT_EQ(tr->GetPolyline().GetNodeCount(), 3);
    EXPECT_EQ(tr->GetConnectionIds()[0], a->GetID());
    EXPECT_EQ(tr->GetConnectionIds()[1], b->GetID());

    EXPECT_TRUE(press(14, {500, 500}));
    auto* arrow = dynamic_cast<KaFreeLine*>(m.GetCurrentElement());
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->IsCorridor());
    // One press is enough: the arrowed-line tool sends the ending event itself, so no double click
    // follows as it does for the corridor.
    EXPECT_TRUE(press(14, {600, 500}));
    EXPECT_EQ(m.GetEditState(), 1);
    EXPECT_EQ(arrow->GetPolyline().GetNodeCount(), 2);
    EXPECT_TRUE(arrow->GetPolyline().IsFinished());

    EXPECT_TRUE(press(13, {500, 600}));
    auto* corridor = dynamic_cast<KaFreeLine*>(m.GetCurrentElement());
    ASSERT_NE(corridor, nullptr);
    EXPECT_TRUE(press(13, {600, 600}));
    POINT last{600, 600};
    EXPECT_TRUE(m.OnEditEvent(3, 13, 0, &last, &net.View()));
    EXPECT_EQ(m.GetEditState(), 1);
    EXPECT_EQ(corridor->GetPolyline().GetNodeCount(), 2);
    EXPECT_TRUE(corridor->GetPolyline().IsFinished());
}

TEST(LineLoop, ABusAtBothEndsMovesOnceWithTheLine) {
    LineNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaLine* loop = net.Draw<KaLine>({{104, 110}, {200, 50}, {104, 135}});
    ASSERT_EQ(loop->GetConnectionIds()[0], bus->GetID());
    ASSERT_EQ(loop->GetConnectionIds()[1], bus->GetID());
    // The line finds the same bus at both ends but may move it only once. The bar goes from 98 to
    // 108; a second move would take it to 118 and the ends with it.
    loop->Move(10, 0);
    EXPECT_EQ(*bus->GetBoundingRect(), (RECT{108, 100, 112, 140}));
    EXPECT_EQ(loop->GetPolyline().GetNode(0), (POINT{130, 110}));
    EXPECT_EQ(loop->GetPolyline().GetNode(-1), (POINT{130, 135}));
}

}  // namespace
}  // namespace orv::test
