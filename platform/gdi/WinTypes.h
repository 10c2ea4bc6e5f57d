// The Windows value types the model stores and draws with: points, sizes, rectangles with
// the Windows rules, COLORREF colours, the logical-font record and the GDI constants.
//
// Rectangles follow the Windows conventions: left and top are inside, right and bottom are
// outside; a rectangle with right <= left or bottom <= top is empty. Coordinate arithmetic
// wraps like the 32-bit originals instead of overflowing (values may come from files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// ---- colours -----------------------------------------------------------------------------

// 0x00BBGGRR: red in the low byte.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// ---- points, sizes, rectangles -----------------------------------------------------------

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // right - left and bottom - top, without overflow (negative when not normalised).
    constexpr std::int64_t Width() const { return std::int64_t{right} - left; }
    constexpr std::int64_t Height() const { return std::int64_t{bottom} - top; }
    constexpr POINT TopLeft() const { return {left, top}; }
    constexpr POINT BottomRight() const { return {right, bottom}; }

    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

// Adds with 32-bit wrap-around, as the 32-bit originals do (no undefined overflow).
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr RECT MakeRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    return RECT{l, t, r, b};
}

// All four fields 0.
constexpr void SetRectEmpty(RECT& r) { r = RECT{}; }

// True when the rectangle has no area: right <= left or bottom <= top.
constexpr bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Swaps left/right and top/bottom where they are the wrong way round.
void NormalizeRect(RECT& r);
RECT NormalizedRect(const RECT& r);

// left -= dx, top -= dy, right += dx, bottom += dy (negative values shrink).
void InflateRect(RECT& r, std::int32_t dx, std::int32_t dy);
void OffsetRect(RECT& r, std::int32_t dx, std::int32_t dy);

// The smallest rectangle holding both. An empty rectangle adds nothing; when both are empty
// the result is (0, 0, 0, 0) and false. Otherwise true.
bool UnionRect(RECT& out, const RECT& a, const RECT& b);

// The common part. When it is empty the result is (0, 0, 0, 0) and false.
bool IntersectRect(RECT& out, const RECT& a, const RECT& b);

// Left and top inclusive, right and bottom exclusive.
constexpr bool PtInRect(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// ---- logical font --------------------------------------------------------------------------

inline constexpr int LF_FACESIZE = 32;

// Field order and widths of the Windows logical font (60 bytes in the files).
struct LOGFONT {
    std::int32_t lfHeight = 0;       // < 0: character height in pixels; > 0: cell height
    std::int32_t lfWidth = 0;        // average character width, 0 = from the height
    std::int32_t lfEscapement = 0;   // text angle in tenths of a degree, counter-clockwise
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;       // 0 = default, 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};  // zero-terminated, at most 31 characters

    // Compares every field; the face names up to their terminators.
    friend bool operator==(const LOGFONT& a, const LOGFONT& b);
};

// Stores at most 31 characters and the terminator; the rest of the array is zeroed.
void SetFaceName(LOGFONT& lf, std::string_view name);
// The face name up to its terminator (never reads past the array).
std::string GetFaceName(const LOGFONT& lf);

// A logical font with the given height, weight and face name, every other field 0.
LOGFONT MakeLogFont(std::int32_t height, std::string_view faceName, std::int32_t weight = 0);

inline constexpr std::int32_t FW_DONTCARE = 0;
inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::int32_t FW_BOLD = 700;

inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t DEFAULT_QUALITY = 0;
inline constexpr std::uint8_t PROOF_QUALITY = 2;
inline constexpr std::uint8_t DEFAULT_PITCH = 0;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::uint8_t FF_DONTCARE = 0x00;
inline constexpr std::uint8_t FF_ROMAN = 0x10;
inline constexpr std::uint8_t FF_SWISS = 0x20;
inline constexpr std::uint8_t FF_MODERN = 0x30;

// ---- pen styles ----------------------------------------------------------------------------

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;        // -------
inline constexpr int PS_DOT = 2;         // .......
inline constexpr int PS_DASHDOT = 3;     // _._._._
inline constexpr int PS_DASHDOTDOT = 4;  // _.._.._
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_USERSTYLE = 7;
inline constexpr int PS_ALTERNATE = 8;   // every other pixel
inline constexpr int PS_STYLE_MASK = 0x0000000F;

// ---- brush styles and hatches --------------------------------------------------------------

inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HOLLOW = BS_NULL;
inline constexpr int BS_HATCHED = 2;

inline constexpr int HS_HORIZONTAL = 0;  // -----
inline constexpr int HS_VERTICAL = 1;    // |||||
inline constexpr int HS_FDIAGONAL = 2;   // \\\\\ (down from left to right)
inline constexpr int HS_BDIAGONAL = 3;   // ///// (up from left to right)
inline constexpr int HS_CROSS = 4;       // +++++
inline constexpr int HS_DIAGCROSS = 5;   // xxxxx

// ---- background modes ----------------------------------------------------------------------

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// ---- text alignment ------------------------------------------------------------------------

inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;
inline constexpr unsigned TA_HORZ_MASK = TA_LEFT | TA_RIGHT | TA_CENTER;  // 6
inline constexpr unsigned TA_VERT_MASK = TA_TOP | TA_BOTTOM | TA_BASELINE;  // 24

// ---- raster operations of pens and brushes (SetROP2) ---------------------------------------

inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// The colour a raster operation gives for one pixel (24-bit, high byte of both ignored).
COLORREF ApplyRop2(int rop, COLORREF destination, COLORREF pen);

}  // namespace orv
