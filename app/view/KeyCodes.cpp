/*
 * Turns wx mouse and key input into the Win32-style numbers that the edit events carry. The three
 * functions are independent and keep no state: one gathers the buttons and modifiers that are down
 * into a bit mask, one packs a point into a single word, and one maps key codes, with 0 as the
 * answer for a key without a code.
 */
#include "app/view/KeyCodes.h"

#include "app/Resource.h"

namespace orv::app {

unsigned MouseKeyFlags(const wxMouseEvent& event) {
    unsigned flags = 0;
    if (event.LeftIsDown()) flags |= MK_LBUTTON;
    if (event.RightIsDown()) flags |= MK_RBUTTON;
    if (event.ShiftDown()) flags |= MK_SHIFT;
    if (event.ControlDown()) flags |= MK_CONTROL;
    if (event.MiddleIsDown()) flags |= MK_MBUTTON;
    return flags;
}

unsigned PackScreenPoint(int x, int y) {
    // Masking keeps a negative y from spilling its sign bits over x. Point (300, 200) gives
    // 0x012C00C8, and y = -1 fills just the low half with FFFF.
    return ((unsigned(x) & 0xFFFFu) << 16) | (unsigned(y) & 0xFFFFu);
}

int VirtualKeyCode(int key) {
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    // Ranges are mapped by offset, so F5 gives 0x70 + 4 = 0x74.
    if (key >= WXK_F1 && key <= WXK_F24) return 0x70 + (key - WXK_F1);
    // Keypad digits keep codes apart from the top row: keypad 7 is 0x67, plain 7 is 0x37.
    if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9) return 0x60 + (key - WXK_NUMPAD0);
    switch (key) {
    case WXK_BACK: return 0x08;
    case WXK_TAB: case WXK_NUMPAD_TAB: return 0x09;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_SHIFT: return 0x10;
    case WXK_CONTROL: return 0x11;
    case WXK_ALT: return 0x12;
    case WXK_PAUSE: return 0x13;
    case WXK_CAPITAL: return 0x14;
    case WXK_ESCAPE: return 0x1B;
    case WXK_SPACE: case WXK_NUMPAD_SPACE: return 0x20;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return 0x22;
    case WXK_END: case WXK_NUMPAD_END: return 0x23;
    case WXK_HOME: case WXK_NUMPAD_HOME: return 0x24;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return 0x25;
    case WXK_UP: case WXK_NUMPAD_UP: return 0x26;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return 0x27;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return 0x28;
    case WXK_INSERT: case WXK_NUMPAD_INSERT: return 0x2D;
    case WXK_DELETE: case WXK_NUMPAD_DELETE: return 0x2E;
    case WXK_MULTIPLY: case WXK_NUMPAD_MULTIPLY: return 0x6A;
    case WXK_ADD: case WXK_NUMPAD_ADD: return 0x6B;
    case WXK_SUBTRACT: case WXK_NUMPAD_SUBTRACT: return 0x6D;
    case WXK_DECIMAL: case WXK_NUMPAD_DECIMAL: return 0x6E;
    case WXK_DIVIDE: case WXK_NUMPAD_DIVIDE: return 0x6F;
    case WXK_NUMLOCK: return 0x90;
    case WXK_SCROLL: return 0x91;
    default: return 0;
    }
}

}  // namespace orv::app
