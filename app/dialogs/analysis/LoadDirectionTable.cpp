/*
 * Keeps the loading-direction rows free of any window: it reads them from the bus records, formats
 * their cells, applies edits and resets, and turns them into records for the model. An edit runs
 * in two steps, a Begin function that collects starting factors and an Apply function that writes
 * the changed ones back. The flags for generator and load decide throughout which factors count,
 * and a single edit additionally marks its row to show all three.
 */
#include "app/dialogs/analysis/LoadDirectionTable.h"

#include <cmath>

#include "analysis/RecordWalk.h"
#include "platform/text/Format.h"

namespace orv::app {

std::vector<LoadDirectionRow> ReadLoadDirectionRows(solver::IRecordCursor& cursor) {
    std::vector<LoadDirectionRow> rows;
    rows.reserve(500);
    analysis::ForEachBus(cursor, solver::kFilterAll, [&](const solver::BusRecord& bus) {
        if (!bus.hasGenerator && !bus.hasLoad) return true;
        LoadDirectionRow row;
        row.busId = bus.busId;
        // A null name becomes empty text, because a std::string must not be built from a null
        // pointer.
        row.name = bus.name ? bus.name : "";
        row.hasGenerator = bus.hasGenerator != 0;
        row.hasLoad = bus.hasLoad != 0;
        if (row.hasGenerator) {
            row.pGen = bus.pGen;
            // The sign is dropped here, so a stored -0.5 is listed and edited as 0.5; kQload below
            // keeps its sign.
            row.kPgen = std::fabs(bus.kPgen);
        }
        if (row.hasLoad) {
            row.pLoad = bus.pLoad;
            row.qLoad = bus.qLoad;
            row.kPload = std::fabs(bus.kPload);
            row.kQload = bus.kQload;
        }
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

std::string LoadDirectionCell(const LoadDirectionRow& row, int column) {
    auto number = [](double v) { return Format("%.3f", v); };
    const bool factors = row.allFactorsShown;
    switch (column) {
    case kColumnBusName: return row.name;
    case kColumnPgen: return row.hasGenerator ? number(row.pGen) : std::string();
    case kColumnPload: return row.hasLoad ? number(row.pLoad) : std::string();
    case kColumnQload: return row.hasLoad ? number(row.qLoad) : std::string();
    // After a single edit a bus with only a load shows its kPgen too, 0 as "0.000", while its
    // generation column stays blank.
    case kColumnKPgen: return row.hasGenerator || factors ? number(row.kPgen) : std::string();
    case kColumnKPload: return row.hasLoad || factors ? number(row.kPload) : std::string();
    case kColumnKQload: return row.hasLoad || factors ? number(row.kQload) : std::string();
    default: return std::string();
    }
}

DirectionFactors BeginSingleEdit(const LoadDirectionRow& row) {
    DirectionFactors f;
    f.hasGenerator = row.hasGenerator;
    f.hasLoad = row.hasLoad;
    // a factor the list does not show reads 0
    f.kPgen = row.hasGenerator || row.allFactorsShown ? row.kPgen : 0.0;
    f.kPload = row.hasLoad || row.allFactorsShown ? row.kPload : 0.0;
    f.kQload = row.hasLoad || row.allFactorsShown ? row.kQload : 0.0;
    return f;
}

void ApplySingleEdit(LoadDirectionRow& row, const DirectionFactors& factors) {
    row.kPgen = factors.kPgen;
    row.kPload = factors.kPload;
    row.kQload = factors.kQload;
    row.allFactorsShown = true;
}

MultipleEdit BeginMultipleEdit(const std::vector<LoadDirectionRow>& rows, const std::vector<int>& selected) {
    MultipleEdit edit;
    for (int i : selected) {
        if (i < 0 || i >= int(rows.size())) continue;
        const LoadDirectionRow& row = rows[std::size_t(i)];
        // The flag doubles as a "already found" mark, so later rows do not replace the factor. If
        // the first selected row has only a load with kPload 1.5 and the second has a generator
        // with kPgen 0.8 and a load with kPload 2, the edit starts with 0.8 and 1.5.
        if (row.hasGenerator && !edit.factors.hasGenerator) {
            edit.factors.hasGenerator = true;
            edit.factors.kPgen = row.kPgen;
        }
        if (row.hasLoad && !edit.factors.hasLoad) {
            edit.factors.hasLoad = true;
            edit.factors.kPload = row.kPload;
            edit.factors.kQload = row.kQload;
        }
    }
    edit.adjustGenerator = edit.factors.hasGenerator;
    edit.adjustPload = edit.adjustQload = edit.factors.hasLoad;
    return edit;
}

void ApplyMultipleEdit(std::vector<LoadDirectionRow>& rows, const std::vector<int>& selected,
                       const MultipleEdit& edit) {
    for (int i : selected) {
        if (i < 0 || i >= int(rows.size())) continue;
        LoadDirectionRow& row = rows[std::size_t(i)];
        // Unlike a single edit, this leaves the factors of a missing part alone, so a mixed
        // selection can be edited in one go.
        if (edit.adjustGenerator && row.hasGenerator) row.kPgen = edit.factors.kPgen;
        if (row.hasLoad) {
            if (edit.adjustPload) row.kPload = edit.factors.kPload;
            if (edit.adjustQload) row.kQload = edit.factors.kQload;
        }
    }
}

void ResetDirections(std::vector<LoadDirectionRow>& rows) {
    for (LoadDirectionRow& row : rows) {
        if (row.hasGenerator) row.kPgen = 1.0;
        if (row.hasLoad) row.kPload = row.kQload = 1.0;
    }
}

BusDirection ToBusDirection(const LoadDirectionRow& row) {
    BusDirection d;
    d.busId = row.busId;
    d.hasGenerator = row.hasGenerator ? 1 : 0;
    d.hasLoad = row.hasLoad ? 1 : 0;
    // A single edit may have stored a factor for a part the bus lacks; it is not passed on, and
    // the record keeps its own default there.
    if (row.hasGenerator) d.kPgen = row.kPgen;
    if (row.hasLoad) {
        d.kPload = row.kPload;
        d.kQload = row.kQload;
    }
    return d;
}

LoadDirectionEnables ApplyExclusiveOptions(LoadDirectionOptions& options) {
    // The output option is cleared before the enables are derived from it. With both options set,
    // the result is an enabled stop load and a disabled output check box and file edit.
    if (options.stopAtLoad) options.outputFile = false;
    LoadDirectionEnables e;
    e.outputCheck = !options.stopAtLoad;
    e.stopLoad = options.stopAtLoad;
    e.outputFile = options.outputFile;
    return e;
}

std::string CheckLoadDirectionOptions(const LoadDirectionOptions& options, const std::string& outputFile,
                                      double stopLoad) {
    if (options.outputFile && outputFile.empty()) return kSpecifyOutputFile;
    // Written as a negated condition so that NaN is refused along with infinity, 0 and negative
    // loads. The load is looked at only when the stop option is on.
    if (options.stopAtLoad && !(std::isfinite(stopLoad) && stopLoad > 0.0)) return kStopLoadNotPositive;
    return std::string();
}

}  // namespace orv::app
