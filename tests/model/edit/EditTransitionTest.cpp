// The editing state machine as one table: from each edit state, one event with its tool,
// flags and point, and what it reports, the state and current element it leaves, the menu
// requests it sends and the buses that remain.
#include "tests/model/edit/EditBench.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

constexpr POINT kOnBus{100, 120};   // on the bar of the bus placed at (100, 100)
constexpr POINT kEmpty{600, 600};   // far from every element
constexpr POINT kElsewhere{110, 130};
constexpr POINT kLineStart{400, 400};

// A bench with one bus and the model brought into the edit state:
//   0  the bus selected, then a press on empty space (the bus stays current)
//   1  right after placing the bus (nothing current)
//   2  a line started at kLineStart
//   3  the bus selected
//   4  the bus selected and dragged by (5, 5)
void EnterState(EditBench& bench, int state) {
    bench.PlaceBus({100, 100});
    switch (state) {
    case 0:
        bench.Event(kEventPress, 0, 0, kOnBus);
        bench.Event(kEventPress, 0, 0, kEmpty);
        break;
    case 2:
        bench.Event(kEventPress, 10, 0, kLineStart);
        break;
    case 3:
        bench.Event(kEventPress, 0, 0, kOnBus);
        break;
    case 4:
        bench.Event(kEventPress, 0, 0, kOnBus);
        bench.Event(kEventMove, 0, kLeftButton, {105, 125});
        break;
    default:
        break;
    }
    ASSERT_EQ(bench.Model().GetEditState(), state);
}

// The current element after the event, against the one before it.
enum Current { kSame, kOther, kNone };

TEST(EditTransitions, EveryStateAnswersEachEventAsTabled) {
    struct Row {
        int state;
        int event;
        int tool;
        unsigned flags;
        POINT point;
        bool changed;
        int stateAfter;
        int menus;      // context-menu requests sent
        int busesAfter;
        Current current;
    };
    const Row rows[] = {
        // nothing selected, the bus still current
        {0, kEventPress, 0, 0, kOnBus, false, 3, 0, 1, kSame},
        {0, kEventMove, 0, kLeftButton, kElsewhere, false, 0, 0, 1, kSame},
        {0, kEventKey, 0, kDeleteKeyCode, {}, false, 0, 0, 1, kSame},
        {0, kEventRightRelease, 0, 0, kOnBus, false, 3, 1, 1, kSame},
        {0, kEventRightRelease, 0, 0, kEmpty, false, 0, 0, 1, kSame},
        {0, kEventSwitch, 0, 0, {}, true, 0, 0, 1, kSame},
        {0, kEventDisconnect, 0, 0, {}, true, 0, 0, 1, kSame},
        {0, kEventProperties, 0, 0, {}, true, 0, 0, 1, kSame},
        {0, kEventDelete, 0, 0, {}, true, 1, 0, 0, kNone},
        // idle, nothing current
        {1, kEventPress, 0, 0, kOnBus, false, 3, 0, 1, kOther},
        {1, kEventPress, 0, 0, kEmpty, false, 0, 0, 1, kNone},
        {1, kEventRightRelease, 0, 0, kOnBus, false, 1, 0, 1, kNone},
        {1, kEventMove, 0, kLeftButton, kElsewhere, false, 1, 0, 1, kNone},
        {1, kEventDoubleClick, 10, 0, kEmpty, false, 1, 0, 1, kNone},
        {1, kEventKey, 0, kDeleteKeyCode, {}, false, 1, 0, 1, kNone},
        {1, kEventSwitch, 0, 0, {}, false, 1, 0, 1, kNone},
        {1, kEventDelete, 0, 0, {}, false, 1, 0, 1, kNone},
        {1, kEventPress, 2, 0, kEmpty, true, 1, 0, 2, kNone},
        // placing a line
        {2, kEventMove, 10, 0, {450, 450}, false, 2, 0, 1, kSame},
        {2, kEventPress, 10, 0, {500, 450}, true, 2, 0, 1, kSame},
        {2, kEventRelease, 10, 0, {500, 450}, false, 2, 0, 1, kSame},
        {2, kEventDoubleClick, 10, 0, {500, 450}, true, 1, 0, 1, kSame},
        {2, kEventPress, 14, 0, {500, 450}, true, 1, 0, 1, kSame},
        {2, kEventCancel, 10, 0, {}, false, 1, 0, 1, kNone},
        {2, kEventKey, 0, kDeleteKeyCode, {}, false, 2, 0, 1, kSame},
        {2, kEventPress, 0, 0, kOnBus, false, 3, 0, 1, kOther},
        {2, kEventPress, 0, 0, kEmpty, false, 0, 0, 1, kSame},
        {2, kEventPress, 1, 0, kEmpty, true, 1, 0, 2, kSame},
        // the bus selected
        {3, kEventPress, 0, 0, kOnBus, false, 3, 0, 1, kSame},
        {3, kEventPress, 0, 0, kEmpty, false, 0, 0, 1, kSame},
        {3, kEventPress, 1, 0, kEmpty, true, 1, 0, 2, kSame},
        {3, kEventPress, 3, 0, kEmpty, true, 1, 0, 1, kOther},
        {3, kEventPress, 10, 0, kEmpty, true, 2, 0, 1, kOther},
        {3, kEventPress, 14, 0, kEmpty, true, 2, 0, 1, kOther},
        {3, kEventRelease, 0, 0, kOnBus, false, 3, 0, 1, kSame},
        {3, kEventRightRelease, 0, 0, kOnBus, false, 3, 1, 1, kSame},
        {3, kEventRightRelease, 0, 0, kEmpty, false, 0, 0, 1, kSame},
        {3, kEventRightRelease, 3, 0, kOnBus, false, 3, 0, 1, kSame},
        {3, kEventDoubleClick, 0, 0, kOnBus, false, 3, 0, 1, kSame},
        {3, kEventMove, 0, kLeftButton, kOnBus, false, 4, 0, 1, kSame},
        {3, kEventMove, 0, kLeftButton, kElsewhere, true, 4, 0, 1, kSame},
        {3, kEventMove, 0, 0, kElsewhere, false, 3, 0, 1, kSame},
        {3, kEventCancel, 0, 0, {}, false, 1, 0, 1, kNone},
        {3, kEventKey, 0, 45, {}, false, 3, 0, 1, kSame},
        {3, kEventKey, 0, kDeleteKeyCode, {}, true, 1, 0, 0, kNone},
        {3, kEventSwitch, 0, 0, {}, true, 3, 0, 1, kSame},
        {3, kEventDisconnect, 0, 0, {}, true, 3, 0, 1, kSame},
        {3, kEventDelete, 0, 0, {}, true, 1, 0, 0, kNone},
        {3, kEventProperties, 0, 0, {}, true, 3, 0, 1, kSame},
        {3, kEventFormat, 0, 0, {}, false, 3, 0, 1, kSame},
        {3, 12, 0, 0, kOnBus, false, 3, 0, 1, kSame},
        // dragging the bus
        {4, kEventMove, 0, kLeftButton, kElsewhere, true, 4, 0, 1, kSame},
        {4, kEventMove, 0, kLeftButton | kCtrlKey, kElsewhere, false, 4, 0, 1, kSame},
        {4, kEventMove, 0, 0, kElsewhere, false, 4, 0, 1, kSame},
        {4, kEventRelease, 0, 0, kElsewhere, false, 4, 0, 1, kSame},
        {4, kEventDoubleClick, 0, 0, kElsewhere, false, 4, 0, 1, kSame},
        {4, kEventPress, 0, 0, kEmpty, false, 0, 0, 1, kSame},
        {4, kEventCancel, 0, 0, {}, false, 1, 0, 1, kNone},
        {4, kEventKey, 0, kDeleteKeyCode, {}, true, 1, 0, 0, kNone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "state " << r.state << ", event " << r.event << ", tool "
                                        << r.tool << ", flags " << r.flags << ", point ("
                                        << r.point.x << ", " << r.point.y << ")");
        EditBench bench;
        EnterState(bench, r.state);
        // The dialogs: properties accepted, format cancelled.
        bench.View().SetDefaultAnswer(UM_ELEMENT_PROPERTIES, 1);
        bench.View().SetDefaultAnswer(UM_ELEMENT_FORMAT, -1);
        bench.View().ClearRecord();
        IKaElement* before = bench.Model().GetCurrentElement();

        EXPECT_EQ(bench.Event(r.event, r.tool, r.flags, r.point), r.changed);
        EXPECT_EQ(bench.Model().GetEditState(), r.stateAfter);
        EXPECT_EQ(static_cast<int>(bench.View().RequestsWithCode(UM_ELEMENT_MENU).size()), r.menus);
        EXPECT_EQ(bench.CountOf(1), r.busesAfter);
        IKaElement* after = bench.Model().GetCurrentElement();
        switch (r.current) {
        case kSame: EXPECT_EQ(after, before); break;
        case kOther: EXPECT_TRUE(after != nullptr && after != before); break;
        case kNone: EXPECT_EQ(after, nullptr); break;
        }
    }
}

}  // namespace
}  // namespace orv::test
