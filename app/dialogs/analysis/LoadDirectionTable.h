// The rows of the loading-direction list and the rules its dialogs follow, without
// windows: which buses are listed, how their factors are shown, what a single or a
// multiple edit and a reset change, the two exclusive options, and the records handed to
// the model on OK. The factors stay numbers; "%.3f" is only how the list shows them.
#pragma once

#include <string>
#include <vector>

#include "model/IPowerSystem.h"

namespace orv::solver {
class IRecordCursor;
}

namespace orv::app {

// One bus that carries a generator or a load.
struct LoadDirectionRow {
    int busId = 0;
    std::string name;
    bool hasGenerator = false;
    bool hasLoad = false;
    double pGen = 0.0;   // MW
    double pLoad = 0.0;  // MW
    double qLoad = 0.0;  // MVAr
    double kPgen = 0.0;
    double kPload = 0.0;
    double kQload = 0.0;
    // After a single edit the list shows all three factors, also those of a missing part.
    bool allFactorsShown = false;
};

enum LoadDirectionColumn : int {
    kColumnBusName = 0,
    kColumnPgen,
    kColumnPload,
    kColumnQload,
    kColumnKPgen,
    kColumnKPload,
    kColumnKQload,
    kLoadDirectionColumns
};

// Every bus of the cursor with a generator or a load attached, in cursor order; kPgen and
// kPload as their absolute values, kQload with its sign.
std::vector<LoadDirectionRow> ReadLoadDirectionRows(solver::IRecordCursor& cursor);

// The text the list shows in a column of a row.
std::string LoadDirectionCell(const LoadDirectionRow& row, int column);

// The three factors an edit dialog works on, and which parts the edited rows have.
struct DirectionFactors {
    bool hasGenerator = false;
    bool hasLoad = false;
    double kPgen = 0.0;
    double kPload = 0.0;
    double kQload = 0.0;
};

// One row: its own factors (those of a missing part as the list holds them).
DirectionFactors BeginSingleEdit(const LoadDirectionRow& row);
// All three factors go into the row, whatever parts it has.
void ApplySingleEdit(LoadDirectionRow& row, const DirectionFactors& factors);

// Several rows: kPgen from the first selected row (in list order) with a generator,
// kPload and kQload from the first with a load.
struct MultipleEdit {
    DirectionFactors factors;
    bool adjustGenerator = false;
    bool adjustPload = false;
    bool adjustQload = false;
};
// selected: row indices in list order; indices outside the rows are passed over.
MultipleEdit BeginMultipleEdit(const std::vector<LoadDirectionRow>& rows, const std::vector<int>& selected);
// Each checked factor goes into every selected row that has its part.
void ApplyMultipleEdit(std::vector<LoadDirectionRow>& rows, const std::vector<int>& selected,
                       const MultipleEdit& edit);

// Every factor of a part a row has becomes 1.
void ResetDirections(std::vector<LoadDirectionRow>& rows);

// The record handed to the model for a row.
BusDirection ToBusDirection(const LoadDirectionRow& row);

// "Stop and show results on grid" and "Create output file" exclude each other: setting the
// stop option clears the output option. What is enabled follows from the two.
struct LoadDirectionOptions {
    bool outputFile = false;
    bool stopAtLoad = false;
};
struct LoadDirectionEnables {
    bool outputCheck = false;  // "Create output file for later processing"
    bool outputFile = false;   // its edit and browse button
    bool stopLoad = false;     // the total load edit
};
LoadDirectionEnables ApplyExclusiveOptions(LoadDirectionOptions& options);

// Empty when the options may be passed on, else the message to show.
std::string CheckLoadDirectionOptions(const LoadDirectionOptions& options, const std::string& outputFile,
                                      double stopLoad);

inline constexpr const char* kSpecifyOutputFile = "Please specify output file!";
inline constexpr const char* kStopLoadNotPositive =
    "Please enter a total load greater than 0 MW at which to stop.";

}  // namespace orv::app
