/*
 * Builds label fonts; taking in a plain logical font forces a NUL into the last face name slot, so
 * a name filling the whole array loses its last character.
 */
#include "model/elements/FontSetting.h"

namespace orv {

FontSetting::FontSetting() : logFont(MakeLogFont(-12, "MS Sans Serif", FW_NORMAL)) {
    logFont.lfQuality = PROOF_QUALITY;
    logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;  // 18
}

FontSetting::FontSetting(const LOGFONT& font, COLORREF textColor) : logFont(font), color(textColor) {
    logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
}

void FontSetting::CopyLogFont(const LOGFONT& font) {
    logFont = font;
    logFont.lfFaceName[LF_FACESIZE - 1] = '\0';  // a face name is always terminated
}

}  // namespace orv
