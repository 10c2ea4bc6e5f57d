/*
 * Exercises the behaviour that diagram elements share, using ProbeElement objects: connections,
 * hit testing, drawing, moving, the format request and the stored record. An element has two ends,
 * and each holds the id of a neighbour, 0 when it is free or -1 when it takes no connection.
 * Neighbours are found by id through the owning model, and some failed lookups are reported to the
 * notifier, whose texts the tests compare. Labels get their size from being drawn, so tests that
 * depend on label rectangles draw the element first. Serialize both writes and reads, depending on
 * how the archive was made.
 */
#include "tests/model/TestNetwork.h"
#include "model/Archive.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

// ---- connections ----

TEST_F(ModelFixture, ConnectionPointByEndOrByHeldId) {
    // AddProbe takes the kind first and the number second, while MakeId takes the number first:
    // MakeId(5, 1) is number 5 of kind 1.
    ProbeElement* device = AddProbe(3, 1, {10, 20}, {10, 60});
    device->SetConnectedId(0, MakeId(5, 1));
    device->SetConnectedId(1, -1);  // an end that takes no connection

    EXPECT_EQ(*device->GetConnectionPoint(0), (POINT{10, 20}));
    EXPECT_EQ(*device->GetConnectionPoint(1), (POINT{10, 60}));
    // -1 stands for the second end, the same value HitTestFreeEnd reports for it.
    EXPECT_EQ(*device->GetConnectionPoint(-1), (POINT{10, 60}));
    EXPECT_EQ(*device->GetConnectionPoint(MakeId(5, 1)), (POINT{10, 20}));
    EXPECT_TRUE(notifier.Empty());

    // An id held by neither end falls back to the point of end 0, but not silently: one notice is
    // raised.
    EXPECT_EQ(*device->GetConnectionPoint(MakeId(6, 1)), (POINT{10, 20}));
    EXPECT_THAT(notifier.Texts(), ElementsAre("KaElement::GetConnectionPoint, .. nesto ne valja!"));
}

TEST_F(ModelFixture, ConnectRecordsAtTheEndThePointEquals) {
    // Connect picks the end by exact equality of points. {50, 0} is end 1, so the id goes there;
    // the midpoint and a null point are refused and leave both ends at 0.
    ProbeElement* line = AddProbe(10, 1, {0, 0}, {50, 0});
    const POINT neither{25, 0};
    EXPECT_FALSE(line->Connect(7, &neither));
    EXPECT_FALSE(line->Connect(7, nullptr));
    EXPECT_EQ(line->GetConnectionIds()[0], 0);
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
    const POINT end1{50, 0};
    EXPECT_TRUE(line->Connect(7, &end1));
    EXPECT_EQ(line->GetConnectionIds()[1], 7);

    // With both ends on one point, end 0 takes the id and end 1 stays free, so one call never
    // fills two ends.
    ProbeElement* dot = AddProbe(10, 2, {5, 5}, {5, 5});
    const POINT both{5, 5};
    EXPECT_TRUE(dot->Connect(9, &both));
    EXPECT_EQ(dot->GetConnectionIds()[0], 9);
    EXPECT_EQ(dot->GetConnectionIds()[1], 0);
}

TEST_F(ModelFixture, DisconnectClearsEveryEndHoldingTheId) {
    // The same id at both ends must go from both in one call, or a stale reference would remain.
    ProbeElement* line = AddProbe(10, 1);
    line->SetConnectedId(0, 42);
    line->SetConnectedId(1, 42);
    line->Disconnect(42);
    EXPECT_EQ(line->GetConnectionIds()[0], 0);
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
}

TEST_F(ModelFixture, DisconnectAllKeepsTheNoConnectionMarkAndDetachClearsIt) {
    ProbeElement* bus = AddProbe(1, 1);
    ProbeElement* device = AddProbe(3, 1);
    device->SetConnectedId(0, bus->GetID());
    device->SetConnectedId(1, -1);
    bus->SetConnectedId(0, device->GetID());  // the probe bus records its half at an end

    // Disconnecting clears the id on both sides of the connection. The -1 survives because it
    // describes the end itself and is not a neighbour.
    device->DisconnectAll();
    EXPECT_EQ(device->GetConnectionIds()[0], 0);
    EXPECT_EQ(device->GetConnectionIds()[1], -1);
    EXPECT_EQ(bus->GetConnectionIds()[0], 0) << "the bus was told";

    device->SetConnectedId(0, MakeId(99, 1));  // names no element: skipped silently
    // Detaching is the stronger form: it resets both ends to 0, including the one marked -1.
    device->DetachFromNeighbours();
    EXPECT_EQ(device->GetConnectionIds()[0], 0);
    EXPECT_EQ(device->GetConnectionIds()[1], 0);
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(ModelFixture, ConnectedNamesAndElementsSkipFreeMarkedAndUnknownEnds) {
    ProbeElement* bus = AddProbe(1, 1);
    ProbeElement* line = AddProbe(10, 1);
    // One end names a real bus and the other an id the model does not have. The unknown id gives a
    // null name and is left out of the collected elements, as is an index past the two ends.
    line->SetConnectedId(0, bus->GetID());
    line->SetConnectedId(1, MakeId(50, 1));
    EXPECT_STREQ(line->GetConnectedName(0), "Bus1");
    EXPECT_EQ(line->GetConnectedName(1), nullptr);
    EXPECT_EQ(line->GetConnectedName(2), nullptr);
    std::vector<IKaElement*> out;
    line->GetConnectedElements(out);
    EXPECT_THAT(out, ElementsAre(bus));
    line->SetConnectedId(1, -1);
    EXPECT_EQ(line->GetConnectedName(1), nullptr);
}

TEST_F(ModelFixture, ElementsReadTheirOwnersRemoteFlagAndBase) {
    ProbeElement* e = AddProbe(3, 1);
    EXPECT_FALSE(e->IsRemoteMode());
    // The flag is changed after the element was created, so the element has to ask its owner each
    // time and not keep a copy.
    model->SetRemoteMode(true);
    EXPECT_TRUE(e->IsRemoteMode());
    EXPECT_EQ(e->GetBaseMVA(), 100.0);
    EXPECT_EQ(e->FindElement(e->GetID()), e);
    // An element without an owner answers false and null; these calls must not rely on the owner
    // being there.
    ProbeElement orphan(3);
    EXPECT_FALSE(orphan.IsRemoteMode());
    EXPECT_EQ(orphan.FindElement(e->GetID()), nullptr);
}

TEST_F(ModelFixture, SetIdConnectsTheElementAtEndZeroToTheNewId) {
    // Both ends of the bus lie on {30, 30}, which is also end 0 of the device, so a match by point
    // records the new id at end 0 of the bus.
    ProbeElement* bus = AddProbe(1, 1, {30, 30}, {30, 30});
    ProbeElement* device = AddProbe(3, 1, {30, 30}, {30, 80});
    device->SetConnectedId(0, bus->GetID());
    device->SetID(MakeId(2, 3));
    EXPECT_EQ(bus->GetConnectionIds()[0], MakeId(2, 3));
}

TEST_F(ModelFixture, MoveConnectedElementsReportsOnlyAMissingElement) {
    ProbeElement* bus = AddProbe(1, 1, {0, 0}, {4, 40});
    ProbeElement* line = AddProbe(10, 1, {0, 0}, {100, 0});
    line->SetConnectedId(0, MakeId(9, 1));  // gone
    line->SetConnectedId(1, bus->GetID());
    // End 0 names a missing element and gives the notice ending in 0. The loop over the ends must
    // not stop there: the bus at end 1 still moves from 0 to 5.
    line->MoveConnectedElements(5, 0);
    EXPECT_THAT(notifier.Texts(),
                ElementsAre("NEsto ne stima u KaElement::MoveConnectedElements 0"));
    EXPECT_EQ(bus->GetBoundingRect()->left, 5) << "the other end is still handled";

    notifier.Clear();
    // An end marked -1 has no neighbour to look up, so it is no error and gives no notice.
    line->SetConnectedId(0, -1);
    line->MoveConnectedElements(1, 0);
    EXPECT_TRUE(notifier.Empty());
}

// ---- geometry ----

TEST(KaElementGeometry, DistanceToSegment) {
    struct Case {
        POINT a, b, p, nearest;
        std::int64_t d;
    };
    // The result is the squared distance to the rounded nearest point, with halves rounded down.
    // For {0, 0} to {10, 2} and p = {2, 3} the fraction along the segment is 26 / 104 = 0.25,
    // giving 2.5 and 0.5, rounded to {2, 0}. The distance is then 0 + 9 = 9, where the unrounded
    // point would give 6.5.
    const Case cases[] = {
        {{3, 3}, {3, 3}, {6, 7}, {3, 3}, 25},       // a = b
        {{0, 0}, {10, 0}, {-4, 3}, {0, 0}, 25},     // before a
        {{0, 0}, {10, 0}, {13, 4}, {10, 0}, 25},    // beyond b
        {{0, 0}, {4, 8}, {1, 4}, {2, 4}, 1},        // rounds 1.8 and 3.6 to nearest
        {{0, 0}, {10, 2}, {2, 3}, {2, 0}, 9},       // 2.5 and 0.5 go down
        {{0, 0}, {-10, -2}, {-2, -3}, {-3, -1}, 5}, // -2.5 and -0.5 go down too
    };
    for (const Case& c : cases) {
        POINT n{-99, -99};
        EXPECT_EQ(KaElement::DistanceToSegment(&c.a, &c.b, &c.p, &n), c.d);
        EXPECT_EQ(n, c.nearest);
    }
    // Coordinates from a file may be far apart: the square does not wrap.
    const POINT far{-1000000000, 0}, p{1000000000, 1000000000};
    // The differences are 2000000000 and 1000000000, so the sum of squares is 5 * 10^18. That
    // overflows 32 bits but fits in a signed 64-bit value. The nearest point is optional and may
    // be null.
    EXPECT_EQ(KaElement::DistanceToSegment(&far, &far, &p, nullptr), std::int64_t{5} * 1000000000 * 1000000000);
}

TEST_F(ModelFixture, HitTestFreeEndReachIsStrictlyBelowFifty) {
    const RECT bar{98, 100, 102, 140};
    struct Case {
        POINT end0;
        int id0;
        bool hit;
    };
    // The limit applies to the squared distance: 7 * 7 = 49 is a hit, while 7 * 7 + 1 * 1 = 50 is
    // not. End 1 is far away at {400, 400}, so end 0 alone decides.
    const Case cases[] = {
        {{91, 120}, 0, true},    // 7 from the left edge: 49
        {{91, 99}, 0, false},    // 50 from the edge's top end
        {{109, 140}, 0, true},   // 49 from the right edge's bottom end
        {{91, 120}, 77, false},  // an attached end is not free
        {{91, 120}, -1, false},  // nor one that takes no connection
    };
    int number = 1;
    for (const Case& c : cases) {
        ProbeElement* line = AddProbe(10, number++, c.end0, {400, 400});
        line->SetConnectedId(0, c.id0);
        // 5 is no valid end, so finding 0 afterwards proves that the call wrote it.
        int end = 5;
        EXPECT_EQ(line->HitTestFreeEnd(&bar, &end), c.hit) << c.end0.x << "," << c.end0.y;
        if (c.hit) {
            EXPECT_EQ(end, 0);
        }
    }
    // Here only the second end is near the bar, one pixel right of its edge, and it is reported as
    // -1, not 1.
    ProbeElement* reversed = AddProbe(10, 20, {400, 400}, {103, 120});
    int end = 5;
    EXPECT_TRUE(reversed->HitTestFreeEnd(&bar, &end));
    EXPECT_EQ(end, -1);
}

TEST_F(ModelFixture, HitTestPrefersTheElementAndReachesHiddenLabels) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {20, 20}, 2);
    e->GetLabel(0)->SetText("AB");
    e->GetLabel(1)->SetText("AB");
    RecordingCanvas canvas;
    e->Draw(&canvas);  // measures both labels: (0, 30, 10, 41) and (10, 30, 20, 41)
    // The label moves from (0, 30, 10, 41) to (5, 5, 15, 16), so {8, 8} lies in it and in the
    // element. The element is tested first and wins, which leaves no label selected.
    e->GetLabel(0)->Offset(5, -25, nullptr);  // label 0 now overlaps the rectangle
    e->SetLabelFlag(1, 0);                     // label 1 hidden

    const POINT inBoth{8, 8};
    EXPECT_TRUE(e->HitTest(&inBoth));
    EXPECT_TRUE(e->IsSelected());
    EXPECT_EQ(e->GetSelectedLabel(), -1);

    // Hiding a label does not take away its rectangle, so it can still be picked. Picking it takes
    // the selection away from the element.
    const RECT hidden = *e->GetLabel(1)->GetRect();
    const POINT onHidden{hidden.left + 1, hidden.top + 1};
    EXPECT_TRUE(e->HitTest(&onHidden));
    EXPECT_FALSE(e->IsSelected());
    EXPECT_EQ(e->GetSelectedLabel(), 1);
    EXPECT_TRUE(e->GetLabel(1)->IsSelected());
    EXPECT_FALSE(e->GetLabel(0)->IsSelected());

    // A miss also clears the earlier selection, both the index and the label's own mark.
    const POINT nowhere{500, 500};
    EXPECT_FALSE(e->HitTest(&nowhere));
    EXPECT_EQ(e->GetSelectedLabel(), -1);
    EXPECT_FALSE(e->GetLabel(1)->IsSelected());
}

TEST_F(ModelFixture, DeleteSelectedLabelHidesTheLabelOrAsksForTheElement) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {20, 20}, 2);
    // True tells the caller that the element itself is meant; false means that the selected label
    // was dealt with by setting its flag to 0.
    EXPECT_TRUE(e->DeleteSelectedLabel()) << "nothing but the element is selected";
    e->SelectLabel(1);
    e->GetLabel(1)->SetSelected(true);
    EXPECT_FALSE(e->DeleteSelectedLabel());
    EXPECT_EQ(e->GetLabelFlags()[1], 0);
    EXPECT_FALSE(e->GetLabel(1)->IsSelected());
    // The label index stays at 1 after hiding, so pressing delete twice does not go on to ask for
    // the whole element.
    EXPECT_FALSE(e->DeleteSelectedLabel()) << "the same label again";
    EXPECT_EQ(e->GetLabelFlags()[0], 1);
    EXPECT_EQ(e->GetSelectedLabel(), 1);
}

TEST_F(ModelFixture, LineWidthOneIsTheThinnestPen) {
    ProbeElement* e = AddProbe(3, 1);
    // Width 1 is kept as pen width 0, yet GetLineWidth reads it back as 1. Larger widths go
    // through unchanged up to kMaxPenWidth, where they are cut off.
    e->SetLineWidth(1);
    EXPECT_EQ(e->GetPen().width, 0);
    EXPECT_EQ(e->GetLineWidth(), 1);
    e->SetLineWidth(4);
    EXPECT_EQ(e->GetPen().width, 4);
    e->SetLineWidth(1 << 30);
    EXPECT_EQ(e->GetPen().width, KaElement::kMaxPenWidth);
}

TEST_F(ModelFixture, ColourAndFillFollowTheListKind) {
    ProbeElement* bus = AddProbe(1, 1);
    ProbeElement* load = AddProbe(3, 1);
    // A bus is filled with its line colour, so SetColor changes its brush too and SetFillColor has
    // no effect on the brush. Other kinds, such as the load here, keep the two apart, and the
    // brush starts out white.
    bus->SetColor(0x0000AA);
    load->SetColor(0x0000AA);
    EXPECT_EQ(bus->GetBrush().color, 0x0000AAu);
    EXPECT_EQ(load->GetBrush().color, 0xFFFFFFu);
    EXPECT_EQ(load->GetPen().color, 0x0000AAu);
    bus->SetFillColor(0x00BB00);
    load->SetFillColor(0x00BB00);
    EXPECT_EQ(bus->GetBrush().color, 0x0000AAu);
    EXPECT_EQ(load->GetBrush().color, 0x00BB00u);
}

// ---- drawing ----

TEST_F(ModelFixture, DrawColoursBySelectionAndOverload) {
    ProbeElement* bus = AddProbe(1, 1, {0, 0}, {0, 40});
    ProbeElement* line = AddProbe(10, 1, {0, 0}, {90, 0});
    line->overloaded = true;
    struct Case {
        ProbeElement* element;
        bool selected;
        // A COLORREF holds red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
        COLORREF pen;
        COLORREF brush;
    };
    // A colour used by no element, so it is plain to see when Draw leaves the canvas's brush in
    // place.
    const Brush dcBrush = Brush::Solid(0x777777);
    const Case cases[] = {
        {line, false, 0x0000FF, 0xFFFFFF},  // overloaded: red, own brush
        {line, true, 0xFF0000, 0x777777},   // selected wins; the device context's brush
        {bus, true, 0xFF0000, 0xFF0000},    // a selected bus is filled blue as well
        {bus, false, 0x000000, 0x000000},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.SelectBrush(dcBrush);
        c.element->SetSelected(c.selected);
        c.element->Draw(&canvas);
        const auto lines = canvas.CallsOf(CanvasCall::Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].state.pen.color, c.pen);
        EXPECT_EQ(lines[0].state.brush.color, c.brush);
        // Draw must put back the pen and brush it found, or its colours would carry over to
        // whatever is drawn next.
        EXPECT_EQ(canvas.GetPen(), kDefaultPen);
        EXPECT_EQ(canvas.GetBrush(), dcBrush);
    }
}

TEST_F(ModelFixture, DrawShowsOnlyLabelsWhoseFlagIsSet) {
    ProbeElement* e = AddProbe(10, 1, {0, 0}, {90, 0}, 3);
    for (int i = 0; i < 3; ++i)
        e->GetLabel(i)->SetText("L" + std::to_string(i));
    // The flags are now 0, 1 and 2. A label is drawn for a value other than 0, so a test for
    // exactly 1 would lose L2.
    e->SetLabelFlag(0, 0);
    e->SetLabelFlag(2, 2);  // the line family's second form of a label
    RecordingCanvas canvas;
    e->Draw(&canvas);
    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCall::Kind::TextOut))
        texts.push_back(call.text);
    EXPECT_THAT(texts, ElementsAre("L1", "L2"));
}

TEST_F(ModelFixture, SelectionHandlesSitAtTheFourCorners) {
    ProbeElement* e = AddProbe(3, 1, {10, 20}, {30, 40});
    RecordingCanvas canvas;
    // Each handle reaches one pixel to either side of its corner: {10, 20} gives 9,19,11,21. The
    // order is top left, top right, bottom left, bottom right.
    e->DrawSelectionHandles(&canvas);
    EXPECT_THAT(canvas.Log(), ElementsAre("Rectangle 9,19,11,21", "Rectangle 29,19,31,21",
                                          "Rectangle 9,39,11,41", "Rectangle 29,39,31,41"));
}

TEST_F(ModelFixture, FullRectIncludesAHiddenLabelFarAway) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {20, 20}, 1);
    e->GetLabel(0)->SetText("far");
    RecordingCanvas canvas;
    // Drawing comes before hiding because it gives the label its size: three characters at 5
    // pixels make it 15 wide. Shifted by 1000 it ends at 1015 and 1041, and the full rectangle has
    // to reach that far although the label is hidden.
    e->Draw(&canvas);
    e->SetLabelFlag(0, 0);
    e->GetLabel(0)->Offset(1000, 1000, nullptr);
    RECT full{};
    EXPECT_EQ(e->GetFullRect(&full), &full);
    EXPECT_EQ(full, (RECT{0, 0, 1015, 1041}));
}

// ---- moving ----

TEST_F(ModelFixture, MoveShiftsRectangleAndLabelsAndCollectsTheRepaintArea) {
    ProbeElement* e = AddProbe(3, 1, {10, 10}, {20, 20}, 1);
    view.ClearRecord();
    // The old rectangle grows to (9, 9, 21, 21) and the new one to (14, 9, 26, 21), which together
    // span 9 to 26. The label at y = 40 takes the bottom of the repaint area to 41.
    e->Move(5, 0);
    EXPECT_EQ(*e->GetBoundingRect(), (RECT{15, 10, 25, 20}));
    EXPECT_EQ(e->GetLabel(0)->GetRect()->left, 15);
    EXPECT_EQ(e->GetEnd(0), (POINT{10, 10})) << "the ends are the classes' business";
    // The old and the new rectangle, each inflated by a pixel, and the label's places.
    EXPECT_EQ(model->GetDirtyRect(), (RECT{9, 9, 26, 41}));

    // With a label selected, Move shifts that label alone: its top goes from 40 to 140 while the
    // element stays where it is.
    e->SelectLabel(0);
    e->Move(0, 100);
    EXPECT_EQ(*e->GetBoundingRect(), (RECT{15, 10, 25, 20}));
    EXPECT_EQ(e->GetLabel(0)->GetRect()->top, 140);
}

// ---- format request ----

TEST_F(ModelFixture, CancelledFormatChangesNothing) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {10, 10}, 2);
    e->SetLineWidth(3);
    view.SetHandler([](std::uint32_t, std::uintptr_t, std::intptr_t lParam) {
        auto* fonts = reinterpret_cast<FontSettingList*>(lParam);
        (*fonts)[0].color = 0x123456;  // edited, then cancelled
        // A result of -1 cancels the request; other results are taken as the new line colour. The
        // list holds copies of the label settings, so edits made before cancelling are dropped
        // with it.
        return std::intptr_t{-1};
    });
    EXPECT_FALSE(e->EditFormat());
    EXPECT_EQ(e->GetColor(), 0u);
    EXPECT_EQ(e->GetLineWidth(), 3);
    EXPECT_EQ(e->GetLabel(0)->GetColor(), 0u);
}

TEST_F(ModelFixture, AcceptedFormatAppliesColourAndLabelFonts) {
    model->SetFontColor(0x000080);
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {10, 10}, 2);
    const LOGFONT bold = MakeLogFont(-16, "Verdana", 700);
    std::vector<FontSetting> seen;
    view.SetHandler([&](std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) {
        EXPECT_EQ(code, UM_ELEMENT_FORMAT);
        // The message carries the address of the IKaElement part, which need not equal that of the
        // ProbeElement, so the cast has to come before the conversion to an integer.
        EXPECT_EQ(wParam, reinterpret_cast<std::uintptr_t>(static_cast<IKaElement*>(e)));
        auto* fonts = reinterpret_cast<FontSettingList*>(lParam);
        // Copied before the edits below, so the checks see what the element offered: one entry per
        // label with the model's font and colour.
        seen = *fonts;
        (*fonts)[1].CopyLogFont(bold);
        (*fonts)[1].color = 0x00FF00;
        return std::intptr_t{0x0000C0};
    });
    EXPECT_TRUE(e->EditFormat());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].color, 0x000080u);
    EXPECT_EQ(seen[0].logFont, *model->GetLabelLogFont());
    EXPECT_EQ(e->GetColor(), 0x0000C0u);
    EXPECT_EQ(e->GetPen().color, 0x0000C0u);
    EXPECT_EQ(*e->GetLabel(1)->GetFont(), bold);
    EXPECT_EQ(e->GetLabel(1)->GetColor(), 0x00FF00u);
    // Label 0 was not edited in the list, so it comes back with the colour it had.
    EXPECT_EQ(e->GetLabel(0)->GetColor(), 0x000080u);
}

TEST(FontSetting, DefaultAndCopies) {
    FontSetting f;
    EXPECT_EQ(f.logFont.lfHeight, -12);
    EXPECT_EQ(f.logFont.lfWeight, 400);
    EXPECT_EQ(f.logFont.lfQuality, 2);
    EXPECT_EQ(f.logFont.lfPitchAndFamily, 18);
    EXPECT_EQ(GetFaceName(f.logFont), "MS Sans Serif");
    f.color = 0xABCDEF;
    LOGFONT lf = MakeLogFont(-9, "Tahoma");
    // The name fills its array without a terminating zero. Copying has to bound it: of 32
    // characters 31 remain, and the last place is for the terminator.
    std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);  // unterminated
    f.CopyLogFont(lf);
    // CopyLogFont replaces the font only, and the colour set before it stays.
    EXPECT_EQ(f.color, 0xABCDEFu);
    EXPECT_EQ(f.logFont.lfHeight, -9);
    EXPECT_EQ(GetFaceName(f.logFont).size(), 31u);
    FontSetting copy = f;
    EXPECT_EQ(copy, f);
}

// ---- the base record ----

ProbeElement* RichProbe(PowerSystem* model) {
    // The settings come before the element because it takes its pen and brush from the model when
    // it is created. The probe is not added to the model, so the caller has to delete it.
    model->SetLineColor(0x102030);
    model->SetBackgroundColor(0x405060);
    model->SetLineWidth(3);
    auto* e = new ProbeElement(model, MakeId(321, 10), {1, 2}, {300, -4}, 10, 3);
    e->SetRect(RECT{-5, 6, 700, 80});
    e->SetName("Line \xE9t\xE9");
    e->SetConnectedId(0, MakeId(4, 1));
    e->SetConnectedId(1, -1);
    e->SetInServiceByte(0);
    e->SetSideFlag(1);
    e->SetUserFlag(0);
    e->SetLabelFlag(1, 0);
    e->SetLabelFlag(2, 2);
    e->SelectLabel(2);
    return e;
}

TEST_F(ModelFixture, BaseRecordHasTheDocumentLayout) {
    ProbeElement* e = RichProbe(model);
    Archive out;
    e->Serialize(out);
    const auto& b = out.GetBuffer();
    const std::size_t name = 8;  // "Line été"
    // The parts are 20 bytes up to the name, one length byte, the name at one byte per character,
    // 61 bytes of fixed fields, a two-byte count and one byte per label flag. Here that makes 95.
    ASSERT_EQ(b.size(), 20 + 1 + name + 61 + 2 + 3);
    EXPECT_EQ(b[0] | b[1] << 8, MakeId(321, 10) & 0xFFFF);
    EXPECT_EQ(b[20], name);
    // The name varies in length, so later fields are counted from the first byte after it, here 21
    // + 8 = 29. The flags start at n + 63, which puts the third one at n + 65.
    const std::size_t n = 21 + name;
    EXPECT_EQ(b[n + 0], 0);   // in service
    EXPECT_EQ(b[n + 1], 1);   // side flag
    EXPECT_EQ(b[n + 2], 0);   // selected
    EXPECT_EQ(b[n + 3], 0);   // user flag
    EXPECT_EQ(b[n + 28], 2);  // selected label
    EXPECT_EQ(b[n + 29], 0x30);  // line colour, low byte first
    EXPECT_EQ(b[n + 33], 0x60);  // brush colour: the background of its time
    EXPECT_EQ(b[n + 53], 3);     // pen width
    EXPECT_EQ(b[n + 61], 3);     // label-flag count
    EXPECT_EQ(b[n + 65], 2);
    e->Delete();
}

TEST_F(ModelFixture, BaseRecordRoundTripKeepsStateEvenWhenSettingsChanged) {
    ProbeElement* e = RichProbe(model);
    Archive out;
    e->Serialize(out);
    // Changed after writing, so the colours and width found later can only come from the record
    // and not from the current settings.
    model->SetLineColor(0xFFFFFF);
    model->SetBackgroundColor(0);
    model->SetLineWidth(9);

    ProbeElement loaded(10, 3);
    Archive in(out.TakeBuffer());
    loaded.Serialize(in);
    // Reading must use up the record exactly; a byte left over would shift everything stored
    // behind it.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(loaded.GetID(), e->GetID());
    EXPECT_EQ(*loaded.GetBoundingRect(), *e->GetBoundingRect());
    EXPECT_EQ(loaded.GetName(), e->GetName());
    EXPECT_EQ(loaded.IsInService(), 0);
    EXPECT_EQ(loaded.GetSideFlag(), 1);
    EXPECT_FALSE(loaded.IsSelected());
    EXPECT_FALSE(loaded.GetUserFlag());
    EXPECT_EQ(loaded.GetEnd(0), e->GetEnd(0));
    EXPECT_EQ(loaded.GetEnd(1), e->GetEnd(1));
    EXPECT_EQ(loaded.GetConnectionIds()[0], MakeId(4, 1));
    EXPECT_EQ(loaded.GetConnectionIds()[1], -1);
    EXPECT_EQ(loaded.GetSelectedLabel(), 2);
    EXPECT_EQ(loaded.GetColor(), 0x102030u);
    EXPECT_EQ(loaded.GetPen(), Pen::Solid(3, 0x102030));
    EXPECT_EQ(loaded.GetBrush(), Brush::Solid(0x405060));
    EXPECT_EQ(loaded.GetLabelFlags(), e->GetLabelFlags());
    // The owner is not part of the record, so a loaded element has none until it is given one.
    EXPECT_EQ(loaded.GetOwner(), nullptr);
    e->Delete();
}

TEST_F(ModelFixture, BaseRecordOfASelectedElementComesBackSelected) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {10, 10}, 1);
    // The reverse of RichProbe, which stores an unselected element with a selected label.
    e->SetSelected(true);
    Archive out;
    e->Serialize(out);
    ProbeElement loaded(3, 1);
    Archive in(out.TakeBuffer());
    loaded.Serialize(in);
    EXPECT_TRUE(loaded.IsSelected());
    EXPECT_EQ(loaded.GetSelectedLabel(), -1);
}

// Patches a stored record: offsets after the name as in the document layout.
std::vector<std::uint8_t> StoredRecord(ProbeElement& e) {
    Archive out;
    e.Serialize(out);
    return out.TakeBuffer();
}

TEST_F(ModelFixture, BaseRecordFromAFileIsBoundedOnReading) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {10, 10}, 2);  // name empty: n = 21
    std::vector<std::uint8_t> bytes = StoredRecord(*e);
    const std::size_t n = 21;
    // Only 0 and 1 are valid for two labels, so the 9 must be read as no selection; kept as it is,
    // it would index past the labels.
    bytes[n + 28] = 9;                          // selected label beyond the two labels
    bytes[n + 2] = 1;                           // and the element selected too
    bytes[n + 41] = 77;                         // brush style unknown
    bytes[n + 49] = 42;                         // pen style unknown
    bytes[n + 53] = 0xFF;                       // pen width 0x7FFFFFFF
    bytes[n + 54] = 0xFF;
    bytes[n + 55] = 0xFF;
    bytes[n + 56] = 0x7F;
    // The old last flag, the raised count and the byte added below agree with each other, so the
    // record is complete and merely has one flag too many. The reader has to consume all three but
    // keep two.
    bytes.back() = 1;                           // 3 flags stored for 2 labels
    bytes[n + 61] = 3;
    bytes.push_back(1);

    ProbeElement loaded(3, 2);
    Archive in(bytes);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetSelectedLabel(), -1);
    EXPECT_TRUE(loaded.IsSelected());
    EXPECT_EQ(loaded.GetBrush().style, BS_SOLID);
    EXPECT_EQ(loaded.GetPen().style, PS_SOLID);
    EXPECT_EQ(loaded.GetPen().width, KaElement::kMaxPenWidth);
    EXPECT_EQ(loaded.GetLabelFlags().size(), 2u);
}

TEST_F(ModelFixture, TruncatedBaseRecordRaisesTheArchiveError) {
    ProbeElement* e = AddProbe(3, 1, {0, 0}, {10, 10}, 2);
    std::vector<std::uint8_t> bytes = StoredRecord(*e);
    // The cuts give an empty record, one that ends inside the id, one that stops just before the
    // name's length byte, and one that lacks only the last label flag. Each must end in
    // ArchiveError and not in a half-read element that passes as whole.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{20}, bytes.size() - 1}) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + cut);
        ProbeElement loaded(3, 2);
        Archive in(part);
        EXPECT_THROW(loaded.Serialize(in), ArchiveError) << cut;
    }
}

}  // namespace
}  // namespace orv::test
