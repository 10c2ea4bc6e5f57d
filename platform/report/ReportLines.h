// The lines of a report: fixed-pitch text with a style per character, built by
// appending text, padding to columns and ending lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Style bits of one character.
enum : std::uint8_t {
    kStylePlain = 0,
    kStyleBold = 1,
    kStyleHigh = 2,
};

struct ReportLine {
    std::string text;                 // one byte per column
    std::vector<std::uint8_t> style;  // kStyle* bits, one per byte of text
    char rule = 0;                    // a rule line: the character it repeats, else 0
};

class ReportLines {
public:
    // Widths, indents and rule lengths are held to [0, kMaxColumns].
    static constexpr int kMaxColumns = 1000;

    // Appends text to the current line in the current style; control characters become
    // blanks.
    void Append(std::string_view text);
    // Appends text in a field of `width` columns (cut when longer).
    void AppendLeft(std::string_view text, int width);
    void AppendRight(std::string_view text, int width);
    // Appends `count` blanks.
    void AppendBlanks(int count);

    void SetIndent(int column);
    void SetBold(bool on) { m_bold = on; }
    void SetHigh(bool on) { m_high = on; }

    // Ends the current line; highlight and indent end with it, bold carries on.
    void EndLine();
    // A rule on a line of its own.
    void AppendRule(char ch, int width);

    // Finished lines, then the unfinished one when it holds text.
    std::size_t LineCount() const;
    const ReportLine& Line(std::size_t index) const;

    static int ClampWidth(int width);

private:
    void ApplyIndent();
    std::uint8_t CurrentStyle() const;

    std::vector<ReportLine> m_lines;
    ReportLine m_current;
    int m_indent = 0;
    bool m_bold = false;
    bool m_high = false;
};

}  // namespace orv
