// The pictures of the print preview's buttons: bitmaps 221 to 229, each 92 x 22 pixels
// holding four 23 x 22 images side by side (normal, pressed, focused, disabled), drawn
// in black, dark grey, light grey and white so a bitmap button can map them to the
// system's button colours.
#pragma once

#include <wx/bitmap.h>

namespace orv::art {

enum PreviewBitmap : unsigned {
    IDB_PREVIEW_ZOOM_OUT = 221,   // magnifier with minus
    IDB_PREVIEW_FIRST = 222,      // first page (not used)
    IDB_PREVIEW_NEXT = 223,       // right-pointing triangle
    IDB_PREVIEW_ONE_PAGE = 224,   // one page
    IDB_PREVIEW_TWO_PAGES = 225,  // two pages
    IDB_PREVIEW_PREVIOUS = 226,   // left-pointing triangle
    IDB_PREVIEW_PRINT = 227,      // printer
    IDB_PREVIEW_ZOOM_IN = 228,    // magnifier with plus
    IDB_PREVIEW_LAST = 229,       // last page (not used)
};

// The bitmap by its number; an empty bitmap for other numbers.
wxBitmap PreviewButtonBitmap(unsigned id);

}  // namespace orv::art
