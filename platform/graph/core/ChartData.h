// What a graph draws: curves (x-y points) or bars (one value per category and series),
// taken from the chosen columns of a data table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/graph/core/DataTable.h"

namespace orv::graph {

// At most this many y columns are drawn.
inline constexpr std::size_t kMaxSeries = 12;

enum class ChartKind { Curves, Bars };

struct Series {
    std::string name;
    std::vector<double> x, y;  // curves: finite points only; bars: one y per category, NaN for none
};

struct ChartData {
    ChartKind kind = ChartKind::Curves;
    std::string xName;
    std::vector<std::string> categories;  // bars: the name of each row
    std::vector<Series> series;

    bool Empty() const;
};

// Builds the chart of the x column and the y columns (the first kMaxSeries found). Bars
// are named by the file's first column when it holds names, else by their x values.
// False with a message when the x column or every y column is missing, or nothing is left
// to draw.
bool BuildChart(const DataTable& table, ChartKind kind, const std::string& xColumn,
                const std::vector<std::string>& yColumns, ChartData& chart, std::string* error);

// A number as an axis or a bar label shows it: up to six significant digits, no trailing zeros.
std::string ShortNumber(double value);

}  // namespace orv::graph
