/*
 * Translates between a Windows logical font and the values a font dialog edits. ChoiceFromLogFont
 * gives the opening state; ApplyFontChoice later compares it with the final state and touches just
 * the differing fields, because points and styles are coarser than the stored height and weight.
 */
#include "app/dialogs/FontChoice.h"

#include <algorithm>
#include <cmath>

namespace orv::app {

int PointsOfHeight(std::int32_t height) {
    // a cell height holds the internal leading as well: about 85 % of it is the character
    const double pixels = height < 0 ? -double(height) : double(height) * 0.85;
    // Height -16 gives 12 points, 16 gives 10 (from 13.6 pixels), and 0 is raised to 1.
    return std::max(1, int(std::lround(pixels * 72.0 / kFontPixelsPerInch)));
}

std::int32_t HeightOfPoints(int points) {
    return -std::int32_t(std::lround(double(points) * kFontPixelsPerInch / 72.0));
}

int StyleOf(const LOGFONT& font) {
    return (font.lfWeight >= 600 ? kStyleBold : kStyleRegular) + (font.lfItalic ? kStyleItalic : 0);
}

FontChoice ChoiceFromLogFont(const LOGFONT& font) {
    FontChoice c;
    c.face = GetFaceName(font);
    c.style = StyleOf(font);
    c.points = PointsOfHeight(font.lfHeight);
    c.underline = font.lfUnderline != 0;
    c.strikeOut = font.lfStrikeOut != 0;
    c.pitchAndFamily = font.lfPitchAndFamily;
    return c;
}

void ApplyFontChoice(LOGFONT& font, const FontChoice& opened, const FontChoice& chosen) {
    if (chosen.face != opened.face) {
        SetFaceName(font, chosen.face);
        font.lfPitchAndFamily = chosen.pitchAndFamily;
    }
    // A weight of 600 stays 600 while the bold bit is unchanged.
    if ((chosen.style & kStyleBold) != (opened.style & kStyleBold))
        font.lfWeight = (chosen.style & kStyleBold) ? FW_BOLD : FW_NORMAL;
    if ((chosen.style & kStyleItalic) != (opened.style & kStyleItalic))
        font.lfItalic = (chosen.style & kStyleItalic) ? 1 : 0;
    // Rounding loses pixels: -14 shows as 11 points, which would convert back to -15.
    if (chosen.points != opened.points) font.lfHeight = HeightOfPoints(chosen.points);
    if (chosen.underline != opened.underline) font.lfUnderline = chosen.underline ? 1 : 0;
    if (chosen.strikeOut != opened.strikeOut) font.lfStrikeOut = chosen.strikeOut ? 1 : 0;
}

}  // namespace orv::app
