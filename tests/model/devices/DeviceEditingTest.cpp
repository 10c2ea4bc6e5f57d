// Buses and devices driven through the model's edit events, as the view drives them.
#include "DeviceNetwork.h"

#include <gmock/gmock.h>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

// Each test gets a fresh network and sends events as numbers. Event 0 places an element, or
// selects one when the tool is 0; 4 drags, 1 releases and 7 switches the current element in or out
// of service.
class DeviceEditing : public ::testing::Test {
protected:
    // One edit event at p with the tool; the model's result.
    bool Event(int event, int tool, unsigned flags, POINT p) {
        return net.Model().OnEditEvent(event, tool, flags, &p, &net.View());
    }
    // The cast gives null if the model returns null or an object of another class.
    KaElement* Element(int id) { return dynamic_cast<KaElement*>(net.Model().GetElementById(id)); }

    DeviceNetwork net;
};

TEST_F(DeviceEditing, DraggingABusWithTheMouseCarriesItsDevices) {
    // An id is the running number shifted left by 8 plus the list kind, so the order of these
    // three events fixes the ids used below.
    ASSERT_TRUE(Event(0, 1, 0, {100, 100}));  // bus, id 0x101
    ASSERT_TRUE(Event(0, 4, 0, {105, 120}));  // generator, id 0x204
    ASSERT_TRUE(Event(0, 3, 0, {95, 130}));   // load, id 0x303
    auto* bus = dynamic_cast<KaBus*>(Element(0x101));
    KaElement* gen = Element(0x204);
    KaElement* load = Element(0x303);
    ASSERT_TRUE(bus && gen && load);
    EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(0x204, 0x303));
    EXPECT_EQ(bus->GetBusType(), 4);  // the generator made it a generator bus

    // Selecting returns false although the bus becomes the current element, while placing and
    // dragging return true.
    EXPECT_FALSE(Event(0, 0, 0, {100, 110}));  // select the bar
    ASSERT_EQ(net.Model().GetCurrentElement(), bus);
    EXPECT_TRUE(Event(4, 0, 1, {130, 100}));   // drag 30 right, 10 up
    EXPECT_FALSE(Event(1, 0, 0, {130, 100}));  // release
    EXPECT_EQ(*bus->GetBoundingRect(), (RECT{128, 90, 132, 130}));
    EXPECT_EQ(gen->GetEnd(0), (POINT{150, 110}));
    EXPECT_EQ(gen->GetEnd(1), (POINT{170, 110}));
    // The load was attached with end 0 at (80, 130), and the drag adds (30, -10). End 1 stays 30
    // pixels to the left of it.
    EXPECT_EQ(load->GetEnd(0), (POINT{110, 120}));
    EXPECT_EQ(load->GetEnd(1), (POINT{80, 120}));
    EXPECT_TRUE(net.Notifier().Empty());
}

TEST_F(DeviceEditing, ADeviceDroppedNextToABusAttachesOnRelease) {
    ASSERT_TRUE(Event(0, 1, 0, {100, 100}));
    ASSERT_TRUE(Event(0, 7, 0, {300, 120}));  // a shunt far from the bus, id 0x207
    KaElement* shunt = Element(0x207);
    ASSERT_NE(shunt, nullptr);
    ASSERT_EQ(shunt->GetConnectionIds()[0], 0);

    EXPECT_FALSE(Event(0, 0, 0, {300, 140}));  // inside the symbol rectangle
    ASSERT_EQ(net.Model().GetCurrentElement(), shunt);
    // From the press at x 300 this is a shift of 196 pixels to the left. It brings end 0 within 4
    // pixels of the bus's centre line, but the end is not pulled to x 120 until the release.
    EXPECT_TRUE(Event(4, 0, 1, {104, 140}));
    EXPECT_EQ(shunt->GetEnd(0), (POINT{104, 120}));
    // Clears what placing and dragging recorded, so the count below belongs to the release alone.
    net.View().ClearRecord();
    EXPECT_FALSE(Event(1, 0, 0, {104, 140}));
    EXPECT_EQ(shunt->GetConnectionIds()[0], 0x101);
    EXPECT_EQ(shunt->GetEnd(0), (POINT{120, 120}));
    EXPECT_EQ(net.View().WholeInvalidations(), 1);  // attached: the view is repainted
}

TEST_F(DeviceEditing, SwitchingABusFromTheMenuSwitchesItsDevices) {
    ASSERT_TRUE(Event(0, 1, 0, {100, 100}));
    ASSERT_TRUE(Event(0, 16, 0, {95, 120}));  // a capacitor bank, id 0x210
    ASSERT_TRUE(Event(0, 5, 0, {105, 120}));  // a synchronous compensator, id 0x305
    EXPECT_FALSE(Event(0, 0, 0, {100, 105}));
    // Event 7 acts on the element selected just before, so its point does not matter. Sending it
    // again switches back.
    EXPECT_TRUE(Event(7, 0, 0, {0, 0}));
    EXPECT_EQ(Element(0x101)->IsInService(), 0);
    EXPECT_EQ(Element(0x210)->IsInService(), 0);
    EXPECT_EQ(Element(0x305)->IsInService(), 0);
    EXPECT_TRUE(Event(7, 0, 0, {0, 0}));
    EXPECT_EQ(Element(0x210)->IsInService(), 1);
    EXPECT_EQ(Element(0x305)->IsInService(), 1);
}

TEST_F(DeviceEditing, PropertiesAreAskedOfTheViewWithTheElement) {
    KaBus* bus = net.AddBus({100, 100});
    std::vector<KaElement*> elements = {
        bus,
        net.Add<KaGenerator>({105, 104}, 4),
        net.Add<KaSyncCompensator>({105, 110}, 5),
        net.Add<KaVarCompensator>({105, 116}, 6),
        net.AddLoad({95, 104}),
        net.Add<KaShunt>({95, 110}, 7),
        net.Add<KaCapacitor>({95, 116}, 8),
        net.Add<KaReactor>({95, 122}, 9),
        net.Add<KaVarCapacitorBank>({95, 128}, 16),
        net.Add<KaVarReactorBank>({95, 134}, 17),
    };
    for (KaElement* e : elements) {
        SCOPED_TRACE(e->GetClassType());
        net.View().ClearRecord();
        net.View().QueueAnswer(UM_ELEMENT_PROPERTIES, 1);
        // Answer 1 makes EditProperties return true and answer 2 makes it return false, so the
        // order of the two queued answers matters.
        net.View().QueueAnswer(UM_ELEMENT_PROPERTIES, 2);
        EXPECT_TRUE(e->EditProperties());
        EXPECT_FALSE(e->EditProperties());
        const auto requests = net.View().RequestsWithCode(UM_ELEMENT_PROPERTIES);
        ASSERT_EQ(requests.size(), 2u);
        // The address sent is that of the IKaElement base. The static_cast comes first because a
        // base can lie at another address than the whole object, and a receiver casting back to
        // IKaElement* needs exactly this one.
        EXPECT_EQ(requests[0].wParam, reinterpret_cast<std::uintptr_t>(static_cast<IKaElement*>(e)));
        EXPECT_EQ(requests[0].lParam, 0);
    }
}

TEST_F(DeviceEditing, PlacedElementsTakeTheModelsSettings) {
    PowerSystem& model = net.Model();
    LOGFONT font = MakeLogFont(-15, "Courier New", 700);
    // The settings are made before anything is placed, since placing is when an element takes them
    // over.
    model.SetLabelLogFont(&font);
    model.SetFontColor(0x00AA00);
    model.SetLineColor(0x123456);
    model.SetLineWidth(3);
    model.SetBackgroundColor(0xEEEEEE);
    int number = 0;
    for (int tool : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17}) {
        SCOPED_TRACE(tool);
        ASSERT_TRUE(Event(0, tool, 0, {100 * tool, 500}));
        // The id holds the list kind, not the tool. Tool 16 is the tenth placed, so its id is (10
        // << 8) | 16 = 0xA10. Each turn has to place exactly one element, or the numbers fall out
        // of step.
        KaElement* placed = Element((++number << 8) | ListKindOf(tool));
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->GetClassType(), tool);
        // An element without labels would skip the loop below and pass unchecked.
        ASSERT_GT(placed->GetLabelTotal(), 0u);
        for (std::size_t i = 0; i < placed->GetLabelTotal(); ++i) {
            EXPECT_EQ(*placed->GetLabel(i)->GetFont(), font);
            EXPECT_EQ(placed->GetLabel(i)->GetColor(), 0x00AA00u);
        }
        EXPECT_EQ(placed->GetPen(), Pen::Solid(3, 0x123456));
        // Tools 1 and 2 are the bus bars, filled with the line colour. The other symbols are
        // filled with the background colour.
        EXPECT_EQ(placed->GetBrush().color, tool <= 2 ? 0x123456u : 0xEEEEEEu);
    }
}

}  // namespace
}  // namespace orv::test
