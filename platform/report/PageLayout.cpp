/*
 * Turns an orientation code into a page grid, and a line count into a number of pages on that
 * grid.
 */
#include "platform/report/PageLayout.h"

#include <climits>

namespace orv {

namespace {

constexpr int kShortSide = 827;  // 210 mm
constexpr int kLongSide = 1169;  // 297 mm
constexpr int kMargin = 40;
constexpr int kCellWidth = 6;
constexpr int kLineHeight = 11;
constexpr int kFontHeight = 10;  // a fixed-pitch face is 0.6 of its height wide

PageLayout Make(int width, int height) {
    PageLayout l;
    l.width = width;
    l.height = height;
    l.margin = kMargin;
    l.cellWidth = kCellWidth;
    l.lineHeight = kLineHeight;
    l.fontHeight = kFontHeight;
    // Division drops a partly fitting column or line: portrait gives 747 / 6 = 124 columns and
    // 1089 / 11 = 99 lines, landscape 181 and 67.
    l.columns = (width - 2 * kMargin) / kCellWidth;
    l.linesPerPage = (height - 2 * kMargin) / kLineHeight;
    return l;
}

}  // namespace

int PageLayout::PageCount(std::size_t lineCount) const {
    if (linesPerPage < 1) return 1;
    const std::size_t per = static_cast<std::size_t>(linesPerPage);
    // Rounds up: at 99 lines a page, 99 lines give 1 page and 100 give 2.
    const std::size_t pages = (lineCount + per - 1) / per;
    if (pages < 1) return 1;
    return pages > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(pages);
}

PageLayout LayoutFor(int orientation) {
    return orientation == 2 ? Make(kLongSide, kShortSide) : Make(kShortSide, kLongSide);
}

}  // namespace orv
