/*
 * Builds report lines column by column: text is cleaned of control characters, padded to the
 * pending indent and given the style in force, then moved to the finished lines when the line
 * ends. Padding, fields and rules all go through Append, which keeps text and style the same
 * length.
 */
#include "platform/report/ReportLines.h"

#include <algorithm>

namespace orv {

int ReportLines::ClampWidth(int width) { return std::clamp(width, 0, kMaxColumns); }

std::uint8_t ReportLines::CurrentStyle() const {
    return static_cast<std::uint8_t>((bold_ ? kStyleBold : 0) | (high_ ? kStyleHigh : 0));
}

// The indent is filled in only when text arrives, so an empty line stays empty. With indent 8, a
// line of 3 columns gains 5 plain blanks and one of 10 gains none.
void ReportLines::ApplyIndent() {
    if (current_.text.size() < static_cast<std::size_t>(indent_)) {
        const std::size_t gap = static_cast<std::size_t>(indent_) - current_.text.size();
        current_.text.append(gap, ' ');
        current_.style.insert(current_.style.end(), gap, kStylePlain);
    }
}

void ReportLines::Append(std::string_view text) {
    if (text.empty()) return;
    ApplyIndent();
    const std::uint8_t style = CurrentStyle();
    current_.text.reserve(current_.text.size() + text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        current_.text.push_back(u < 0x20 || u == 0x7F ? ' ' : c);
    }
    current_.style.insert(current_.style.end(), text.size(), style);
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

void ReportLines::AppendRight(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(ClampWidth(width));
    if (w == 0) return;
    const std::string_view cut = text.substr(0, std::min(text.size(), w));
    AppendBlanks(static_cast<int>(w - cut.size()));
    Append(cut);
}

void ReportLines::SetIndent(int column) { indent_ = ClampWidth(column); }

void ReportLines::EndLine() {
    lines_.push_back(std::move(current_));
    current_ = ReportLine{};
    indent_ = 0;
    high_ = false;
}

// An unfinished line without text is used as it stands, so an indent set on it shifts the rule.
// Width 0 leaves a blank line whose rule mark stays 0.
void ReportLines::AppendRule(char ch, int width) {
    if (!current_.text.empty()) EndLine();
    const int w = ClampWidth(width);
    const auto u = static_cast<unsigned char>(ch);
    if (u < 0x20 || u == 0x7F) ch = ' ';
    // A rule is plain whatever style is in force; bold carries on after it.
    const bool bold = bold_;
    bold_ = high_ = false;
    if (w > 0) {
        Append(std::string(static_cast<std::size_t>(w), ch));
        current_.rule = ch;
    }
    bold_ = bold;
    EndLine();
}

std::size_t ReportLines::LineCount() const {
    return lines_.size() + (current_.text.empty() ? 0 : 1);
}

// An index past the finished lines gives the line being built, even an empty one. EndLine can move
// the lines, so a reference must not be held across it.
const ReportLine& ReportLines::Line(std::size_t index) const {
    return index < lines_.size() ? lines_[index] : current_;
}

}  // namespace orv
