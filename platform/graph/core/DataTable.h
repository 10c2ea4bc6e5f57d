// A table read from a graph data file: a first line of column names, then rows of fields
// separated by runs of blanks and tabs. The file is untrusted: its size, its line length
// and its numbers of columns and rows are bounded, and a row whose field count differs
// from the header's is skipped. Numbers are read whatever the locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::graph {

struct DataLimits {
    std::size_t maxFileBytes = std::size_t(256) << 20;
    std::size_t maxLineBytes = std::size_t(4) << 20;  // a 13 659-bus PV row is about 120 KB
    std::size_t maxColumns = 200000;
    std::size_t maxRows = 1000000;
};

class DataTable {
public:
    // Reads the whole file; false with a message in *error (the table is then empty).
    bool Load(const std::string& path, std::string* error, const DataLimits& limits = {});
    // The same from text already in memory.
    bool LoadText(std::string text, std::string* error, const DataLimits& limits = {});

    const std::vector<std::string>& ColumnNames() const { return m_names; }
    std::size_t ColumnCount() const { return m_names.size(); }
    // The first column of that name, or -1.
    int FindColumn(std::string_view name) const;
    std::size_t RowCount() const { return m_rows.size(); }
    // Rows left out for a wrong number of fields.
    std::size_t SkippedRows() const { return m_skipped; }

    // The values of the given columns (one vector per column, one value per row, in one
    // pass over the rows): a field that is not a finite number gives NaN.
    std::vector<std::vector<double>> NumericColumns(const std::vector<int>& columns) const;
    // The fields of one column as text.
    std::vector<std::string> TextColumn(int column) const;
    // Whether most fields of a column are numbers (a name column is not), judged on its
    // first rows.
    bool IsNumericColumn(int column) const;
    // The same for every column at once.
    std::vector<bool> NumericColumnFlags() const;

    // Keeps rows first..last (from 0; last -1: to the end).
    void KeepRows(int first, int last);
    // Empties the table and frees its text.
    void Clear();

private:
    struct Span {
        std::size_t begin, end;
    };
    std::string m_text;
    std::vector<Span> m_rows;  // line spans in m_text
    std::vector<std::string> m_names;
    std::size_t m_skipped = 0;
};

// Splits a line at runs of blanks, tabs, carriage returns and line feeds.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

// The whole field as a finite number, in the "C" conventions; NaN otherwise.
double ParseFiniteNumber(std::string_view field);

}  // namespace orv::graph
