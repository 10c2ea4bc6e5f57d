// The picture of a diagram that printing, picture files and the clipboard share: the area it
// covers and its drawing on a background of one colour.
#pragma once

#include <cstdint>

#include "platform/gdi/WinTypes.h"

namespace orv {

class Canvas;
class IPowerSystem;

// (0, 0, width, height) in diagram units.
struct PictureArea {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The model's extent of (0, 0, 100, 100) and every element, inflated by 10, with left and top
// set to 0: (0, 0, R + 10, B + 10). Whatever lies left of or above the origin is cut off.
PictureArea DiagramPictureArea(IPowerSystem& model);

// Whether the area's right and bottom fit the 32-bit coordinates of a picture.
bool PictureAreaFits(const PictureArea& area);

// Fills the area with the colour (a pen and a brush of it, so no frame shows), then draws the
// diagram on it in transparent mode with the colour as background. Pen, brush, background
// colour and mode are restored. The area must fit (PictureAreaFits).
void DrawDiagramPicture(IPowerSystem& model, Canvas& dc, COLORREF background, const PictureArea& area);

}  // namespace orv
