/*
 * Supplies rectangle arithmetic, font descriptions and the mixing of pen and destination colours
 * as plain functions without shared state. Rectangles may arrive reversed and are put in order
 * only by the normalising functions; union and intersection take them as given and report through
 * their result whether any area remains. Font names live in a fixed array, so they are written and
 * read through one pair of helpers that respect its size.
 */
#include "platform/gdi/WinTypes.h"

#include <algorithm>
#include <cstring>

namespace orv {

void NormalizeRect(RECT& r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

RECT NormalizedRect(const RECT& r) {
    RECT n = r;
    NormalizeRect(n);
    return n;
}

// Negative amounts shrink the rectangle, and shrinking too far reverses it: 0 to 4 inflated by -3
// becomes 3 to 1, which is not put back in order.
void InflateRect(RECT& r, std::int32_t dx, std::int32_t dy) {
    r.left = WrapSub(r.left, dx);
    r.top = WrapSub(r.top, dy);
    r.right = WrapAdd(r.right, dx);
    r.bottom = WrapAdd(r.bottom, dy);
}

void OffsetRect(RECT& r, std::int32_t dx, std::int32_t dy) {
    r.left = WrapAdd(r.left, dx);
    r.top = WrapAdd(r.top, dy);
    r.right = WrapAdd(r.right, dx);
    r.bottom = WrapAdd(r.bottom, dy);
}

// An empty rectangle is left out entirely, since its coordinates would otherwise stretch the
// result. Both emptiness tests come before any write, so out may be the same object as a or b.
bool UnionRect(RECT& out, const RECT& a, const RECT& b) {
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(out);
        return false;
    }
    if (aEmpty) {
        out = b;
        return true;
    }
    if (bEmpty) {
        out = a;
        return true;
    }
    out = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
    return true;
}

bool IntersectRect(RECT& out, const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that only touch share no area: 0 to 10 and 10 to 20 meet as 10 to 10, which
    // counts as empty.
    if (IsRectEmpty(r)) {
        SetRectEmpty(out);
        return false;
    }
    out = r;
    return true;
}

// Names are compared as text up to the first null, so bytes after it do not matter; letter case
// does.
bool operator==(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           GetFaceName(a) == GetFaceName(b);
}

void SetFaceName(LOGFONT& lf, std::string_view name) {
    // Clearing the whole array supplies the terminator and removes the tail of a longer earlier
    // name. The copy stops one short of LF_FACESIZE, so longer names are cut.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    const std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, name.data(), n);
}

std::string GetFaceName(const LOGFONT& lf) {
    const char* begin = lf.lfFaceName;
    // The search is bounded by the array, so a name without a terminator ends at LF_FACESIZE.
    const char* end = std::find(begin, begin + LF_FACESIZE, '\0');
    return std::string(begin, end);
}

LOGFONT MakeLogFont(std::int32_t height, std::string_view faceName, std::int32_t weight) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    SetFaceName(lf, faceName);
    return lf;
}

// Works bit by bit on d, the colour already there, and p, the pen's. R2_XORPEN applied twice with
// the same pen restores d. An unknown operation acts as R2_COPYPEN.
COLORREF ApplyRop2(int rop, COLORREF d, COLORREF p) {
    d &= 0x00FFFFFF;
    p &= 0x00FFFFFF;
    const COLORREF m = 0x00FFFFFF;
    COLORREF r = p;
    switch (rop) {
        case R2_BLACK: r = 0; break;
        case R2_NOTMERGEPEN: r = ~(d | p); break;
        case R2_MASKNOTPEN: r = d & ~p; break;
        case R2_NOTCOPYPEN: r = ~p; break;
        case R2_MASKPENNOT: r = p & ~d; break;
        case R2_NOT: r = ~d; break;
        case R2_XORPEN: r = d ^ p; break;
        case R2_NOTMASKPEN: r = ~(d & p); break;
        case R2_MASKPEN: r = d & p; break;
        case R2_NOTXORPEN: r = ~(d ^ p); break;
        case R2_NOP: r = d; break;
        case R2_MERGENOTPEN: r = d | ~p; break;
        case R2_COPYPEN: r = p; break;
        case R2_MERGEPENNOT: r = p | ~d; break;
        case R2_MERGEPEN: r = d | p; break;
        case R2_WHITE: r = m; break;
        default: r = p; break;
    }
    // The complements above also set the top byte, which is cut off here: R2_NOTCOPYPEN on
    // 0x0000FF gives 0xFFFFFF00, returned as 0xFFFF00.
    return r & m;
}

}  // namespace orv
