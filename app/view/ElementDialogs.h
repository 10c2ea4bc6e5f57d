// Entry points from the diagram view's requests to the element dialogs.
#pragma once

#include <wx/arrstr.h>

#include <cstdint>

#include "model/elements/FontSetting.h"

class wxWindow;

namespace orv {
class IKaElement;
}

namespace orv::app {

// The property dialog of an element's kind (list kind, and the exact kind for the line
// family); 1 when the user accepted it, else 0. *known becomes false for a kind that has
// no dialog.
int ShowElementPropertiesDialog(wxWindow* parent, IKaElement* element, int listKind, int exactKind,
                                std::intptr_t extra, bool* known);

// The line, fill and font dialog on the element's label fonts, showing the given label
// items; returns the chosen line colour and sets *width, or -1 when cancelled.
std::intptr_t ShowLineFillFontDialog(wxWindow* parent, IKaElement* element, FontSettingList* fonts,
                                     const wxArrayString& labelItems, int* width);

}  // namespace orv::app
