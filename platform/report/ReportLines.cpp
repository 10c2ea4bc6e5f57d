/*
 * Collects text in m_current and moves it to the finished lines when the line ends. Text and
 * styles grow in step, one style byte per character, so code that adds to one must add as much to
 * the other. Fields and rules are put together from Append, which applies the indent and the style
 * in force.
 */
#include "platform/report/ReportLines.h"

#include <algorithm>

namespace orv {

int ReportLines::ClampWidth(int width) { return std::clamp(width, 0, kMaxColumns); }

std::uint8_t ReportLines::CurrentStyle() const {
    return static_cast<std::uint8_t>((m_bold ? kStyleBold : 0) | (m_high ? kStyleHigh : 0));
}

// Runs only when text arrives, so an indent alone leaves the line empty. With 5 characters written
// and an indent of 8, three plain blanks are added; with 10 written, none.
void ReportLines::ApplyIndent() {
    if (m_current.text.size() < static_cast<std::size_t>(m_indent)) {
        const std::size_t gap = static_cast<std::size_t>(m_indent) - m_current.text.size();
        m_current.text.append(gap, ' ');
        m_current.style.insert(m_current.style.end(), gap, kStylePlain);
    }
}

void ReportLines::Append(std::string_view text) {
    if (text.empty()) return;
    ApplyIndent();
    const std::uint8_t style = CurrentStyle();
    m_current.text.reserve(m_current.text.size() + text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        m_current.text.push_back(u < 0x20 || u == 0x7F ? ' ' : c);
    }
    m_current.style.insert(m_current.style.end(), text.size(), style);
}

void ReportLines::AppendBlanks(int count) {
    count = ClampWidth(count);
    if (count > 0) Append(std::string(static_cast<std::size_t>(count), ' '));
}

void ReportLines::AppendLeft(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(ClampWidth(width));
    if (w == 0) return;
    const std::string_view cut = text.substr(0, std::min(text.size(), w));
    Append(cut);
    AppendBlanks(static_cast<int>(w - cut.size()));
}

// "ab" in width 5 gives three blanks and "ab"; "abcdef" in width 3 keeps its start, "abc".
void ReportLines::AppendRight(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(ClampWidth(width));
    if (w == 0) return;
    const std::string_view cut = text.substr(0, std::min(text.size(), w));
    AppendBlanks(static_cast<int>(w - cut.size()));
    Append(cut);
}

void ReportLines::SetIndent(int column) { m_indent = ClampWidth(column); }

void ReportLines::EndLine() {
    m_lines.push_back(std::move(m_current));
    // A moved-from line has no guaranteed content, so it is replaced by a fresh one.
    m_current = ReportLine{};
    m_indent = 0;
    m_high = false;
}

void ReportLines::AppendRule(char ch, int width) {
    // A line without text is not ended first, which would put an empty line above the rule.
    if (!m_current.text.empty()) EndLine();
    const int w = ClampWidth(width);
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F) ch = ' ';
    // A rule is plain whatever style is in force; bold carries on after it.
    const bool bold = m_bold;
    m_bold = m_high = false;
    if (w > 0) {
        Append(std::string(static_cast<std::size_t>(w), ch));
        m_current.rule = ch;
    }
    m_bold = bold;
    // Also ends the line for width 0, which therefore gives an empty line.
    EndLine();
}

std::size_t ReportLines::LineCount() const {
    return m_lines.size() + (m_current.text.empty() ? 0 : 1);
}

// Any index past the finished lines gives the current line, so callers must stay below LineCount.
// Ending another line may move the storage and invalidate the reference.
const ReportLine& ReportLines::Line(std::size_t index) const {
    return index < m_lines.size() ? m_lines[index] : m_current;
}

}  // namespace orv
