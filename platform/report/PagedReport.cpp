/*
 * Forwards the report interface to two helpers: the stored lines take text, markers, rules and
 * fields, and the layout for the current orientation turns line indexes into pages. Pages are not
 * stored, so changing the orientation regroups the same lines at the next query. Drawing goes to
 * RenderReportPage, and saving joins the lines into one string for the file writer.
 */
#include "platform/report/PagedReport.h"

#include <algorithm>

#include "platform/files/SafeFile.h"
#include "platform/report/PageRenderer.h"
#include "platform/text/Format.h"

namespace orv {

IDBReport* createReport() { return new PagedReport(); }

IDBReport& PagedReport::operator<<(const std::string& text) {
    lines_.Append(text);
    return *this;
}

IDBReport& PagedReport::operator<<(const char* text) {
    if (text) lines_.Append(text);
    return *this;
}

IDBReport& PagedReport::operator<<(ENDL) {
    lines_.EndLine();
    return *this;
}

IDBReport& PagedReport::operator<<(ReportMarker marker) {
    switch (marker) {
        case ReportMarker::BoldStart: lines_.SetBold(true); break;
        case ReportMarker::BoldEnd: lines_.SetBold(false); break;
        case ReportMarker::HighStart: lines_.SetHigh(true); break;
    }
    return *this;
}

void PagedReport::SetOrientation(int orientation) {
    if (orientation == kPortrait || orientation == kLandscape) orientation_ = orientation;
}

int PagedReport::GetPageCount() const { return Layout().PageCount(lines_.LineCount()); }

SIZE PagedReport::GetPageSize(SIZE& size) const {
    const PageLayout layout = Layout();
    size = SIZE{layout.width, layout.height};
    return size;
}

// Pages below 1 count as page 1; the upper end is not checked, so the result can lie past the last
// line. Page 3 in portrait gives 2 * 99 = 198.
std::size_t PagedReport::FirstLineOfPage(int page) const {
    return static_cast<std::size_t>(std::max(page, 1) - 1) *
           static_cast<std::size_t>(Layout().linesPerPage);
}

bool PagedReport::RenderPage(int page, Canvas& canvas, const RECT& target) const {
    return RenderReportPage(lines_, Layout(), page, canvas, target);
}

std::string PagedReport::Text() const {
    std::string text;
    const std::size_t count = lines_.LineCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Styles are left out here, which is how bold and highlighting disappear from the saved
        // text.
        text += lines_.Line(i).text;
        text += '\n';
    }
    return text;
}

bool PagedReport::SaveAsText(const std::string& path, int /*mode*/) const {
    // a file the user may not write is left as it is, even in a folder that would allow it
    return files::WriteFileReplacing(path, Text(), nullptr, files::ReplaceOptions{.refuseReadOnly = true});
}

void PagedReport::WriteRule(char ch, int width, int /*lines*/) { lines_.AppendRule(ch, width); }

void PagedReport::SetIndent(int column) { lines_.SetIndent(column); }

void PagedReport::WriteLeft(const std::string& text, int width) { lines_.AppendLeft(text, width); }

void PagedReport::WriteLeft(const char* text, int width) {
    // A string_view must not be built from a null pointer, so null becomes an empty text.
    lines_.AppendLeft(text ? std::string_view(text) : std::string_view(), width);
}

void PagedReport::WriteRight(const char* text, int width) {
    lines_.AppendRight(text ? std::string_view(text) : std::string_view(), width);
}

void PagedReport::WriteNumber(double value, int width, int precision) {
    const int w = ReportLines::ClampWidth(width);
    // printf-style formatting takes a negative precision as none given, which means 6 decimals;
    // here -1 becomes 0 and 20 becomes 15.
    const int p = std::clamp(precision, 0, 15);
    lines_.Append(Format("%*.*f", w, p, value));
}

}  // namespace orv
