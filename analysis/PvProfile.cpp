/*
 * Turns the text of a PV curve into voltage drops and their display order. A single pass over the
 * lines keeps only the names, the base row and the point of highest load so far. Drops are
 * computed and sorted after the pass; without a usable curve they stay empty, though names and
 * column count may already be filled.
 */
#include "analysis/PvProfile.h"

#include <cmath>

#include "model/StringTokenizer.h"
#include "platform/files/SafeFile.h"
#include "platform/text/Format.h"

namespace orv::analysis {
namespace {

// Decimal text as the chooser reads it: atof's prefix rule, 0 for no number; a value that
// is not finite also reads as 0, so the ordering only ever sees numbers.
double FieldValue(const std::string& field) {
    const double v = Atof(field);
    return std::isfinite(v) ? v : 0.0;
}

std::vector<double> RowValues(const std::vector<std::string>& fields) {
    std::vector<double> values;
    values.reserve(fields.size());
    for (const std::string& f : fields) values.push_back(FieldValue(f));
    return values;
}

}  // namespace

std::vector<int> OrderByDrop(const std::vector<double>& drops) {
    std::vector<int> order(drops.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Equal drops can change places, so a stable sort is no substitute: drops {2, 2, 1} give order
    // {2, 1, 0}, not {2, 0, 1}. At the last position `best` is past the end, which the size test
    // below catches.
    for (std::size_t p = 0; p < order.size(); ++p) {
        std::size_t best = p + 1;
        for (std::size_t q = p + 2; q < order.size(); ++q)
            if (drops[order[q]] < drops[order[best]]) best = q;
        if (best < order.size() && drops[order[best]] < drops[order[p]]) std::swap(order[p], order[best]);
    }
    return order;
}

PvProfile ReadPvProfile(const std::string& path) {
    std::string text;
    if (!files::ReadRegularFile(path, text, kPvProfileMaxBytes, nullptr)) return PvProfile{};
    return ReadPvProfileText(text);
}

PvProfile ReadPvProfileText(std::string_view text) {
    PvProfile out;
    CStringTokenizer tokenizer(" \t\n\r");
    std::vector<std::string> fields;
    std::vector<double> base, current;
    std::size_t n = 0;
    int counted = -1;  // the last counted line
    bool formatError = false;
    bool turned = false;
    std::size_t pos = 0;
    while (pos < text.size() && !turned && !formatError) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() > kPvProfileMaxLine) {  // not a file the chooser can use
            formatError = true;
            break;
        }
        tokenizer.Tokenize(std::string(line), fields);
        if (fields.empty()) continue;
        ++counted;
        if (counted == 0) {
            n = fields.size();
            out.columns = static_cast<int>(n);
            out.names.assign(fields.begin(), fields.end() - 1);
            out.xColumn = fields.back();
            continue;
        }
        // Equal widths keep row.back() and the later indexing of `current` and `base` in range.
        if (fields.size() != n) {
            formatError = true;
            break;
        }
        if (counted == 1) {
            base = RowValues(fields);
            continue;
        }
        std::vector<double> row = RowValues(fields);
        if (counted == 2) {
            current = std::move(row);
            continue;
        }
        const double x = row.back(), currentX = current.back();
        // A row with an equal load is dropped, so loads 100, 110, 110, 105 keep the first 110 row
        // and stop at 105.
        if (x > currentX) current = std::move(row);
        else if (x < currentX) turned = true;  // the curve has turned: current is its last point
    }
    out.curveFound = turned;
    // A curve that never turns still counts with names, base row and at least two points; a lone
    // column leaves no variable to plot.
    if (n < 2) out.curveFound = false;
    else if (!out.curveFound) out.curveFound = counted >= 3 && !formatError;
    if (out.curveFound) {
        out.drops.resize(n - 1);
        // A fall from 1.00 to 0.92 gives -0.08, so ascending order puts the largest drop first.
        for (std::size_t i = 0; i + 1 < n; ++i) out.drops[i] = current[i] - base[i];
        out.order = OrderByDrop(out.drops);
    }
    return out;
}

}  // namespace orv::analysis
