/*
 * Works out how large a diagram's picture is and draws it there, saving and restoring the canvas
 * state around the drawing. Callers take the area from DiagramPictureArea and test it with
 * PictureAreaFits, since DrawDiagramPicture silently draws nothing when it does not fit.
 */
#include "model/picture/DiagramPicture.h"

#include <limits>

#include "model/IPowerSystem.h"
#include "platform/gdi/Canvas.h"

namespace orv {

PictureArea DiagramPictureArea(IPowerSystem& model) {
    RECT extent{0, 0, 100, 100};
    model.GetExtent(&extent);
    // Added in 64 bits, so a right edge of 2147483647 gives 2147483657, which PictureAreaFits can
    // then reject, instead of overflowing.
    return PictureArea{std::int64_t{extent.right} + 10, std::int64_t{extent.bottom} + 10};
}

bool PictureAreaFits(const PictureArea& area) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return area.width >= 1 && area.height >= 1 && area.width <= kMax && area.height <= kMax;
}

void DrawDiagramPicture(IPowerSystem& model, Canvas& dc, COLORREF background, const PictureArea& area) {
    if (!PictureAreaFits(area)) return;
    const COLORREF oldBackground = dc.SetBkColor(background);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const Brush oldBrush = dc.SelectBrush(Brush::Solid(background));
    const Pen oldPen = dc.SelectPen(Pen::Solid(0, background));
    dc.Rectangle(0, 0, std::int32_t(area.width), std::int32_t(area.height));
    model.Draw(&dc);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBackground);
}

}  // namespace orv
