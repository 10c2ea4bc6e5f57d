// Draws one page of report lines onto a Canvas, scaled into a target rectangle.
#pragma once

#include "platform/gdi/WinTypes.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportLines.h"

namespace orv {

class Canvas;

// The fonts and colours of a rendered page.
struct PageStyle {
    static constexpr const char* kFaceName = "Courier New";
    static constexpr COLORREF kTextColor = RGB(0, 0, 0);
    static constexpr COLORREF kHighColor = RGB(0, 0, 128);  // highlighted runs, bold
};

// Draws the lines of page `page` (from 1). Rules of '-' are drawn as one line, rules of '='
// as two; other lines as text. Characters beyond the page's columns are not drawn.
// Restores the pen, font, text colour, background mode and text alignment it changes.
// False when the page does not exist or the target is empty.
bool RenderReportPage(const ReportLines& lines, const PageLayout& layout, int page,
                      Canvas& canvas, const RECT& target);

}  // namespace orv
