/*
 * Reads the IEEE 14-bus case into solver records and rebuilds it as model elements through
 * NetworkBuilder. Buses come first, at fixed grid cells, because branches and devices attach to
 * them and are found through the map of buses by number. Branches follow, then each bus gets its
 * generator, load and shunt, and last its own data. Values are written straight into the elements'
 * data arrays, so labels are refreshed after each element is filled.
 */
#include "tests/support/Ieee14Builder.h"

#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaShunt.h"
#include "platform/solver/CdfReader.h"
#include "platform/solver/Network.h"
#include "tests/support/NetworkBuilder.h"

#include <cmath>
#include <stdexcept>

namespace orv::test {

namespace {

// Grid cell (column, row) of each bus, chosen so that no line crosses a bar.
struct Cell {
    // Column and row count grid steps from the origin, not pixels.
    int number, column, row;
};
constexpr Cell kLayout[] = {
    {1, 0, 0}, {2, 0, 2},  {3, 1, 3},  {4, 2, 2},  {5, 2, 0},  {6, 4, 0},  {7, 3, 2},
    {8, 3, 1}, {9, 4, 3},  {10, 5, 3}, {11, 5, 1}, {12, 5, 0}, {13, 6, 1}, {14, 5, 4},
};
// Pixels of cell (0, 0) and the step between cells. Bus 3 in column 1, row 3 lands at x = 120 +
// 220 = 340, y = 120 + 660 = 780.
constexpr int kOrigin = 120;
constexpr int kPitch = 220;

// Used for a bus whose card gives no positive base voltage.
constexpr double kDefaultBaseKV = 100.0;

}  // namespace

std::string Ieee14CdfPath() {
    return std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee14cdf.txt";
}

Ieee14Network BuildIeee14(PowerSystem& model, const std::string& path) {
    solver::Network net;
    std::string error;
    // The file is read completely before the model is touched, so an unreadable case throws with
    // the model unchanged.
    if (!solver::ReadCdfFile(path.c_str(), solver::CdfReadOptions{}, net, error))
        throw std::runtime_error("cannot read " + path + ": " + error);

    NetworkBuilder build(model);
    Ieee14Network out;
    // The layout drives this loop, so a case lacking one of these buses is refused here. A bus in
    // the file but not in the layout gets no bar, and the map's at() throws when a branch or the
    // device loop asks for it.
    for (const Cell& cell : kLayout) {
        const solver::BusRecord* card = nullptr;
        for (const auto& bus : net.buses)
            if (bus.busNumber == cell.number)
                card = &bus;
        if (card == nullptr)
            throw std::runtime_error("the case has no bus " + std::to_string(cell.number));
        const POINT p{kOrigin + kPitch * cell.column, kOrigin + kPitch * cell.row};
        out.buses[cell.number] = build.AddBus(p, cell.number, card->name);
    }

    for (std::size_t k = 0; k < net.branches.size(); ++k) {
        const solver::BranchRecord& card = net.branches[k];
        KaBus* a = out.buses.at(card.fromBusNumber);
        KaBus* b = out.buses.at(card.toBusNumber);
        const bool transformer = card.transformerKind != 0;
        KaLine* line = build.AddBranch(transformer ? kKindFixedTapTransformer : kKindLine, a, b);
        double* d = line->GetData();
        // The circuit counts are kept apart from the branch records and matched by index, so both
        // lists must stay in the same order.
        d[KaLine::kCircuits] = net.circuits[k];
        d[KaLine::kR] = card.r;
        d[KaLine::kX] = card.x;
        d[KaLine::kB] = card.b;
        if (transformer) {
            d[KaLine::kRatio] = card.ratio;
            d[KaLine::kPhaseShift] = card.phaseShift;
            ++out.transformerCount;
        } else {
            ++out.lineCount;
        }
        line->RefreshLabels(nullptr);
    }

    for (const auto& card : net.buses) {
        KaBus* bus = out.buses.at(card.busNumber);
        if (card.hasGenerator) {
            auto* gen = static_cast<KaGenerator*>(build.AddDevice(bus, kKindGenerator));
            double* d = gen->GetData();
            d[KaGenerator::kPg] = card.pGen;
            d[KaGenerator::kQg] = card.qGen;
            // For bus type 0 the limits on the card are not taken over, and the generator keeps
            // those it was created with.
            if (card.busType != 0) {
                d[KaGenerator::kQgMax] = card.qGenMax;
                d[KaGenerator::kQgMin] = card.qGenMin;
            }
            gen->RefreshLabels(nullptr);
        }
        // A device is created only for a nonzero entry; a load with reactive power alone still
        // counts.
        if (card.pLoad != 0.0 || card.qLoad != 0.0) {
            auto* load = static_cast<KaLoad*>(build.AddDevice(bus, kKindLoad));
            double* d = load->GetData();
            d[KaLoad::kP] = card.pLoad;
            d[KaLoad::kQ] = card.qLoad;
            load->RefreshLabels(nullptr);
        }
        if (card.gShunt != 0.0 || card.bShunt != 0.0) {
            // A pure positive susceptance becomes a capacitor. Any conductance, or a negative
            // susceptance, makes it a general shunt. Both are filled through the same KaShunt
            // entries.
            const bool capacitor = card.gShunt == 0.0 && card.bShunt > 0.0;
            auto* shunt = static_cast<KaShunt*>(
                build.AddDevice(bus, capacitor ? kKindCapacitor : kKindShunt));
            double* d = shunt->GetData();
            // The card holds per-unit values and the element takes power at nominal voltage: with
            // a base of 100, a bShunt of 0.19 becomes 19.
            d[KaShunt::kP] = card.gShunt * net.baseMVA;
            d[KaShunt::kQ] = card.bShunt * net.baseMVA;
            shunt->RefreshLabels(nullptr);
        }
        // The type last: attaching a generator raises it.
        double* d = bus->GetData();
        d[KaBus::kBaseVoltage] = card.baseKV > 0.0 ? card.baseKV : kDefaultBaseKV;
        d[KaBus::kVoltage] = card.voltage;
        d[KaBus::kAngle] = card.angle;
        d[KaBus::kDesiredVoltage] = card.desiredVoltage;
        d[KaBus::kBusType] = card.busType;
        d[KaBus::kVmin] = card.vMin;
        d[KaBus::kVmax] = card.vMax;
        bus->RefreshLabels(nullptr);
    }
    return out;
}

}  // namespace orv::test
