/*
 * Passes the calls that build a report on to one ReportLines object and reads it back for drawing
 * and for plain text. No pages are stored: the page count, page size and drawing work from the
 * layout of the present orientation at each call, so the orientation may change after the text is
 * written.
 */
#include "platform/report/PagedReport.h"

#include <algorithm>

#include "platform/files/SafeFile.h"
#include "platform/report/PageRenderer.h"
#include "platform/text/Format.h"

namespace orv {

IDBReport* createReport() { return new PagedReport(); }

IDBReport& PagedReport::operator<<(const std::string& text) {
    m_lines.Append(text);
    return *this;
}

IDBReport& PagedReport::operator<<(const char* text) {
    if (text) m_lines.Append(text);
    return *this;
}

IDBReport& PagedReport::operator<<(ENDL) {
    m_lines.EndLine();
    return *this;
}

IDBReport& PagedReport::operator<<(ReportMarker marker) {
    switch (marker) {
        case ReportMarker::BoldStart: m_lines.SetBold(true); break;
        case ReportMarker::BoldEnd: m_lines.SetBold(false); break;
        // No marker ends a highlight; ReportLines drops it when the line ends.
        case ReportMarker::HighStart: m_lines.SetHigh(true); break;
    }
    return *this;
}

void PagedReport::SetOrientation(int orientation) {
    if (orientation == kPortrait || orientation == kLandscape) m_orientation = orientation;
}

int PagedReport::GetPageCount() const { return Layout().PageCount(m_lines.LineCount()); }

SIZE PagedReport::GetPageSize(SIZE& size) const {
    const PageLayout layout = Layout();
    size = SIZE{layout.width, layout.height};
    return size;
}

// Pages below 1 are taken as page 1. With 60 lines to a page, page 3 would start at index 120. The
// index is not compared with the line count, so it can lie past the last line.
std::size_t PagedReport::FirstLineOfPage(int page) const {
    return static_cast<std::size_t>(std::max(page, 1) - 1) *
           static_cast<std::size_t>(Layout().linesPerPage);
}

bool PagedReport::RenderPage(int page, Canvas& canvas, const RECT& target) const {
    return RenderReportPage(m_lines, Layout(), page, canvas, target);
}

std::string PagedReport::Text() const {
    std::string text;
    const std::size_t count = m_lines.LineCount();
    for (std::size_t i = 0; i < count; ++i) {
        // LineCount includes an unfinished line that holds text, so that line is written too and
        // gets its line feed.
        text += m_lines.Line(i).text;
        text += '\n';
    }
    return text;
}

bool PagedReport::SaveAsText(const std::string& path, int /*mode*/) const {
    // a file the user may not write is left as it is, even in a folder that would allow it
    return files::WriteFileReplacing(path, Text(), nullptr, files::ReplaceOptions{.refuseReadOnly = true});
}

void PagedReport::WriteRule(char ch, int width, int /*lines*/) { m_lines.AppendRule(ch, width); }

void PagedReport::SetIndent(int column) { m_lines.SetIndent(column); }

void PagedReport::WriteLeft(const std::string& text, int width) { m_lines.AppendLeft(text, width); }

void PagedReport::WriteLeft(const char* text, int width) {
    // A null text still fills its field with blanks, which keeps the columns after it aligned.
    m_lines.AppendLeft(text ? std::string_view(text) : std::string_view(), width);
}

void PagedReport::WriteRight(const char* text, int width) {
    m_lines.AppendRight(text ? std::string_view(text) : std::string_view(), width);
}

void PagedReport::WriteNumber(double value, int width, int precision) {
    // A negative width would mean left alignment to a printf-style format, so it becomes 0 here.
    const int w = ReportLines::ClampWidth(width);
    const int p = std::clamp(precision, 0, 15);
    // Goes through Append, which does not cut: 1234.5 in width 4 with 2 decimals is written as
    // "1234.50".
    m_lines.Append(Format("%*.*f", w, p, value));
}

}  // namespace orv
