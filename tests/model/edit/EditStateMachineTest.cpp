// The editing state machine: placing, selecting, dragging, switching, disconnecting,
// deleting, the requests to the view and the reduced event set of remote mode.
#include "tests/model/edit/EditBench.h"

#include "model/PrimitiveLine.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace orv::test {
namespace {

// Edges may coincide, so a rectangle contains itself. The drag test relies on this, because a
// repaint area that fits the element exactly must still pass.
bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Subtracts the offset instead of adding it, so passing the scroll position turns a diagram
// rectangle into a window one: a left edge of 100 with a scroll of 30 becomes 70.
RECT Shifted(RECT r, POINT by) {
    return RECT{r.left - by.x, r.top - by.y, r.right - by.x, r.bottom - by.y};
}

// ---- placing ----

TEST(EditPlacing, EveryToolPlacesItsClassInItsListAndLeavesTheStateOfItsKind) {
    // The class tag and the list kind are separate because several classes share a list: tag 2
    // lives in list 1, tags 11 and 12 in list 10, and tag 17 in list 16.
    struct Case {
        int tool;
        int classTag;
        int listKind;
        int stateAfterPress;
        bool becomesCurrent;
    };
    // Tools 10 to 14 stay in state 2 after the first press because they wait for more nodes; the
    // others finish at once in state 1. Tools 1 and 2 are the only ones that do not make the new
    // element current. Tool 14 has no class tag of its own and yields 13, like tool 13.
    const Case cases[] = {
        {1, 1, 1, 1, false},   {2, 2, 1, 1, false},   {3, 3, 3, 1, true},
        {4, 4, 4, 1, true},    {5, 5, 5, 1, true},    {6, 6, 6, 1, true},
        {7, 7, 7, 1, true},    {8, 8, 8, 1, true},    {9, 9, 9, 1, true},
        {10, 10, 10, 2, true}, {11, 11, 10, 2, true}, {12, 12, 10, 2, true},
        {13, 13, 13, 2, true}, {14, 13, 13, 2, true}, {15, 15, 15, 1, true},
        {16, 16, 16, 1, true}, {17, 17, 16, 1, true},
    };
    for (const Case& c : cases) {
        // The same assertions run for every row, so a failure has to carry the tool number to show
        // which row it came from.
        SCOPED_TRACE(testing::Message() << "tool " << c.tool);
        // A new bench per row keeps counts, edit state and current element from leaking into the
        // next row.
        EditBench bench;
        KaBus* bus = bench.PlaceBus({100, 100});
        // Counted after the bus is placed, so for tools 1 and 2, which share list 1 with it, the
        // count goes from 1 to 2 and not from 0 to 1.
        const int before = bench.CountOf(c.listKind);
        // Kept because placing a bus must leave the current element as it was, whatever that is;
        // the check further down compares against this value.
        IKaElement* currentBefore = bench.Model().GetCurrentElement();

        // The bar runs from (100, 100) down to (100, 140), so this point lies 5 pixels beside it,
        // close enough for a device to attach.
        EXPECT_TRUE(bench.Event(kEventPress, c.tool, 0, {105, 120}));
        EXPECT_EQ(bench.CountOf(c.listKind), before + 1);
        // Finds the new element by its highest id, which works only while ids grow with each
        // placement. For tools 1 and 2 the list also holds the first bus, so the order matters
        // there.
        IKaElement* placed = bench.LastOf(c.listKind);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetClassType(), c.classTag);
        // The id's low byte names the element kind's list (banks keep 16 or 17).
        EXPECT_EQ(placed->GetID() & 0xFF, c.tool == 17 ? 17 : c.listKind);
        EXPECT_EQ(bench.Model().GetEditState(), c.stateAfterPress);
        EXPECT_EQ(bench.Model().GetCurrentElement(), c.becomesCurrent ? placed : currentBefore);
        // Leaves out the buses themselves, the multi-node tools 10 to 14 and tool 15; the
        // remaining tools place devices whose end 0 must hold the bus id.
        if ((c.tool >= 3 && c.tool <= 9) || c.tool >= 16) {
            EXPECT_EQ(placed->GetConnectionIds()[0], bus->GetID()) << "devices attach to the bus";
        }
    }
}

TEST(EditPlacing, ALineGrowsByPressesAndEndsWithADoubleClick) {
    EditBench bench;
    bench.PlaceBus({100, 100});
    // Starts 4 pixels beside the bar. The later presses stay away from any bus, so nothing but the
    // double click can end this line.
    ASSERT_TRUE(bench.Event(kEventPress, 10, 0, {104, 120}));
    auto* line = static_cast<KaLine*>(bench.Model().GetCurrentElement());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(bench.Event(kEventPress, 10, 0, {200, 200}));  // a free node
    EXPECT_EQ(bench.Model().GetEditState(), 2);
    // The return value reports a change to the network, not a change on screen, so a move during
    // placement returns false and leaves the line unfinished.
    EXPECT_FALSE(bench.Event(kEventMove, 10, 0, {250, 260}));  // rubber band: no change
    EXPECT_EQ(bench.Model().GetEditState(), 2);
    EXPECT_TRUE(bench.Event(kEventDoubleClick, 10, 0, {300, 200}));
    EXPECT_EQ(bench.Model().GetEditState(), 1);
    EXPECT_TRUE(line->GetPolyline().IsFinished());
    EXPECT_EQ(bench.CountOf(10), 1);
    // A double click with nothing being placed changes nothing.
    EXPECT_FALSE(bench.Event(kEventDoubleClick, 10, 0, {300, 200}));
}

TEST(EditPlacing, APressThatReachesASecondBusEndsTheLine) {
    EditBench bench;
    KaBus* a = bench.PlaceBus({100, 100});
    KaBus* b = bench.PlaceBus({300, 100});
    ASSERT_TRUE(bench.Event(kEventPress, 11, 0, {104, 120}));
    auto* line = static_cast<KaLine*>(bench.Model().GetCurrentElement());
    // Lands 4 pixels left of the second bar, which runs from (300, 100) to (300, 140). Reaching
    // that bus completes both ends, so state 1 follows without a double click.
    EXPECT_TRUE(bench.Event(kEventPress, 11, 0, {296, 130}));
    EXPECT_EQ(bench.Model().GetEditState(), 1);
    EXPECT_EQ(line->GetConnectionIds()[0], a->GetID());
    EXPECT_EQ(line->GetConnectionIds()[1], b->GetID());
    // The next press of the tool starts a new element.
    EXPECT_TRUE(bench.Event(kEventPress, 11, 0, {500, 500}));
    // Tool 11 stores its elements in list 10, so the finished line and the newly started one are
    // counted together there.
    EXPECT_EQ(bench.CountOf(10), 2);
}

TEST(EditPlacing, AnArrowedLineHasExactlyTwoNodes) {
    EditBench bench;
    ASSERT_TRUE(bench.Event(kEventPress, 14, 0, {10, 10}));
    auto* arrow = static_cast<KaFreeLine*>(bench.Model().GetCurrentElement());
    ASSERT_NE(arrow, nullptr);
    // Tools 13 and 14 both give class tag 13, so the tag alone cannot identify an arrow; this flag
    // is checked as well.
    EXPECT_FALSE(arrow->IsCorridor());
    EXPECT_TRUE(bench.Event(kEventPress, 14, 0, {200, 50}));
    EXPECT_EQ(bench.Model().GetEditState(), 1);
    EXPECT_TRUE(arrow->GetPolyline().IsFinished());
    EXPECT_EQ(arrow->GetPolyline().GetNodeCount(), 2);
    // A third press starts another arrow instead of extending this one.
    EXPECT_TRUE(bench.Event(kEventPress, 14, 0, {300, 300}));
    EXPECT_EQ(bench.CountOf(13), 2);
    // The count is read again after the third press, because a new arrow in the list would not by
    // itself prove that the first one was left untouched.
    EXPECT_EQ(arrow->GetPolyline().GetNodeCount(), 2);
}

TEST(EditPlacing, CancelEndsAPlacementAndTheLineKeepsItsNodes) {
    EditBench bench;
    ASSERT_TRUE(bench.Event(kEventPress, 13, 0, {10, 10}));
    auto* corridor = static_cast<KaFreeLine*>(bench.Model().GetCurrentElement());
    bench.Event(kEventPress, 13, 0, {100, 10});
    // Cancel returns false although it ends the placement: state 2 becomes 1 and the current
    // element is cleared. A caller cannot use the result to learn whether something was being
    // placed.
    EXPECT_FALSE(bench.Event(kEventCancel, 13, 0, {0, 0}));
    EXPECT_EQ(bench.Model().GetEditState(), 1);
    EXPECT_EQ(bench.Model().GetCurrentElement(), nullptr);
    EXPECT_EQ(bench.CountOf(13), 1);
    // The pointer taken before the cancel is still usable because the element stays in its list.
    // Only a lower bound is checked, so the exact node count after a cancel is not fixed here.
    EXPECT_GE(corridor->GetPolyline().GetNodeCount(), 2);
}

TEST(EditPlacing, UnknownToolsAndEventsChangeNothing) {
    EditBench bench;
    // Valid drawing tools run from 1 to 17; these values lie just above, far above and below that
    // range.
    for (int tool : {18, 99, -1})
        EXPECT_FALSE(bench.Event(kEventPress, tool, 0, {10, 10})) << tool;
    for (int event : {12, -1, 1000})
        EXPECT_FALSE(bench.Event(event, 0, 0, {10, 10})) << event;
    // These are the list kinds, so 2, 11, 12, 14 and 17 are absent. CountOf gives -1 for a list
    // that does not exist, so a result of 0 also proves that each list is there.
    for (int kind : {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16})
        EXPECT_EQ(bench.CountOf(kind), 0);
}

// ---- selecting ----

TEST(EditSelecting, APressOnEmptySpaceDeselectsAndKeepsTheElementForTheMenu) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    // Placing the bus may already have asked for repaints; clearing the record makes the counts
    // below belong to the selection alone.
    bench.View().ClearRecord();

    EXPECT_FALSE(bench.Event(kEventPress, 0, 0, {100, 120}));  // selecting is no change
    EXPECT_EQ(bench.Model().GetEditState(), 3);
    EXPECT_EQ(bench.Model().GetCurrentElement(), bus);
    EXPECT_TRUE(bus->IsSelected());
    EXPECT_EQ(bench.View().WholeInvalidations(), 1);

    // Pressing the selected element again needs no repaint.
    bench.View().ClearRecord();
    bench.Event(kEventPress, 0, 0, {100, 121});
    EXPECT_TRUE(bench.View().Invalidations().empty());

    bench.View().ClearRecord();
    EXPECT_FALSE(bench.Event(kEventPress, 0, 0, {600, 600}));
    // A press that misses gives state 0 and keeps the current element, whereas a cancel gives
    // state 1 and clears it. Code that tests only the current element cannot tell whether anything
    // is selected.
    EXPECT_EQ(bench.Model().GetEditState(), 0);
    EXPECT_FALSE(bus->IsSelected());
    EXPECT_EQ(bench.Model().GetCurrentElement(), bus);
    EXPECT_EQ(bench.View().WholeInvalidations(), 1);

    // The current element was kept, so a right release on an element opens the menu.
    bench.View().ClearRecord();
    // Low word 200, high word 300. The values differ from the event point (100, 110) on purpose:
    // the menu request must forward the flags unchanged, not rebuild them from the point.
    const unsigned packed = (300u << 16) | 200u;
    EXPECT_FALSE(bench.Event(kEventRightRelease, 0, packed, {100, 110}));
    const auto menus = bench.View().RequestsWithCode(UM_ELEMENT_MENU);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].wParam, packed);
    EXPECT_EQ(menus[0].lParam, 0);
    // The right release selects the element under it by itself: the state was 0 before the event
    // and is 3 now, with no left press in between.
    EXPECT_EQ(bench.Model().GetEditState(), 3);
}

TEST(EditSelecting, ARightReleaseOpensNoMenuWithoutACurrentElementOrAHitOrWithATool) {
    EditBench bench;
    bench.PlaceBus({100, 100});
    // A fresh document: the bus is not current yet.
    EXPECT_FALSE(bench.Event(kEventRightRelease, 0, 0, {100, 120}));
    EXPECT_TRUE(bench.View().RequestsWithCode(UM_ELEMENT_MENU).empty());

    ASSERT_TRUE(bench.Select({100, 120}));
    bench.Event(kEventRightRelease, 0, 0, {700, 700});  // no hit
    EXPECT_EQ(bench.Model().GetEditState(), 0);
    // The point hits the bus, and a miss does not clear the current element, so the non-zero tool
    // is the only thing left that can hold the menu back.
    bench.Event(kEventRightRelease, 3, 0, {100, 120});  // a drawing tool
    EXPECT_TRUE(bench.View().RequestsWithCode(UM_ELEMENT_MENU).empty());
}

TEST(EditSelecting, SelectionFollowsTheListOrderBusesBeforeDevices) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    KaElement* load = bench.PlaceDevice(3, {105, 120});
    // The freshly placed load is still the current element; cancelling clears it, so the
    // selections below start without one.
    bench.Event(kEventCancel, 0, 0, {0, 0});
    ASSERT_TRUE(bench.Select({100, 120}));
    EXPECT_EQ(bench.Model().GetCurrentElement(), bus);
    // A point on the device only.
    RECT* r = load->GetBoundingRect();
    // A Win32 RECT excludes its bottom edge, so the last row that belongs to the rectangle is
    // bottom - 1.
    const POINT inside{(r->left + r->right) / 2, r->bottom - 1};
    ASSERT_TRUE(bench.Select(inside));
    EXPECT_EQ(bench.Model().GetCurrentElement(), load);
    EXPECT_FALSE(bus->IsSelected());
}

TEST(EditSelecting, CancelDeselectsWithoutARepaint) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    ASSERT_TRUE(bench.Select({100, 120}));
    bench.View().ClearRecord();
    bench.Model().CancelEdit();
    EXPECT_FALSE(bus->IsSelected());
    EXPECT_EQ(bench.Model().GetEditState(), 1);
    EXPECT_EQ(bench.Model().GetCurrentElement(), nullptr);
    // Only the selection state is reset. Since nothing is invalidated, a caller that needs the
    // screen to follow has to request the repaint itself.
    EXPECT_TRUE(bench.View().Invalidations().empty());
}

// ---- dragging ----

TEST(EditDragging, AMoveRepaintsOnlyTheAreaTheElementCoveredBeforeAndAfter) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    // With a scroll position of (0, 0) diagram and window coordinates would be equal and a missing
    // conversion would go unnoticed; unequal x and y also expose swapped axes.
    bench.View().SetScrollPosition({30, 40});
    ASSERT_TRUE(bench.Select({100, 120}));
    // Copied by value, because GetBoundingRect returns a pointer and the rectangle behind it may
    // change with the move.
    const RECT before = *bus->GetBoundingRect();
    bench.View().ClearRecord();

    // The offset is measured from the press point: (110, 125) minus (100, 120) moves the bus by 10
    // and 5.
    EXPECT_TRUE(bench.Event(kEventMove, 0, kLeftButton, {110, 125}));
    EXPECT_EQ(bench.Model().GetEditState(), 4);
    const RECT after = *bus->GetBoundingRect();
    EXPECT_EQ(after.left, before.left + 10);
    EXPECT_EQ(after.top, before.top + 5);

    ASSERT_EQ(bench.View().Invalidations().size(), 1u);
    const auto& inv = bench.View().Invalidations()[0];
    EXPECT_FALSE(inv.whole);
    EXPECT_TRUE(inv.erase);
    // Window coordinates: the diagram area minus the scroll position.
    EXPECT_TRUE(Contains(inv.rect, Shifted(before, {30, 40})));
    EXPECT_TRUE(Contains(inv.rect, Shifted(after, {30, 40})));
    // The containment checks alone would also accept a huge rectangle; these limits make sure that
    // the area stays close to the element.
    EXPECT_LT(inv.rect.right - inv.rect.left, 200);
    EXPECT_LT(inv.rect.bottom - inv.rect.top, 200);
    EXPECT_EQ(bench.Model().GetDirtyRect().Width(), 0) << "the area is emptied after the flush";

    // The same point again turns nothing; the state stays dragging.
    bench.View().ClearRecord();
    EXPECT_FALSE(bench.Event(kEventMove, 0, kLeftButton, {110, 125}));
    EXPECT_TRUE(bench.View().Invalidations().empty());
    EXPECT_EQ(bench.Model().GetEditState(), 4);

    // The release ends the drag but reports no change.
    EXPECT_FALSE(bench.Event(kEventRelease, 0, 0, {110, 125}));
    // State 4 outlives the release, so it must not be read as "the button is down"; the key flags
    // of the move event tell that.
    EXPECT_EQ(bench.Model().GetEditState(), 4);
}

TEST(EditDragging, OnlyTheLeftButtonAloneDragsAndOnlyFromASelection) {
    struct Case {
        const char* what;
        bool select;
        unsigned flags;
        bool drags;
    };
    // The flags must equal the left button exactly, not merely include it: left with Ctrl is 1 | 8
    // = 9 and does not drag.
    const Case cases[] = {
        {"left alone", true, kLeftButton, true},
        {"left with Ctrl", true, kLeftButton | kCtrlKey, false},
        {"no button", true, 0, false},
        {"right button", true, 2, false},
        {"nothing selected", false, kLeftButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditBench bench;
        KaBus* bus = bench.PlaceBus({100, 100});
        if (c.select) {
            ASSERT_TRUE(bench.Select({100, 120}));
        }
        const RECT before = *bus->GetBoundingRect();
        EXPECT_EQ(bench.Event(kEventMove, 0, c.flags, {120, 140}), c.drags);
        EXPECT_EQ(bus->GetBoundingRect()->left != before.left, c.drags);
        EXPECT_EQ(bench.Model().GetEditState() == 4, c.drags);
    }
}

TEST(EditDragging, TheFirstMoveToThePressPointTurnsSelectedIntoDraggingWithoutAChange) {
    EditBench bench;
    bench.PlaceBus({100, 100});
    ASSERT_TRUE(bench.Select({100, 120}));
    // A zero offset moves nothing, so the result is false, yet the state still goes from 3 to 4.
    // State and return value have to be checked separately.
    EXPECT_FALSE(bench.Event(kEventMove, 0, kLeftButton, {100, 120}));
    EXPECT_EQ(bench.Model().GetEditState(), 4);
}

TEST(EditDragging, ReleasingADraggedDeviceAttachesItToTheBusItWasDroppedOn) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    KaElement* load = bench.PlaceDevice(3, {400, 120});  // far from the bus: unattached
    ASSERT_EQ(load->GetConnectionIds()[0], 0);
    bench.Event(kEventCancel, 0, 0, {0, 0});
    RECT* r = load->GetBoundingRect();
    const POINT grip{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    ASSERT_TRUE(bench.Select(grip));
    ASSERT_EQ(bench.Model().GetCurrentElement(), load);
    // Drag the device so that its connection point lies beside the bar.
    const POINT end0 = load->GetEnd(0);
    // Moves the grip by the distance end 0 still has to go to reach (105, 120). If end 0 were at
    // (400, 120), the offset would be (-295, 0). The grip itself may lie anywhere on the device.
    const POINT target{grip.x + (105 - end0.x), grip.y + (120 - end0.y)};
    ASSERT_TRUE(bench.Event(kEventMove, 0, kLeftButton, target));
    bench.View().ClearRecord();
    // The release returns false even though it attaches the device, so the result does not reveal
    // a new connection; the view learns of it through the whole repaint.
    EXPECT_FALSE(bench.Event(kEventRelease, 0, 0, target));
    EXPECT_EQ(load->GetConnectionIds()[0], bus->GetID());
    EXPECT_GE(bench.View().WholeInvalidations(), 1);
}

// ---- switching, disconnecting, deleting ----

TEST(EditCommands, ContextCommandsNeedACurrentElement) {
    EditBench bench;
    bench.PlaceBus({100, 100});
    for (int event : {kEventSwitch, kEventDisconnect, kEventDelete, kEventProperties, kEventFormat})
        EXPECT_FALSE(bench.Command(event)) << event;
    EXPECT_EQ(bench.CountOf(1), 1);
    // Properties and format normally ask the view, so an empty record shows that they stop before
    // sending a request, not just that they return false.
    EXPECT_TRUE(bench.View().Requests().empty());
}

TEST(EditCommands, OnOffSwitchesTheElementAndRepaints) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    ASSERT_TRUE(bench.Select({100, 120}));
    bench.View().ClearRecord();
    EXPECT_TRUE(bench.Command(kEventSwitch));
    EXPECT_EQ(bus->IsInService(), 0);
    EXPECT_EQ(bench.View().WholeInvalidations(), 1);
    EXPECT_TRUE(bench.Command(kEventSwitch));
    EXPECT_EQ(bus->IsInService(), 1);
    // Outside remote mode nothing goes to a server.
    EXPECT_TRUE(bench.View().RequestsWithCode(UM_REMOTE_SEND).empty());
}

TEST(EditCommands, DisconnectDetachesTheLineFromBothBuses) {
    EditBench bench;
    KaBus* a = bench.PlaceBus({100, 100});
    KaBus* b = bench.PlaceBus({300, 100});
    bench.Event(kEventPress, 10, 0, {104, 120});
    auto* line = static_cast<KaLine*>(bench.Model().GetCurrentElement());
    bench.Event(kEventPress, 10, 0, {296, 130});
    // Guards the test: if the second end had never attached, the zero ids checked after the
    // disconnect would prove nothing.
    ASSERT_EQ(line->GetConnectionIds()[1], b->GetID());
    // The midpoint between the two presses: (104 + 296) / 2 = 200 and (120 + 130) / 2 = 125, well
    // away from both bars, so the line is hit and not a bus.
    ASSERT_TRUE(bench.Select({200, 125}));
    ASSERT_EQ(bench.Model().GetCurrentElement(), line);

    EXPECT_TRUE(bench.Command(kEventDisconnect));
    EXPECT_EQ(line->GetConnectionIds()[0], 0);
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
    // A connection is recorded on both sides, as an id at the line's end and as an entry in the
    // bus's list. Clearing one side only would leave a stale reference.
    EXPECT_TRUE(a->GetConnectedIds().empty());
    EXPECT_TRUE(b->GetConnectedIds().empty());
}

TEST(EditCommands, DeletingRemovesTheElementAndDetachesIt) {
    struct Case {
        const char* what;
        int event;
        unsigned flags;
        bool deletes;
    };
    // For the key event the key code travels in the flags argument; 45 is the neighbour of the
    // Delete code 46. The menu command carries no key code.
    const Case cases[] = {
        {"Delete key", kEventKey, kDeleteKeyCode, true},
        {"another key", kEventKey, 45, false},
        {"menu Delete", kEventDelete, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditBench bench;
        KaBus* bus = bench.PlaceBus({100, 100});
        KaElement* load = bench.PlaceDevice(3, {105, 120});
        bench.Event(kEventCancel, 0, 0, {0, 0});
        RECT* r = load->GetBoundingRect();
        ASSERT_TRUE(bench.Select({(r->left + r->right) / 2, r->bottom - 1}));
        // Saved before the event, because the load pointer must not be used once the element may
        // have been deleted; the lookup below goes by id.
        const int id = load->GetID();
        bench.View().ClearRecord();

        EXPECT_EQ(bench.Event(c.event, 0, c.flags, {0, 0}), c.deletes);
        EXPECT_EQ(bench.Model().GetElementById(id) == nullptr, c.deletes);
        if (c.deletes) {
            EXPECT_TRUE(bus->GetConnectedIds().empty());
            EXPECT_EQ(bench.Model().GetCurrentElement(), nullptr);
            EXPECT_EQ(bench.Model().GetEditState(), 1);
            EXPECT_EQ(bench.View().WholeInvalidations(), 1);
        }
    }
}

TEST(EditCommands, TheDeleteKeyActsOnlyOnASelection) {
    EditBench bench;
    bench.PlaceBus({100, 100});
    ASSERT_TRUE(bench.Select({100, 120}));
    bench.Event(kEventPress, 0, 0, {600, 600});  // state 0, the bus is still current
    // The bus is still current here, so what blocks the deletion is state 0.
    EXPECT_FALSE(bench.Event(kEventKey, 0, kDeleteKeyCode, {0, 0}));
    EXPECT_EQ(bench.CountOf(1), 1);
}

TEST(EditCommands, TheDeleteKeyOnASelectedLabelHidesItAndKeepsTheElement) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    RecordingCanvas canvas;
    bench.Model().Draw(&canvas);  // labels are measured when first drawn
    const RECT* r = bus->GetLabel(KaBus::kVoltageLabel)->GetRect();
    ASSERT_GT(r->right - r->left, 0);
    const POINT onLabel{r->left + 1, r->top + 1};
    // Makes sure that the point lies outside the bus's own rectangle; otherwise the press could
    // select the bus body, and the key would then delete the whole element.
    ASSERT_FALSE(PtInRect(*bus->GetBoundingRect(), onLabel));
    ASSERT_TRUE(bench.Select(onLabel));
    ASSERT_EQ(bus->GetSelectedLabel(), KaBus::kVoltageLabel);
    // Copied before the key event, which ends the selection, so that the flag of the right label
    // can still be looked up afterwards.
    const int label = bus->GetSelectedLabel();

    EXPECT_TRUE(bench.Event(kEventKey, 0, kDeleteKeyCode, {0, 0}));
    EXPECT_EQ(bench.Model().GetElementById(bus->GetID()), bus);
    EXPECT_EQ(bus->GetLabelFlags()[label], 0);
    EXPECT_EQ(bench.Model().GetEditState(), 1);
    EXPECT_EQ(bench.Model().GetCurrentElement(), nullptr);
}

// ---- requests ----

TEST(EditRequests, PropertiesAndFormatAreAskedOfTheViewWithTheirCodes) {
    struct Case {
        int event;
        std::uint32_t code;
        std::intptr_t answer;
        bool changed;
    };
    // The two requests refuse differently: properties with 0, format with -1. Format answers with
    // a colour, and 0 is a valid COLORREF (black), so it cannot stand for a refusal there.
    const Case cases[] = {
        {kEventProperties, UM_ELEMENT_PROPERTIES, 1, true},
        {kEventProperties, UM_ELEMENT_PROPERTIES, 0, false},
        {kEventFormat, UM_ELEMENT_FORMAT, 0x00FF00, true},
        {kEventFormat, UM_ELEMENT_FORMAT, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " answer " << c.answer);
        EditBench bench;
        KaBus* bus = bench.PlaceBus({100, 100});
        ASSERT_TRUE(bench.Select({100, 120}));
        bench.View().ClearRecord();
        // The answer has to be in place before the command, whose result already depends on it.
        bench.View().SetDefaultAnswer(c.code, c.answer);

        EXPECT_EQ(bench.Command(c.event), c.changed);
        ASSERT_EQ(bench.View().Requests().size(), 1u);
        const auto& request = bench.View().Requests()[0];
        EXPECT_EQ(request.code, c.code);
        // The pointer is converted to IKaElement before it becomes an integer, since a base
        // pointer may have a different address from the KaBus pointer. A receiver must cast it
        // back to IKaElement.
        EXPECT_EQ(request.wParam, reinterpret_cast<std::uintptr_t>(static_cast<IKaElement*>(bus)));
        EXPECT_EQ(bench.View().WholeInvalidations(), c.changed ? 1 : 0);
        if (c.event == kEventFormat && c.changed) {
            EXPECT_EQ(bus->GetColor(), static_cast<COLORREF>(c.answer));
        }
    }
}

TEST(EditRequests, TheCodesCountFromTheMessageBaseTheViewGave) {
    EXPECT_EQ(UM_ELEMENT_PROPERTIES, 1025u);
    EXPECT_EQ(UM_ELEMENT_MENU, 1026u);
    EXPECT_EQ(UM_ELEMENT_FORMAT, 1027u);
    EXPECT_EQ(UM_REMOTE_SEND, 1028u);

    EditBench bench;
    bench.Model().SetMessageBase(5000);
    bench.PlaceBus({100, 100});
    ASSERT_TRUE(bench.Select({100, 120}));
    bench.Command(kEventProperties);
    bench.Event(kEventRightRelease, 0, 0, {100, 120});
    bench.Command(kEventFormat);
    // Switching sends a request only in remote mode, so the fourth code needs it. It is turned on
    // last, after the three requests that also exist locally.
    bench.Model().SetRemoteMode(true);
    bench.Command(kEventSwitch);
    std::vector<std::uint32_t> codes;
    for (const auto& r : bench.View().Requests())
        codes.push_back(r.code);
    // The offsets from the base are 0 for properties, 1 for the menu, 2 for format and 3 for
    // remote sending, so a base of 5000 gives 5000 to 5003.
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{5000, 5001, 5002, 5003}));
}

// ---- remote mode ----

TEST(EditRemote, OnlySelectionTheMenuAndItsCommandsReachARemoteModel) {
    EditBench bench;
    KaBus* bus = bench.PlaceBus({100, 100});
    // The bus must exist before this call, since remote mode refuses to place elements.
    bench.Model().SetRemoteMode(true);
    bench.View().ClearRecord();

    // Placing, dragging, releasing, double clicks and keys do nothing.
    EXPECT_FALSE(bench.Event(kEventPress, 1, 0, {300, 300}));
    EXPECT_FALSE(bench.Event(kEventPress, 10, 0, {104, 120}));
    EXPECT_EQ(bench.CountOf(1), 1);
    EXPECT_EQ(bench.CountOf(10), 0);

    ASSERT_TRUE(bench.Select({100, 120}));
    const RECT before = *bus->GetBoundingRect();
    EXPECT_FALSE(bench.Event(kEventMove, 0, kLeftButton, {150, 150}));
    EXPECT_EQ(bus->GetBoundingRect()->left, before.left);
    EXPECT_FALSE(bench.Event(kEventKey, 0, kDeleteKeyCode, {0, 0}));
    EXPECT_FALSE(bench.Command(kEventDelete));
    EXPECT_FALSE(bench.Command(kEventDisconnect));
    EXPECT_EQ(bench.CountOf(1), 1);
    // None of the refused events disturbed the selection made above: the state is neither 4 after
    // the move nor 1 after the delete attempts.
    EXPECT_EQ(bench.Model().GetEditState(), 3);

    // The context menu says it is the remote variant.
    bench.Event(kEventRightRelease, 0, 7, {100, 120});
    const auto menus = bench.View().RequestsWithCode(UM_ELEMENT_MENU);
    ASSERT_EQ(menus.size(), 1u);
    // Same request code as in local mode; only lParam differs, 1 here against 0 there, so the view
    // must read it to choose the menu.
    EXPECT_EQ(menus[0].lParam, 1);

    // ON/OFF switches first, then tells the server the new state.
    std::vector<std::string> texts;
    // The text arrives as a pointer in wParam and a length in lParam. It is copied during the call
    // with that length, so the test needs neither a terminator nor a buffer that outlives the
    // request.
    bench.View().SetHandler([&texts](std::uint32_t code, std::uintptr_t w, std::intptr_t l) {
        if (code == UM_REMOTE_SEND)
            texts.emplace_back(reinterpret_cast<const char*>(w), static_cast<std::size_t>(l));
        // The handler answers 0 to everything, and the switch still takes effect locally, as the
        // service checks below show.
        return std::intptr_t{0};
    });
    EXPECT_TRUE(bench.Command(kEventSwitch));
    EXPECT_EQ(bus->IsInService(), 0);
    EXPECT_TRUE(bench.Command(kEventSwitch));
    // Each text names the state after the switch: the bus starts in service, so the first command
    // sends OFF and the second ON.
    EXPECT_EQ(texts, (std::vector<std::string>{"OFF BUS BUS=Bus1", "ON BUS BUS=Bus1"}));
}

}  // namespace
}  // namespace orv::test
