// Feeds arbitrary text to the readers of graph data files: the graph library's table, the
// chart built from its columns with the scales of its axes, and the PV graph chooser's reading.
#include "analysis/PvProfile.h"
#include "platform/graph/core/AxisScale.h"
#include "platform/graph/core/ChartData.h"
#include "platform/graph/core/DataTable.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the input twice, first as a table charted as curves and as bars with a scale for each
// series, then as a PV profile, and traps when a scale or the profile breaks its invariant;
// refused text is a normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    orv::graph::DataLimits limits;
    limits.maxLineBytes = 4096;
    limits.maxColumns = 64;
    limits.maxRows = 4096;
    orv::graph::DataTable table;
    std::string error;
    if (table.LoadText(text, &error, limits) && table.ColumnCount() > 0) {
        const std::vector<std::string>& names = table.ColumnNames();
        // The first column is left out unless it is the only one, so ys is never empty.
        const std::vector<std::string> ys(names.begin() + (names.size() > 1 ? 1 : 0), names.end());
        for (auto kind : {orv::graph::ChartKind::Curves, orv::graph::ChartKind::Bars}) {
            orv::graph::ChartData chart;
            if (!orv::graph::BuildChart(table, kind, names.back(), ys, chart, &error)) continue;
            for (const orv::graph::Series& s : chart.series) {
                // With no finite value the bounds stay inverted, and the scale must still be
                // usable.
                double lo = HUGE_VAL, hi = -HUGE_VAL;
                for (double y : s.y)
                    if (std::isfinite(y)) lo = std::min(lo, y), hi = std::max(hi, y);
                const orv::graph::AxisScale a = orv::graph::MakeAxisScale(lo, hi, 6, kind == orv::graph::ChartKind::Bars);
                // The negated comparison also traps on a NaN bound.
                if (!(a.min < a.max) || a.ticks.empty()) __builtin_trap();
                for (double t : a.ticks) (void)a.Label(t);
            }
        }
        // The last argument runs from -1 to 5, so it can fall below the first: size 7 gives -1.
        table.KeepRows(1, static_cast<int>(size % 7) - 1);
    }
    const orv::analysis::PvProfile pv = orv::analysis::ReadPvProfileText(text);
    // A found curve with 4 columns must have 3 entries in order.
    if (pv.curveFound && pv.order.size() + 1 != static_cast<std::size_t>(pv.columns)) __builtin_trap();
    return 0;
}
