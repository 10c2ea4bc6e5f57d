// One label font: the fields of a logical font and the colour of the text. Lists of them,
// one entry per label, pass between an element, the view and the format dialog.
#pragma once

#include "platform/gdi/WinTypes.h"

#include <vector>

namespace orv {

struct FontSetting {
    // Height -12, weight 400, quality 2, pitch and family 18, face "MS Sans Serif", every
    // other font field 0; colour 0 (the creator sets it).
    FontSetting();
    FontSetting(const LOGFONT& font, COLORREF color);

    // Copy construction and assignment copy every field, the colour included.
    FontSetting(const FontSetting&) = default;
    FontSetting& operator=(const FontSetting&) = default;

    // Every font field from a plain logical font; the colour stays.
    void CopyLogFont(const LOGFONT& font);

    friend bool operator==(const FontSetting& a, const FontSetting& b) {
        return a.logFont == b.logFont && a.color == b.color;
    }

    LOGFONT logFont;
    COLORREF color = 0;
};

using FontSettingList = std::vector<FontSetting>;

}  // namespace orv
