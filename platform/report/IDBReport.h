// The report object: a paged, fixed-pitch text document with bold and highlighted runs.
// Builders stream text into it; the report window asks it for its pages, renders them
// onto a Canvas (screen, printer and preview alike) and saves it as plain text.
// See docs/reports.md for the layout rules.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/WinTypes.h"

namespace orv {

class Canvas;

// Format markers. They are values of their own type, never text: no text streamed into
// a report (an element name read from a file, say) can turn into one.
enum class ReportMarker : unsigned char {
    BoldStart = 1,  // following text is bold until BoldEnd
    BoldEnd,        // ends bold text
    HighStart,      // following text is highlighted (bold, accent colour) to the end of its line
};

inline constexpr ReportMarker fmtBoldStart = ReportMarker::BoldStart;
inline constexpr ReportMarker fmtBoldEnd = ReportMarker::BoldEnd;
inline constexpr ReportMarker fmtHighStart = ReportMarker::HighStart;

class IDBReport {
public:
    // The type of NL, the end-of-line value.
    struct ENDL {};

    // Orientation codes of SetOrientation / GetOrientation (A4 paper).
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;

    // Appends text to the current line. Text is single-byte (Windows-1252); control
    // characters (tab, CR, LF, ...) are written as one blank each, so only NL ends a line.
    // A null C string appends nothing.
    virtual IDBReport& operator<<(const std::string& text) = 0;
    virtual IDBReport& operator<<(const char* text) = 0;
    // Ends the current line (an empty line when nothing was written on it).
    virtual IDBReport& operator<<(ENDL) = 0;
    virtual IDBReport& operator<<(ReportMarker marker) = 0;

    // Accepted and kept; they change nothing in the output (docs/reports.md).
    virtual void SetOptionA(int value) = 0;
    virtual void SetOptionB(int value) = 0;
    virtual void SetOptionC(int value) = 0;

    // Destroys the report. The owner calls it once instead of delete.
    virtual void Delete() = 0;

    // 1 portrait, 2 landscape; any other value leaves the orientation as it is.
    // A new report is portrait.
    virtual void SetOrientation(int orientation) = 0;
    virtual int GetOrientation() const = 0;

    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string GetTitle() const = 0;

    // Number of pages for the present orientation; at least 1 (an empty report has one
    // empty page).
    virtual int GetPageCount() const = 0;

    // Page size in view pixels (A4 at 100 pixels per inch) for the present orientation;
    // stored in `size` and returned.
    virtual SIZE GetPageSize(SIZE& size) const = 0;

    // Draws page `page` (from 1) stretched into `target` (device units of the canvas):
    // the text only, on whatever background the caller drew. Every canvas setting it
    // changes is restored. False, drawing nothing, when the page does not exist or the
    // target is empty.
    virtual bool RenderPage(int page, Canvas& canvas, const RECT& target) const = 0;

    // Writes every line as plain text (markers removed, each line ended by "\n"),
    // through a temporary file in the same folder that replaces `path` only when
    // complete. `mode` is accepted and selects nothing. False when the file could not
    // be written; an existing file at `path` is then left as it was.
    virtual bool SaveAsText(const std::string& path, int mode) const = 0;

    // A line of `width` copies of `ch` on a line of its own: an unfinished line is ended
    // first, and the rule line is ended after. `lines` is accepted (one rule is written).
    virtual void WriteRule(char ch, int width, int lines) = 0;

    // Text written next on the current line starts at column `column` at the earliest
    // (blanks fill the gap; nothing already written is covered). Holds for the current
    // line only; NL resets it to 0.
    virtual void SetIndent(int column) = 0;

    // Text in a field of `width` columns, padded with blanks on the right (WriteLeft) or
    // on the left (WriteRight); text longer than the field is cut to the field.
    virtual void WriteLeft(const std::string& text, int width) = 0;
    virtual void WriteLeft(const char* text, int width) = 0;
    virtual void WriteRight(const char* text, int width) = 0;

    // The number in fixed notation with `precision` decimals (0 to 15), right-aligned in
    // `width` columns, always with a decimal point whatever the locale. A number wider
    // than the field is written whole.
    virtual void WriteNumber(double value, int width, int precision) = 0;

protected:
    IDBReport() = default;
    virtual ~IDBReport() = default;
    IDBReport(const IDBReport&) = delete;
    IDBReport& operator=(const IDBReport&) = delete;
};

// The end-of-line value: report << "text" << NL.
inline constexpr IDBReport::ENDL NL{};

// A new, empty report; never null. The caller owns it (Delete).
IDBReport* createReport();

// Owning pointer that calls Delete.
struct ReportDeleter {
    void operator()(IDBReport* report) const {
        if (report) report->Delete();
    }
};
using ReportPtr = std::unique_ptr<IDBReport, ReportDeleter>;

}  // namespace orv
