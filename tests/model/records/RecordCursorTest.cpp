// The model's record cursor and the bus and branch records it delivers.
#include "tests/model/records/RecordNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace orv::test {
namespace {

using solver::BranchRecord;
using solver::BusRecord;

// The shift runs on the unsigned value, so an id with its top bit set is filled with zeros and not
// with the sign. The low byte drops out: (77 << 8) | 1 is 19713 and gives 77.
std::int32_t NumberOf(IKaElement* e) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(e->GetID()) >> 8);
}

// ---- which records are delivered ----

TEST(RecordCursor, ABusNeedsTwoAttachmentsWhateverTheirState) {
    // Buses() runs Select and Reset on the cursor each time it is called, so every call below sees
    // the state the network has at that moment.
    RecordNetwork net;
    KaBus* a = net.AddBus({100, 100});
    KaBus* b = net.AddBus({300, 100});
    net.Join<KaLine>(a, b);
    EXPECT_TRUE(net.Buses().empty()) << "each bus has only the line";

    // The load is the second attachment of b, next to the line. Bus a still has only the line, so
    // exactly one record is expected and it must be b's.
    KaLoad* load = net.AttachLoad(b);
    auto buses = net.Buses();
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0].busId, b->GetID());

    // An attachment out of service still counts for the rule, but not for the sums.
    load->SetInService(false);
    // b has the line and the load as before, so it is delivered again, but hasLoad falls to 0
    // because only devices in service feed the record's values.
    buses = net.Buses();
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0].hasLoad, 0);
}

TEST(RecordCursor, ANetworkWithOneBranchDeliversItAndSkipsBranchesOutOfServiceOrUnconnected) {
    RecordNetwork net;
    KaBus* a = net.AddBus({100, 100});
    KaBus* b = net.AddBus({300, 100});
    KaLine* line = net.Join<KaLine>(a, b);
    auto branches = net.Branches();
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0].branchId, line->GetID());

    // The same line goes out of service and back in. It has to be back in service for the last
    // part, where it is the one record that must remain.
    line->SetInService(false);
    EXPECT_TRUE(net.Branches().empty());
    line->SetInService(true);

    // A line with a free end gives no record.
    POINT start{104, 120};
    // Join is not used here because it makes the second press, which connects end 1. Building the
    // line by hand and stopping after AddElement leaves that end free.
    const int id = net.Model().MakeUniqueElementId(10);
    auto* dangling = new KaLine(&net.Model(), id, &start);
    ASSERT_TRUE(net.Model().AddElement(dangling));
    // A connection id of 0 marks the free end. The assert keeps the test honest: if the line had
    // found a bus on its own, the count below would prove nothing about free ends.
    ASSERT_EQ(dangling->GetConnectionIds()[1], 0);
    branches = net.Branches();
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0].branchId, line->GetID());
}

// The order of delivery is part of the check. The buses are expected in the order they were added,
// and the branches with the line (kind 0) before the fixed tap transformer (kind 1).
TEST(RecordCursor, FiltersOfTheWrongSetDeliverNothingAndTheOthersSortByType) {
    RecordNetwork net;
    KaBus* pv = net.AddBus({100, 100});
    KaBus* pq = net.AddBus({300, 100});
    KaBus* far = net.AddBus({500, 100});
    net.Attach<KaGenerator>(pv, 4);  // raises type 1 to 4 (PV)
    net.AttachLoad(pv, 1);
    net.AttachLoad(pq);
    net.Join<KaLine>(pv, pq);
    net.Join<KaFixedTapTransformer>(pq, far);
    net.AttachLoad(far);
    // These types are what the PQ and PV filters sort by, so they are checked before the table
    // relies on them. Type 4 must pass the PV filter only and type 1 the PQ filter only.
    ASSERT_EQ(pv->GetBusType(), 4);
    ASSERT_EQ(pq->GetBusType(), 1);

    struct Case {
        int set;
        int filter;
        std::vector<int> ids;  // bus ids or branch kinds, in delivery order
    };
    // An empty list is a real expectation: a line or transformer filter on the bus set, or a PQ or
    // PV filter on the branch set, delivers nothing and does not fall back to all records.
    const Case cases[] = {
        {solver::kSetBuses, solver::kFilterAll, {pv->GetID(), pq->GetID(), far->GetID()}},
        {solver::kSetBuses, solver::kFilterPqBuses, {pq->GetID(), far->GetID()}},
        {solver::kSetBuses, solver::kFilterPvBuses, {pv->GetID()}},
        {solver::kSetBuses, solver::kFilterLines, {}},
        {solver::kSetBuses, solver::kFilterTransformers, {}},
        {solver::kSetBranches, solver::kFilterAll, {0, 1}},
        {solver::kSetBranches, solver::kFilterLines, {0}},
        {solver::kSetBranches, solver::kFilterTransformers, {1}},
        {solver::kSetBranches, solver::kFilterPqBuses, {}},
        {solver::kSetBranches, solver::kFilterPvBuses, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " filter " << c.filter);
        std::vector<int> got;
        // The set decides what is collected. Bus records give their ids, while branch records give
        // transformerKind, since one branch of each kind is enough to tell them apart.
        if (c.set == solver::kSetBuses) {
            for (const BusRecord& r : net.Buses(c.filter))
                got.push_back(r.busId);
        } else {
            for (const BranchRecord& r : net.Branches(c.filter))
                got.push_back(r.transformerKind);
        }
        // Comparing whole vectors checks the count, the members and their order at once.
        EXPECT_EQ(got, c.ids);
    }
}

// Reset answers for the whole selected set and not for what Next will deliver. The bus added below
// has no attachments, so a walk would skip it, yet Reset already returns non-zero.
TEST(RecordCursor, ResetTellsWhetherTheSetIsEmptyAndTheCursorHasNoSnapshots) {
    RecordNetwork net;
    auto& cursor = net.Cursor();
    cursor.Select(solver::kSetBuses, 0);
    EXPECT_EQ(cursor.Reset(), 0);
    solver::SolverRecordArea area;
    EXPECT_FALSE(cursor.Next(&area));
    net.AddBus({100, 100});
    EXPECT_NE(cursor.Reset(), 0);
    // The network has one bus and no branch, so a Reset of 0 after this Select shows that the
    // answer belongs to the selected set.
    cursor.Select(solver::kSetBranches, 0);
    EXPECT_EQ(cursor.Reset(), 0);
    EXPECT_EQ(cursor.GetCount(), 0);
    EXPECT_FALSE(cursor.SetCursor(0));
    cursor.Release();  // nothing to do; the cursor lives with the model
    EXPECT_EQ(net.Model().GetRecordCursor(), &cursor);
}

TEST(RecordCursor, AWalkSurvivesARemovedElementBetweenSteps) {
    RecordNetwork net;
    KaBus* a = net.AddBus({100, 100});
    KaBus* b = net.AddBus({300, 100});
    KaBus* c = net.AddBus({500, 100});
    // Two loads give each bus the two attachments it needs to be delivered. Without them the walk
    // would be empty and the removal below would test nothing.
    for (KaBus* bus : {a, b, c}) {
        net.AttachLoad(bus, 0);
        net.AttachLoad(bus, 1);
    }
    auto& cursor = net.Cursor();
    cursor.Select(solver::kSetBuses, 0);
    cursor.Reset();
    solver::SolverRecordArea area;
    ASSERT_TRUE(cursor.Next(&area));
    EXPECT_EQ(area.bus.busId, a->GetID());
    // The id is read while b is still in the model, and b is not used again after Delete. Taking
    // it out of the model first means the cursor can no longer reach it there when the walk goes
    // on.
    const int bId = b->GetID();
    net.Model().RemoveElementById(bId);
    b->Delete();
    // The cursor stood on a when b went away. The next step must land on c, so the walk may
    // neither stop at the gap nor return to a.
    ASSERT_TRUE(cursor.Next(&area));
    EXPECT_EQ(area.bus.busId, c->GetID());
    EXPECT_FALSE(cursor.Next(&area));
}

// ---- bus records ----

TEST(BusRecords, SumsOfTheDevicesInService) {
    // The device values differ from each other so that each expected sum can come from one
    // combination only, and a device counted wrongly shows up in the total.
    RecordNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaBus* other = net.AddBus({300, 100});
    double* bd = bus->GetData();
    bd[KaBus::kBaseVoltage] = 138.0;
    bd[KaBus::kVoltage] = 1.02;
    bd[KaBus::kAngle] = -3.5;
    bd[KaBus::kDesiredVoltage] = 1.04;
    bd[KaBus::kVmin] = 0.95;
    bd[KaBus::kVmax] = 1.1;
    bd[KaBus::kRemoteShare] = 40.0;
    // The entry holds the element id of the other bus, stored as a double. The record turns it
    // into that bus's number and base voltage, which is why other gets 69 kV.
    bd[KaBus::kControlledBus] = other->GetID();
    other->GetData()[KaBus::kBaseVoltage] = 69.0;

    auto* gen = net.Attach<KaGenerator>(bus, 4, 0);
    auto* sync = net.Attach<KaSyncCompensator>(bus, 5, 1);
    auto* svc = net.Attach<KaVarCompensator>(bus, 6, 2);
    KaLoad* load = net.AttachLoad(bus, 3);
    auto* shunt = net.Attach<KaShunt>(bus, 7, 0);
    auto* cap = net.Attach<KaCapacitor>(bus, 8, 1);
    auto* reactor = net.Attach<KaReactor>(bus, 9, 2);
    auto* offGen = net.Attach<KaGenerator>(bus, 4, 3);
    bd[KaBus::kBusType] = 2;  // type set after the attachments raised it

    // Sets the seven generator entries in one call. The sync and VAR compensators use the same
    // entry positions as a generator, so the lambda serves all three classes.
    auto setGen = [](double* d, double pg, double qg, double qmin, double qmax, double pmin,
                     double pmax, double k) {
        d[KaGenerator::kPg] = pg;
        d[KaGenerator::kQg] = qg;
        d[KaGenerator::kQgMin] = qmin;
        d[KaGenerator::kQgMax] = qmax;
        d[KaGenerator::kPgMin] = pmin;
        d[KaGenerator::kPgMax] = pmax;
        d[KaGenerator::kPgenFactor] = k;
    };
    // Reactive power adds up over the generator and both compensators: 10 + 3 + 2 = 15, upper
    // limit 30 + 6 + 5 = 41, lower limit -20 - 4 - 1 = -25. Active power, its limits and kPgen
    // come from the generator alone.
    setGen(gen->GetData(), 50, 10, -20, 30, 5, 80, 0.5);
    setGen(sync->GetData(), 7, 3, -4, 6, 1, 2, 9);   // Pg and the P limits do not count
    setGen(svc->GetData(), 7, 2, -1, 5, 1, 2, 9);
    // Every value of the generator out of service is 100 or -100, so even one of them slipping
    // into a sum would be far from the expected number.
    setGen(offGen->GetData(), 100, 100, -100, 100, 100, 100, 100);
    offGen->SetInService(false);
    load->GetData()[KaLoad::kP] = 20;
    load->GetData()[KaLoad::kQ] = 8;
    load->GetData()[KaLoad::kPloadFactor] = 2;
    load->GetData()[KaLoad::kQloadFactor] = 3;
    // Shunt, capacitor and reactor share one susceptance: (6 + 15 - 5) / 100 = 0.16, with
    // conductance 4 / 100 = 0.04. At voltage 1.02 the powers are 1.0404 * 100 times these, so
    // 4.1616 and 16.6464.
    shunt->GetData()[KaShunt::kP] = 4;
    shunt->GetData()[KaShunt::kQ] = 6;
    cap->GetData()[KaShunt::kQ] = 15;
    reactor->GetData()[KaShunt::kQ] = -5;

    solver::SolverRecordArea area;
    ASSERT_TRUE(bus->FillSolverRecord(&area));
    const BusRecord& r = area.bus;
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.busType, 2);
    EXPECT_EQ(r.busNumber, NumberOf(bus));
    EXPECT_EQ(r.busId, bus->GetID());
    EXPECT_STREQ(r.name, "Bus1");
    // Both sides are pointers, so this compares addresses and not text. The record does not own
    // its name and must not be used after the bus is gone.
    EXPECT_EQ(r.name, bus->GetNameBuffer()) << "the name points into the bus";
    EXPECT_DOUBLE_EQ(r.pGen, 50);
    EXPECT_DOUBLE_EQ(r.qGen, 15);
    EXPECT_DOUBLE_EQ(r.pGenMax, 80);
    EXPECT_DOUBLE_EQ(r.pGenMin, 5);
    EXPECT_DOUBLE_EQ(r.qGenMax, 41);
    EXPECT_DOUBLE_EQ(r.qGenMin, -25);
    EXPECT_DOUBLE_EQ(r.kPgen, 0.5);
    EXPECT_DOUBLE_EQ(r.pLoad, 20);
    EXPECT_DOUBLE_EQ(r.qLoad, 8);
    EXPECT_DOUBLE_EQ(r.kPload, 2);
    EXPECT_DOUBLE_EQ(r.kQload, 3);
    EXPECT_EQ(r.hasLoad, 1);
    EXPECT_EQ(r.hasGenerator, 1);
    EXPECT_DOUBLE_EQ(r.gShunt, 0.04);
    EXPECT_DOUBLE_EQ(r.bShunt, (6 + 15 - 5) / 100.0);
    EXPECT_DOUBLE_EQ(r.pShunt, 1.02 * 1.02 * 100 * 0.04);
    EXPECT_DOUBLE_EQ(r.qShunt, 1.02 * 1.02 * 100 * 0.16);
    EXPECT_DOUBLE_EQ(r.desiredVoltage, 1.04);
    EXPECT_DOUBLE_EQ(r.desiredVoltage2, 1.04);
    EXPECT_DOUBLE_EQ(r.voltage, 1.02);
    EXPECT_DOUBLE_EQ(r.angle, -3.5);
    EXPECT_DOUBLE_EQ(r.baseKV, 138);
    EXPECT_DOUBLE_EQ(r.vMin, 0.95);
    EXPECT_DOUBLE_EQ(r.vMax, 1.1);
    EXPECT_DOUBLE_EQ(r.remoteShare, 40);
    EXPECT_EQ(r.controlledBusNumber, NumberOf(other));
    EXPECT_DOUBLE_EQ(r.controlledBusBaseKV, 69);
    EXPECT_EQ(r.bank.steps, nullptr) << "no bank attached";
    EXPECT_TRUE(net.Notifier().Empty());
}

TEST(BusRecords, AControlledBusThatIsGoneGivesNumberAndBaseZero) {
    RecordNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    net.AttachLoad(bus, 0);
    net.AttachLoad(bus, 1);
    // The id is well formed but belongs to no element of this network, so the lookup fails and the
    // record must fall back to zeros.
    bus->GetData()[KaBus::kControlledBus] = (77 << 8) | 1;
    solver::SolverRecordArea area;
    ASSERT_TRUE(bus->FillSolverRecord(&area));
    EXPECT_EQ(area.bus.controlledBusNumber, 0);
    EXPECT_EQ(area.bus.controlledBusBaseKV, 0.0);
}

TEST(BusRecords, ASlackBusWhoseGeneratorIsOutOfServiceWarnsAndIsStillDelivered) {
    RecordNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    auto* gen = net.Attach<KaGenerator>(bus, 4, 0);
    net.AttachLoad(bus, 1);
    // The type is written after the attachments because attaching a generator can raise it. Type 0
    // is the swing bus, which needs a generator in service.
    bus->GetData()[KaBus::kBusType] = 0;
    // With Pg at 90, a generator that was counted although it is out of service would show in
    // pGen.
    gen->GetData()[KaGenerator::kPg] = 90;
    gen->SetInService(false);
    const auto buses = net.Buses();
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0].busType, 0);
    EXPECT_EQ(buses[0].pGen, 0.0);
    EXPECT_EQ(buses[0].hasGenerator, 0);
    EXPECT_EQ(net.Notifier().Texts(),
              (std::vector<std::string>{"Generator must be connected to the swing bus!\nBus Name: Bus1"}));
}

TEST(BusRecords, AnInServiceBankMakesTheBusAPqRecordOfType7WithTheBankBlock) {
    RecordNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    net.AttachLoad(bus, 0);
    auto* bank = net.Attach<KaVarCapacitorBank>(bus, 16, 1);
    bus->GetData()[KaBus::kBusType] = 4;  // a PV type set after the bank attached
    bus->GetData()[KaBus::kVoltage] = 0.98;
    bank->GetSteps() = {{2, 3.0}, {4, 5.0}};
    bank->GetData()[KaShunt::kQ] = 12;

    // The stored type is 4, yet the PV filter finds nothing, so the bank has changed the type to 7
    // before the filter looks at it. Type 7 then passes as PQ.
    ASSERT_EQ(net.Buses(solver::kFilterPvBuses).size(), 0u);
    const auto pq = net.Buses(solver::kFilterPqBuses);
    ASSERT_EQ(pq.size(), 1u);
    EXPECT_EQ(pq[0].busType, 7);
    // The change reaches the bus itself and not only the record: reading the records has replaced
    // the stored 4 with 7.
    EXPECT_EQ(bus->GetData()[KaBus::kBusType], 7.0);
    EXPECT_EQ(pq[0].bank.capacitor, 1);
    EXPECT_EQ(pq[0].bank.position, 2);
    // The bank's Q of 12 is divided by 100, as for the shunts. The switched value is scaled by the
    // voltage squared instead, here 0.98 * 0.98 = 0.9604.
    EXPECT_DOUBLE_EQ(pq[0].bank.q, 0.12);
    EXPECT_DOUBLE_EQ(pq[0].bank.step0Q, 3.0);
    EXPECT_DOUBLE_EQ(pq[0].bank.switchedQ, 0.98 * 0.98 * bank->GetSwitchedQ(2));
    EXPECT_EQ(pq[0].bank.steps, &bank->GetSteps());
    EXPECT_TRUE(net.Notifier().Empty());

    // A reactor bank says so in its block.
    RecordNetwork net2;
    KaBus* bus2 = net2.AddBus({100, 100});
    net2.AttachLoad(bus2, 0);
    net2.Attach<KaVarReactorBank>(bus2, 17, 1);
    const auto r2 = net2.Buses();
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_EQ(r2[0].busType, 7);
    EXPECT_EQ(r2[0].bank.capacitor, 0);
}

TEST(BusRecords, Type7WithoutABankWarns) {
    RecordNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    net.AttachLoad(bus, 0);
    auto* bank = net.Attach<KaVarCapacitorBank>(bus, 16, 1);
    // Attaching the bank made the bus type 7, and switching the bank off does not undo that. The
    // bus is still delivered as type 7, but its bank block stays empty and the user is warned.
    bank->SetInService(false);
    const auto buses = net.Buses();
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(buses[0].busType, 7);
    EXPECT_EQ(buses[0].bank.steps, nullptr);
    EXPECT_EQ(net.Notifier().Texts(),
              (std::vector<std::string>{"Capacitor or reactor bank must be connected to bus with "
                                        "remote or local voltage control!\nBus Name: Bus1"}));
}

// ---- branch records ----

class BranchRecords : public ::testing::Test {
protected:
    // The two ends get different base and actual voltages, so a record that mixed up From and To
    // would fail.
    void SetUp() override {
        from->GetData()[KaBus::kBaseVoltage] = 230;
        from->GetData()[KaBus::kVoltage] = 1.05;
        to->GetData()[KaBus::kBaseVoltage] = 115;
        to->GetData()[KaBus::kVoltage] = 0.97;
    }
    // Fills every entry with a distinct value.
    static void Fill(KaLine* line) {
        // Entry i becomes i + 0.5, so a value names its source: 19.5 can only be entry 19. Entries
        // 0 and 1 keep their values. Halves are exact in a double, which allows EXPECT_EQ even on
        // sums.
        for (int i = 2; i < KaLine::kDataCount; ++i)
            line->GetData()[i] = 0.5 + i;
    }

    // The network must be declared before the buses, since members are initialised in this order
    // and both buses are created through it.
    RecordNetwork net;
    KaBus* from = net.AddBus({100, 100});
    KaBus* to = net.AddBus({300, 100});
};

TEST_F(BranchRecords, ALineRecordCarriesItsEntriesAndTheCurrentsAtBothEnds) {
    KaLine* line = net.Join<KaLine>(from, to);
    Fill(line);
    solver::SolverRecordArea area;
    ASSERT_TRUE(line->FillSolverRecord(&area));
    const BranchRecord& r = area.branch;
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.transformerKind, 0);
    EXPECT_STREQ(r.name, "Line1");
    EXPECT_STREQ(r.fromName, "Bus1");
    EXPECT_STREQ(r.toName, "Bus2");
    EXPECT_EQ(r.pij, 19.5);
    EXPECT_EQ(r.qij, 20.5);
    EXPECT_EQ(r.pji, 21.5);
    EXPECT_EQ(r.qji, 22.5);
    EXPECT_EQ(r.pLoss, 19.5 + 21.5);
    EXPECT_EQ(r.qLoss, 20.5 + 22.5);
    EXPECT_EQ(r.minTap, 17.5);
    EXPECT_EQ(r.minTap2, 17.5);
    EXPECT_EQ(r.maxTap, 18.5);
    EXPECT_EQ(r.maxTap2, 18.5);
    EXPECT_EQ(r.ratio, 13.5);
    // A plain line reports one step whatever its entries hold. The value is no half, so it was not
    // read from a filled entry.
    EXPECT_EQ(r.tapSteps, 1.0);
    EXPECT_EQ(r.rating, 8.5);
    EXPECT_EQ(r.phaseShift, 12.5);
    EXPECT_EQ(r.r, 4.5);
    EXPECT_EQ(r.x, 5.5);
    EXPECT_EQ(r.b, 6.5);
    EXPECT_EQ(r.g, 7.5);
    EXPECT_EQ(r.lengthOrTapSide, 9.5);
    EXPECT_EQ(r.fromTap, 14.5);
    EXPECT_EQ(r.toTap, 15.5);
    EXPECT_EQ(r.regulationType, 3);
    // The metered side entry was filled with a non-zero value, yet a plain line reports 0 here and
    // names no controlled bus.
    EXPECT_EQ(r.meteredSide, 0);
    EXPECT_EQ(r.controlledBusNumber, 0);
    EXPECT_EQ(r.branchId, line->GetID());
    EXPECT_EQ(r.fromBusNumber, NumberOf(from));
    EXPECT_EQ(r.toBusNumber, NumberOf(to));
    EXPECT_EQ(r.fromBaseKV, 230);
    EXPECT_EQ(r.toBaseKV, 115);
    // Entry 10 is 10.5: not 0, so the controlled end is end 1.
    EXPECT_EQ(r.controlledBaseKV, 115);
    // Three-phase current in amperes from MVA and kV: sqrt(19.5² + 20.5²) is about 28.29, times
    // 1000 and divided by sqrt(3) * 1.05 * 230, about 418.3, gives roughly 67.6.
    EXPECT_DOUBLE_EQ(r.currentFrom, std::sqrt(19.5 * 19.5 + 20.5 * 20.5) * 1000 /
                                        (std::sqrt(3.0) * 1.05 * 230));
    EXPECT_DOUBLE_EQ(r.currentTo, std::sqrt(21.5 * 21.5 + 22.5 * 22.5) * 1000 /
                                      (std::sqrt(3.0) * 0.97 * 115));
}

TEST_F(BranchRecords, NoVoltageAtTheFromBusGivesNoCurrentThere) {
    KaLine* line = net.Join<KaLine>(from, to);
    Fill(line);
    // The voltage is a factor of the divisor, so 0 would make the current infinite. The record
    // gives 0 for this end and still works out the other one.
    from->GetData()[KaBus::kVoltage] = 0;
    solver::SolverRecordArea area;
    ASSERT_TRUE(line->FillSolverRecord(&area));
    EXPECT_EQ(area.branch.currentFrom, 0.0);
    EXPECT_GT(area.branch.currentTo, 0.0);
    EXPECT_FALSE(std::isnan(area.branch.currentFrom));
}

TEST_F(BranchRecords, AFixedTapTransformerHasOneStepNoMeteredSideNoControlledBusButEntry10Counts) {
    auto* tr = net.Join<KaFixedTapTransformer>(from, to);
    Fill(tr);
    tr->GetData()[KaLine::kControlledEnd] = 0;
    solver::SolverRecordArea area;
    ASSERT_TRUE(tr->FillSolverRecord(&area));
    EXPECT_EQ(area.branch.transformerKind, 1);
    EXPECT_EQ(area.branch.tapSteps, 1.0);
    EXPECT_EQ(area.branch.meteredSide, 0);
    // The two controlled values part here: the bus number stays 0 for this class, while the base
    // voltage still follows the controlled end entry.
    EXPECT_EQ(area.branch.controlledBusNumber, 0);
    EXPECT_EQ(area.branch.controlledBaseKV, 230) << "entry 10 = 0 names the From end";
    tr->GetData()[KaLine::kControlledEnd] = 1;
    ASSERT_TRUE(tr->FillSolverRecord(&area));
    EXPECT_EQ(area.branch.controlledBaseKV, 115);
}

TEST_F(BranchRecords, ARegulatingTransformerCarriesItsStepsMeteredSideAndControlledBus) {
    auto* tr = net.Join<KaRegulatingTransformer>(from, to);
    // Fill comes first because it would overwrite the entries set below. The tap steps of this
    // class are read from the kLoadingCurrent entry.
    Fill(tr);
    tr->GetData()[KaLine::kLoadingCurrent] = 17;  // tap steps
    tr->GetData()[KaLine::kMeteredSide] = 1;
    tr->GetData()[KaLine::kRegulationType] = 2;
    struct Case {
        double controlledEnd;
        KaBus* bus;
    };
    // Controlled end 0 stands for the From bus and 1 for the To bus, so number and base voltage
    // must move together: 230 for the first case and 115 for the second.
    for (const Case c : {Case{0, from}, Case{1, to}}) {
        tr->GetData()[KaLine::kControlledEnd] = c.controlledEnd;
        solver::SolverRecordArea area;
        ASSERT_TRUE(tr->FillSolverRecord(&area));
        EXPECT_EQ(area.branch.transformerKind, 2);
        EXPECT_EQ(area.branch.tapSteps, 17.0);
        EXPECT_EQ(area.branch.meteredSide, 1);
        EXPECT_EQ(area.branch.regulationType, 2);
        EXPECT_EQ(area.branch.controlledBusNumber, NumberOf(c.bus));
        EXPECT_EQ(area.branch.controlledBaseKV, c.bus->GetData()[KaBus::kBaseVoltage]);
    }
}

TEST_F(BranchRecords, AnEndNamingNoElementGivesNoRecord) {
    KaLine* line = net.Join<KaLine>(from, to);
    // The To bus goes without telling the line.
    to->GetConnectedIds().clear();
    // The line keeps the id of the removed bus as its second connection. The lookup then finds no
    // element, and the fill must return false instead of building half a record.
    net.Model().RemoveElementById(to->GetID());
    to->Delete();
    solver::SolverRecordArea area;
    EXPECT_FALSE(line->FillSolverRecord(&area));
}

}  // namespace
}  // namespace orv::test
