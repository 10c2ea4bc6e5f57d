// Mouse key-state flags and virtual-key codes of the edit events, from wx input.
#pragma once

#include <wx/event.h>

namespace orv::app {

// MK_LBUTTON, MK_RBUTTON, MK_SHIFT, MK_CONTROL, MK_MBUTTON of a mouse event.
unsigned MouseKeyFlags(const wxMouseEvent& event);
// The virtual-key code of a wx key code (letters and digits as their capital ASCII,
// Delete 46 ...); 0 for keys that have none.
int VirtualKeyCode(int wxKeyCode);
// The screen point packed as x in bits 16..31 and y in bits 0..15.
unsigned PackScreenPoint(int x, int y);

}  // namespace orv::app
