// The preview buttons are pixel pictures: a 16 x 16 symbol written as text, one letter a
// colour, on a 23 x 22 button face with its raised, pressed, focused and disabled frames.
#include "app/art/PreviewArt.h"

#include <wx/image.h>

#include <array>

namespace orv::art {
namespace {

// A strip is four of these images side by side, 4 * 23 = 92 pixels wide, so a column past 22 lands
// in the neighbouring image.
constexpr int kImageWidth = 23;
constexpr int kImageHeight = 22;
constexpr int kSymbolSize = 16;
// The symbol covers columns and rows 3 to 18. Moved by one pixel, for the pressed look or the
// embossing, it reaches 19 and still stays off the frame lines, the nearest of which are row 20
// and column 21.
constexpr int kSymbolLeft = 3;
constexpr int kSymbolTop = 3;

struct Rgb {
    unsigned char r, g, b;
};

// The four colours a bitmap button maps to the system's, and a few of the 16 others.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kShadow{128, 128, 128};
// Besides being the fill, its sum 3 * 192 = 576 is the limit of the disabled look. Black 0, navy
// 128, teal 256, dark grey 384 and yellow 510 fall below it and are embossed; light grey 576 and
// white 765 vanish into the face.
constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kHighlight{255, 255, 255};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kTeal{0, 128, 128};
constexpr Rgb kYellow{255, 255, 0};

using Symbol = std::array<const char*, kSymbolSize>;

// K black, G dark grey, L light grey, W white, B navy, T teal, Y yellow; '.' the face.
bool ColourOf(char code, Rgb& c) {
    // False means a transparent place: c stays as it was and the painter must leave the pixel
    // alone. 'L' has the colour of the face but still counts as a painted pixel.
    switch (code) {
    case 'K': c = kBlack; return true;
    case 'G': c = kShadow; return true;
    case 'L': c = kFace; return true;
    case 'W': c = kHighlight; return true;
    case 'B': c = kNavy; return true;
    case 'T': c = kTeal; return true;
    case 'Y': c = kYellow; return true;
    default: return false;
    }
}

// Every symbol needs 16 rows of 16 letters, because PaintImage reads indexes 0 to 15 of each
// without looking for an end. The two Y letters, at columns 11 and 12 of row 8, turn dark grey
// when disabled, while the white and light grey around them disappear.
constexpr Symbol kPrinter = {
    "....KKKKKKKK....",
    "....KWWWWWWK....",
    "....KWGGGGWK....",
    "....KWWWWWWK....",
    "....KWGGGGWK....",
    "..KKKWWWWWWKKK..",
    ".KWWWWWWWWWWWLK.",
    ".KWLLLLLLLLLLGK.",
    ".KWLLLLLLLLYYGK.",
    ".KGGGGGGGGGGGGK.",
    ".KWLLLLLLLLLLGK.",
    ".KKKKKKKKKKKKKK.",
    "..KKWWWWWWWWKK..",
    "...KWGGGGGGWK...",
    "...KWWWWWWWWK...",
    "...KKKKKKKKKK...",
};

constexpr Symbol kNext = {
    "................",
    "................",
    ".....K..........",
    ".....KK.........",
    ".....KKK........",
    ".....KKKK.......",
    ".....KKKKK......",
    ".....KKKKKK.....",
    ".....KKKKKKK....",
    ".....KKKKKK.....",
    ".....KKKKK......",
    ".....KKKK.......",
    ".....KKK........",
    ".....KK.........",
    ".....K..........",
    "................",
};

// Mirror of kNext, with column x taken from column 15 - x: the upright edge moves from 5 to 10 and
// the tip from 11 to 4. A change to one needs the same change in the other.
constexpr Symbol kPrevious = {
    "................",
    "................",
    "..........K.....",
    ".........KK.....",
    "........KKK.....",
    ".......KKKK.....",
    "......KKKKK.....",
    ".....KKKKKK.....",
    "....KKKKKKK.....",
    ".....KKKKKK.....",
    "......KKKKK.....",
    ".......KKKK.....",
    "........KKK.....",
    ".........KK.....",
    "..........K.....",
    "................",
};

constexpr Symbol kFirst = {
    "................",
    "................",
    "...KK.....K.....",
    "...KK....KK.....",
    "...KK...KKK.....",
    "...KK..KKKK.....",
    "...KK.KKKKK.....",
    "...KKKKKKKK.....",
    "...KKKKKKKK.....",
    "...KKKKKKKK.....",
    "...KK.KKKKK.....",
    "...KK..KKKK.....",
    "...KK...KKK.....",
    "...KK....KK.....",
    "...KK.....K.....",
    "................",
};

// Mirror of kFirst by the same rule, so its bar at columns 3 and 4 comes to stand at 12 and 11.
constexpr Symbol kLast = {
    "................",
    "................",
    ".....K.....KK...",
    ".....KK....KK...",
    ".....KKK...KK...",
    ".....KKKK..KK...",
    ".....KKKKK.KK...",
    ".....KKKKKKKK...",
    ".....KKKKKKKK...",
    ".....KKKKKKKK...",
    ".....KKKKK.KK...",
    ".....KKKK..KK...",
    ".....KKK...KK...",
    ".....KK....KK...",
    ".....K.....KK...",
    "................",
};

constexpr Symbol kOnePage = {
    "................",
    "...KKKKKKKKK....",
    "...KWWWWWWWKK...",
    "...KWWWWWWWKWK..",
    "...KWGGGGGWKKKK.",
    "...KWWWWWWWWWWK.",
    "...KWGGGGGGGGWK.",
    "...KWWWWWWWWWWK.",
    "...KWGGGGGGGGWK.",
    "...KWWWWWWWWWWK.",
    "...KWGGGGGGGGWK.",
    "...KWWWWWWWWWWK.",
    "...KWGGGGGGWWWK.",
    "...KWWWWWWWWWWK.",
    "...KKKKKKKKKKKK.",
    "................",
};

constexpr Symbol kTwoPages = {
    "................",
    "KKKKKKK..KKKKKKK",
    "KWWWWWK..KWWWWWK",
    "KWGGGWK..KWGGGWK",
    "KWWWWWK..KWWWWWK",
    "KWGGGWK..KWGGGWK",
    "KWWWWWK..KWWWWWK",
    "KWGGGWK..KWGGGWK",
    "KWWWWWK..KWWWWWK",
    "KWGGGWK..KWGGGWK",
    "KWWWWWK..KWWWWWK",
    "KWGGWWK..KWGGWWK",
    "KWWWWWK..KWWWWWK",
    "KKKKKKK..KKKKKKK",
    "................",
    "................",
};

constexpr Symbol kZoomIn = {
    "...KKKKK........",
    ".KKWWWWWKK......",
    ".KWWWWWWWK......",
    "KWWWWBWWWWK.....",
    "KWWWWBWWWWK.....",
    "KWWBBBBBWWK.....",
    "KWWWWBWWWWK.....",
    "KWWWWBWWWWK.....",
    ".KWWWWWWWK......",
    ".KKWWWWWKKT.....",
    "...KKKKK.KTT....",
    "..........KTT...",
    "...........KTT..",
    "............KTT.",
    ".............KK.",
    "................",
};

// Differs from kZoomIn only in column 5 of rows 3, 4, 6 and 7, the upright of the plus. Keep the
// glass and handle alike, or the two buttons no longer match.
constexpr Symbol kZoomOut = {
    "...KKKKK........",
    ".KKWWWWWKK......",
    ".KWWWWWWWK......",
    "KWWWWWWWWWK.....",
    "KWWWWWWWWWK.....",
    "KWWBBBBBWWK.....",
    "KWWWWWWWWWK.....",
    "KWWWWWWWWWK.....",
    ".KWWWWWWWK......",
    ".KKWWWWWKKT.....",
    "...KKKKK.KTT....",
    "..........KTT...",
    "...........KTT..",
    "............KTT.",
    ".............KK.",
    "................",
};

// The pointer leads to a constant that lasts as long as the program, so nobody frees it. Null is
// the answer for an unknown number, and PreviewButtonBitmap turns it into an empty bitmap.
const Symbol* SymbolOf(unsigned id) {
    switch (id) {
    case IDB_PREVIEW_ZOOM_OUT: return &kZoomOut;
    case IDB_PREVIEW_FIRST: return &kFirst;
    case IDB_PREVIEW_NEXT: return &kNext;
    case IDB_PREVIEW_ONE_PAGE: return &kOnePage;
    case IDB_PREVIEW_TWO_PAGES: return &kTwoPages;
    case IDB_PREVIEW_PREVIOUS: return &kPrevious;
    case IDB_PREVIEW_PRINT: return &kPrinter;
    case IDB_PREVIEW_ZOOM_IN: return &kZoomIn;
    case IDB_PREVIEW_LAST: return &kLast;
    default: return nullptr;
    }
}

// Only Pressed has a frame of its own; the other three share the raised one and differ in what is
// drawn inside it.
enum class Look { Normal, Pressed, Focused, Disabled };

// Does no clipping: the callers must keep the point inside the image.
void Dot(wxImage& image, int x, int y, Rgb c) { image.SetRGB(x, y, c.r, c.g, c.b); }

// Both ends are painted, so 0 to 22 gives 23 pixels. Only x is offset by left, since the images
// lie in one row.
void HLine(wxImage& image, int left, int x0, int x1, int y, Rgb c) {
    for (int x = x0; x <= x1; ++x) Dot(image, left + x, y, c);
}

void VLine(wxImage& image, int left, int x, int y0, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y) Dot(image, left + x, y, c);
}

// One 23 x 22 image at x = left.
void PaintImage(wxImage& image, int left, const Symbol& symbol, Look look) {
    const int r = kImageWidth - 1, b = kImageHeight - 1;
    // The face goes down first because '.' pixels are never written later and would otherwise keep
    // the black of a new wxImage.
    for (int y = 0; y <= b; ++y) HLine(image, left, 0, r, y, kFace);
    if (look == Look::Pressed) {
        HLine(image, left, 0, r, 0, kBlack);
        VLine(image, left, 0, 0, b, kBlack);
        HLine(image, left, 1, r - 1, 1, kShadow);
        VLine(image, left, 1, 1, b - 1, kShadow);
        // Drawn after the black lines, so the highlight takes the corners (0, 21) and (22, 0).
        HLine(image, left, 0, r, b, kHighlight);
        VLine(image, left, r, 0, b, kHighlight);
    } else {
        HLine(image, left, 0, r - 1, 0, kHighlight);
        VLine(image, left, 0, 0, b - 1, kHighlight);
        // The highlight above stops one pixel short, which leaves those same two corners to the
        // black lines here.
        HLine(image, left, 0, r, b, kBlack);
        VLine(image, left, r, 0, b, kBlack);
        HLine(image, left, 1, r - 1, b - 1, kShadow);
        VLine(image, left, r - 1, 1, b - 1, kShadow);
    }
    // The symbol moves right and down with the pressed face, to columns and rows 4 to 19.
    const int shift = look == Look::Pressed ? 1 : 0;
    for (int y = 0; y < kSymbolSize; ++y) {
        for (int x = 0; x < kSymbolSize; ++x) {
            Rgb c{};
            if (!ColourOf(symbol[y][x], c)) continue;
            const int px = left + kSymbolLeft + x + shift, py = kSymbolTop + y + shift;
            if (look != Look::Disabled) {
                Dot(image, px, py, c);
                continue;
            }
            // embossed: what is darker than the face shows as shadow over a highlight
            if (c.r + c.g + c.b >= kFace.r + kFace.g + kFace.b) continue;
            // Only the highlight is painted in this pass, one pixel right and down of the dark
            // pixel that causes it.
            Dot(image, px + 1, py + 1, kHighlight);
        }
    }
    // The shadow pass follows the highlights, so where both fall on one pixel the shadow wins and
    // the shape stays whole.
    if (look == Look::Disabled) {
        for (int y = 0; y < kSymbolSize; ++y)
            for (int x = 0; x < kSymbolSize; ++x) {
                Rgb c{};
                if (!ColourOf(symbol[y][x], c) || c.r + c.g + c.b >= kFace.r + kFace.g + kFace.b) continue;
                Dot(image, left + kSymbolLeft + x, kSymbolTop + y, kShadow);
            }
    }
    // Dots stand on every second pixel, at columns 2 to 20 in rows 2 and 19, and at rows 2 to 18
    // in columns 2 and 20. The symbol ends at 18 both ways, so none of its pixels is covered.
    if (look == Look::Focused) {
        // a dotted frame inside the edge
        for (int x = 2; x <= r - 2; x += 2) {
            Dot(image, left + x, 2, kBlack);
            Dot(image, left + x, b - 2, kBlack);
        }
        for (int y = 2; y <= b - 2; y += 2) {
            Dot(image, left + 2, y, kBlack);
            Dot(image, left + r - 2, y, kBlack);
        }
    }
}

}  // namespace

wxBitmap PreviewButtonBitmap(unsigned id) {
    const Symbol* symbol = SymbolOf(id);
    if (!symbol) return wxBitmap();
    wxImage image(kImageWidth * 4, kImageHeight);
    // The order here is the order in the strip: Normal starts at column 0, Pressed at 23, Focused
    // at 46 and Disabled at 69.
    const Look looks[] = {Look::Normal, Look::Pressed, Look::Focused, Look::Disabled};
    for (int i = 0; i < 4; ++i) PaintImage(image, i * kImageWidth, *symbol, looks[i]);
    return wxBitmap(image, 24);
}

}  // namespace orv::art
