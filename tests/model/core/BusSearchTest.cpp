// The searches that need a real bus, and creation by class tag.
#include "tests/model/TestNetwork.h"
#include "model/ElementFactory.h"
#include "model/elements/KaBus.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {
namespace {

// The search takes a kind and, last, the bus at a branch's other end, or 0 when that does not
// matter. It follows the order of the Connect calls, so number 9 of kind 4 is found before number
// 1.
TEST_F(ModelFixture, FindAttachedElementWalksTheBusListInOrder) {
    const POINT at{100, 100};
    auto* bus = new KaBus(model, MakeId(1, 1), &at, 1);
    ASSERT_TRUE(model->AddElement(bus));
    ProbeElement* load = AddProbe(3, 2);
    ProbeElement* firstGenerator = AddProbe(4, 9);
    ProbeElement* secondGenerator = AddProbe(4, 1);
    ProbeElement* toB = AddProbe(10, 1);
    ProbeElement* toC = AddProbe(10, 2);
    const int busB = MakeId(2, 1), busC = MakeId(3, 1);
    // The two branches hold the bus at opposite ends, so the far bus must be recognised at either
    // end.
    toB->SetConnectedId(0, bus->GetID());
    toB->SetConnectedId(1, busB);
    toC->SetConnectedId(0, busC);
    toC->SetConnectedId(1, bus->GetID());
    // MakeId(77, 4) names no element and comes first among kind 4, so the search has to pass over
    // it without a notice.
    for (int id : {MakeId(77, 4), load->GetID(), firstGenerator->GetID(),
                   secondGenerator->GetID(), toB->GetID(), toC->GetID()})
        bus->Connect(id, nullptr);

    EXPECT_EQ(model->FindAttachedElement(bus, 4, 0), firstGenerator) << "list order, not ids";
    EXPECT_EQ(model->FindAttachedElement(bus, 3, 0), load);
    EXPECT_EQ(model->FindAttachedElement(bus, 10, busC), toC);
    EXPECT_EQ(model->FindAttachedElement(bus, 10, busB), toB);
    EXPECT_EQ(model->FindAttachedElement(bus, 10, MakeId(4, 1)), nullptr);
    EXPECT_EQ(model->FindAttachedElement(bus, 9, 0), nullptr);
    EXPECT_EQ(model->FindAttachedElement(load, 4, 0), nullptr) << "not a bus";
    EXPECT_EQ(model->FindAttachedElement(nullptr, 4, 0), nullptr);
    EXPECT_TRUE(notifier.Empty());
}

TEST(ElementFactory, EveryClassTagMakesItsClass) {
    for (int tag = 1; tag <= 17; ++tag) {
        SCOPED_TRACE(tag);
        // The deleter frees the element through Delete even when an assertion leaves the test
        // early, and it is not run for a null result.
        std::unique_ptr<KaElement, void (*)(KaElement*)> e(CreateEmptyElement(tag),
                                                          [](KaElement* p) { p->Delete(); });
        ASSERT_NE(e, nullptr);
        // An arrowed line is a free line whose record holds the mode.
        EXPECT_EQ(e->GetClassType(), tag == 14 ? 13 : tag);
        EXPECT_EQ(e->GetType(false), ListKindOf(tag));
        EXPECT_EQ(e->GetOwner(), nullptr);
    }
    // 0 and 18 lie just outside the valid range of 1 to 17.
    for (int tag : {0, 18, -1, 255})
        EXPECT_EQ(CreateEmptyElement(tag), nullptr) << tag;
}

}  // namespace
}  // namespace orv::test
