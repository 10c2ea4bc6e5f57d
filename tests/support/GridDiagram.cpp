/*
 * Fills the model bar by bar, left to right and top to bottom, until the requested number of
 * elements is reached. A bar is followed by its load, on some bars a generator, lines to its left
 * and upper neighbours and sometimes a text, each only if there is room left. The id source reads
 * a shared kind variable, so that variable has to be set before the element is made.
 */
#include "tests/support/GridDiagram.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "model/elements/KaBus.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "tests/support/NetworkBuilder.h"

namespace orv::test {

GridDiagramCounts BuildGridDiagram(PowerSystem& model, int elements) {
    NetworkBuilder builder(model);
    // id numbers counted per list, so a large grid never runs out of them
    int kind = kKindVerticalBus;
    std::map<int, int> next;
    // Each kind counts from 1, so the first bar and the first load both get number 1.
    model.SetElementIdSource([&] { return ++next[kind]; });

    GridDiagramCounts n;
    // about four and a half elements per bar: a square grid
    const int columns = std::max(2, int(std::lround(std::sqrt(std::max(elements, 1) / 4.5))));
    // In building order, so index - 1 is the left neighbour and index - columns the upper one. 450
    // elements give 10 columns: bar 23 is in row 2, column 3 and joins bars 22 and 13.
    std::vector<KaBus*> buses;
    auto room = [&] { return n.Elements() < elements; };
    for (int index = 0; room(); ++index) {
        const int row = index / columns, column = index % columns;
        const POINT top{100 + column * kGridPitchX, 100 + row * kGridPitchY};
        kind = kKindVerticalBus;
        KaBus* bus = builder.AddBus(top);
        ++n.buses;
        buses.push_back(bus);
        // One generator of 15 for three loads of 5 keeps the grid balanced. Bar 0 generates too,
        // but as type 0.
        const bool generating = index % 3 == 0;
        SetData(bus, {{KaBus::kBaseVoltage, 132.0},
                      {KaBus::kVoltage, 1.0},
                      {KaBus::kDesiredVoltage, 1.0},
                      {KaBus::kBusType, index == 0 ? 0.0 : (generating ? 4.0 : 1.0)},
                      {KaBus::kVmin, 0.9},
                      {KaBus::kVmax, 1.1}});
        if (room()) {
            kind = kKindLoad;
            SetData(builder.AddDevice(bus, kKindLoad, NetworkBuilder::kRight), {{KaLoad::kP, 5.0}, {KaLoad::kQ, 2.0}});
            ++n.loads;
        }
        if (generating && room()) {
            kind = kKindGenerator;
            SetData(builder.AddDevice(bus, kKindGenerator, NetworkBuilder::kLeft),
                    {{KaGenerator::kPg, 15.0}, {KaGenerator::kQgMin, -50.0}, {KaGenerator::kQgMax, 50.0},
                     {KaGenerator::kPgMax, 100.0}});
            ++n.generators;
        }
        const auto join = [&](KaBus* other, std::vector<POINT> bends) {
            // Asked for each line, since the one to the left may take the last place. The last bar
            // can therefore stay without lines.
            if (!room()) return;
            kind = kKindLine;
            SetData(builder.AddBranch(kKindLine, other, bus, bends),
                    {{KaLine::kCircuits, 1.0}, {KaLine::kR, 0.01}, {KaLine::kX, 0.05}, {KaLine::kB, 0.02},
                     {KaLine::kRating, 400.0}});
            ++n.lines;
        };
        if (column > 0) join(buses[std::size_t(index - 1)], {});
        if (row > 0) {
            // round the load beside the upper bar, down to the bar below
            const int x = top.x + 70;
            // For the first bar of row 1, with its top at (100, 280), the bends are (170, 160) and
            // (170, 320).
            join(buses[std::size_t(index - columns)], {{x, top.y - kGridPitchY + 60}, {x, top.y + 40}});
        }
        if (row % 10 == 0 && column % 10 == 0 && room()) {
            kind = kKindFreeText;
            builder.AddFreeText({top.x + 20, top.y - 40})->SetName("Area " + std::to_string(n.texts + 1));
            ++n.texts;
        }
    }
    // The id source refers to local variables, so it must not stay in the model after the return.
    model.SetElementIdSource(nullptr);
    return n;
}

}  // namespace orv::test
