/*
 * Turns the chosen table columns into series to draw. The x column is requested first, so
 * values[0] holds x and values[k + 1] belongs to names[k]. A failure leaves a chart with nothing
 * but its kind, and the reason in error if the caller passed one.
 */
#include "platform/graph/core/ChartData.h"

#include <cmath>

#include "platform/text/Format.h"

namespace orv::graph {

bool ChartData::Empty() const {
    for (const Series& s : series)
        for (double y : s.y)
            if (std::isfinite(y)) return false;
    return true;
}

std::string ShortNumber(double value) {
    if (value == 0.0) return "0";  // also -0
    return Format("%.6g", value);
}

bool BuildChart(const DataTable& table, ChartKind kind, const std::string& xColumn,
                const std::vector<std::string>& yColumns, ChartData& chart, std::string* error) {
    chart = ChartData{};
    chart.kind = kind;
    chart.xName = xColumn;
    auto fail = [&](const std::string& message) {
        chart = ChartData{};
        chart.kind = kind;
        if (error) *error = message;
        return false;
    };
    const int x = table.FindColumn(xColumn);
    if (x < 0) return fail("The data file has no column \"" + xColumn + "\".");
    std::vector<int> columns{x};
    std::vector<std::string> names;
    for (const std::string& name : yColumns) {
        if (names.size() >= kMaxSeries) break;
        const int c = table.FindColumn(name);
        // A name the table lacks is skipped silently and does not count towards the limit.
        if (c >= 0) {
            columns.push_back(c);
            names.push_back(name);
        }
    }
    if (names.empty()) return fail("The data file has none of the columns to draw.");
    const std::vector<std::vector<double>> values = table.NumericColumns(columns);
    const std::vector<double>& xs = values[0];
    if (kind == ChartKind::Bars) {
        // When x is the first column itself, or the first column is numeric, the x values name the
        // bars.
        const bool named = x != 0 && !table.IsNumericColumn(0);
        if (named) chart.categories = table.TextColumn(0);
        else
            for (double v : xs) chart.categories.push_back(std::isfinite(v) ? ShortNumber(v) : std::string());
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        Series s;
        s.name = names[k];
        const std::vector<double>& ys = values[k + 1];
        if (kind == ChartKind::Bars) {
            // Missing values stay in, so that index i remains the row of categories[i].
            s.x = xs;
            s.y = ys;
        } else {
            // A point needs both values; dropping them in pairs keeps x and y equally long, which
            // the renderer relies on.
            for (std::size_t i = 0; i < ys.size(); ++i)
                if (std::isfinite(xs[i]) && std::isfinite(ys[i])) {
                    s.x.push_back(xs[i]);
                    s.y.push_back(ys[i]);
                }
        }
        chart.series.push_back(std::move(s));
    }
    if (chart.Empty()) return fail("The data file holds no values to draw.");
    return true;
}

}  // namespace orv::graph
