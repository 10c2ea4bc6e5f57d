/*
 * Turns a printer's reported page and a scale into page sizes in diagram units, then divides a
 * picture's extent by them to get a grid of pages. ComputePageGrid fills the PageGrid;
 * PageOriginOf later reads its columns and drawing rectangle to place one page.
 */
#include "platform/gdi/PageGrid.h"

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

PageGridStatus ComputePageGrid(const PrinterPage& printer, std::int64_t areaWidth, std::int64_t areaHeight,
                               PageGrid* grid, const PrintScale& scale) {
    PageGrid g;
    // Clearing the caller's grid first means that a NoPrinterPage return leaves it all zeros.
    if (grid) *grid = g;
    if (printer.widthMM <= 0 || printer.heightMM <= 0 || printer.widthPixels <= 0 || printer.heightPixels <= 0 ||
        scale.units <= 0 || scale.lengthMM <= 0)
        return PageGridStatus::NoPrinterPage;

    const bool portrait = printer.heightMM >= printer.widthMM;
    const double shorter = portrait ? printer.widthMM : printer.heightMM;
    const double length = shorter * scale.units / scale.lengthMM;
    double width = length, height = length;
    if (portrait) height = length * (double(printer.heightPixels) / printer.widthPixels);
    else width = length * (double(printer.widthPixels) / printer.heightPixels);
    constexpr double kMax = 2147483647.0;
    // Clamped before the cast, because converting an out-of-range double to int32 is undefined.
    // Paper of 210 x 297 mm with 4960 x 7016 pixels at the default scale has length 1060.6, so
    // width 1060, height 1500, square 1060.
    g.pageWidth = std::int32_t(std::min(width, kMax));
    g.pageHeight = std::int32_t(std::min(height, kMax));
    g.pageSquare = std::int32_t(std::min(length, kMax));
    if (g.pageWidth < 1 || g.pageHeight < 1 || g.pageSquare < 1) return PageGridStatus::NoPrinterPage;

    // the square fills the shorter side: one unit has the same size on paper both ways
    const double unitMM = shorter / g.pageSquare;
    g.scaleX = unitMM * printer.widthPixels / printer.widthMM;
    g.scaleY = unitMM * printer.heightPixels / printer.heightMM;
    g.drawWidth = std::max<std::int64_t>(1, std::llround(printer.widthPixels / g.scaleX));
    g.drawHeight = std::max<std::int64_t>(1, std::llround(printer.heightPixels / g.scaleY));

    // with sides of at most 2^32 units the page count stays far inside 64 bits
    constexpr std::int64_t kMaxSide = std::int64_t{1} << 32;
    // An area side of zero or less gives 0 pages and Ok; a width of 2500 on pages of 1060 gives 3
    // columns.
    g.columns = CeilDiv(std::min(areaWidth, kMaxSide), g.pageWidth);
    g.rows = CeilDiv(std::min(areaHeight, kMaxSide), g.pageHeight);
    g.pages = g.columns * g.rows;
    if (grid) *grid = g;
    return g.pages > kMaxPrintPages ? PageGridStatus::TooManyPages : PageGridStatus::Ok;
}

PageOrigin PageOriginOf(const PageGrid& grid, std::int64_t page) {
    if (grid.columns < 1 || page < 1) return {};
    // With 3 columns, page 4 has index 3: column 0, row 1.
    return PageOrigin{((page - 1) % grid.columns) * grid.drawWidth, ((page - 1) / grid.columns) * grid.drawHeight};
}

}  // namespace orv
