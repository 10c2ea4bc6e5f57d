// A model driven through its edit events the way the diagram view drives it, with a
// recording view, a recording notifier and predictable element ids.
#pragma once

#include "model/IPowerSystem.h"
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaElement.h"
#include "tests/model/TestNetwork.h"

#include <gtest/gtest.h>

namespace orv::test {

// The Delete key code and key-state flags; the edit events are those of IPowerSystem.h.
constexpr unsigned kDeleteKeyCode = 46;
constexpr unsigned kLeftButton = 1;
constexpr unsigned kCtrlKey = 8;

class EditBench : public TestNetwork {
public:
    bool Event(int event, int tool, unsigned flags, POINT p) {
        return Model().OnEditEvent(event, tool, flags, &p, &View());
    }
    // A context-menu command (the view passes flags 0 and the point 0, 0).
    bool Command(int event) { return Event(event, 0, 0, {0, 0}); }
    bool Select(POINT p) {
        Event(kEventPress, 0, 0, p);
        return Model().GetEditState() == 3;
    }

    // Places a vertical bus at p through the bus tool; bars run down 40 pixels from p.
    KaBus* PlaceBus(POINT p) {
        const int before = CountOf(1);
        EXPECT_TRUE(Event(kEventPress, 1, 0, p));
        EXPECT_EQ(CountOf(1), before + 1);
        return static_cast<KaBus*>(LastOf(1));
    }
    // Places a device of the tool at p (one press); the new element is current.
    KaElement* PlaceDevice(int tool, POINT p) {
        EXPECT_TRUE(Event(kEventPress, tool, 0, p));
        return static_cast<KaElement*>(Model().GetCurrentElement());
    }

    int CountOf(int listKind) {
        ElementList* list = Model().FindElementList(listKind);
        return list ? list->GetCount() : -1;
    }
    // The element with the highest id of the list (ids grow with every draw here).
    IKaElement* LastOf(int listKind) {
        ElementList* list = Model().FindElementList(listKind);
        if (list == nullptr || list->IsEmpty())
            return nullptr;
        return std::prev(list->end())->second;
    }
};

}  // namespace orv::test
