/*
 * Parses blank-separated text into a table that keeps the raw text once and records each data row
 * as a pair of offsets into it. Fields of rows are not stored: the column readers split the rows
 * again at each call, which saves memory but costs a pass over the text. Load reads a file and
 * hands its bytes to LoadText, which takes the first non-blank line as the column names and so
 * fixes the field count a row must have. The offsets mean something only for the text they were
 * taken from, so text and rows are replaced and cleared together.
 */
#include "platform/graph/core/DataTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/files/SafeFile.h"
#include "platform/text/Format.h"

namespace orv::graph {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number of fields of a line.
std::size_t CountFields(std::string_view line) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        // Blanks at the end of a line stop the scan here, before they could count as one more
        // field.
        if (i >= line.size()) break;
        ++count;
        while (i < line.size() && !IsBlank(line[i])) ++i;
    }
    return count;
}

std::string Describe(const files::ReadError& e, const std::string& path) {
    switch (e.failure) {
    case files::ReadFailure::CannotOpen: return "The file \"" + path + "\" cannot be opened.";
    case files::ReadFailure::NotRegular: return "\"" + path + "\" is not a file.";
    case files::ReadFailure::TooLarge: return "The file \"" + path + "\" is too large to plot.";
    default: return "The file \"" + path + "\" cannot be read.";
    }
}

}  // namespace

// The views point into the memory behind `line` and are valid only as long as it is. Clearing the
// vector normally keeps its capacity, so callers pass the same one for row after row. A line "a
// b\r" gives "a" and "b", so files with CR LF line ends need no special case.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
}

double ParseFiniteNumber(std::string_view field) {
    double value = 0.0;
    if (!ParseDouble(field, value, false) || !std::isfinite(value)) return kNaN;
    return value;
}

bool DataTable::Load(const std::string& path, std::string* error, const DataLimits& limits) {
    // Cleared before the read, so a file that cannot be read leaves no rows of an earlier load
    // behind.
    Clear();
    std::string bytes;
    files::ReadError readError;
    if (!files::ReadRegularFile(path, bytes, limits.maxFileBytes, &readError)) {
        if (error) *error = Describe(readError, path);
        return false;
    }
    return LoadText(std::move(bytes), error, limits);
}

bool DataTable::LoadText(std::string text, std::string* error, const DataLimits& limits) {
    Clear();
    // The rejections below go through here, because names and rows may already have been gathered
    // when a bad line turns up; the caller then finds an empty table, not half of one.
    auto fail = [&](const std::string& message) {
        Clear();
        if (error) *error = message;
        return false;
    };
    if (text.size() > limits.maxFileBytes) return fail("The data file is too large to plot.");
    // The offsets and views taken below refer to m_text, so the text must be in its final place
    // first.
    m_text = std::move(text);
    std::vector<std::string_view> fields;
    const std::string_view all(m_text);
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        ++lineNumber;
        const std::string_view line = all.substr(pos, end - pos);
        // Offsets stay right when the table is copied or moved; views could be left pointing into
        // the old string.
        const Span span{pos, end};
        // Steps over the line feed. After a last line without one, pos is size + 1, which ends the
        // loop.
        pos = end + 1;
        if (line.size() > limits.maxLineBytes)
            return fail(Format("Line %zu of the data file is too long.", lineNumber));
        if (line.find('\0') != std::string_view::npos) return fail("The data file is not a text file.");
        // No names yet means the header is still to come; blank lines before it are passed over.
        if (m_names.empty()) {
            SplitFields(line, fields);
            if (fields.empty()) continue;
            if (fields.size() > limits.maxColumns) return fail("The data file has too many columns.");
            for (std::string_view f : fields) m_names.emplace_back(f);
            continue;
        }
        // Counting needs no vector for each row, but it must find the same fields as SplitFields,
        // or a row accepted here would read back with a different number of them.
        const std::size_t count = CountFields(line);
        if (count == 0) continue;
        if (count != m_names.size()) {
            ++m_skipped;
            continue;
        }
        // Tested before the row is added, so exactly maxRows rows are accepted; blank and skipped
        // lines do not use up the limit.
        if (m_rows.size() >= limits.maxRows) return fail("The data file has too many rows.");
        m_rows.push_back(span);
    }
    if (m_names.empty()) return fail("The data file holds no column names.");
    // the graph data files of the analyses close with a line "F <count> 0.0"
    if (!m_rows.empty() && m_names.size() > 1) {
        const Span last = m_rows.back();
        SplitFields(all.substr(last.begin, last.end - last.begin), fields);
        if (!fields.empty() && fields[0] == "F" && !IsNumericColumn(0)) m_rows.pop_back();
    }
    return true;
}

int DataTable::FindColumn(std::string_view name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name) return static_cast<int>(i);
    return -1;
}

// A column asked for twice fills both of its slots, and an index outside the table gives a vector
// of NaN, so the result has one vector per request in the order of the request.
std::vector<std::vector<double>> DataTable::NumericColumns(const std::vector<int>& columns) const {
    std::vector<std::vector<double>> out(columns.size());
    for (auto& c : out) c.reserve(m_rows.size());
    // which output slots each file column feeds
    int widest = -1;
    for (int c : columns) widest = std::max(widest, c);
    const std::string_view all(m_text);
    for (const Span& row : m_rows) {
        const std::string_view line = all.substr(row.begin, row.end - row.begin);
        // Every slot gets its value for this row first; the parsing below only overwrites it, so
        // the vectors stay as long as the row list.
        for (auto& c : out) c.push_back(kNaN);
        std::size_t i = 0;
        int field = 0;
        // Fields beyond the widest requested column are not scanned: a request for columns 2 and 0
        // stops after field 2.
        while (i < line.size() && field <= widest) {
            while (i < line.size() && IsBlank(line[i])) ++i;
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            if (i == start) break;
            for (std::size_t k = 0; k < columns.size(); ++k)
                if (columns[k] == field) out[k].back() = ParseFiniteNumber(line.substr(start, i - start));
            ++field;
        }
    }
    return out;
}

std::vector<std::string> DataTable::TextColumn(int column) const {
    std::vector<std::string> out;
    if (column < 0 || static_cast<std::size_t>(column) >= m_names.size()) return out;
    out.reserve(m_rows.size());
    std::vector<std::string_view> fields;
    const std::string_view all(m_text);
    for (const Span& row : m_rows) {
        SplitFields(all.substr(row.begin, row.end - row.begin), fields);
        out.emplace_back(static_cast<std::size_t>(column) < fields.size() ? fields[column] : std::string_view());
    }
    return out;
}

// Works out the flags of all columns to answer for one, so a caller with many columns does better
// with a single call of NumericColumnFlags.
bool DataTable::IsNumericColumn(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= m_names.size()) return false;
    return NumericColumnFlags()[column];
}

std::vector<bool> DataTable::NumericColumnFlags() const {
    constexpr std::size_t kSampleRows = 50;
    std::vector<std::size_t> numbers(m_names.size(), 0);
    const std::size_t rows = std::min(m_rows.size(), kSampleRows);
    std::vector<std::string_view> fields;
    const std::string_view all(m_text);
    for (std::size_t r = 0; r < rows; ++r) {
        SplitFields(all.substr(m_rows[r].begin, m_rows[r].end - m_rows[r].begin), fields);
        for (std::size_t c = 0; c < fields.size() && c < numbers.size(); ++c)
            numbers[c] += std::isfinite(ParseFiniteNumber(fields[c])) ? 1 : 0;
    }
    std::vector<bool> out(m_names.size(), false);
    // A strict majority of the sampled rows is needed: with 50 rows, 26 numbers make a column
    // numeric and 25 do not. Without rows no column is numeric.
    for (std::size_t c = 0; c < out.size(); ++c) out[c] = rows > 0 && numbers[c] * 2 > rows;
    return out;
}

// For 10 rows, first 2 and last 5 give begin 2 and end 6: rows 6 to 9 are erased, then rows 0 and
// 1, and four remain. The text of erased rows stays in m_text.
void DataTable::KeepRows(int first, int last) {
    const std::size_t n = m_rows.size();
    const std::size_t begin = std::min<std::size_t>(std::max(first, 0), n);
    const std::size_t end = last < 0 ? n : std::min<std::size_t>(static_cast<std::size_t>(last) + 1, n);
    // The tail goes first, since erasing the front would shift the positions `end` was computed
    // for. The larger of the two bounds handles a reversed range: first 6 and last 3 erase from
    // row 6 on, then the six rows before it, leaving none.
    m_rows.erase(m_rows.begin() + std::max(begin, end), m_rows.end());
    m_rows.erase(m_rows.begin(), m_rows.begin() + begin);
}

void DataTable::Clear() {
    m_text.clear();
    m_text.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_names.clear();
    m_skipped = 0;
}

}  // namespace orv::graph
