// Moving lines, and lines following the buses they are attached to.
#include "model/PrimitiveText.h"
#include "tests/model/lines/LineNetwork.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::test {
namespace {

// Checks what moves along when a line, a bus or a label is moved, and which area is marked for
// repainting. Most tests take the rectangles or nodes first, move something, and compare with the
// old values shifted by the expected amount; LabelRects copies the rectangles so that they survive
// the move. The fixture chains two lines over three buses, so that one move can spread from a line
// to its buses and on to the neighbouring line. The last test covers distance and selection on the
// same line.
std::vector<RECT> LabelRects(KaLine* line) {
    std::vector<RECT> rects;
    for (std::size_t i = 0; i < line->GetLabelTotal(); ++i) rects.push_back(*line->GetLabel(i)->GetRect());
    return rects;
}

// Takes the rectangle by value, so the caller's snapshot stays unshifted and can be used again.
RECT Shifted(RECT r, int dx, int dy) {
    OffsetRect(r, dx, dy);
    return r;
}

// Edges that coincide count as contained.
bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Three vertical buses at x = 100, 300, 500; line 1 from A to B, line 2 from B to C.
class LineMoves : public ::testing::Test {
protected:
    // The order of the members matters: the network comes first, then the buses, then the lines,
    // which attach to the bars already there as they are drawn.
    LineNetwork net;
    KaBus* busA = net.AddBus({100, 100});
    KaBus* busB = net.AddBus({300, 100});
    KaBus* busC = net.AddBus({500, 100});
    KaLine* line1 = net.Draw<KaLine>({{104, 120}, {296, 120}});
    KaLine* line2 = net.Draw<KaLine>({{304, 130}, {496, 130}});
};

TEST_F(LineMoves, MovingALineDragsBothBusesAndWhatHangsOffThem) {
    ASSERT_EQ(line1->GetConnectionIds()[1], busB->GetID());
    ASSERT_EQ(line2->GetConnectionIds()[0], busB->GetID());
    const std::vector<RECT> labels1 = LabelRects(line1);
    const std::vector<RECT> labels2 = LabelRects(line2);

    // Each node must shift once, although the line moves its buses and a moving bus drags its
    // lines: node 0 goes from (120, 120) to (130, 125), not to (140, 130).
    line1->Move(10, 5);

    EXPECT_EQ(line1->GetPolyline().GetNode(0), (POINT{130, 125}));
    EXPECT_EQ(line1->GetPolyline().GetNode(1), (POINT{290, 125}));
    EXPECT_EQ(line1->GetEnd(0), (POINT{130, 125}));
    EXPECT_EQ(line1->GetEnd(1), (POINT{290, 125}));
    for (std::size_t i = 0; i < labels1.size(); ++i)
        EXPECT_EQ(*line1->GetLabel(i)->GetRect(), Shifted(labels1[i], 10, 5)) << "label " << i;
    EXPECT_EQ(*busA->GetBoundingRect(), (RECT{108, 105, 112, 145}));
    EXPECT_EQ(*busB->GetBoundingRect(), (RECT{308, 105, 312, 145}));
    EXPECT_EQ(*busC->GetBoundingRect(), (RECT{498, 100, 502, 140}));

    // Line 2 follows bus B at its From end only; its middle labels move by half as much.
    EXPECT_EQ(line2->GetPolyline().GetNode(0), (POINT{330, 135}));
    EXPECT_EQ(line2->GetPolyline().GetNode(1), (POINT{480, 130}));
    EXPECT_EQ(*line2->GetLabel(KaLine::kFromFlowLabel)->GetRect(), Shifted(labels2[1], 10, 5));
    EXPECT_EQ(*line2->GetLabel(KaLine::kToFlowLabel)->GetRect(), labels2[2]);
    // Half of (10, 5) in whole pixels is (5, 2): the odd pixel is dropped.
    EXPECT_EQ(*line2->GetLabel(KaLine::kLossLabel)->GetRect(), Shifted(labels2[3], 5, 2));
    EXPECT_EQ(*line2->GetLabel(KaLine::kNameLabel)->GetRect(), Shifted(labels2[0], 5, 2));
    EXPECT_FALSE(line1->IsMoveGuardSet());
}

TEST_F(LineMoves, MovingABusDragsTheTransformerEndAndItsRatioLabel) {
    auto* tr = net.Draw<KaFixedTapTransformer>({{104, 20}, {296, 30}});
    // Both ends are free: the transformer lies above the bars. Attach it by moving it down.
    tr->Move(0, 100);
    // The move brought the ends to (104, 120) and (296, 130), 4 pixels from each bar axis, which
    // is within reach.
    ASSERT_TRUE(tr->AutoConnect());
    ASSERT_EQ(tr->GetConnectionIds()[0], busA->GetID());
    ASSERT_EQ(tr->GetConnectionIds()[1], busB->GetID());
    // Taken after AutoConnect, because attaching pulls the ends to their places beside the bars
    // and can shift labels too.
    const std::vector<RECT> before = LabelRects(tr);
    const POINT end1 = tr->GetPolyline().GetNode(-1);

    busA->Move(0, 10);

    EXPECT_EQ(tr->GetPolyline().GetNode(0), (POINT{120, 130}));
    EXPECT_EQ(tr->GetPolyline().GetNode(-1), end1);
    EXPECT_EQ(*tr->GetLabel(KaLine::kFromFlowLabel)->GetRect(), Shifted(before[1], 0, 10));
    // The ratio label takes the full shift, unlike the loss and name labels: it goes with the
    // symbol near the From end.
    EXPECT_EQ(*tr->GetLabel(KaLine::kRatioLabel)->GetRect(), Shifted(before[4], 0, 10));
    EXPECT_EQ(*tr->GetLabel(KaLine::kToFlowLabel)->GetRect(), before[2]);
    EXPECT_EQ(*tr->GetLabel(KaLine::kLossLabel)->GetRect(), Shifted(before[3], 0, 5));
    EXPECT_EQ(*tr->GetLabel(KaLine::kNameLabel)->GetRect(), Shifted(before[0], 0, 5));
}

TEST_F(LineMoves, ASelectedLabelMovesAlone) {
    const RECT loss = *line1->GetLabel(KaLine::kLossLabel)->GetRect();
    // The top left corner of the label, which lies inside it once drawing has measured the text.
    const POINT inLabel{loss.left, loss.top};
    // The label has no extent before it is first drawn: give it one.
    line1->GetLabel(KaLine::kLossLabel)->SetText("Sloss=0/0");
    RecordingCanvas dc;
    line1->GetLabel(KaLine::kLossLabel)->Draw(&dc);
    // Needed for its effect as well: the hit selects the label, and the selection makes the next
    // Move act on the label alone.
    ASSERT_TRUE(line1->HitTest(&inLabel));
    ASSERT_EQ(line1->GetSelectedLabel(), KaLine::kLossLabel);
    const RECT busBefore = *busA->GetBoundingRect();

    line1->Move(7, 7);

    EXPECT_EQ(line1->GetLabel(KaLine::kLossLabel)->GetRect()->left, loss.left + 7);
    EXPECT_EQ(line1->GetPolyline().GetNode(0), (POINT{120, 120}));
    EXPECT_EQ(*busA->GetBoundingRect(), busBefore);
}

TEST_F(LineMoves, RepaintAreaCoversTheTransformerSymbolBeforeAndAfter) {
    auto* tr = net.Draw<KaRegulatingTransformer>({{104, 20}, {296, 20}});
    POINT c1, c2;
    ASSERT_TRUE(tr->ComputeSymbolCentres(&c1, &c2));
    const int reach = 19;  // circles of radius 10 and the diagonal arrow
    auto box = [&](POINT c) { return RECT{c.x - reach, c.y - reach, c.x + reach, c.y + reach}; };
    net.View().ClearRecord();

    // The area has to hold the symbol at both places, or the old picture would stay on the screen.
    tr->Move(0, 60);
    POINT d1, d2;
    ASSERT_TRUE(tr->ComputeSymbolCentres(&d1, &d2));
    const RECT dirty = net.Model().GetDirtyRect();
    for (POINT c : {c1, c2, d1, d2}) EXPECT_TRUE(Contains(dirty, box(c))) << c.x << "," << c.y;
}

TEST_F(LineMoves, RepaintAreaOfADraggedEndCoversTheSymbol) {
    auto* tr = net.Draw<KaFixedTapTransformer>({{104, 135}, {296, 135}});
    ASSERT_EQ(tr->GetConnectionIds()[0], busA->GetID());
    POINT c1, c2;
    ASSERT_TRUE(tr->ComputeSymbolCentres(&c1, &c2));
    net.Model().InvalidateElementRect(nullptr, nullptr);  // start from an empty area
    const POINT delta{0, 30};
    // Drags the end directly and leaves the bus where it is. Only end 0 goes down by 30, so the
    // first segment tilts and the symbol shifts with it.
    tr->MoveConnectionPoint(busA->GetID(), &delta);
    POINT d1, d2;
    ASSERT_TRUE(tr->ComputeSymbolCentres(&d1, &d2));
    const RECT dirty = net.Model().GetDirtyRect();
    for (POINT c : {c1, c2, d1, d2}) {
        const RECT circle{c.x - 10, c.y - 10, c.x + 10, c.y + 10};
        EXPECT_TRUE(Contains(dirty, circle)) << c.x << "," << c.y;
    }
}

TEST_F(LineMoves, LinesIgnoreBusesThatAreNotAtTheirEnds) {
    const POINT before = line1->GetPolyline().GetNode(0);
    const POINT delta{5, 5};
    line1->MoveConnectionPoint(busC->GetID(), &delta);
    // 0 is the id that stands for no bus at a free end, so it must not match an end either.
    line1->MoveConnectionPoint(0, &delta);
    EXPECT_EQ(line1->GetPolyline().GetNode(0), before);
}

TEST_F(LineMoves, DistanceAndHitTestFollowThePolyline) {
    POINT nearest{};
    const POINT p{200, 124};
    // The distance is squared: 4 pixels below the line give 16. The limit of 30 in the hit test is
    // squared too, so 5 pixels hit and 6 miss.
    EXPECT_EQ(line1->DistanceTo(&p, &nearest), 16);
    EXPECT_EQ(nearest, (POINT{200, 120}));
    const POINT near{200, 125};  // 25 < 30
    EXPECT_TRUE(line1->HitTest(&near));
    EXPECT_TRUE(line1->IsSelected());
    const POINT off{200, 126};  // 36
    // A miss is not neutral: it also takes back the selection made by the hit before.
    EXPECT_FALSE(line1->HitTest(&off));
    EXPECT_FALSE(line1->IsSelected());
    EXPECT_EQ(line1->GetSelectedLabel(), -1);
    // The hidden labels, never measured, do not reach over the line from where they were
    // created to where they were placed.
    for (POINT above : {POINT{200, 110}, POINT{150, 104}, POINT{260, 113}}) {
        EXPECT_FALSE(line1->HitTest(&above)) << above.x << "," << above.y;
        EXPECT_EQ(line1->GetSelectedLabel(), -1);
    }
}

}  // namespace
}  // namespace orv::test
