// Generators, compensators and loads: placement next to a bus, moves, labels, data,
// change commands, drawing and records.
#include "model/ElementFactory.h"
#include "DeviceNetwork.h"

#include "tests/support/LocaleGuard.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Copies the first n entries so that matchers can compare and print them. Nothing checks n against
// the class, so the caller must pass at most 14 for the generator classes and 11 for a load.
std::vector<double> Data(KaElement* e, int n) {
    return std::vector<double>(e->GetData(), e->GetData() + n);
}

// ---- placement ----

TEST(GeneratorPlacement, LeadAndSymbolOnTheClickedSideOfAVerticalBar) {
    // The clicks lie 5 pixels either side of the bar axis x = 100, yet end 0 lands 20 pixels from
    // the axis: the click picks the bus and the side, not the exact start of the lead. To the
    // right, the lead runs from 120 to 140 and the 30 x 30 symbol starts 5 pixels further, at 145.
    // To the left the same distances are mirrored.
    struct Case {
        POINT click;
        POINT end0, end1;
        RECT symbol;
        std::uint8_t side;
    };
    const Case cases[] = {
        {{105, 120}, {120, 120}, {140, 120}, {145, 105, 175, 135}, 0},
        {{95, 120}, {80, 120}, {60, 120}, {25, 105, 55, 135}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click.x);
        // A new network for each case keeps the list of connected ids free of the previous device,
        // so that it must hold exactly one id.
        DeviceNetwork net;
        KaBus* bus = net.AddBus({100, 100});
        auto* gen = net.Add<KaGenerator>(c.click, 4);
        EXPECT_EQ(gen->GetEnd(0), c.end0);
        EXPECT_EQ(gen->GetEnd(1), c.end1);
        EXPECT_EQ(*gen->GetBoundingRect(), c.symbol);
        EXPECT_EQ(gen->GetSide(), c.side);
        EXPECT_EQ(gen->GetSideFlag(), 1);  // the lead runs horizontally
        // The connection is kept on both sides: the device stores the bus id in slot 0 and the bus
        // lists the device id. Slot 1 stays -1 because the device has a single terminal.
        EXPECT_EQ(gen->GetConnectionIds()[0], bus->GetID());
        EXPECT_EQ(gen->GetConnectionIds()[1], -1);
        EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(gen->GetID()));
        // The label hangs from the symbol rectangle, not from the lead: for the first case its
        // corner is (145 - 10, 135 + 3) = (135, 138).
        EXPECT_EQ(LabelCorner(gen, 0), (POINT{c.symbol.left - 10, c.symbol.bottom + 3}));
        EXPECT_EQ(LabelText(gen, 0), "Sg=1.0/0.0");
        EXPECT_THAT(gen->GetLabelFlags(), ElementsAre(1));
    }
}

TEST(GeneratorPlacement, OnAHorizontalBarOrUnconnectedTheGeneratorHangsBelow) {
    for (const POINT click : {POINT{110, 103}, POINT{130, 97}}) {
        DeviceNetwork net;
        net.AddBus({100, 100}, false);
        auto* gen = net.Add<KaSyncCompensator>(click, 5);
        const POINT end0 = gen->GetEnd(0);
        // The click decides on which side of the bar end 0 lies, 20 pixels away, but the lead then
        // runs downwards in both cases. For the click (130, 97) end 0 is (130, 80), end 1 is (130,
        // 100) and the symbol spans rows 105 to 135, so it reaches across to the other side of the
        // bar.
        EXPECT_EQ(end0, (POINT{click.x, click.y > 100 ? 120 : 80}));
        EXPECT_EQ(gen->GetEnd(1), (POINT{end0.x, end0.y + 20}));
        EXPECT_EQ(*gen->GetBoundingRect(),
                  (RECT{end0.x - 15, end0.y + 25, end0.x + 15, end0.y + 55}));
        EXPECT_EQ(gen->GetSideFlag(), 0);
    }
    DeviceNetwork net;
    auto* lonely = net.Add<KaVarCompensator>({300, 300}, 6);
    EXPECT_EQ(lonely->GetEnd(0), (POINT{300, 300}));
    EXPECT_EQ(lonely->GetEnd(1), (POINT{300, 320}));
    // An unattached device holds 0 in slot 0, not -1. Code that tests for "no bus" must therefore
    // not compare this slot with -1.
    EXPECT_EQ(lonely->GetConnectionIds()[0], 0);
    EXPECT_EQ(lonely->GetConnectionIds()[1], -1);
}

TEST(OneTerminalPlacement, SnapsOnlyWithinSevenPixelsOfTheBarAxis) {
    struct Case {
        int dx;
        bool attached;
    };
    // The limit is inclusive and the same on both sides: 7 pixels still catch the bus, 8 do not.
    // Load and shunt are both tried, so the two classes must share the same reach.
    for (const Case c : {Case{7, true}, Case{-7, true}, Case{8, false}, Case{-8, false}}) {
        SCOPED_TRACE(c.dx);
        DeviceNetwork net;
        KaBus* bus = net.AddBus({100, 100});
        KaLoad* load = net.AddLoad({100 + c.dx, 120});
        auto* shunt = net.Add<KaShunt>({100 + c.dx, 130}, 7);
        EXPECT_EQ(load->GetConnectionIds()[0] == bus->GetID(), c.attached);
        EXPECT_EQ(shunt->GetConnectionIds()[0] == bus->GetID(), c.attached);
        EXPECT_EQ(bus->GetConnectedIds().size(), c.attached ? 2u : 0u);
    }
}

TEST(OneTerminalPlacement, TheFirstBusInIdOrderWithinReachWins) {
    DeviceNetwork net;
    KaBus* first = net.AddBus({100, 100});
    KaBus* second = net.AddBus({106, 100});
    // x = 104 is 4 pixels from the first bus and only 2 from the second, and both are within
    // reach. The nearer bus does not win, so the result depends on the order of the search.
    auto* gen = net.Add<KaGenerator>({104, 120}, 4);
    EXPECT_EQ(gen->GetConnectionIds()[0], first->GetID());
    EXPECT_TRUE(second->GetConnectedIds().empty());
}

TEST(LoadPlacement, ArrowPointsAwayFromTheBus) {
    struct Case {
        bool verticalBus;
        POINT click;
        POINT end0, end1;
        RECT arrowBox;
        std::uint8_t side;
    };
    // A load's lead is 30 pixels long and the arrow box begins 5 pixels beyond it: 120, 150, then
    // 155 to 160. On the horizontal bar only end 0 follows the bar, to y = 120; the lead still
    // runs to the right, unlike a generator, which would hang below.
    const Case cases[] = {
        {true, {105, 120}, {120, 120}, {150, 120}, {155, 115, 160, 125}, 0},
        {true, {95, 120}, {80, 120}, {50, 120}, {40, 115, 45, 125}, 1},
        {false, {110, 103}, {110, 120}, {140, 120}, {145, 115, 150, 125}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
        DeviceNetwork net;
        net.AddBus({100, 100}, c.verticalBus);
        KaLoad* load = net.AddLoad(c.click);
        EXPECT_EQ(load->GetEnd(0), c.end0);
        EXPECT_EQ(load->GetEnd(1), c.end1);
        EXPECT_EQ(*load->GetBoundingRect(), c.arrowBox);
        EXPECT_EQ(load->GetSide(), c.side);
        EXPECT_EQ(LabelCorner(load, 0), (POINT{c.arrowBox.left - 10, c.arrowBox.top - 15}));
        EXPECT_EQ(LabelText(load, 0), "Sl=1.0/0.0");
    }
    DeviceNetwork net;
    KaLoad* load = net.AddLoad({100, 120});
    // Without a bus, end 0 stays at the click, so end 1 is (130, 120) and l is 135. The middle
    // corner is the tip, 5 pixels further along the lead.
    const int l = load->GetBoundingRect()->left;
    EXPECT_THAT(std::vector<POINT>(load->GetArrow(), load->GetArrow() + 3),
                ElementsAre(POINT{l, 115}, POINT{l + 5, 120}, POINT{l, 125}));
}

// ---- data ----

TEST(OneTerminalData, DefaultsOfAPlacedElement) {
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({0, 0}, 4);
    auto* sc = net.Add<KaSyncCompensator>({0, 50}, 5);
    auto* svc = net.Add<KaVarCompensator>({0, 100}, 6);
    KaLoad* load = net.AddLoad({0, 150});
    const std::vector<double> generator = {1.0, 0, -9999, 9999, 0, 9999, 9999,
                                           0,   0, 0,     9999, 9999, 0, 1.0};
    std::vector<double> compensator = generator;
    // Entry 0 is the only default in which a compensator differs from a generator.
    compensator[0] = 0.0;
    EXPECT_THAT(Data(gen, 14), ElementsAreArray(generator));
    EXPECT_THAT(Data(sc, 14), ElementsAreArray(compensator));
    EXPECT_THAT(Data(svc, 14), ElementsAreArray(compensator));
    EXPECT_THAT(Data(load, 11), ElementsAre(1.0, 0, 0, 0, 0, 0, 0, 1.0, 1.0, 0, 0));
    EXPECT_EQ(LabelText(sc, 0), "Q=0");
    EXPECT_EQ(LabelText(svc, 0), "Q=0");

    struct Kind {
        KaElement* e;
        int tag;
    };
    for (const Kind k : {Kind{gen, 4}, Kind{sc, 5}, Kind{svc, 6}, Kind{load, 3}}) {
        EXPECT_EQ(k.e->GetClassType(), k.tag);
        EXPECT_EQ(k.e->GetType(false), k.tag);
        // The call hands out pointers to the element's own storage: the data pointer must equal
        // GetData(), so a write through it changes the element.
        double* data = nullptr;
        LabelFlags* flags = nullptr;
        k.e->GetDataAndLabelFlags(&data, &flags);
        EXPECT_EQ(data, k.e->GetData());
        EXPECT_EQ(flags->size(), 1u);
    }
}

// ---- labels ----

TEST(OneTerminalLabels, TextsInLocalAndRemoteMode) {
    DeviceNetwork net;
    net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 110}, 4);
    auto* sc = net.Add<KaSyncCompensator>({105, 120}, 5);
    auto* svc = net.Add<KaVarCompensator>({95, 130}, 6);
    KaLoad* load = net.AddLoad({95, 110});
    // The four values go to data entries 0 to 3 in this order. The label shows only the first two
    // of them, or only the second for a compensator.
    const double genValues[4] = {100.0, 20.5, -50.0, 60.0};
    gen->RefreshLabels(genValues);
    const double compValues[4] = {50.0, -12.345, -100, 100};
    sc->RefreshLabels(compValues);
    svc->RefreshLabels(compValues);
    // Numbers are shown with three significant digits, switching to an exponent when large:
    // 1234567 becomes 1.23e+06, while 0.000123456 stays in plain notation as 0.000123. The stored
    // data keep full precision.
    const double loadValues[2] = {0.000123456, 1234567.0};
    load->RefreshLabels(loadValues);

    EXPECT_EQ(LabelText(gen, 0), "Sg=100/20.5");
    EXPECT_EQ(LabelText(sc, 0), "Q=-12.3");
    EXPECT_EQ(LabelText(svc, 0), "Q=-12.3");
    EXPECT_EQ(LabelText(load, 0), "Sl=0.000123/1.23e+06");
    EXPECT_THAT(Data(gen, 4), ElementsAre(100.0, 20.5, -50.0, 60.0));
    // A compensator never carries active generation.
    EXPECT_THAT(Data(sc, 4), ElementsAre(0.0, -12.345, -100, 100));
    EXPECT_EQ(svc->GetData()[0], 0.0);

    net.Model().SetRemoteMode(true);
    // The mode is applied when a text is built, so the labels are refreshed after the switch. A
    // null pointer keeps the stored values and only rebuilds the text, here without the "Sg=",
    // "Q=" or "Sl=" prefix.
    for (KaElement* e : std::initializer_list<KaElement*>{gen, sc, svc, load})
        e->RefreshLabels(nullptr);
    EXPECT_EQ(LabelText(gen, 0), "100/20.5");
    EXPECT_EQ(LabelText(sc, 0), "-12.3");
    EXPECT_EQ(LabelText(svc, 0), "-12.3");
    EXPECT_EQ(LabelText(load, 0), "0.000123/1.23e+06");
}

TEST(OneTerminalLabels, NumbersIgnoreADecimalCommaLocale) {
    ScopedDecimalCommaLocale locale;
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({0, 0}, 4);
    const double values[4] = {12.5, -0.75, 0, 0};
    gen->RefreshLabels(values);
    EXPECT_EQ(LabelText(gen, 0), "Sg=12.5/-0.75");
}

TEST(OneTerminalLabels, LoadOutOfServiceShowsZeroButKeepsItsData) {
    DeviceNetwork net;
    KaLoad* load = net.AddLoad({0, 0});
    const double values[2] = {45.0, 12.0};
    load->RefreshLabels(values);
    // No RefreshLabels call follows, so SetInService has to rebuild the label itself in both
    // directions. The zeros exist only in the text; if they were written to the data, 45/12 could
    // not come back.
    load->SetInService(false);
    EXPECT_EQ(LabelText(load, 0), "Sl=0/0");
    EXPECT_THAT(Data(load, 2), ElementsAre(45.0, 12.0));
    load->SetInService(true);
    EXPECT_EQ(LabelText(load, 0), "Sl=45/12");
}

// ---- moves ----

TEST(OneTerminalMove, DraggingAnAttachedGeneratorStretchesItsLead) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 120}, 4);
    const POINT label = LabelCorner(gen, 0);
    gen->SetSelected(true);
    // With end 0 held at the bus, only end 1, the symbol and the label shift by 50, and the lead
    // grows from 20 to 70 pixels.
    gen->Move(50, 0);
    EXPECT_EQ(gen->GetEnd(0), (POINT{120, 120}));  // stays at the bus
    EXPECT_EQ(gen->GetEnd(1), (POINT{190, 120}));
    EXPECT_EQ(*gen->GetBoundingRect(), (RECT{195, 105, 225, 135}));
    EXPECT_EQ(LabelCorner(gen, 0), (POINT{label.x + 50, label.y}));

    // Dragged down and behind the bus: the symbol turns below, then to the other side.
    gen->Move(0, 50);
    // End 0 is still at (120, 120), so end 1 lies 70 pixels across and 50 down. The symbol turns
    // below although the horizontal distance is the larger one.
    EXPECT_EQ(gen->GetEnd(1), (POINT{190, 170}));
    EXPECT_EQ(gen->GetSideFlag(), 0);
    EXPECT_EQ(*gen->GetBoundingRect(), (RECT{175, 175, 205, 205}));
    gen->Move(-100, -50);
    // End 1 is level with end 0 again, so the lead is horizontal, and 30 pixels to its left, which
    // turns the side to 1: the symbol ends at 90 - 5 = 85. Passing over the bar does not break the
    // connection.
    EXPECT_EQ(gen->GetEnd(1), (POINT{90, 120}));
    EXPECT_EQ(gen->GetSide(), 1);
    EXPECT_EQ(*gen->GetBoundingRect(), (RECT{55, 105, 85, 135}));
    EXPECT_EQ(gen->GetConnectionIds()[0], bus->GetID());
}

TEST(OneTerminalMove, AnUnconnectedDeviceMovesWholeAndAttachesWhenDropped) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaLoad* load = net.AddLoad({300, 120});
    ASSERT_EQ(load->GetConnectionIds()[0], 0);
    load->SetSelected(true);
    // 300 - 197 = 103 puts end 0 within the 7 pixel reach of the bar. The move alone leaves it
    // there; the jump to x = 120 comes from AutoConnect.
    load->Move(-197, 0);
    EXPECT_EQ(load->GetEnd(0), (POINT{103, 120}));
    EXPECT_EQ(load->GetEnd(1), (POINT{133, 120}));
    EXPECT_TRUE(load->AutoConnect());
    EXPECT_EQ(load->GetEnd(0), (POINT{120, 120}));
    EXPECT_EQ(load->GetConnectionIds()[0], bus->GetID());
    EXPECT_THAT(bus->GetConnectedIds(), ElementsAre(load->GetID()));
    // A repeated call must also leave the bus list alone, otherwise the load would be filed there
    // twice.
    EXPECT_FALSE(load->AutoConnect());  // already attached: nothing more
    EXPECT_EQ(bus->GetConnectedIds().size(), 1u);
}

TEST(OneTerminalMove, OnlyASelectedLabelMovesWhenOneIsSelected) {
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({300, 300}, 4);
    RecordingCanvas dc;
    gen->Draw(&dc);  // measures the label
    const RECT rect = *gen->GetBoundingRect();
    const POINT label = LabelCorner(gen, 0);
    const POINT inLabel{label.x, label.y};
    // HitTest is called for its side effect as well: hitting the label selects it, and the
    // following Move acts on that selection. It needs the label extent measured by Draw above.
    ASSERT_TRUE(gen->HitTest(&inLabel));
    ASSERT_EQ(gen->GetSelectedLabel(), 0);
    gen->Move(10, 10);
    EXPECT_EQ(*gen->GetBoundingRect(), rect);
    EXPECT_EQ(LabelCorner(gen, 0), (POINT{label.x + 10, label.y + 10}));
}

// The repaint area a move collects covers the symbol and what hangs below it, where the
// device was and where it lands.
TEST(OneTerminalMove, RepaintCoversTheWholeSymbolBeforeAndAfter) {
    struct Case {
        int kind;
        int below;  // rows below the rectangle that must be repainted
    };
    for (const Case c : {Case{7, 15}, Case{8, 40}, Case{9, 40}, Case{16, 40}, Case{17, 40}}) {
        SCOPED_TRACE(c.kind);
        DeviceNetwork net;
        // The capacitor, the reactor and both banks are handled through a KaShunt pointer, so one
        // sequence of checks serves all five kinds.
        KaShunt* device = nullptr;
        const POINT at{300, 300};
        switch (c.kind) {
        case 7: device = net.Add<KaShunt>(at, 7); break;
        case 8: device = net.Add<KaCapacitor>(at, 8); break;
        case 9: device = net.Add<KaReactor>(at, 9); break;
        case 16: device = net.Add<KaVarCapacitorBank>(at, 16); break;
        case 17: device = net.Add<KaVarReactorBank>(at, 17); break;
        }
        net.Model().InvalidateElementRect(nullptr, nullptr);
        const RECT before = *device->GetBoundingRect();
        device->SetSelected(true);
        // The device moves 100 pixels to the right, so the left edge of the area must come from
        // the old position and the right edge from the new one. Repainting just one of them would
        // leave remains of the old drawing or miss the new one.
        device->Move(100, 0);
        const RECT after = *device->GetBoundingRect();
        const RECT dirty = net.Model().GetDirtyRect();
        EXPECT_GE(dirty.bottom, before.bottom + c.below);
        EXPECT_LE(dirty.left, before.left);
        EXPECT_GE(dirty.right, after.right);
        EXPECT_LE(dirty.top, device->GetEnd(0).y - 2);
        // Nothing else was collected: the area ends just below the ground.
        EXPECT_LE(dirty.bottom, after.bottom + c.below + 1);
    }
}

// ---- distance ----

TEST(OneTerminalDistance, SquaredDistanceToTheCentreOfTheSymbol) {
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({300, 300}, 4);  // symbol 285..315 x 325..355
    const POINT p{300, 300};
    POINT nearest{-1, -1};
    // The symbol's centre is (300, 340), 40 pixels below the point, which gives 1600. The result
    // is a square, so a caller must compare it with squared limits.
    EXPECT_EQ(gen->DistanceTo(&p, &nearest), 40 * 40);
    // The second argument is left untouched, so a caller cannot rely on it being filled in.
    EXPECT_EQ(nearest, (POINT{-1, -1}));
}

// ---- change commands ----

TEST(OneTerminalCommands, ChangeCommandsInRemoteModeOnly) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    bus->SetName("B7");
    auto* gen = net.Add<KaGenerator>({105, 110}, 4);
    auto* sc = net.Add<KaSyncCompensator>({105, 120}, 5);
    auto* svc = net.Add<KaVarCompensator>({105, 130}, 6);
    KaLoad* load = net.AddLoad({95, 110});
    const double loadValues[2] = {12.5, 3.0};
    load->RefreshLabels(loadValues);
    // Writing to the data directly changes what the command will send but not the label, which is
    // not rebuilt here.
    sc->GetData()[1] = -20.25;
    gen->GetData()[0] = 123.456789;

    std::vector<std::string> sent;
    // The message carries the address of the text in w and its length in l. The text is copied at
    // once into a string of that length, so no terminating zero is needed.
    net.View().SetHandler([&](std::uint32_t code, std::uintptr_t w, std::intptr_t l) {
        if (code == UM_REMOTE_SEND)
            sent.emplace_back(reinterpret_cast<const char*>(w), static_cast<std::size_t>(l));
        return std::intptr_t{0};
    });
    // In local mode the calls must be silent, even though each device is attached to a named bus.
    for (KaElement* e : std::initializer_list<KaElement*>{gen, sc, svc, load})
        e->SendChangeCommand();
    EXPECT_TRUE(sent.empty());

    net.Model().SetRemoteMode(true);
    for (KaElement* e : std::initializer_list<KaElement*>{gen, sc, svc, load})
        e->SendChangeCommand();
    // The texts follow the order of the loop, so the third one comes from svc, which uses the
    // generator form with its entry 0. Values carry up to four significant digits: 123.456789
    // becomes 123.5 and -20.25 stays whole.
    EXPECT_THAT(sent, ElementsAre("CHANGE GENERATOR=B7 PG= 123.5", "CHANGE SYNCHCOMP=B7 QCOMP= -20.25",
                                  "CHANGE GENERATOR=B7 PG= 0",
                                  "CHANGE LOAD=B7 PLOAD= 12.5 QLOAD= 3"));

    // No bus: nothing is sent.
    sent.clear();
    // The command addresses a device by the name of its bus, so without a bus there is nothing to
    // address.
    auto* lonely = net.AddLoad({500, 500});
    lonely->SendChangeCommand();
    EXPECT_TRUE(sent.empty());

    // A name that would break the command line is refused; the old name is kept.
    bus->SetName("B7\nSOLVE");
    EXPECT_EQ(bus->GetName(), "B7");
    bus->SetName("B7\rX");
    EXPECT_EQ(bus->GetName(), "B7");

    // A bad name that came from elsewhere (a document) still sends nothing.
    bus->GetName() = "B7\nSOLVE";
    // GetName returns a reference, so the assignment above bypasses the check in SetName. The name
    // must therefore be tested again when the command is built.
    load->SendChangeCommand();
    EXPECT_TRUE(sent.empty());
}

// ---- drawing ----

TEST(GeneratorDraw, LeadSymbolAndLettersCentredInTheSymbolFont) {
    struct Case {
        int kind;
        const char* letters;
        CanvasCall::Kind outline;
    };
    for (const Case c : {Case{4, "G", CanvasCall::Kind::Ellipse}, Case{5, "SC", CanvasCall::Kind::Ellipse},
                         Case{6, "SVC", CanvasCall::Kind::Rectangle}}) {
        SCOPED_TRACE(c.letters);
        DeviceNetwork net;
        net.AddBus({100, 100});
        KaGenerator* gen = nullptr;
        const POINT at{105, 120};
        if (c.kind == 4) gen = net.Add<KaGenerator>(at, 4);
        if (c.kind == 5) gen = net.Add<KaSyncCompensator>(at, 5);
        if (c.kind == 6) gen = net.Add<KaVarCompensator>(at, 6);
        RecordingCanvas dc;
        // The state is taken before drawing so that a pen, font, colour or alignment left selected
        // by Draw shows up in the final comparison.
        CanvasState start = dc.GetState();
        gen->Draw(&dc);
        // The current position is taken over from the canvas after drawing, which exempts it from
        // that comparison: Draw may leave it changed.
        start.position = dc.GetCurrentPosition();
        std::vector<std::string> shapes;
        for (const CanvasCall& call : dc.Calls())
            shapes.push_back(call.ToString());
        // Label first, then the lead out to the tip, the outline and the letters. The symbol
        // font (Arial -14) measures 7 x 14 per letter: y = (105 + 135 - 14) / 2.
        ASSERT_EQ(shapes.size(), 5u);
        EXPECT_EQ(shapes[1], "Line 120,120 140,120");
        // The lead continues 9 pixels beyond end 1. The rectangle starts only 5 pixels beyond it,
        // so the line reaches 4 pixels into it, enough to meet the curve of a circle.
        EXPECT_EQ(shapes[2], "Line 140,120 149,120");
        EXPECT_EQ(dc.Calls()[3].kind, c.outline);
        EXPECT_EQ(dc.Calls()[3].rect, (RECT{145, 105, 175, 135}));
        const CanvasCall& letters = dc.Calls()[4];
        EXPECT_EQ(letters.text, c.letters);
        // With centred alignment x is the middle of the text: (145 + 175) / 2 = 160. The alignment
        // does not centre vertically, so y is worked out from the font height.
        EXPECT_EQ(letters.points[0], (POINT{160, 113}));
        // TA_CENTER consists of two bits, one of which is TA_RIGHT, so the masked value is
        // compared with the whole constant; a test for non-zero would also accept right alignment.
        EXPECT_EQ(letters.state.textAlign & TA_CENTER, TA_CENTER);
        EXPECT_EQ(letters.state.font, *net.Model().GetLabelFont());
        EXPECT_EQ(letters.state.textColor, gen->GetColor());
        EXPECT_EQ(dc.GetState(), start);  // everything restored
    }
}

TEST(GeneratorDraw, SelectedGeneratorIsBlueWithSquaresAtBothEnds) {
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({300, 300}, 4);
    gen->SetSelected(true);
    RecordingCanvas dc;
    gen->Draw(&dc);
    std::vector<std::string> rects;
    for (const CanvasCall& call : dc.CallsOf(CanvasCall::Kind::Rectangle))
        rects.push_back(call.ToString());
    // Each square reaches 2 pixels either way from its end, (300, 300) and (300, 320). The
    // generator's outline is an ellipse, so it adds no rectangle to this list.
    EXPECT_THAT(rects, ElementsAre("Rectangle 298,298,302,302", "Rectangle 298,318,302,322"));
    const auto letters = dc.CallsOf(CanvasCall::Kind::TextOut);
    // Colours are stored as 0x00BBGGRR, so 0xFF0000 is blue. The letters are the last text drawn;
    // the first is the label.
    EXPECT_EQ(letters.back().state.textColor, 0xFF0000u);
    EXPECT_EQ(dc.CallsOf(CanvasCall::Kind::Ellipse)[0].state.pen.color, 0xFF0000u);
    // The vertical lead runs on 9 pixels into the symbol.
    EXPECT_EQ(dc.CallsOf(CanvasCall::Kind::Line)[1].ToString(), "Line 300,320 300,329");
}

TEST(LoadDraw, LeadToTheArrowAndTheFilledArrow) {
    DeviceNetwork net;
    net.AddBus({100, 100});
    KaLoad* load = net.AddLoad({95, 120});  // points left: end 1 at (50, 120)
    RecordingCanvas dc;
    load->Draw(&dc);
    // End 1 is at x = 50, the lead goes on 5 pixels to the base of the arrow at 45, and the tip is
    // at 40. ShapeCalls drops the label text, so this list must be complete.
    EXPECT_THAT(ShapeCalls(dc), ElementsAre("Line 80,120 50,120", "Line 50,120 45,120",
                                    "Polygon 45,115 40,120 45,125"));
    EXPECT_EQ(dc.CallsOf(CanvasCall::Kind::Polygon)[0].state.brush, load->GetBrush());
}

// ---- records ----

TEST(OneTerminalRecord, RoundTripOfEveryClass) {
    DeviceNetwork net;
    net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({105, 110}, 4);
    auto* sc = net.Add<KaSyncCompensator>({95, 120}, 5);
    auto* svc = net.Add<KaVarCompensator>({105, 130}, 6);
    KaLoad* load = net.AddLoad({95, 135});
    // The entries are written directly and differ from each other, so a swapped or skipped field
    // shows up. Entry 0 becomes zero for both compensators, as they carry no active generation.
    for (int i = 0; i < 14; ++i) {
        gen->GetData()[i] = 1.5 * i + 0.25;
        sc->GetData()[i] = -2.0 * i;
        svc->GetData()[i] = 3.0 * i;
    }
    for (int i = 0; i < 11; ++i)
        load->GetData()[i] = 0.5 * i + 7;
    // This entry is stored in a single byte, so only a whole number from 0 to 255 can come back
    // unchanged.
    load->GetData()[KaLoad::kReservedCode] = 42.0;
    load->SetInService(false);

    struct Case {
        KaElement* e;
        int tag;
        int dataCount;
    };
    for (const Case c : {Case{gen, 4, 14}, Case{sc, 5, 14}, Case{svc, 6, 14}, Case{load, 3, 11}}) {
        SCOPED_TRACE(c.tag);
        const std::vector<std::uint8_t> bytes = StoreRecord(c.e);
        // No owner is passed, so Reloaded does not refresh the labels and the copy keeps what the
        // record held.
        Reloaded copy(bytes, c.tag);
        ASSERT_NE(copy.get(), nullptr);
        EXPECT_TRUE(copy.ConsumedAll());
        EXPECT_EQ(copy->GetClassType(), c.tag);
        EXPECT_EQ(copy->GetType(false), c.tag);
        EXPECT_EQ(copy->GetID(), c.e->GetID());
        EXPECT_EQ(copy->GetEnd(0), c.e->GetEnd(0));
        EXPECT_EQ(copy->GetEnd(1), c.e->GetEnd(1));
        EXPECT_EQ(copy->GetConnectionIds()[0], c.e->GetConnectionIds()[0]);
        EXPECT_EQ(copy->GetConnectionIds()[1], -1);
        EXPECT_EQ(*copy->GetBoundingRect(), *c.e->GetBoundingRect());
        EXPECT_EQ(copy->IsInService(), c.e->IsInService());
        EXPECT_EQ(dynamic_cast<KaOneTerminal*>(copy.get())->GetSide(),
                  dynamic_cast<KaOneTerminal*>(c.e)->GetSide());
        EXPECT_EQ(copy->GetSideFlag(), c.e->GetSideFlag());
        EXPECT_THAT(Data(copy.get(), c.dataCount), ElementsAreArray(Data(c.e, c.dataCount)));
        EXPECT_EQ(LabelCorner(copy.get(), 0), LabelCorner(c.e, 0));
        // Storing the copy again must give the same bytes, which also covers stored fields that
        // are not compared one by one above.
        EXPECT_EQ(StoreRecord(copy.get()), bytes);
    }
    Reloaded loadCopy(StoreRecord(load), 3);
    EXPECT_THAT(std::vector<POINT>(loadCopy.As<KaLoad>()->GetArrow(), loadCopy.As<KaLoad>()->GetArrow() + 3),
                ElementsAreArray(load->GetArrow(), 3));
}

// The byte offset of a double's first occurrence in a record.
std::ptrdiff_t OffsetOf(const std::vector<std::uint8_t>& bytes, double v) {
    std::uint8_t pattern[8];
    std::memcpy(pattern, &v, 8);
    // The search compares bit patterns at every byte offset, because the side byte leaves the
    // doubles unaligned. It finds the first match only, so the value looked for must not occur
    // earlier in the record.
    const auto it = std::search(bytes.begin(), bytes.end(), pattern, pattern + 8);
    return it == bytes.end() ? -1 : it - bytes.begin();
}

TEST(OneTerminalRecord, FieldsLieAtTheirOffsetsWithTheirSizes) {
    DeviceNetwork net;
    net.AddBus({100, 100});
    auto* gen = net.Add<KaGenerator>({95, 110}, 4);  // left of the bar: side byte 1
    KaLoad* load = net.AddLoad({105, 130});         // right of the bar: side byte 0
    // Every entry gets its own value, 10 to 23 here and 100 to 110 for the load, so a value read
    // at an offset tells which entry was written there.
    for (int i = 0; i < KaGenerator::kDataCount; ++i)
        gen->GetData()[i] = 10.0 + i;
    for (int i = 0; i < KaLoad::kDataCount; ++i)
        load->GetData()[i] = 100.0 + i;
    load->GetData()[KaLoad::kReservedCode] = 7.0;

    // Generator: the side byte, 14 doubles with entry 5 before entry 4, label 0.
    std::vector<std::uint8_t> bytes = StoreRecord(gen);
    std::size_t p = BaseRecordSize(gen);
    EXPECT_EQ(ValueAt<std::uint8_t>(bytes, p), 1u);
    // Slot 4 must hold 15.0 and slot 5 must hold 14.0; the other slots match their entry numbers.
    const int order[KaGenerator::kDataCount] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int k = 0; k < KaGenerator::kDataCount; ++k)
        EXPECT_EQ(ValueAt<double>(bytes, p + 1 + 8 * k), 10.0 + order[k]) << "slot " << k;
    // One side byte and 14 doubles take 1 + 14 * 8 = 113 bytes. The comparison runs to the end of
    // the record, so extra bytes after the label fail too.
    EXPECT_TRUE(EndsWithLabels(bytes, p + 113, gen, 1));

    // Load: the side byte, entries 0 and 1, entry 2 as one byte, entries 3 to 10, the
    // three arrow corners, label 0.
    bytes = StoreRecord(load);
    p = BaseRecordSize(load);
    EXPECT_EQ(ValueAt<std::uint8_t>(bytes, p), 0u);
    EXPECT_EQ(ValueAt<double>(bytes, p + 1), 100.0);
    EXPECT_EQ(ValueAt<double>(bytes, p + 9), 101.0);
    EXPECT_EQ(ValueAt<std::uint8_t>(bytes, p + 17), 7u);
    // Entry 3 follows the single byte at p + 17, so it starts at p + 18. Entry 10 starts at p + 74
    // and ends at p + 82, where the arrow begins.
    for (int i = 3; i < KaLoad::kDataCount; ++i)
        EXPECT_EQ(ValueAt<double>(bytes, p + 18 + 8 * (i - 3)), 100.0 + i) << "entry " << i;
    for (int k = 0; k < 3; ++k) {
        // Each corner takes 8 bytes, x then y as 32-bit integers, so the three corners fill p + 82
        // to p + 106.
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, p + 82 + 8 * k), load->GetArrow()[k].x);
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, p + 86 + 8 * k), load->GetArrow()[k].y);
    }
    EXPECT_TRUE(EndsWithLabels(bytes, p + 106, load, 1));
}

TEST(OneTerminalRecord, PgmaxIsStoredBeforePgmin) {
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({0, 0}, 4);
    gen->GetData()[KaGenerator::kPgMin] = 10.0;
    gen->GetData()[KaGenerator::kPgMax] = 200.0;
    const std::vector<std::uint8_t> bytes = StoreRecord(gen);
    // OffsetOf returns -1 when the value is missing. The test stops here in that case, since the
    // sum below would then be a meaningless 7.
    ASSERT_GE(OffsetOf(bytes, 200.0), 0);
    EXPECT_EQ(OffsetOf(bytes, 10.0), OffsetOf(bytes, 200.0) + 8);
    Reloaded copy(bytes, 4);
    EXPECT_EQ(copy->GetData()[KaGenerator::kPgMin], 10.0);
    EXPECT_EQ(copy->GetData()[KaGenerator::kPgMax], 200.0);
}

TEST(OneTerminalRecord, CompensatorLoadedWithActiveGenerationDropsIt) {
    DeviceNetwork net;
    auto* sc = net.Add<KaSyncCompensator>({0, 0}, 5);
    sc->GetData()[0] = 50.0;  // not through RefreshLabels, as another writer might
    // Passing an owner makes Reloaded call RefreshLabels(nullptr), so both checks see the copy
    // after its labels were refreshed.
    Reloaded copy(StoreRecord(sc), 5, &net.Model());
    EXPECT_EQ(copy->GetData()[0], 0.0);
    EXPECT_EQ(LabelText(copy.get(), 0), "Q=0");
}

TEST(OneTerminalRecord, LoadReservedCodeSurvivesAsAWholeNumberFrom0To255) {
    struct Case {
        double stored;
        double read;
    };
    // The fraction is cut off and the low byte kept: 42.9 gives 42, 300 gives 300 - 256 = 44, and
    // -1 gives 255. The values of 1e20 and -1e20 exceed even a 64-bit integer, where a plain C++
    // cast is undefined; the expected 255 and 0 are the low bytes of the largest and smallest
    // signed integer.
    for (const Case c : {Case{42.9, 42}, Case{300.0, 44}, Case{-1.0, 255}, Case{1e20, 255},
                         Case{-1e20, 0}}) {
        SCOPED_TRACE(c.stored);
        DeviceNetwork net;
        KaLoad* load = net.AddLoad({0, 0});
        load->GetData()[KaLoad::kReservedCode] = c.stored;
        Reloaded copy(StoreRecord(load), 3);
        EXPECT_EQ(copy->GetData()[KaLoad::kReservedCode], c.read);
    }
}

TEST(OneTerminalRecord, ShortRecordsAreRefused) {
    DeviceNetwork net;
    auto* gen = net.Add<KaGenerator>({0, 0}, 4);
    KaLoad* load = net.AddLoad({0, 50});
    struct Case {
        KaElement* e;
        int tag;
    };
    for (const Case c : {Case{gen, 4}, Case{load, 3}}) {
        const std::vector<std::uint8_t> bytes = StoreRecord(c.e);
        // The cuts range from a single missing byte to a record of 10 bytes. Subtracting 60 cannot
        // wrap around, since the class parts alone take more than 100 bytes.
        for (std::size_t cut : {bytes.size() - 1, bytes.size() - 60, std::size_t{10}}) {
            // Reloaded would not do here: if Serialize throws inside its constructor, its
            // destructor does not run and the element is never deleted. This pointer owns the
            // element before reading starts and releases it through Delete().
            std::unique_ptr<KaElement, void (*)(KaElement*)> e(
                CreateEmptyElement(c.tag), [](KaElement* x) { x->Delete(); });
            Archive in(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut));
            EXPECT_THROW(e->Serialize(in), ArchiveError) << "tag " << c.tag << " cut " << cut;
        }
    }
}

}  // namespace
}  // namespace orv::test
