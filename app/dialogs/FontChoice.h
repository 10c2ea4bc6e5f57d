// What the font dialog shows of a logical font and how a choice goes back into it: only
// the fields the user changed are written, so an untouched font comes back as it went
// in (height in pixels, weight, effects, character set, family, the face name as stored).
#pragma once

#include <string>

#include "platform/gdi/WinTypes.h"

namespace orv::app {

// Font styles in the dialog's order.
enum FontStyle { kStyleRegular = 0, kStyleItalic = 1, kStyleBold = 2, kStyleBoldItalic = 3 };

struct FontChoice {
    std::string face;  // Windows-1252, as the logical font stores it
    int style = kStyleRegular;
    int points = 0;
    bool underline = false;
    bool strikeOut = false;
    // Pitch and family of the face; written only with a changed face.
    std::uint8_t pitchAndFamily = 0;

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The screen fonts of the diagram are in pixels at 96 pixels per inch.
inline constexpr int kFontPixelsPerInch = 96;
// Points shown for a logical height (negative: character height; positive: cell height).
int PointsOfHeight(std::int32_t height);
// The character height (negative) of a size in points.
std::int32_t HeightOfPoints(int points);
// Bold from semi-bold (600) up.
int StyleOf(const LOGFONT& font);

FontChoice ChoiceFromLogFont(const LOGFONT& font);
// Writes into font what differs between the choice the dialog opened with and the final
// one; everything else stays as it is.
void ApplyFontChoice(LOGFONT& font, const FontChoice& opened, const FontChoice& chosen);

}  // namespace orv::app
