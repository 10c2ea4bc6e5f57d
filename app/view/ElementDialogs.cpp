#include "app/view/ElementDialogs.h"

#include "model/elements/IKaElement.h"

namespace orv::app {

// The property dialogs and the format dialog are not part of the program yet: every
// request is answered as cancelled, so the model changes nothing.
int ShowElementPropertiesDialog(wxWindow*, IKaElement*, int listKind, int, std::intptr_t, bool* known) {
    switch (listKind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
    case 10: case 11: case 12: case 13: case 15: case 16: case 17:
        *known = true;
        return 0;
    default:
        *known = false;
        return 0;
    }
}

std::intptr_t ShowLineFillFontDialog(wxWindow*, IKaElement*, FontSettingList*, const wxArrayString&, int*) {
    return -1;
}

}  // namespace orv::app
