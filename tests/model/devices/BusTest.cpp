// Bus bars: placement, labels, catching line ends, moves, switching, drawing and records.
#include "model/ElementFactory.h"
#include "DeviceNetwork.h"

#include "tests/support/LocaleGuard.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

// The degree sign as the single byte 0xB0, its Latin-1 code, not the two bytes of UTF-8; the label
// texts are compared byte by byte.
const std::string kDegree(1, static_cast<char>(0xB0));

// ---- placement ----

TEST(BusPlacement, BarsLabelsAndDataOfBothOrientations) {
    struct Case {
        bool vertical;
        RECT bar;
        POINT nameCorner, voltageCorner;
        int classTag;
    };
    // The placing point is the middle of the top or left end: the vertical bar spans x 98..102 and
    // y 100..140, the horizontal one x 100..140 and y 98..102.
    const Case cases[] = {
        {true, {98, 100, 102, 140}, {85, 85}, {80, 143}, 1},
        {false, {100, 98, 140, 102}, {70, 85}, {145, 85}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        // A new network for each case, so that the bus is the first one and is named Bus1 both
        // times.
        DeviceNetwork net;
        KaBus* bus = net.AddBus({100, 100}, c.vertical);
        EXPECT_EQ(*bus->GetBoundingRect(), c.bar);
        EXPECT_EQ(bus->GetClassType(), c.classTag);
        EXPECT_EQ(bus->GetType(false), 1);
        EXPECT_EQ(bus->IsVertical(), c.vertical);
        EXPECT_EQ(bus->GetBarLength(), 40);
        EXPECT_EQ(LabelCorner(bus, 0), c.nameCorner);
        EXPECT_EQ(LabelCorner(bus, 1), c.voltageCorner);
        EXPECT_EQ(LabelText(bus, 0), "Bus1");
        // The text a bus gets at placing; the computed form with the degree sign appears once
        // RefreshLabels runs.
        EXPECT_EQ(LabelText(bus, 1), "V=1.0/0.0");
        EXPECT_THAT(bus->GetLabelFlags(), ElementsAre(1, 1));
        // End 0 at the placing point, end 1 40 pixels above it; no connections at the ends.
        EXPECT_EQ(bus->GetEnd(0), (POINT{100, 100}));
        EXPECT_EQ(bus->GetEnd(1), (POINT{100, 60}));
        EXPECT_EQ(bus->GetConnectionIds()[0], 0);
        EXPECT_EQ(bus->GetConnectionIds()[1], 0);
        EXPECT_TRUE(bus->GetConnectedIds().empty());

        double* data = nullptr;
        LabelFlags* flags = nullptr;
        bus->GetDataAndLabelFlags(&data, &flags);
        // Both pointers lead into the bus itself, so a write through them changes the element; the
        // round-trip test below hides a label that way.
        ASSERT_EQ(data, bus->GetData());
        EXPECT_EQ(flags, &bus->GetLabelFlags());
        EXPECT_THAT(std::vector<double>(data, data + KaBus::kDataCount),
                    ElementsAre(100.0, 1.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0));
    }
}

TEST(BusPlacement, BarLengthGrowsFromTheTopOrLeftEnd) {
    DeviceNetwork net;
    KaBus* vertical = net.AddBus({100, 100}, true);
    KaBus* horizontal = net.AddBus({300, 100}, false);
    vertical->SetBarLength(100);
    horizontal->SetBarLength(100);
    EXPECT_EQ(*vertical->GetBoundingRect(), (RECT{98, 100, 102, 200}));
    EXPECT_EQ(*horizontal->GetBoundingRect(), (RECT{300, 98, 400, 102}));
    EXPECT_EQ(vertical->GetBarLength(), 100);
}

// ---- labels ----

TEST(BusLabels, VoltageInKilovoltsAndAngleWithTheDegreeSign) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    // Null recomputes the text from the stored data: entry 0 times entry 1, here 100.0 x 1.0, then
    // the angle in entry 2.
    bus->RefreshLabels(nullptr);
    EXPECT_EQ(LabelText(bus, 1), "V=100/0" + kDegree);

    // Values carry entries 0 to 6.
    const double values[7] = {230.0, 1.0234, -12.3456, 1.05, 4.0, 0.9, 1.1};
    // 230.0 x 1.0234 is 235.38, shown as 235, and -12.3456 is shown as -12.3. Entries 7 to 9 are
    // not part of the input and keep their values.
    bus->RefreshLabels(values);
    EXPECT_EQ(LabelText(bus, 1), "V=235/-12.3" + kDegree);
    EXPECT_THAT(std::vector<double>(bus->GetData(), bus->GetData() + 10),
                ElementsAre(230.0, 1.0234, -12.3456, 1.05, 4.0, 0.9, 1.1, 0.0, 0.0, 0.0));

    bus->SetName("North");
    EXPECT_EQ(LabelText(bus, 0), "North");

    // Remote mode drops the "V=" in front; the null refresh keeps the stored values.
    net.Model().SetRemoteMode(true);
    bus->RefreshLabels(nullptr);
    EXPECT_EQ(LabelText(bus, 1), "235/-12.3" + kDegree);
    EXPECT_EQ(LabelText(bus, 0), "North");
}

TEST(BusLabels, NumbersIgnoreADecimalCommaLocale) {
    // Declared first, so that the comma is in force while the label is written. The C library's
    // number formatting would give 2,5 under it, but the label must read 2.5; 138.0 x 0.987 is
    // 136.2, shown as 136.
    orv::test::ScopedDecimalCommaLocale locale;
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    const double values[7] = {138.0, 0.987, 2.5, 1.0, 1.0, 0.0, 0.0};
    bus->RefreshLabels(values);
    EXPECT_EQ(LabelText(bus, 1), "V=136/2.5" + kDegree);
}

// ---- catching line ends ----

TEST(BusAutoConnect, VerticalBarCatchesEndsAlongItsLength) {
    struct Case {
        POINT end;
        bool caught;
        POINT movedTo;
    };
    // The reach is a squared distance of 50 from the bar's box, x 98..102 and y 100..140. A caught
    // end is moved to 20 pixels from the centre line, x 80 or 120, and keeps its y.
    const Case cases[] = {
        {{95, 120}, true, {80, 120}},
        {{104, 138}, true, {120, 138}},
        {{104, 150}, false, {104, 150}},  // squared distance 104 from the right edge's end
        {{109, 120}, true, {120, 120}},   // 7 pixels off the right edge: 49
        {{110, 120}, false, {110, 120}},  // 8 pixels off: 64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x << "," << c.end.y);
        DeviceNetwork net;
        // The line has to exist before the bus, since placing the bus is what catches the end; no
        // AutoConnect call follows.
        ProbeLine* line = AddProbeLine(net, {c.end.x - 200, c.end.y}, c.end);
        KaBus* bus = net.AddBus({100, 100});
        EXPECT_EQ(line->GetEnd(1), c.movedTo);
        if (c.caught) {
            // An attachment is kept on both sides: the line's end slot holds the bus id and the
            // bus lists the line.
            EXPECT_EQ(line->GetConnectionIds()[1], bus->GetID());
            EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(line->GetID()));
        } else {
            EXPECT_EQ(line->GetConnectionIds()[1], 0);
            EXPECT_TRUE(bus->GetConnectedIds().empty());
        }
        EXPECT_EQ(line->GetConnectionIds()[0], 0);  // the far end stays free
    }
}

TEST(BusAutoConnect, HorizontalBarCatchesOnlyEndsAtItsShortEnds) {
    DeviceNetwork net;
    // This end is only 3 pixels below the bar, yet it stays free, because it is far from both
    // short ends.
    ProbeLine* middle = AddProbeLine(net, {120, 300}, {120, 105});
    ProbeLine* atLeft = AddProbeLine(net, {99, 300}, {99, 101});
    KaBus* bus = net.AddBus({100, 100}, false);
    EXPECT_EQ(middle->GetEnd(1), (POINT{120, 105}));
    EXPECT_EQ(middle->GetConnectionIds()[1], 0);
    // Caught at the left end: x is brought to the bar's start at 100 and y to 20 pixels below the
    // centre line.
    EXPECT_EQ(atLeft->GetEnd(1), (POINT{100, 120}));
    EXPECT_EQ(atLeft->GetConnectionIds()[1], bus->GetID());
    EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(atLeft->GetID()));
}

TEST(BusAutoConnect, DraggedBusPicksUpFreeEndsAndReportsIt) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    ProbeLine* a = AddProbeLine(net, {300, 110}, {245, 110});
    ProbeLine* b = AddProbeLine(net, {300, 130}, {255, 130});
    EXPECT_FALSE(bus->AutoConnect());  // nothing near the bar yet

    bus->SetSelected(true);
    bus->Move(150, 0);  // bar now at x 248..252
    EXPECT_TRUE(bus->AutoConnect());
    EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(a->GetID(), b->GetID()));
    // The centre line is now x 250. The end at 245 lies to its left and goes to 230, the one at
    // 255 goes to 270.
    EXPECT_EQ(a->GetEnd(1), (POINT{230, 110}));
    EXPECT_EQ(b->GetEnd(1), (POINT{270, 130}));
    // Ends already attached are not taken twice.
    EXPECT_FALSE(bus->AutoConnect());
    EXPECT_EQ(bus->GetConnectedIds().size(), 2u);
}

// ---- distance ----

TEST(BusDistance, NearestPointLiesTwentyPixelsOffTheBarTowardThePoint) {
    DeviceNetwork net;
    KaBus* vertical = net.AddBus({100, 100});
    KaBus* horizontal = net.AddBus({300, 100}, false);
    POINT nearest{};
    const POINT right{105, 120}, leftBelow{95, 150};
    // The result is the squared distance to the centre line, 5 x 5 = 25, not to the point handed
    // back, which is 15 pixels away.
    EXPECT_EQ(vertical->DistanceTo(&right, &nearest), 25);
    EXPECT_EQ(nearest, (POINT{120, 120}));
    // Past the lower end the y part counts too: 25 + 100 = 125, and the point is held at y 140.
    EXPECT_EQ(vertical->DistanceTo(&leftBelow, &nearest), 125);
    EXPECT_EQ(nearest, (POINT{80, 140}));
    // A point on the centre line goes to the left (x not below the point's).
    const POINT onLine{100, 110};
    EXPECT_EQ(vertical->DistanceTo(&onLine, &nearest), 0);
    EXPECT_EQ(nearest, (POINT{80, 110}));
    const POINT below{320, 103};
    EXPECT_EQ(horizontal->DistanceTo(&below, &nearest), 9);
    EXPECT_EQ(nearest, (POINT{320, 120}));
}

// ---- attaching devices and the bus type ----

TEST(BusType, AttachingDevicesRaisesTheType) {
    struct Case {
        int startType;
        int kind;
        int expected;
    };
    // Kinds 4, 5 and 6 raise type 1 to 4, while kind 4 leaves types 0 and 2 as they are. Kinds 16
    // and 17 give 7 from each start type tried. Kinds 3, 7, 8 and 9 leave type 1 alone.
    const Case cases[] = {
        {1, 4, 4}, {1, 5, 4}, {1, 6, 4}, {0, 4, 0}, {2, 4, 2},
        {1, 16, 7}, {0, 17, 7}, {4, 16, 7}, {7, 16, 7},
        {1, 3, 1}, {1, 7, 1}, {1, 8, 1}, {1, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.startType << " kind " << c.kind);
        DeviceNetwork net;
        KaBus* bus = net.AddBus({100, 100});
        // Written after the bus is placed and before the device, because attaching the device
        // reads the type and may change it.
        bus->GetData()[KaBus::kBusType] = c.startType;
        const POINT at{105, 120};
        switch (c.kind) {
        case 3: net.AddLoad(at); break;
        case 4: net.Add<KaGenerator>(at, 4); break;
        case 5: net.Add<KaSyncCompensator>(at, 5); break;
        case 6: net.Add<KaVarCompensator>(at, 6); break;
        case 7: net.Add<KaShunt>(at, 7); break;
        case 8: net.Add<KaCapacitor>(at, 8); break;
        case 9: net.Add<KaReactor>(at, 9); break;
        case 16: net.Add<KaVarCapacitorBank>(at, 16); break;
        case 17: net.Add<KaVarReactorBank>(at, 17); break;
        }
        EXPECT_EQ(bus->GetConnectedIds().size(), 1u);
        EXPECT_EQ(bus->GetBusType(), c.expected);
    }
}

TEST(BusDirections, FactorsGoToTheFirstGeneratorAndLoad) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    // Placed first, so it comes first in the attached list and is the one generator to receive
    // kPgen; the second keeps its 1.0.
    auto* g1 = net.Add<KaGenerator>({105, 110}, 4);
    auto* g2 = net.Add<KaGenerator>({105, 130}, 4);
    KaLoad* load = net.AddLoad({95, 120});
    BusDirection d;
    d.hasGenerator = 1;
    d.hasLoad = 1;
    d.busId = bus->GetID();
    d.kPgen = 0.5;
    d.kPload = 2.0;
    d.kQload = 3.0;
    net.Model().SetBusDirections(&d);
    EXPECT_EQ(g1->GetData()[KaGenerator::kPgenFactor], 0.5);
    EXPECT_EQ(g2->GetData()[KaGenerator::kPgenFactor], 1.0);
    EXPECT_EQ(load->GetData()[KaLoad::kPloadFactor], 2.0);
    EXPECT_EQ(load->GetData()[KaLoad::kQloadFactor], 3.0);

    // With the flags at 0 the 9.0 values must be passed over, so the factors from the first call
    // remain.
    d.hasGenerator = 0;
    d.kPgen = 9.0;
    d.hasLoad = 0;
    d.kPload = 9.0;
    bus->SetDirections(&d);
    EXPECT_EQ(g1->GetData()[KaGenerator::kPgenFactor], 0.5);
    EXPECT_EQ(load->GetData()[KaLoad::kPloadFactor], 2.0);
}

// ---- connections ----

TEST(BusConnections, AttachedListKeepsDuplicatesAndDisconnectRemovesThemAll) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    // Ids are taken as given, without a check that they name an element, and are kept in the order
    // of attaching.
    EXPECT_TRUE(bus->Connect(0x305, nullptr));
    EXPECT_TRUE(bus->Connect(0x405, nullptr));
    EXPECT_TRUE(bus->Connect(0x305, nullptr));
    EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(0x305, 0x405, 0x305));
    bus->Disconnect(0x305);
    EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(0x405));
}

TEST(BusConnections, NeighbouringBusesAreFoundOverLinesOnly) {
    DeviceNetwork net;
    KaBus* a = net.AddBus({100, 100});
    KaBus* b = net.AddBus({300, 100});
    KaBus* c = net.AddBus({100, 300});
    // Two parallel lines from a to b, one from a to c, and a generator on a.
    for (int y : {110, 130}) {
        ProbeLine* line = AddProbeLine(net, {120, y}, {280, y});
        const POINT from{120, y}, to{280, y};
        // Both sides are set by hand: the line's ends, each picked by its point, and the lists of
        // the two buses. A neighbour is found by going from the bus's list to the line and on to
        // its other end.
        line->Connect(a->GetID(), &from);
        line->Connect(b->GetID(), &to);
        a->Connect(line->GetID(), nullptr);
        b->Connect(line->GetID(), nullptr);
    }
    ProbeLine* down = AddProbeLine(net, {80, 120}, {80, 320});
    const POINT top{80, 120}, bottom{80, 320};
    down->Connect(a->GetID(), &top);
    down->Connect(c->GetID(), &bottom);
    a->Connect(down->GetID(), nullptr);
    c->Connect(down->GetID(), nullptr);
    net.Add<KaGenerator>({105, 120}, 4);
    a->Connect(0x7F0001, nullptr);  // an id that names nothing is skipped

    std::vector<IKaElement*> neighbours;
    a->GetConnectedElements(neighbours);
    // b appears twice, once for each parallel line; the generator adds nothing because it leads to
    // no other bus.
    EXPECT_THAT(neighbours, ElementsAre(b, b, c));
}

// ---- moves ----

TEST(BusMove, MovingTheBarCarriesEveryAttachedDeviceAndLabel) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);
    auto* cap = net.Add<KaCapacitor>({95, 130}, 8);
    const RECT genRect = *gen->GetBoundingRect();
    const POINT genLabel = LabelCorner(gen, 0);
    const POINT busLabel = LabelCorner(bus, 1);
    const POINT capEnd0 = cap->GetEnd(0);

    bus->SetSelected(true);
    bus->Move(30, -10);
    EXPECT_EQ(*bus->GetBoundingRect(), (RECT{128, 90, 132, 130}));
    EXPECT_EQ(LabelCorner(bus, 1), (POINT{busLabel.x + 30, busLabel.y - 10}));
    // The bus's own end points and centre stay.
    EXPECT_EQ(bus->GetEnd(0), (POINT{100, 100}));
    EXPECT_EQ(gen->GetEnd(0), (POINT{150, 110}));
    EXPECT_EQ(gen->GetEnd(1), (POINT{170, 110}));
    RECT moved = genRect;
    OffsetRect(moved, 30, -10);
    EXPECT_EQ(*gen->GetBoundingRect(), moved);
    EXPECT_EQ(LabelCorner(gen, 0), (POINT{genLabel.x + 30, genLabel.y - 10}));
    EXPECT_EQ(cap->GetEnd(0), (POINT{capEnd0.x + 30, capEnd0.y - 10}));
    // End 1 was 10 pixels below end 0, so after moving up by 10 its y equals the old y of end 0.
    EXPECT_EQ(cap->GetEnd(1), (POINT{capEnd0.x + 30, capEnd0.y}));
    // Still attached.
    EXPECT_EQ(gen->GetConnectionIds()[0], bus->GetID());
    EXPECT_EQ(bus->GetConnectedIds().size(), 2u);
}

TEST(BusMove, DraggedBusRepaintsWhereItsDevicesWereAndWhereTheyGo) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);
    const RECT before = *gen->GetBoundingRect();
    net.Model().InvalidateElementRect(nullptr, nullptr);  // flush what placing collected
    // The collected area is empty at this point. After the move it has to cover the generator's
    // old place on the left and its new one 200 pixels to the right.
    bus->SetSelected(true);
    bus->Move(200, 0);
    const RECT dirty = net.Model().GetDirtyRect();
    EXPECT_LE(dirty.left, before.left);
    EXPECT_GE(dirty.right, gen->GetBoundingRect()->right);
}

// ---- switching ----

TEST(BusService, SwitchingABusReachesEveryAttachedElementAndBack) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    // A braced list is evaluated from left to right, so devices[0] is the generator and devices[1]
    // the load. Each point lies 5 pixels from the centre line, so each device attaches itself when
    // placed.
    std::vector<KaElement*> devices = {
        net.Add<KaGenerator>({105, 104}, 4), net.AddLoad({95, 108}),
        net.Add<KaSyncCompensator>({105, 112}, 5), net.Add<KaVarCompensator>({105, 116}, 6),
        net.Add<KaShunt>({95, 120}, 7), net.Add<KaCapacitor>({95, 124}, 8),
        net.Add<KaReactor>({95, 128}, 9), net.Add<KaVarCapacitorBank>({95, 132}, 16),
        net.Add<KaVarReactorBank>({95, 136}, 17),
    };
    ProbeLine* line = AddProbeLine(net, {300, 110}, {104, 110});
    // Needed for the line, which was added after the bus; the devices are attached already. That
    // makes nine devices and one line.
    bus->AutoConnect();
    ASSERT_EQ(bus->GetConnectedIds().size(), devices.size() + 1);
    devices.push_back(line);
    KaElement* elsewhere = net.Add<KaGenerator>({500, 500}, 4);

    bus->SetInService(false);
    EXPECT_EQ(bus->IsInService(), 0);
    for (KaElement* e : devices)
        EXPECT_EQ(e->IsInService(), 0) << "kind " << e->GetType(false);
    EXPECT_EQ(elsewhere->IsInService(), 1);
    EXPECT_EQ(LabelText(devices[1], 0), "Sl=0/0");  // the load's label follows

    // One element switched alone later does not change the bus.
    devices[0]->SetInService(true);
    EXPECT_EQ(bus->IsInService(), 0);

    bus->SetInService(true);
    for (KaElement* e : devices)
        EXPECT_EQ(e->IsInService(), 1) << "kind " << e->GetType(false);
    EXPECT_EQ(LabelText(devices[1], 0), "Sl=1/0");
}

TEST(BusService, BusesListedUnderEachOtherAreSwitchedOnce) {
    // Only a damaged document lists a bus under another; switching must still end.
    DeviceNetwork net;
    KaBus* a = net.AddBus({100, 100});
    KaBus* b = net.AddBus({300, 100});
    // Following the lists without a stop would lead from a to b and back to a for ever. The switch
    // has to end after both buses are off.
    a->Connect(b->GetID(), nullptr);
    b->Connect(a->GetID(), nullptr);
    a->SetInService(false);
    EXPECT_EQ(a->IsInService(), 0);
    EXPECT_EQ(b->IsInService(), 0);
}

// ---- deleting and disconnecting ----

TEST(BusDelete, DeletingABusLeavesItsDevicesAndLinesWithFreeEnds) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);
    ProbeLine* line = AddProbeLine(net, {300, 110}, {104, 110});
    bus->AutoConnect();
    ASSERT_EQ(line->GetConnectionIds()[1], bus->GetID());
    // The bus is unfiled first and then deleted. Its devices are still filed, so it can reach them
    // by id through the model and free their ends.
    net.Model().RemoveElementById(bus->GetID());
    bus->Delete();
    EXPECT_EQ(gen->GetConnectionIds()[0], 0);
    // 0 marks a free end; the generator's second slot holds -1, which names no element either.
    EXPECT_EQ(gen->GetConnectionIds()[1], -1);
    EXPECT_EQ(line->GetConnectionIds()[1], 0);
}

TEST(BusDelete, DisconnectAllEmptiesTheListAndFreesTheEnds) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* load = net.AddLoad({95, 120});
    bus->DisconnectAll();
    EXPECT_TRUE(bus->GetConnectedIds().empty());
    EXPECT_EQ(load->GetConnectionIds()[0], 0);
}

// ---- drawing ----

TEST(BusDraw, StubsAndBreakerSquaresFollowTheServiceState) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);  // end 0 at (120, 120)
    KaLoad* load = net.AddLoad({95, 130});            // end 0 at (80, 130)
    load->SetInService(false);

    RecordingCanvas dc;
    bus->Draw(&dc);
    // The bar comes first, then a stub and a breaker square for each attached element in the order
    // of attaching. A stub runs from the centre line, x 100, to the device's end 0. The square
    // reaches 2 pixels around that end when the device is in service and 3 when it is not:
    // 118..122 against 77..83.
    EXPECT_THAT(ShapeCalls(dc), ElementsAre("Rectangle 98,100,102,140", "Line 100,120 120,120",
                                    "Rectangle 118,118,122,122", "Line 100,130 80,130",
                                    "Rectangle 77,127,83,133"));
    // Closed breakers in the bar's brush, open ones filled with the background colour.
    const auto rects = dc.CallsOf(CanvasCall::Kind::Rectangle);
    EXPECT_EQ(rects[0].state.brush, bus->GetBrush());
    EXPECT_EQ(rects[1].state.brush, bus->GetBrush());
    EXPECT_EQ(rects[2].state.brush, Brush::Solid(0xFFFFFF));
    // The fill chosen for the breakers must not stay selected after drawing.
    EXPECT_EQ(dc.GetState().brush, kDefaultBrush);
    (void)gen;

    // Selected: pen and brush blue.
    bus->SetSelected(true);
    dc.Clear();
    bus->Draw(&dc);
    EXPECT_EQ(dc.CallsOf(CanvasCall::Kind::Rectangle)[0].state.brush.color, 0xFF0000u);
    EXPECT_EQ(dc.CallsOf(CanvasCall::Kind::Rectangle)[0].state.pen.color, 0xFF0000u);
}

TEST(BusDraw, HorizontalBarDrawsVerticalStubs) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100}, false);
    net.Add<KaShunt>({120, 103}, 7);  // end 0 at (120, 120)
    RecordingCanvas dc;
    bus->Draw(&dc);
    // The stub starts on the centre line, y 100, at the device's x, and runs down to its end 0.
    EXPECT_THAT(dc.CallsOf(CanvasCall::Kind::Line)[0].ToString(), "Line 120,100 120,120");
}

TEST(BusDraw, AnElementThatNoLongerNamesTheBusIsDrawnWithoutStubOrMessage) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);
    // Writes straight into the generator's slots, which breaks the pair on one side only. Drawing
    // has to look at the device's own slots: the bus's list alone would still give a stub and a
    // square.
    gen->GetConnectionIds()[0] = 0;  // the device forgot the bus, the bus still lists it
    bus->Connect(0x7F0004, nullptr); // and an id that names nothing
    RecordingCanvas dc;
    bus->Draw(&dc);
    gen->Draw(&dc);
    // The bar itself is the one rectangle; neither Draw adds a breaker square.
    EXPECT_TRUE(dc.CallsOf(CanvasCall::Kind::Rectangle).size() == 1u);
    EXPECT_TRUE(net.Notifier().Empty());
}

// ---- record ----

TEST(BusRecord, RoundTripKeepsEveryField) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100}, false);
    net.Add<KaGenerator>({120, 103}, 4);
    net.AddLoad({130, 103});
    bus->SetBarLength(80);
    const double values[7] = {138.0, 1.02, -3.5, 1.04, 2.0, 0.95, 1.05};
    bus->RefreshLabels(values);
    double* data = bus->GetData();
    // RefreshLabels fills only entries 0 to 6, so the rest are set by hand. 37.9 is stored in one
    // byte and comes back as 37.0.
    data[7] = 123.0;
    data[8] = 0x1234501;
    data[9] = 37.9;
    bus->SetSelected(true);
    double* unused = nullptr;
    LabelFlags* flags = nullptr;
    bus->GetDataAndLabelFlags(&unused, &flags);
    (*flags)[1] = 0;

    const std::vector<std::uint8_t> bytes = StoreRecord(bus);
    // 2 is the class tag of a horizontal bus; it decides which class is created to read the
    // record.
    Reloaded copy(bytes, 2, &net.Model());
    auto* loaded = copy.As<KaBusHorizontal>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(copy.ConsumedAll());
    EXPECT_EQ(loaded->GetID(), bus->GetID());
    EXPECT_EQ(loaded->GetName(), bus->GetName());
    EXPECT_EQ(*loaded->GetBoundingRect(), *bus->GetBoundingRect());
    EXPECT_EQ(loaded->GetBarLength(), 80);
    EXPECT_FALSE(loaded->IsVertical());
    EXPECT_EQ(loaded->GetConnectedIds(), bus->GetConnectedIds());
    EXPECT_TRUE(loaded->IsSelected());
    EXPECT_THAT(loaded->GetLabelFlags(), ElementsAre(1, 0));
    EXPECT_THAT(std::vector<double>(loaded->GetData(), loaded->GetData() + 10),
                ElementsAre(138.0, 1.02, -3.5, 1.04, 2.0, 0.95, 1.05, 123.0, 0x1234501, 37.0));
    EXPECT_EQ(LabelCorner(loaded, 0), LabelCorner(bus, 0));
    EXPECT_EQ(LabelText(loaded, 0), bus->GetName());
    EXPECT_EQ(LabelText(loaded, 1), LabelText(bus, 1));
    // Writing the loaded bus gives the same bytes.
    EXPECT_EQ(StoreRecord(loaded), bytes);
}

TEST(BusRecord, FieldsLieAtTheirOffsetsWithTheirSizes) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);
    KaLoad* load = net.AddLoad({95, 130});
    bus->SetBarLength(75);
    // These values reveal each field's width: 513 is 0x0201, so both of its bytes matter, and
    // 70000 does not fit in 16 bits.
    const double values[KaBus::kDataCount] = {138.0, 1.02, -3.5, 1.04, 6.0,
                                              0.95,  1.05, 513.0, 70000.0, 42.0};
    std::copy(values, values + KaBus::kDataCount, bus->GetData());
    const std::vector<std::uint8_t> bytes = StoreRecord(bus);

    // The attached ids (a 16-bit count, then 32-bit ids), then the fixed part from m.
    const std::size_t p = BaseRecordSize(bus);
    EXPECT_EQ(ValueAt<std::uint16_t>(bytes, p), 2u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, p + 2), gen->GetID());
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, p + 6), load->GetID());
    // The count and two ids take 2 + 4 + 4 bytes.
    const std::size_t m = p + 10;
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, m), 75);
    EXPECT_EQ(ValueAt<std::uint8_t>(bytes, m + 4), 0u);  // reserved flag
    // The fields are packed without padding: 4 bytes of length and 1 flag byte put the first
    // double at m + 5, and four doubles end at m + 37, where the type takes a single byte.
    EXPECT_EQ(ValueAt<double>(bytes, m + 5), 138.0);
    EXPECT_EQ(ValueAt<double>(bytes, m + 13), 1.02);
    EXPECT_EQ(ValueAt<double>(bytes, m + 21), -3.5);
    EXPECT_EQ(ValueAt<double>(bytes, m + 29), 1.04);
    EXPECT_EQ(ValueAt<std::uint8_t>(bytes, m + 37), 6u);
    EXPECT_EQ(ValueAt<double>(bytes, m + 38), 0.95);
    EXPECT_EQ(ValueAt<double>(bytes, m + 46), 1.05);
    EXPECT_EQ(ValueAt<std::uint16_t>(bytes, m + 54), 513u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, m + 56), 70000);
    EXPECT_EQ(ValueAt<std::uint8_t>(bytes, m + 60), 42u);
    EXPECT_EQ(ValueAt<std::int32_t>(bytes, m + 61), 1);  // vertical
    // The vertical flag ends at 61 + 4 = 65; the two labels follow directly and close the record.
    EXPECT_TRUE(EndsWithLabels(bytes, m + 65, bus, 2));
}

TEST(BusRecord, WholeNumberFieldsAreClampedBeforeTheirLowBitsAreKept) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    double* data = bus->GetData();
    // The fraction is cut, so 8.9 is stored as 8, still an accepted type; the next test has 9
    // refused.
    data[KaBus::kBusType] = 8.9;
    data[7] = -1.0;      // low 16 bits of -1
    // Converting a double outside the integer's range is undefined in C++, so the limit has to be
    // applied before the conversion.
    data[8] = 1e30;      // clamped to the 32-bit range
    data[9] = 300.0;     // low 8 bits of 300
    Reloaded copy(StoreRecord(bus), 1);
    ASSERT_NE(copy.get(), nullptr);
    const double* read = copy->GetData();
    EXPECT_EQ(read[KaBus::kBusType], 8.0);
    EXPECT_EQ(read[7], 65535.0);
    EXPECT_EQ(read[8], 2147483647.0);
    // 300 is 0x12C; its low byte 0x2C is 44.
    EXPECT_EQ(read[9], 44.0);
}

// Reads a bus record, expecting the archive to refuse it.
void ExpectBusRecordRefused(const std::vector<std::uint8_t>& bytes) {
    // Elements are destroyed through Delete, so the pointer needs its own deleter; it also runs
    // after Serialize has thrown.
    std::unique_ptr<KaElement, void (*)(KaElement*)> bus(CreateEmptyElement(1),
                                                        [](KaElement* e) { e->Delete(); });
    Archive in(bytes);
    EXPECT_THROW(bus->Serialize(in), ArchiveError);
}

TEST(BusRecord, BadTypesCountsAndShortRecordsAreRefused) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    net.Add<KaGenerator>({105, 120}, 4);
    const std::vector<std::uint8_t> good = StoreRecord(bus);

    // Find the type byte: write the bus with type 5 and with type 6 and compare.
    bus->GetData()[KaBus::kBusType] = 5;
    const std::vector<std::uint8_t> five = StoreRecord(bus);
    bus->GetData()[KaBus::kBusType] = 6;
    const std::vector<std::uint8_t> six = StoreRecord(bus);
    ASSERT_EQ(five.size(), six.size());
    // The two records differ only in the type, so the first mismatch is its offset. Equal sizes
    // are checked first because std::mismatch walks the second range as far as the first.
    const auto at = std::mismatch(five.begin(), five.end(), six.begin()).first - five.begin();
    std::vector<std::uint8_t> badType = five;
    badType[at] = 9;
    ExpectBusRecordRefused(badType);

    // One byte short, half the record and a stump of 3 bytes: each must end in ArchiveError, not
    // in a half-read bus taken as complete.
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{3}})
        ExpectBusRecordRefused(std::vector<std::uint8_t>(good.begin(), good.begin() + cut));
}

TEST(BusRecord, AnAttachedCountBeyondTheRecordIsRefused) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    net.Add<KaGenerator>({105, 120}, 4);
    std::vector<std::uint8_t> bytes = StoreRecord(bus);
    // The attached-id count follows the two label flags (count 2, then 1, 1).
    const std::uint8_t pattern[] = {2, 0, 1, 1, 1, 0};
    auto it = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    // Stops here if the pattern is missing, because the writes below would then go past the end of
    // the buffer.
    ASSERT_NE(it, bytes.end());
    // The count becomes 0xFFF0, that is 65,520 ids or 262,080 bytes, while the record holds a
    // single id.
    it[4] = 0xF0;
    it[5] = 0xFF;
    ExpectBusRecordRefused(bytes);
}

}  // namespace
}  // namespace orv::test
