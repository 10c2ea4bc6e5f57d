// Shunts, capacitors, reactors and switched banks: placement, labels at the bus voltage,
// step lists, records, change commands and symbols.
#include "model/ElementFactory.h"
#include "DeviceNetwork.h"

#include "platform/solver/SolverRecords.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>

namespace orv::test {
namespace {

using ::testing::ElementsAre;
using Step = KaVarCapacitorBank::Step;

// A device of the shunt family placed at p by the tool of its kind.
KaShunt* AddShuntKind(DeviceNetwork& net, int kind, POINT p) {
    // Each case builds the concrete class as well as passing the kind number, because the virtual
    // behaviour comes from the class while the number is handed on separately. A new kind of the
    // family needs its own case here.
    switch (kind) {
    case 7: return net.Add<KaShunt>(p, 7);
    case 8: return net.Add<KaCapacitor>(p, 8);
    case 9: return net.Add<KaReactor>(p, 9);
    case 16: return net.Add<KaVarCapacitorBank>(p, 16);
    case 17: return net.Add<KaVarReactorBank>(p, 17);
    }
    // Reached for a kind outside the five above. The tests use the result without a null check, so
    // they may pass only listed kinds.
    return nullptr;
}

// ---- placement ----

TEST(ShuntPlacement, EveryKindHangsStraightDownFromItsConnectionPoint) {
    for (int kind : {7, 8, 9, 16, 17}) {
        for (const POINT click : {POINT{95, 120}, POINT{105, 120}}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " x " << click.x);
            DeviceNetwork net;
            KaBus* bus = net.AddBus({100, 100});
            KaShunt* s = AddShuntKind(net, kind, click);
            // The bus sits at x 100. A click at 95 puts end 0 at x 80 and a click at 105 puts it
            // at x 120, while y stays at the clicked 120.
            const POINT end0{click.x < 100 ? 80 : 120, 120};
            EXPECT_EQ(s->GetEnd(0), end0);
            EXPECT_EQ(s->GetEnd(1), (POINT{end0.x, 130}));
            // The rectangle starts 7 below end 1 (130 + 7 = 137), is 30 high and reaches 7 to
            // either side of the axis. The label corner lies 12 right of the axis and 7 below the
            // rectangle's top edge.
            EXPECT_EQ(*s->GetBoundingRect(), (RECT{end0.x - 7, 137, end0.x + 7, 167}));
            EXPECT_EQ(LabelCorner(s, 0), (POINT{end0.x + 12, 144}));
            EXPECT_EQ(s->GetConnectionIds()[0], bus->GetID());
            // Only end 0 joins a bus; -1 marks the free end.
            EXPECT_EQ(s->GetConnectionIds()[1], -1);
            EXPECT_EQ(s->GetSide(), 0);
            EXPECT_EQ(s->GetClassType(), kind);
            EXPECT_EQ(s->GetType(false), kind);
            EXPECT_THAT(s->GetLabelFlags(), ElementsAre(1));
            EXPECT_EQ(s->GetData()[0], 0.0);
            EXPECT_EQ(s->GetData()[1], 0.0);
        }
    }
}

TEST(ShuntPlacement, LabelsOfFreshlyPlacedElements) {
    DeviceNetwork net;
    net.AddBus({100, 100});
    // The fresh shunt label has no "Ssh=" prefix. The prefix appears once RefreshLabels has run,
    // as ShuntLabels shows.
    EXPECT_EQ(LabelText(AddShuntKind(net, 7, {95, 110}), 0), "0/0");
    EXPECT_EQ(LabelText(AddShuntKind(net, 8, {95, 115}), 0), "Qc=0");
    EXPECT_EQ(LabelText(AddShuntKind(net, 9, {95, 120}), 0), "Ql=0");
    // A bank shows nothing until its first refresh.
    KaShunt* bank = AddShuntKind(net, 16, {95, 125});
    EXPECT_EQ(LabelText(bank, 0), "");
    bank->RefreshLabels(nullptr);
    EXPECT_EQ(LabelText(bank, 0), "Q=0");
}

TEST(ShuntPlacement, AttachingABankMakesTheBusRegulateThroughIt) {
    for (int kind : {16, 17}) {
        DeviceNetwork net;
        KaBus* bus = net.AddBus({100, 100});
        // The type has to be written before the bank is added, because attaching the bank is the
        // step that must turn 4 into 7.
        bus->GetData()[KaBus::kBusType] = 4;
        AddShuntKind(net, kind, {105, 120});
        EXPECT_EQ(bus->GetBusType(), 7);
    }
}

// ---- labels ----

TEST(ShuntLabels, PowersFollowTheSquareOfTheBusVoltage) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    // Each label shows value x voltage squared. With 1.1 the factor is 1.21, so 5 gives 6.05, -3
    // gives -3.63 and 10 gives 12.1.
    bus->GetData()[KaBus::kVoltage] = 1.1;
    KaShunt* shunt = AddShuntKind(net, 7, {95, 110});
    KaShunt* cap = AddShuntKind(net, 8, {95, 120});
    KaShunt* reactor = AddShuntKind(net, 9, {95, 130});
    const double shuntValues[2] = {5.0, -3.0};
    shunt->RefreshLabels(shuntValues);
    const double capValues[2] = {0.0, 10.0};
    cap->RefreshLabels(capValues);
    const double reactorValues[2] = {0.0, -10.0};
    reactor->RefreshLabels(reactorValues);
    EXPECT_EQ(LabelText(shunt, 0), "Ssh=6.05/-3.63");
    EXPECT_EQ(LabelText(cap, 0), "Qc=12.1");
    EXPECT_EQ(LabelText(reactor, 0), "Ql=-12.1");
    // The scaling affects the label alone. The data keeps the values as they were passed in, so a
    // second refresh does not scale them twice.
    EXPECT_EQ(shunt->GetData()[0], 5.0);
    EXPECT_EQ(shunt->GetData()[1], -3.0);

    // Out of service: nothing at the bus, the data stays.
    cap->SetInService(false);
    // No RefreshLabels call stands between, so SetInService has to bring the label up to date
    // itself.
    EXPECT_EQ(LabelText(cap, 0), "Qc=0");
    EXPECT_EQ(cap->GetData()[1], 10.0);

    // Remote mode: every label of the family is empty.
    net.Model().SetRemoteMode(true);
    // This bank is added after the switch to remote mode, so the loop covers elements placed
    // before the switch as well as one placed after it.
    KaShunt* bank = AddShuntKind(net, 16, {95, 135});
    for (KaShunt* s : {shunt, cap, reactor, bank}) {
        s->RefreshLabels(nullptr);
        EXPECT_EQ(LabelText(s, 0), "") << s->GetType(false);
    }
}

TEST(ShuntLabels, AShuntOnNoBusShowsNothingAtTheBus) {
    DeviceNetwork net;
    KaShunt* shunt = AddShuntKind(net, 7, {300, 300});
    const double values[2] = {5.0, 7.0};
    shunt->RefreshLabels(values);
    // Without a bus there is no voltage to scale by, and the label falls to zero even though 5 and
    // 7 were passed. The prefix stays.
    EXPECT_EQ(LabelText(shunt, 0), "Ssh=0/0");
}

TEST(ShuntRecords, SmallShuntRecordCarriesPerUnitAndPresentVoltageValues) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    bus->GetData()[KaBus::kVoltage] = 0.9;
    KaShunt* shunt = AddShuntKind(net, 7, {95, 110});
    shunt->GetData()[0] = 20.0;
    shunt->GetData()[1] = -50.0;
    struct {
        // FillSolverRecord gets the address of the enclosing area. The record is its first member,
        // so both share one address.
        solver::ShuntRecord shunt;
    } area;
    EXPECT_TRUE(shunt->FillSolverRecord(&area));
    // p and q are the data divided by 100: 20 becomes 0.2 and -50 becomes -0.5. The two values at
    // voltage are not divided, only multiplied by 0.9 squared: 16.2 and -40.5.
    EXPECT_DOUBLE_EQ(area.shunt.p, 0.2);
    EXPECT_DOUBLE_EQ(area.shunt.q, -0.5);
    EXPECT_DOUBLE_EQ(area.shunt.pAtVoltage, 0.81 * 20.0);
    EXPECT_DOUBLE_EQ(area.shunt.qAtVoltage, 0.81 * -50.0);

    shunt->SetInService(false);
    // A false result does not mean an untouched record. The same area is used again, so the values
    // at voltage must be overwritten with zero, while p still reads 0.2.
    EXPECT_FALSE(shunt->FillSolverRecord(&area));
    EXPECT_DOUBLE_EQ(area.shunt.p, 0.2);
    EXPECT_EQ(area.shunt.pAtVoltage, 0.0);
    EXPECT_EQ(area.shunt.qAtVoltage, 0.0);
}

// ---- switched banks ----

TEST(BankSteps, SwitchedQOverTheStepGroups) {
    DeviceNetwork net;
    auto* bank = net.Add<KaVarCapacitorBank>({300, 300}, 16);
    ASSERT_EQ(bank->GetSteps().size(), 1u);
    EXPECT_EQ(bank->GetSteps()[0].count, 0);
    EXPECT_EQ(bank->GetSteps()[0].value, 0.0);
    // The first entry is not a switchable group: its count holds the present position and its
    // value is the power at position 0. The later entries are groups of count equal steps, here
    // two of 5 and three of 10, which makes 5 the highest position.
    bank->GetSteps() = {Step{0, 1.0}, Step{2, 5.0}, Step{3, 10.0}};

    struct Case {
        int position;
        double q;
    };
    // Groups are used up in list order on top of the first value. Position 3 takes both steps of 5
    // and one of 10: 1 + 10 + 10 = 21.
    for (const Case c : {Case{0, 1.0}, Case{1, 6.0}, Case{2, 11.0}, Case{3, 21.0}, Case{4, 31.0},
                         Case{5, 41.0}}) {
        EXPECT_DOUBLE_EQ(bank->GetSwitchedQ(c.position), c.q) << c.position;
        // Asking for the power at a position within range must not move the bank.
        EXPECT_EQ(bank->GetPosition(), 0);
    }
    // The position is set to 4 first so that the reset is visible. GetSwitchedQ(6) exceeds the 5
    // steps, returns the base value 1.0 and also changes the stored position, so a call with a
    // position out of range is not a pure query.
    bank->SetPosition(4);
    EXPECT_DOUBLE_EQ(bank->GetSwitchedQ(6), 1.0);
    EXPECT_EQ(bank->GetPosition(), 0);  // beyond the last step: back to position 0

    // With the first entry alone there is nothing to switch, so position 3 yields just the base
    // value. An empty list has no base value either and gives 0.
    bank->GetSteps() = {Step{3, -2.5}};
    EXPECT_EQ(bank->GetSwitchedQ(3), -2.5);
    bank->GetSteps().clear();
    EXPECT_EQ(bank->GetSwitchedQ(0), 0.0);
    EXPECT_EQ(bank->GetSwitchedQ(4), 0.0);
    EXPECT_EQ(bank->GetPosition(), 0);
}

TEST(BankSteps, LabelAndRecordShowTheSwitchedPowerAtTheBusVoltage) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    bus->GetData()[KaBus::kVoltage] = 1.05;
    auto* bank = net.Add<KaVarReactorBank>({95, 120}, 17);
    // The count 3 of the first entry makes 3 the present position, with no call to SetPosition.
    // The power is the base -1, two steps of -5 and one of -10, together -21.
    bank->GetSteps() = {Step{3, -1.0}, Step{2, -5.0}, Step{4, -10.0}};
    // The 99.0 is there to be dropped: a bank stores only the second value and leaves entry 0 at
    // zero.
    const double values[2] = {99.0, -7.5};
    bank->RefreshLabels(values);
    EXPECT_EQ(bank->GetData()[0], 0.0);
    EXPECT_EQ(bank->GetData()[1], -7.5);
    EXPECT_EQ(LabelText(bank, 0), "Q=-23.15");  // 1.05^2 x (-1 - 10 - 10)

    struct {
        solver::BankRecord bankRecord;
    } area;
    EXPECT_TRUE(bank->FillSolverRecord(&area));
    const solver::BankBlock& block = area.bankRecord.block;
    EXPECT_EQ(block.capacitor, 0);
    EXPECT_EQ(block.position, 3);
    // q comes from the data entry, -7.5 / 100, and ignores the voltage. switchedQ comes from the
    // step list and is scaled by 1.05 squared = 1.1025, without the division by 100.
    EXPECT_DOUBLE_EQ(block.q, -0.075);
    EXPECT_DOUBLE_EQ(block.switchedQ, 1.1025 * -21.0);
    EXPECT_EQ(block.step0Q, -1.0);
    // The block points to the bank's own list instead of a copy, so it is valid only as long as
    // the bank lives and it sees later changes to the steps.
    EXPECT_EQ(block.steps, &bank->GetSteps());

    bank->SetInService(false);
    EXPECT_EQ(LabelText(bank, 0), "Q=0");
    EXPECT_FALSE(bank->FillSolverRecord(&area));
    EXPECT_EQ(area.bankRecord.block.switchedQ, 0.0);

    auto* capBank = net.Add<KaVarCapacitorBank>({300, 300}, 16);
    capBank->GetSteps().clear();
    // The first fill above left capacitor 0, position 3 and step0Q -1.0 in this area. The checks
    // below therefore show that a fill returning false still writes the block, and that an empty
    // list yields zeros.
    EXPECT_FALSE(capBank->FillSolverRecord(&area));  // on no bus
    EXPECT_EQ(area.bankRecord.block.capacitor, 1);
    EXPECT_EQ(area.bankRecord.block.position, 0);
    EXPECT_EQ(area.bankRecord.block.step0Q, 0.0);
}

// ---- records ----

TEST(ShuntRecord, RoundTripOfEveryClassWithTheBankSteps) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    bus->GetData()[KaBus::kVoltage] = 1.02;
    std::vector<KaShunt*> devices;
    int y = 110;
    for (int kind : {7, 8, 9, 16, 17}) {
        KaShunt* s = AddShuntKind(net, kind, {95, y});
        s->GetData()[0] = kind == 7 ? 3.25 : 0.0;
        // Every device gets a different value, from 10.5 for kind 7 to 25.5 for kind 17, so a
        // mix-up between records would show.
        s->GetData()[1] = kind * 1.5;
        devices.push_back(s);
        y += 5;
    }
    auto* capBank = dynamic_cast<KaVarCapacitorBank*>(devices[3]);
    // The cast succeeds for kind 17 too, because the reactor bank derives from the capacitor bank.
    // The cast in the loop below relies on the same fact to check the steps of both.
    auto* reactorBank = dynamic_cast<KaVarCapacitorBank*>(devices[4]);
    capBank->GetSteps() = {Step{2, 0.5}, Step{1, 20.0}, Step{3, 7.25}};
    // The -0.0 compares equal to 0.0 in EXPECT_EQ, so only the byte comparison at the end of the
    // loop can tell whether its sign survived.
    reactorBank->GetSteps() = {Step{1, -0.0}, Step{4, -2.5}};
    devices[2]->SetInService(false);

    for (KaShunt* s : devices) {
        const int tag = s->GetClassType();
        SCOPED_TRACE(tag);
        const std::vector<std::uint8_t> bytes = StoreRecord(s);
        Reloaded copy(bytes, tag, &net.Model());
        ASSERT_NE(copy.get(), nullptr);
        // Bytes left over would mean that loading reads less than storing writes, which would
        // shift whatever follows in a larger archive.
        EXPECT_TRUE(copy.ConsumedAll());
        EXPECT_EQ(copy->GetClassType(), tag);
        EXPECT_EQ(copy->GetType(false), tag);
        EXPECT_EQ(copy->GetEnd(0), s->GetEnd(0));
        EXPECT_EQ(copy->GetEnd(1), s->GetEnd(1));
        EXPECT_EQ(*copy->GetBoundingRect(), *s->GetBoundingRect());
        EXPECT_EQ(copy->GetConnectionIds()[0], bus->GetID());
        EXPECT_EQ(copy->IsInService(), s->IsInService());
        EXPECT_EQ(copy->GetData()[0], s->GetData()[0]);
        EXPECT_EQ(copy->GetData()[1], s->GetData()[1]);
        EXPECT_EQ(LabelCorner(copy.get(), 0), LabelCorner(s, 0));
        // The data was written directly through GetData() without a refresh, so s needs one before
        // its text can serve as the expected value.
        s->RefreshLabels(nullptr);
        EXPECT_EQ(LabelText(copy.get(), 0), LabelText(s, 0));
        if (auto* bank = dynamic_cast<KaVarCapacitorBank*>(s)) {
            const auto& steps = copy.As<KaVarCapacitorBank>()->GetSteps();
            ASSERT_EQ(steps.size(), bank->GetSteps().size());
            for (std::size_t i = 0; i < steps.size(); ++i) {
                EXPECT_EQ(steps[i].count, bank->GetSteps()[i].count);
                EXPECT_EQ(steps[i].value, bank->GetSteps()[i].value);
            }
        }
        // Storing the copy again also covers what the single checks above leave out.
        EXPECT_EQ(StoreRecord(copy.get()), bytes);
    }
}

TEST(ShuntRecord, FieldsLieAtTheirOffsetsWithTheirSizes) {
    // Every kind: the side byte (0), entries 0 and 1, label 0; the banks then their steps.
    for (int kind : {7, 8, 9, 16, 17}) {
        SCOPED_TRACE(kind);
        DeviceNetwork net;
        KaShunt* s = AddShuntKind(net, kind, {300, 300});
        s->GetData()[0] = 1.25;
        s->GetData()[1] = -7.5;
        const std::vector<std::uint8_t> bytes = StoreRecord(s);
        // The family's own part starts where the base record ends. It is packed: one side byte,
        // then two doubles at p + 1 and p + 9, so the label starts at p + 17.
        const std::size_t p = BaseRecordSize(s);
        EXPECT_EQ(ValueAt<std::uint8_t>(bytes, p), 0u);
        EXPECT_EQ(ValueAt<double>(bytes, p + 1), 1.25);
        EXPECT_EQ(ValueAt<double>(bytes, p + 9), -7.5);
        // Kinds 7, 8 and 9 end with the label; only the banks have a step list behind it.
        if (kind < 16) {
            EXPECT_TRUE(EndsWithLabels(bytes, p + 17, s, 1));
            continue;
        }
        const std::vector<std::uint8_t> label = LabelRecord(s, 0);
        ASSERT_TRUE(std::equal(label.begin(), label.end(), bytes.begin() + 17 +
                                                               static_cast<std::ptrdiff_t>(p)));
        const std::size_t steps = p + 17 + label.size();
        EXPECT_EQ(ValueAt<std::uint32_t>(bytes, steps), 1u);  // the placed step {0, 0.0}
        EXPECT_EQ(ValueAt<std::int32_t>(bytes, steps + 4), 0);
        EXPECT_EQ(ValueAt<double>(bytes, steps + 8), 0.0);
        // A list with one step takes 4 bytes for the number of steps, 4 for the count and 8 for
        // the value, 16 in all.
        EXPECT_EQ(bytes.size(), steps + 16);
    }
}

TEST(ShuntRecord, BankStepsAreStoredAsTwelveBytesEach) {
    DeviceNetwork net;
    auto* bank = net.Add<KaVarCapacitorBank>({300, 300}, 16);
    const std::size_t withOne = StoreRecord(bank).size();
    bank->GetSteps() = {Step{1, 2.0}, Step{2, 3.0}, Step{3, 4.0}};
    const std::vector<std::uint8_t> bytes = StoreRecord(bank);
    // Two steps more than before, at 12 bytes each. The fields are stored without padding between
    // them.
    ASSERT_EQ(bytes.size(), withOne + 24);
    // The record ends with u32 3 and the steps, count then value.
    const std::uint8_t* tail = bytes.data() + bytes.size() - 40;
    std::uint32_t n;
    std::memcpy(&n, tail, 4);
    EXPECT_EQ(n, 3u);
    std::int32_t count;
    double value;
    // Skipping the number and the first step leads to the second one, {2, 3.0}.
    std::memcpy(&count, tail + 4 + 12, 4);
    std::memcpy(&value, tail + 4 + 12 + 4, 8);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(value, 3.0);
}

// Reads a bank record into a fresh bank, expecting the archive to refuse it.
void ExpectBankRefused(const std::vector<std::uint8_t>& bytes, int tag = 16) {
    // The deleter calls Delete() instead of the delete operator, and the unique_ptr runs it on
    // every way out of this function.
    std::unique_ptr<KaElement, void (*)(KaElement*)> bank(CreateEmptyElement(tag),
                                                         [](KaElement* e) { e->Delete(); });
    Archive in(bytes);
    EXPECT_THROW(bank->Serialize(in), ArchiveError);
}

TEST(ShuntRecord, BadStepListsAreRefused) {
    DeviceNetwork net;
    auto* bank = net.Add<KaVarCapacitorBank>({300, 300}, 16);
    bank->GetSteps() = {Step{1, 2.0}, Step{2, 3.0}};
    const std::vector<std::uint8_t> good = StoreRecord(bank);
    // The list ends the record: two steps of 12 bytes, with the 4 byte number of steps before
    // them.
    const std::size_t countAt = good.size() - 4 - 24;

    // More steps than bytes left, a huge count, a negative step count, a cut record.
    std::vector<std::uint8_t> tooMany = good;
    // Changes the lowest byte, so the record claims 3 steps, or 36 bytes, with only 24 left.
    tooMany[countAt] = 3;
    ExpectBankRefused(tooMany);
    std::vector<std::uint8_t> huge = good;
    // Changes the highest byte, which gives 0xFF000002 steps. The reader has to answer with
    // ArchiveError; an exception of another type, such as a failed allocation, would not pass.
    huge[countAt + 3] = 0xFF;
    ExpectBankRefused(huge, 17);
    std::vector<std::uint8_t> negative = good;
    // Skips the number of steps and the first step, then sets the sign bit in the highest byte of
    // the second step's count.
    negative[countAt + 4 + 12 + 3] = 0x80;
    ExpectBankRefused(negative);
    ExpectBankRefused(std::vector<std::uint8_t>(good.begin(), good.end() - 1));

    // No steps at all is a valid bank that switches nothing.
    std::vector<std::uint8_t> none(good.begin(), good.begin() + countAt);
    none.insert(none.end(), {0, 0, 0, 0});
    Reloaded copy(none, 16);
    ASSERT_NE(copy.get(), nullptr);
    auto* loaded = copy.As<KaVarCapacitorBank>();
    EXPECT_TRUE(loaded->GetSteps().empty());
    EXPECT_EQ(loaded->GetSwitchedQ(0), 0.0);
    EXPECT_EQ(loaded->GetSwitchedQ(3), 0.0);
}

TEST(ShuntRecord, LoadedReactorBankKeepsListKind17) {
    DeviceNetwork net;
    auto* bank = net.Add<KaVarReactorBank>({300, 300}, 17);
    EXPECT_EQ(bank->GetType(false), 17);
    Reloaded copy(StoreRecord(bank), 17);
    // The class derives from the capacitor bank, so a load that kept the base's kind would report
    // 16 here.
    EXPECT_EQ(copy->GetType(false), 17);
    EXPECT_EQ(copy->GetClassType(), 17);
}

// ---- distance ----

TEST(ShuntDistance, DistanceToTheSymbolAxis) {
    DeviceNetwork net;
    KaShunt* shunt = AddShuntKind(net, 7, {300, 300});  // axis (300, 317)-(300, 347)
    struct Case {
        POINT p;
        std::int64_t d;
        POINT nearest;
    };
    // The result is the squared distance, and the nearest point is clamped to the ends of the
    // axis. (303, 351) lies past the lower end (300, 347), so it gives 3 x 3 + 4 x 4 = 25.
    for (const Case c : {Case{{305, 330}, 25, {300, 330}}, Case{{300, 300}, 289, {300, 317}},
                         Case{{303, 351}, 25, {300, 347}}}) {
        POINT nearest{};
        EXPECT_EQ(shunt->DistanceTo(&c.p, &nearest), c.d);
        EXPECT_EQ(nearest, c.nearest);
    }
}

// ---- change commands ----

TEST(ShuntCommands, ChangeCommandsOfTheFamily) {
    DeviceNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    bus->SetName("Load bus");
    std::vector<KaShunt*> devices;
    int y = 110;
    for (int kind : {7, 8, 9, 16, 17}) {
        KaShunt* s = AddShuntKind(net, kind, {95, y});
        // Every device gets this value, yet only the SHUNT command carries a G part. The other
        // kinds send B alone.
        s->GetData()[0] = 1.25;
        s->GetData()[1] = kind == 9 || kind == 17 ? -33.333 : 33.333;
        devices.push_back(s);
        y += 5;
    }
    std::vector<std::string> sent;
    net.View().SetHandler([&](std::uint32_t code, std::uintptr_t w, std::intptr_t l) {
        // The message passes the text as an address in w and its length in l. It is copied into a
        // string here, so the list does not depend on the sender's buffer.
        if (code == UM_REMOTE_SEND)
            sent.emplace_back(reinterpret_cast<const char*>(w), static_cast<std::size_t>(l));
        return std::intptr_t{0};
    });
    for (KaShunt* s : devices)
        s->SendChangeCommand();
    // Outside remote mode SendChangeCommand sends nothing. The same calls are repeated below with
    // the mode on.
    EXPECT_TRUE(sent.empty());
    net.Model().SetRemoteMode(true);
    for (KaShunt* s : devices)
        s->SendChangeCommand();
    // Numbers are cut to two decimals in the text. Both banks send the CAPACITOR command, and for
    // the reactor bank only the sign of B tells the difference.
    EXPECT_THAT(sent, ElementsAre("CHANGE SHUNT=Load bus G= 1.25 B= 33.33",
                                  "CHANGE CAPACITOR=Load bus B= 33.33",
                                  "CHANGE REACTOR=Load bus B= -33.33",
                                  "CHANGE CAPACITOR=Load bus B= 33.33",
                                  "CHANGE CAPACITOR=Load bus B= -33.33"));
}

// ---- drawing ----

std::vector<std::string> Shapes(KaElement* e) {
    RecordingCanvas dc;
    e->Draw(&dc);
    return ShapeCalls(dc);
}

TEST(ShuntDraw, SymbolsOfEveryKind) {
    // Each placed unconnected at (300, 300): end 1 at (300, 310), rectangle 293,317,307,347.
    const std::vector<std::string> capacitor = {
        "Line 300,300 300,310", "Line 300,310 300,330", "Line 294,330 306,330",
        "Line 294,334 306,334", "Line 300,334 300,350", "Line 294,350 306,350",
        "Line 297,353 303,353"};
    const std::vector<std::string> reactor = {
        "Line 300,300 300,310",         "Line 300,310 300,316",
        "Arc 294,316,306,322 300,322 300,316", "Arc 294,322,306,328 300,328 300,322",
        "Arc 294,328,306,334 300,334 300,328", "Line 300,334 300,350",
        "Line 294,350 306,350",         "Line 297,353 303,353"};
    // The arrow crosses the middle of the rectangle, (300, 332), and its head reaches 2 beyond the
    // right edge.
    const std::vector<std::string> arrow = {"Line 293,339 307,325",
                                            "Polygon 305,325 309,323 307,327"};
    // The first list is taken by value, so appending the arrow leaves the capacitor and reactor
    // lists intact for kinds 8 and 9.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        int kind;
        std::vector<std::string> shapes;
    };
    const Case cases[] = {
        {7, {"Line 300,300 300,310", "Line 300,310 300,317", "Rectangle 293,317,307,347",
             "Line 300,347 300,350", "Line 293,350 307,350", "Line 297,353 303,353"}},
        {8, capacitor},
        {9, reactor},
        {16, with(capacitor, arrow)},
        {17, with(reactor, arrow)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DeviceNetwork net;
        KaShunt* s = AddShuntKind(net, c.kind, {300, 300});
        EXPECT_EQ(Shapes(s), c.shapes);
        // Selected: the squares at both ends come after the symbol, before the arrow.
        s->SetSelected(true);
        const std::vector<std::string> selected = Shapes(s);
        std::vector<std::string> expected = c.shapes;
        // The arrow of a bank is its last two shapes, the line and the head. For kind 16 the
        // squares go in at index 9 - 2 = 7; the other kinds get them at the end.
        const std::size_t symbolEnd = c.kind >= 16 ? expected.size() - 2 : expected.size();
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(symbolEnd),
                        {"Rectangle 298,298,302,302", "Rectangle 298,308,302,312"});
        EXPECT_EQ(selected, expected);
    }
}

TEST(ShuntDraw, ArrowHeadIsFilledWithTheBrushOfTheSymbol) {
    // Like the load's arrow and the line's flow arrow: the element's fill brush (the fill
    // colour of the format dialog) while unselected, the canvas's brush while selected.
    DeviceNetwork net;
    KaShunt* bank = AddShuntKind(net, 16, {300, 300});
    bank->SetFillColor(RGB(10, 200, 30));
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        bank->SetSelected(selected);
        RecordingCanvas dc;
        bank->Draw(&dc);
        // at(0) throws if no polygon was drawn, so a missing head fails the test instead of
        // reading past the end.
        const CanvasCall head = dc.CallsOf(CanvasCall::Kind::Polygon).at(0);
        EXPECT_EQ(head.state.brush, selected ? kDefaultBrush : bank->GetBrush());
        EXPECT_EQ(head.state.brush.color, selected ? kDefaultBrush.color : RGB(10, 200, 30));
        EXPECT_EQ(head.state.pen.color, selected ? 0xFF0000u : bank->GetColor());
        // Draw has to put back the brush it selected, or whatever is drawn next on the same canvas
        // would be filled with this element's colour.
        EXPECT_EQ(dc.GetState().brush, kDefaultBrush);
    }
}

}  // namespace
}  // namespace orv::test
