// Axis ranges with round-number ticks (1, 2 or 5 times a power of ten).
#pragma once

#include <string>
#include <vector>

namespace orv::graph {

struct AxisScale {
    double min = 0.0, max = 1.0;  // the drawn range: tick-aligned, never empty
    double step = 0.2;
    std::vector<double> ticks;
    int decimals = 1;  // digits after the point that tell the ticks apart

    // The position of a value between min (0) and max (1).
    double Fraction(double value) const { return (value - min) / (max - min); }
    std::string Label(double value) const;
};

// A scale covering lo..hi with about targetTicks intervals. A range of zero width is
// widened; includeZero stretches the range to 0 (bar charts); non-finite bounds give 0..1.
AxisScale MakeAxisScale(double lo, double hi, int targetTicks, bool includeZero);

// A round step near range / targetTicks.
double NiceStep(double range, int targetTicks);

}  // namespace orv::graph
