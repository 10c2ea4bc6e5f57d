// How a picture is laid over printed pages at a fixed scale: the scale units (1000 diagram
// units) go onto the scale length (198 mm) of the paper's shorter side, and the picture is
// cut into a grid of pages, printed row by row, left to right.
#pragma once

#include <cstdint>

namespace orv {

// The largest print job.
inline constexpr std::int64_t kMaxPrintPages = 10'000;

// What the printer reports of its page.
struct PrinterPage {
    std::int32_t widthMM = 0;     // horizontal size in millimetres
    std::int32_t heightMM = 0;    // vertical size
    std::int32_t widthPixels = 0;   // horizontal resolution: pixels across the page
    std::int32_t heightPixels = 0;  // vertical resolution
};

struct PrintScale {
    std::int32_t units = 1000;  // diagram units that go onto the scale length
    std::int32_t lengthMM = 198;
};

enum class PageGridStatus {
    Ok,
    NoPrinterPage,  // a size or resolution of zero (or less)
    TooManyPages,   // more than kMaxPrintPages
};

struct PageGrid {
    // Page size in diagram units and the square that fills the paper's shorter side.
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    std::int32_t pageSquare = 0;
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::int64_t pages = 0;  // columns x rows
    // Printer pixels per diagram unit, equal on paper in both directions (the isotropic
    // mapping of the page square onto the paper).
    double scaleX = 0;
    double scaleY = 0;
    // The page's drawing rectangle in diagram units: where page p starts.
    std::int64_t drawWidth = 0;
    std::int64_t drawHeight = 0;
};

// The grid of a picture of areaWidth x areaHeight diagram units on the printer's pages:
//   s = the shorter paper side in mm (the horizontal one when equal), L = s x units / length;
//   portrait (height >= width): page width L, page height L x heightPixels / widthPixels;
//   landscape: page width L x widthPixels / heightPixels, page height L;
//   each truncated; page square = trunc(L); columns and rows round up.
// The grid is filled in also when there are too many pages.
PageGridStatus ComputePageGrid(const PrinterPage& printer, std::int64_t areaWidth, std::int64_t areaHeight,
                               PageGrid* grid, const PrintScale& scale = {});

// The diagram point at the top-left corner of page p (from 1), pages running row by row.
struct PageOrigin {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
PageOrigin PageOriginOf(const PageGrid& grid, std::int64_t page);

}  // namespace orv
