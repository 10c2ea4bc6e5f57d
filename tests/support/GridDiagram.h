// Large diagrams for benchmarks and tests: a grid of bus bars, each with a load, every
// third with a generator, joined to the bars left of and above it by lines, and a free text
// over every block of 10 x 10 bars. Built through the model the way editing places
// elements; the data is a plausible network (a slack bus, generation about equal to the
// load) so the diagram solves.
#pragma once

#include "model/PowerSystem.h"

namespace orv::test {

struct GridDiagramCounts {
    int buses = 0, lines = 0, loads = 0, generators = 0, texts = 0;
    int Elements() const { return buses + lines + loads + generators + texts; }
};

// Fills an empty model with exactly the given number of elements (at least 1).
GridDiagramCounts BuildGridDiagram(PowerSystem& model, int elements);

// Distance between neighbouring bars of the grid, in pixels.
inline constexpr int kGridPitchX = 220;
inline constexpr int kGridPitchY = 180;

}  // namespace orv::test
