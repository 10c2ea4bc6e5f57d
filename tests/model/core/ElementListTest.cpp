/*
 * Checks an id-keyed list that owns its elements and is walked with a cursor kept inside the list.
 * MoveFirst sets the cursor, and each GetNext hands out one entry, steps on and tells whether
 * another follows. Ids come out in ascending order whatever the order of adding. Remove only takes
 * an entry out, leaving the caller to delete it, while the list's destructor deletes whatever is
 * still in it.
 */
#include "tests/model/ProbeElement.h"
#include "model/ElementList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

// Walks the list with its cursor, the way its callers do.
std::vector<int> WalkIds(ElementList& list) {
    std::vector<int> ids;
    // GetNext reports whether an entry follows the one it just returned, so the body must run once
    // before the flag is tested; an empty list is caught by MoveFirst.
    if (list.MoveFirst()) {
        int more = 0;
        do {
            int id = 0;
            IKaElement* e = nullptr;
            list.GetNext(&more, &id, &e);
            EXPECT_NE(e, nullptr);
            EXPECT_EQ(e->GetID(), id);
            ids.push_back(id);
        } while (more);
    }
    return ids;
}

ProbeElement* Probe(int id, std::vector<int>* deaths = nullptr) {
    // The death callback keeps the pointer to the vector, so the vector has to outlive the probe.
    auto* p = new ProbeElement(nullptr, id, {}, {}, id & 0xFF);
    if (deaths)
        p->onDeath = [deaths](ProbeElement& self) { deaths->push_back(self.GetID()); };
    return p;
}

TEST(ElementList, CursorHandsOutElementsInAscendingIdOrder) {
    ElementList list;
    list.Add(0x301, Probe(0x301));
    list.Add(0x101, Probe(0x101));
    list.Add(0x201, Probe(0x201));
    EXPECT_THAT(WalkIds(list), ElementsAre(0x101, 0x201, 0x301));
}

TEST(ElementList, OneElementIsHandedOutWithMoreZeroAndThenNothing) {
    ElementList list;
    IKaElement* only = Probe(0x10F);
    list.Add(0x10F, only);
    ASSERT_TRUE(list.MoveFirst());
    int more = -1, id = -1;
    IKaElement* e = nullptr;
    list.GetNext(&more, &id, &e);
    EXPECT_EQ(more, 0);
    EXPECT_EQ(id, 0x10F);
    EXPECT_EQ(e, only);
    list.GetNext(&more, &id, &e);  // past the end
    EXPECT_EQ(more, 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(e, nullptr);
}

TEST(ElementList, EmptyListHasNothingToWalk) {
    ElementList list;
    EXPECT_FALSE(list.MoveFirst());
    int more = -1, id = -1;
    // A pointer that is not null to begin with shows that GetNext itself writes null.
    IKaElement* e = reinterpret_cast<IKaElement*>(1);
    list.GetNext(&more, &id, &e);
    EXPECT_EQ(more, 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(e, nullptr);
}

TEST(ElementList, AddKeepsTheFirstElementOfAnIdAndRemoveDoesNotDelete) {
    std::vector<int> deaths;
    ElementList list;
    IKaElement* first = Probe(0x103, &deaths);
    ProbeElement* second = Probe(0x103, &deaths);
    EXPECT_TRUE(list.Add(0x103, first));
    EXPECT_FALSE(list.Add(0x103, second));
    IKaElement* found = nullptr;
    EXPECT_TRUE(list.Lookup(0x103, &found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(list.GetCount(), 1);
    // A refused element stays with the caller, who has to delete it.
    second->Delete();

    list.Remove(0x103);
    EXPECT_FALSE(list.Lookup(0x103, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(deaths, std::vector<int>{0x103});  // only the one deleted by hand
    first->Delete();
}

TEST(ElementList, RemovingTheEntryUnderTheCursorLetsTheWalkGoOn) {
    ElementList list;
    for (int id : {0x101, 0x201, 0x301})
        list.Add(id, Probe(id));
    ASSERT_TRUE(list.MoveFirst());
    int more = 0, id = 0;
    IKaElement* e = nullptr;
    list.GetNext(&more, &id, &e);  // cursor now on 0x201
    IKaElement* removed = list.Find(0x201);
    // The cursor stands on the entry being removed, so Remove has to carry it on to 0x301 before
    // the element is gone.
    list.Remove(0x201);
    removed->Delete();
    list.GetNext(&more, &id, &e);
    EXPECT_EQ(id, 0x301);
    EXPECT_EQ(more, 0);
}

TEST(ElementList, DestructionDeletesInAscendingIdOrder) {
    // Declared outside the inner block because the list's destructor still writes to it.
    std::vector<int> deaths;
    {
        ElementList list;
        for (int id : {0x50A, 0x10A, 0x30A})
            list.Add(id, Probe(id, &deaths));
    }
    EXPECT_THAT(deaths, ElementsAre(0x10A, 0x30A, 0x50A));
}

}  // namespace
}  // namespace orv::test
