/*
 * Draws one page by mapping view pixels to device units with separate horizontal and vertical
 * scales. The layout gives the range of lines for the page; a drawn rule goes to DrawRule, other
 * lines are cut into short pieces of one style and placed by their column. The canvas belongs to
 * the caller, so its settings are swapped before the loop and put back after it; the refusals come
 * before the first change and leave it untouched.
 */
#include "platform/report/PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/gdi/Canvas.h"

namespace orv {

namespace {

// Text is drawn in pieces of at most this many characters, each placed on its own
// column, so a face whose advance differs a little from the cell never drifts far.
constexpr std::size_t kMaxPiece = 16;

LOGFONT ReportFont(int height, int width, bool bold) {
    // A negative height asks for character height, not cell height. Both sizes stay at 1 or more
    // because a small target can round them to 0, which would mean a default size.
    LOGFONT lf = MakeLogFont(-std::max(1, height), PageStyle::kFaceName, bold ? FW_BOLD : FW_NORMAL);
    lf.lfWidth = std::max(1, width);
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = static_cast<std::uint8_t>(FIXED_PITCH | FF_MODERN);
    return lf;
}

// Positions are scaled as offsets from the page origin, not from the previous item, so rounding
// errors do not add up along a row.
std::int32_t Scale(std::int32_t origin, double units, double scale) {
    return static_cast<std::int32_t>(origin + std::lround(units * scale));
}

// Rules of '-' and '=' are drawn as one or two lines across the columns they fill.
bool IsDrawnRule(char ch) { return ch == '-' || ch == '='; }

// `width` is the line length already cut to the page's columns. Leading blanks move the start of
// the rule, and a line with nothing visible after them draws nothing.
void DrawRule(Canvas& canvas, const ReportLine& line, std::size_t width, const PageLayout& layout,
              double rowTop, const RECT& target, double sx, double sy) {
    const std::size_t start = line.text.find_first_not_of(' ');
    if (start == std::string::npos || start >= width) return;
    const std::int32_t x0 = Scale(target.left, layout.margin + static_cast<double>(start) * layout.cellWidth, sx);
    const std::int32_t x1 = Scale(target.left, layout.margin + static_cast<double>(width) * layout.cellWidth, sx);
    const double middle = rowTop + layout.lineHeight / 2.0;
    // Offsets in view pixels from the middle of the row: with a line height of 11, a double rule
    // lies 4 and 7 pixels below the row top, a single one 5.5.
    const double offsets[2] = {-1.5, 1.5};
    const int count = line.rule == '=' ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        const std::int32_t y = Scale(target.top, count == 2 ? middle + offsets[i] : middle, sy);
        const POINT points[2] = {{x0, y}, {x1, y}};
        canvas.Polyline(points, 2);
    }
}

}  // namespace

bool RenderReportPage(const ReportLines& lines, const PageLayout& layout, int page,
                      Canvas& canvas, const RECT& target) {
    if (page < 1 || page > layout.PageCount(lines.LineCount())) return false;
    if (IsRectEmpty(target) || layout.width <= 0 || layout.height <= 0) return false;

    const double sx = static_cast<double>(target.Width()) / layout.width;
    const double sy = static_cast<double>(target.Height()) / layout.height;
    const int fontHeight = static_cast<int>(std::lround(layout.fontHeight * sy));
    const int fontWidth = static_cast<int>(std::lround(layout.cellWidth * sx));
    const LOGFONT regular = ReportFont(fontHeight, fontWidth, false);
    const LOGFONT bold = ReportFont(fontHeight, fontWidth, true);

    const LOGFONT oldFont = canvas.SelectFont(regular);
    const COLORREF oldColor = canvas.SetTextColor(PageStyle::kTextColor);
    const int oldMode = canvas.SetBkMode(TRANSPARENT);
    const unsigned oldAlign = canvas.SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // Mirrors the font and colour now on the canvas and must change together with them, since the
    // loop skips selecting when the style matches.
    std::uint8_t selected = kStylePlain;

    const Pen oldPen = canvas.SelectPen(
        Pen::Solid(std::max(1, static_cast<int>(std::lround(std::min(sx, sy)))), PageStyle::kTextColor));

    // In portrait, with 99 lines a page, page 2 starts at index 99; `last` is exclusive and stops
    // early on a short final page.
    const std::size_t first = static_cast<std::size_t>(page - 1) * layout.linesPerPage;
    const std::size_t last = std::min(lines.LineCount(), first + layout.linesPerPage);
    const std::size_t columns = static_cast<std::size_t>(std::max(0, layout.columns));
    for (std::size_t i = first; i < last; ++i) {
        const ReportLine& line = lines.Line(i);
        const std::size_t width = std::min(line.text.size(), columns);
        const double rowTop = layout.margin + static_cast<double>(i - first) * layout.lineHeight;
        if (IsDrawnRule(line.rule)) {
            DrawRule(canvas, line, width, layout, rowTop, target, sx, sy);
            continue;
        }
        // The spare height of the row, 11 - 10 = 1 view pixel, goes above the text.
        const std::int32_t y = Scale(target.top, rowTop + (layout.lineHeight - layout.fontHeight), sy);
        std::size_t col = 0;
        while (col < width) {
            if (line.text[col] == ' ') {
                ++col;
                continue;
            }
            const std::uint8_t style = line.style[col];
            std::size_t end = col + 1;
            // A piece stops at a blank, a style change or 16 characters, so a plain word of 20
            // characters is drawn as 16 and 4, the second placed afresh at its own column.
            while (end < width && end - col < kMaxPiece && line.text[end] != ' ' &&
                   line.style[end] == style)
                ++end;
            if (style != selected) {
                canvas.SelectFont(style == kStylePlain ? regular : bold);
                canvas.SetTextColor((style & kStyleHigh) ? PageStyle::kHighColor : PageStyle::kTextColor);
                selected = style;
            }
            const double left = layout.margin + static_cast<double>(col) * layout.cellWidth;
            canvas.TextOut(Scale(target.left, left, sx), y,
                           std::string_view(line.text).substr(col, end - col));
            col = end;
        }
    }

    canvas.SetTextAlign(oldAlign);
    canvas.SetBkMode(oldMode);
    canvas.SetTextColor(oldColor);
    canvas.SelectFont(oldFont);
    canvas.SelectPen(oldPen);
    return true;
}

}  // namespace orv
