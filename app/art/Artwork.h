// The program's own pictures: toolbar and palette buttons, tool cursors, icons,
// the splash and About pictures. Everything is painted by code at run time.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/iconbndl.h>

namespace orv::art {

// 16 x 16 button picture of a toolbar or palette command; an empty bitmap for an
// unknown id.
wxBitmap CommandBitmap(int commandId);

// Cursor by its resource number (104 selection, then the light and dark tool cursors).
// Unknown numbers give the standard arrow.
wxCursor ToolCursor(int cursorResource);
// The 32 x 32 picture behind a tool cursor (for tests and screenshots) and its hot spot.
wxImage ToolCursorImage(int cursorResource, int* hotX = nullptr, int* hotY = nullptr);

// The splash picture, 512 x 311.
wxBitmap SplashBitmap();
// The program picture of the About box.
wxBitmap ProgramBitmap();
// The program icon in 16, 32 and 48 pixels.
wxIconBundle ProgramIcons();

}  // namespace orv::art
