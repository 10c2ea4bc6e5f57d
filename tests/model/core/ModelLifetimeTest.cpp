// Drawing order, broadcasts and the model's lifetime.
#include "tests/model/TestNetwork.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

// The twelve lists by their list kind, in the model's field order.
constexpr int kListKinds[12] = {1, 10, 4, 5, 6, 3, 7, 8, 16, 9, 13, 15};

TEST_F(ModelFixture, DrawFollowsTheListOrderWithTheSymbolFontSelected) {
    // Two elements per list, the higher id filed first; each draws a line whose start
    // names its list and whose end names its number.
    for (int kind : kListKinds) {
        // 7 is filed before 3, so the ascending numbers expected below can only come from id
        // order, not from filing order.
        for (int number : {7, 3})
            AddProbe(kind, number, {kind, 0}, {kind, number});
    }
    RecordingCanvas canvas;
    const LOGFONT before = canvas.GetFont();
    model->Draw(&canvas);

    std::vector<std::string> order;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCall::Kind::Line)) {
        // The line runs from (kind, 0) to (kind, number), so kind 10 number 3 reads back as
        // "10/3".
        order.push_back(std::to_string(call.points[0].x) + "/" + std::to_string(call.points[1].y));
        EXPECT_EQ(call.state.font, *model->GetLabelFont());
    }
    // Buses, kind 1, come after the device lists and kind 10; only kinds 13 and 15 are drawn over
    // them.
    EXPECT_THAT(order, ElementsAre("10/3", "10/7", "4/3", "4/7", "5/3", "5/7", "6/3", "6/7",
                                   "3/3", "3/7", "7/3", "7/7", "8/3", "8/7", "16/3", "16/7",
                                   "9/3", "9/7", "1/3", "1/7", "13/3", "13/7", "15/3", "15/7"));
    EXPECT_EQ(canvas.GetFont(), before);
    // A default state with the canvas's own position copied in, so the comparison covers
    // everything but the position.
    CanvasState fresh;
    fresh.position = canvas.GetCurrentPosition();  // lines move it; nothing restores it
    EXPECT_EQ(canvas.GetState(), fresh) << "every pen, brush and font came back";
}

TEST_F(ModelFixture, BackgroundColourReachesOnlyTheListedKinds) {
    // Set before any probe exists, because an element takes its pen and brush from the settings
    // when it is constructed.
    model->SetLineColor(0x111111);
    std::map<int, ProbeElement*> byKind;
    for (int kind : kListKinds)
        byKind[kind] = AddProbe(kind, 1);
    model->SetBackgroundColor(0x00C0FF);

    EXPECT_EQ(model->GetBackgroundColor(), 0x00C0FFu);
    for (int kind : {10, 4, 5, 6, 3, 7, 8, 9})
        EXPECT_EQ(byKind[kind]->GetBrush().color, 0x00C0FFu) << kind;
    // These three keep 0xFFFFFF, the default background they were constructed with.
    for (int kind : {16, 13, 15})
        EXPECT_EQ(byKind[kind]->GetBrush().color, 0xFFFFFFu) << kind;
    // Buses are filled with their own line colour and keep it.
    EXPECT_EQ(byKind[1]->GetBrush().color, 0x111111u);
}

TEST(PowerSystemLifetime, ReleaseDeletesEveryElementFromFreeTextsToBuses) {
    ScopedRecordingNotifier notifier;
    IPowerSystem* face = CreatePowerSystemModel();
    ASSERT_NE(face, nullptr);
    auto* model = static_cast<PowerSystem*>(face);
    // A new model starts at zero references, so the two AddRef calls below mean that the second
    // Release deletes it.
    EXPECT_EQ(model->GetReferenceCount(), 0);
    face->AddRef();
    face->AddRef();

    // Filled by callbacks that run while the model is being deleted, so it has to outlive the last
    // Release.
    std::vector<std::string> deaths;
    // Each element reaches its owner and the bus it hangs on while it is deleted.
    const int busId = MakeId(1, 1);
    for (int kind : kListKinds) {
        for (int number : {2, 1}) {
            auto* probe = new ProbeElement(model, MakeId(number, kind), {}, {}, kind);
            if (kind != 1)
                probe->SetConnectedId(0, busId);
            probe->onDeath = [&deaths, model, busId, kind](ProbeElement& self) {
                std::string entry = std::to_string(kind) + ":" + std::to_string(self.GetID() >> 8);
                // Buses must go last, because a device looks up its bus by id while it dies. The
                // element itself has to be out of its list before it is deleted, so a lookup of
                // its own id must give null.
                if (kind != 1 && model->GetElementById(busId) == nullptr)
                    entry += " lost its bus";
                if (model->GetElementById(self.GetID()) != nullptr)
                    entry += " still filed";
                deaths.push_back(entry);
            };
            ASSERT_TRUE(model->AddElement(probe));
        }
    }

    face->Release();
    EXPECT_TRUE(deaths.empty()) << "one reference is left";
    face->Release();
    // The exact reverse of kListKinds, with ascending numbers inside each list.
    EXPECT_THAT(deaths, ElementsAre("15:1", "15:2", "13:1", "13:2", "9:1", "9:2", "16:1", "16:2",
                                    "8:1", "8:2", "7:1", "7:2", "3:1", "3:2", "6:1", "6:2",
                                    "5:1", "5:2", "4:1", "4:2", "10:1", "10:2", "1:1", "1:2"));
    EXPECT_TRUE(notifier.Empty());
}

TEST(PowerSystemLifetime, ReleaseFromOneToZeroDeletesAtOnce) {
    IPowerSystem* face = CreatePowerSystemModel();
    auto* model = static_cast<PowerSystem*>(face);
    face->AddRef();
    bool deleted = false;
    auto* text = new ProbeElement(model, MakeId(1, 15), {}, {}, 15);
    text->onDeath = [&](ProbeElement&) { deleted = true; };
    model->AddElement(text);
    // The model and the filed text are gone after this call; only the local flag may still be
    // read.
    face->Release();
    EXPECT_TRUE(deleted);
}

TEST(PowerSystemLifetime, AnElementThatWasNeverFiledIsDestroyedWithoutTouchingOthers) {
    IPowerSystem* face = CreatePowerSystemModel();
    auto* model = static_cast<PowerSystem*>(face);
    face->AddRef();
    auto* bus = new ProbeElement(model, MakeId(1, 1), {}, {}, 1);
    auto* line = new ProbeElement(model, MakeId(4, 10), {0, 0}, {9, 9}, 10);
    line->SetConnectedId(0, bus->GetID());
    bus->SetConnectedId(0, line->GetID());
    ASSERT_TRUE(model->AddElement(bus));
    ASSERT_TRUE(model->AddElement(line));

    // A duplicate of the line's id as a loading element: no owner, so it reaches nobody.
    auto* duplicate = new ProbeElement(10);
    duplicate->SetConnectedId(0, bus->GetID());
    duplicate->Delete();
    EXPECT_EQ(bus->GetConnectionIds()[0], line->GetID());
    face->Release();
}

// A probe that records the directions it is handed.
class DirectedProbe : public ProbeElement {
public:
    using ProbeElement::ProbeElement;
    // Keeps a copy, because the caller goes on changing and reusing the same structure.
    void SetDirections(const BusDirection* d) override { received.push_back(*d); }
    std::vector<BusDirection> received;
};

TEST_F(ModelFixture, BusDirectionsGoToTheElementOfTheId) {
    auto* bus = new DirectedProbe(model, MakeId(3, 1), {}, {}, 1);
    ASSERT_TRUE(model->AddElement(bus));
    BusDirection d;
    d.hasGenerator = 1;
    d.busId = bus->GetID();
    d.kPgen = 0.25;
    model->SetBusDirections(&d);
    d.busId = MakeId(4, 1);  // names no element
    model->SetBusDirections(&d);
    model->SetBusDirections(nullptr);
    // Three calls, one delivery: 0x301 is filed, 0x401 names nothing and null is ignored.
    ASSERT_EQ(bus->received.size(), 1u);
    EXPECT_EQ(bus->received[0].kPgen, 0.25);
}

}  // namespace
}  // namespace orv::test
