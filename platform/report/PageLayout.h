// Page geometry of a report in view pixels: A4 at 100 pixels per inch, a fixed margin and
// a grid of fixed-pitch character cells.
#pragma once

#include <cstddef>

namespace orv {

struct PageLayout {
    int width = 0;         // page width, pixels
    int height = 0;        // page height, pixels
    int margin = 0;        // blank border on every side, pixels
    int cellWidth = 0;     // one column, pixels
    int lineHeight = 0;    // one line, pixels
    int fontHeight = 0;    // character height of the report font, pixels
    int columns = 0;       // columns that fit between the margins
    int linesPerPage = 0;  // lines that fit between the margins

    // Pages needed for `lineCount` lines: at least 1.
    int PageCount(std::size_t lineCount) const;
};

// The layout for an orientation code (1 portrait, 2 landscape).
PageLayout LayoutFor(int orientation);

}  // namespace orv
