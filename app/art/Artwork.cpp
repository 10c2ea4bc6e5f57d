// Pixel painting of the program's pictures. Button pictures and cursors are drawn pixel
// by pixel (crisp at 16 and 32 pixels, no anti-aliasing fringe on masked edges); the
// splash and About pictures are drawn with a device context.
#include "app/art/Artwork.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/icon.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/Resource.h"

namespace orv::art {
namespace {

using namespace orv::app;

// Turns command, tool and cursor ids into pictures, and also builds the splash picture and the
// program's icons. Symbols are painted on a Painter canvas that starts out entirely in the mask
// colour, so whatever no shape touches becomes transparent when Image() hands the picture out. A
// command id is looked up among the palette symbols and then the toolbar symbols; an id found in
// neither gives an invalid image, which callers test with IsOk(). Tool cursors reuse the palette
// symbols, adding a cross-hair and a contrasting rim. The splash bypasses the painter and draws
// through a memory device context. Apart from constants nothing is shared, so each call paints its
// picture anew.
struct Rgb {
    unsigned char r, g, b;
};

// Marks a pixel as empty. A shape painted in exactly this colour comes out transparent, so the
// other palette entries must differ from it; painting with it on purpose erases.
constexpr Rgb kMaskColour{255, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kDarkGrey{64, 64, 64};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kLightGrey{200, 200, 200};
constexpr Rgb kNavy{0, 40, 140};
constexpr Rgb kBlue{30, 90, 220};
constexpr Rgb kRed{200, 30, 30};
constexpr Rgb kGreen{20, 150, 40};
constexpr Rgb kYellow{240, 200, 40};
constexpr Rgb kBrown{150, 100, 40};
constexpr Rgb kPaper{250, 250, 240};

// A small image painter with integer primitives.
class Painter {
public:
    // Starts with every pixel empty, so a symbol only has to paint its own shape.
    Painter(int w, int h) : m_image(w, h) { Fill(kMaskColour); }

    void Fill(Rgb c) {
        for (int y = 0; y < m_image.GetHeight(); ++y)
            for (int x = 0; x < m_image.GetWidth(); ++x) Dot(x, y, c);
    }
    // Every primitive ends here, and pixels outside the canvas are dropped. Shapes may therefore
    // run over an edge, although SetRGB itself needs coordinates inside the image.
    void Dot(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= m_image.GetWidth() || y >= m_image.GetHeight()) return;
        m_image.SetRGB(x, y, c.r, c.g, c.b);
    }
    // Integer Bresenham line with both end points included; equal end points give one pixel. The
    // dash length counts pixels along the path: with dash 2, steps 0 and 1 are drawn, 2 and 3
    // skipped, 4 and 5 drawn. Dash 0 draws a solid line.
    void Line(int x0, int y0, int x1, int y1, Rgb c, int dash = 0) {
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        // dy is kept negative so that err can hold the sum of both error terms.
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy, step = 0;
        for (;;) {
            if (dash == 0 || (step / dash) % 2 == 0) Dot(x0, y0, c);
            ++step;
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            // Both tests use the same e2, so one pass can move in x and in y, which makes a
            // diagonal step. From (0,0) to (2,1), err starts at 1 and the pixels are (0,0), (1,1)
            // and (2,1).
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }
    void Box(int x0, int y0, int x1, int y1, Rgb c) {  // inclusive corners, outline
        Line(x0, y0, x1, y0, c);
        Line(x1, y0, x1, y1, c);
        Line(x1, y1, x0, y1, c);
        Line(x0, y1, x0, y0, c);
    }
    // The corners are inclusive and may come in either order.
    void FillBox(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, c);
    }
    void Circle(int cx, int cy, int r, Rgb c, bool filled = false) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                // The squared distance is compared with r*r - r and r*r + r, the integer form of a
                // ring half a pixel either side of r. For r = 3 the range is 6 to 12: (3,0) with 9
                // and (2,2) with 8 are drawn, (2,1) with 5 is not. A filled circle drops the lower
                // bound, so its edge matches the outline's.
                if (filled ? d <= r * r + r : (d >= r * r - r && d <= r * r + r)) Dot(cx + x, cy + y, c);
            }
    }
    // Upper or lower half arc of a circle (for coils).
    void HalfCircle(int cx, int cy, int r, bool upper, Rgb c) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                // y grows downwards, so the upper half has y <= 0. Row 0 belongs to both halves.
                if (d >= r * r - r && d <= r * r + r && (upper ? y <= 0 : y >= 0)) Dot(cx + x, cy + y, c);
            }
    }
    // Scan-line fill by the even-odd rule, then the outline on top. The corners are joined in the
    // order given and the last one back to the first, so callers don't repeat the first point.
    void Polygon(const std::vector<wxPoint>& pts, Rgb fill, Rgb outline) {
        int minY = 1 << 30, maxY = -(1 << 30);
        for (const auto& p : pts) { minY = std::min(minY, p.y); maxY = std::max(maxY, p.y); }
        for (int y = minY; y <= maxY; ++y) {
            std::vector<double> xs;
            for (size_t i = 0; i < pts.size(); ++i) {
                const wxPoint a = pts[i], b = pts[(i + 1) % pts.size()];
                // One end of an edge counts and the other doesn't, so a corner where the outline
                // passes through a row gives one crossing, not two, and crossings stay paired.
                // Horizontal edges never match, which also keeps the division below from dividing
                // by zero.
                if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                    xs.push_back(a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y));
            }
            // Sorted crossings are taken in pairs, and the pixels between each pair are inside.
            // For the triangle (3,8), (13,8), (8,14), row 11 crosses at 5.5 and 10.5, so pixels 6
            // to 10 are filled.
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = int(std::ceil(xs[i])); x <= int(std::floor(xs[i + 1])); ++x) Dot(x, y, fill);
        }
        // The outline must follow the fill, which reaches the border pixels too. It also supplies
        // the lowest row, where the edge test finds no crossing.
        for (size_t i = 0; i < pts.size(); ++i) {
            const wxPoint a = pts[i], b = pts[(i + 1) % pts.size()];
            Line(a.x, a.y, b.x, b.y, outline);
        }
    }
    // 3 x 5 capital letters for the few glyphs the pictures need.
    void Letter(char ch, int x, int y, Rgb c) {
        // Each string is one row of three cells, top row first. A new glyph needs five rows of
        // three characters, since the loops below read exactly that many.
        static const struct { char ch; const char* rows[5]; } kFont[] = {
            {'A', {"010", "101", "111", "101", "101"}}, {'C', {"011", "100", "100", "100", "011"}},
            {'G', {"011", "100", "101", "101", "011"}}, {'S', {"011", "100", "010", "001", "110"}},
            {'T', {"111", "010", "010", "010", "010"}}, {'V', {"101", "101", "101", "101", "010"}},
            {'?', {"110", "001", "010", "000", "010"}}, {'P', {"110", "101", "110", "100", "100"}},
            {'Q', {"010", "101", "101", "110", "011"}}, {'O', {"010", "101", "101", "101", "010"}},
            {'R', {"110", "101", "110", "101", "101"}}, {'E', {"111", "100", "110", "100", "111"}},
            {'N', {"101", "111", "111", "111", "101"}}, {'I', {"111", "010", "010", "010", "111"}},
        };
        for (const auto& g : kFont) {
            // A character without a glyph draws nothing. Cells marked 0 are left alone, so a
            // letter keeps the background it is drawn on.
            if (g.ch != ch) continue;
            for (int r = 0; r < 5; ++r)
                for (int k = 0; k < 3; ++k)
                    if (g.rows[r][k] == '1') Dot(x + k, y + r, c);
        }
    }
    // Letters drawn twice as large (6 x 10).
    void BigLetter(char ch, int x, int y, Rgb c) {
        // The glyph is drawn on a 3 x 5 scratch canvas and each of its pixels becomes a 2 x 2
        // block. With the letter at (4,0), cell column 1, row 2 covers columns 6 to 7 and rows 4
        // to 5.
        Painter tmp(3, 5);
        tmp.Letter(ch, 0, 0, c);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k) {
                const wxImage& im = tmp.m_image;
                // A scratch pixel belongs to the glyph when it has the letter's colour. If that
                // were the mask colour, the empty background would match as well, so the second
                // condition then draws nothing.
                if (im.GetRed(k, r) == c.r && im.GetGreen(k, r) == c.g && im.GetBlue(k, r) == c.b &&
                    !(c.r == kMaskColour.r && c.g == kMaskColour.g && c.b == kMaskColour.b))
                    FillBox(x + 2 * k, y + 2 * r, x + 2 * k + 1, y + 2 * r + 1, c);
            }
    }
    void Arrowhead(int x, int y, int dx, int dy, Rgb c) {  // tip at (x, y), pointing along (dx, dy)
        const double len = std::hypot(double(dx), double(dy));
        // A zero vector has no direction, and scaling it to unit length would divide by zero.
        if (len == 0) return;
        const double ux = dx / len, uy = dy / len;
        const wxPoint tip(x, y);
        // The two base corners lie 4 pixels behind the tip and 2.5 to either side. Half pixels
        // round away from zero: a tip at (12,7) pointing right gives (8,5) and (8,10), so the head
        // reaches one row further down than up.
        const wxPoint a(int(std::lround(x - 4 * ux + 2.5 * uy)), int(std::lround(y - 4 * uy - 2.5 * ux)));
        const wxPoint b(int(std::lround(x - 4 * ux - 2.5 * uy)), int(std::lround(y - 4 * uy + 2.5 * ux)));
        Polygon({tip, a, b}, c, c);
    }

    // The mask is set on a copy, so the painter's own image stays unmasked and can be painted
    // further.
    wxImage Image() const {
        wxImage out = m_image.Copy();
        out.SetMaskColour(kMaskColour.r, kMaskColour.g, kMaskColour.b);
        return out;
    }

private:
    wxImage m_image;
};

// ---- palette symbols, 16 x 16 -------------------------------------------------

void DrawCapacitor(Painter& p, int cx, int top, Rgb c) {
    // The symbol spans rows top to top + 12, with two empty rows between the plates. With top = 1
    // the plates lie on rows 6 and 9 and the lower lead ends on row 13, just above the ground bar
    // the callers draw on row 14.
    p.Line(cx, top, cx, top + 4, c);
    p.FillBox(cx - 5, top + 5, cx + 5, top + 5, c);
    p.FillBox(cx - 5, top + 8, cx + 5, top + 8, c);
    p.Line(cx, top + 9, cx, top + 12, c);
}

void DrawCoil(Painter& p, int cx, int top, Rgb c) {
    p.Line(cx, top, cx, top + 1, c);
    // The comma keeps both calls inside the loop, which has no braces. Each turn is a lower half
    // arc, 3 rows below the one before; the extra dot joins a turn's left side to the bottom of
    // the previous turn.
    for (int k = 0; k < 3; ++k) p.HalfCircle(cx, top + 3 + 3 * k, 2, false, c), p.Dot(cx - 2, top + 2 + 3 * k, c);
    p.Line(cx, top + 12, cx, top + 13, c);
}

void DrawVariableArrow(Painter& p, Rgb c) {
    // Runs from lower left to upper right across a 16 x 16 symbol. Callers draw it last so that it
    // lies over the component.
    p.Line(2, 14, 13, 3, c);
    p.Arrowhead(14, 2, 1, -1, c);
}

// Coordinates below assume the 16 x 16 canvas. Tool cursors use these pictures too, so a change
// here shows both on the button and beside the cross-hair.
wxImage PaletteSymbol(int id) {
    Painter p(16, 16);
    switch (id) {
    case ID_TOOL_SELECTION:
        p.Polygon({{4, 1}, {4, 13}, {7, 10}, {9, 15}, {11, 14}, {9, 9}, {13, 9}}, kWhite, kBlack);
        break;
    case ID_TOOL_ARROWED_LINE:
        p.Line(2, 13, 12, 3, kBlack);
        p.Arrowhead(14, 1, 1, -1, kBlack);
        break;
    case ID_TOOL_FREE_DASHED_LINE:
        // Two dashed lines one column apart, with their dashes in step, read as a single thicker
        // line.
        p.Line(1, 14, 14, 1, kBlack, 2);
        p.Line(2, 14, 15, 1, kBlack, 2);
        break;
    case ID_TOOL_FREE_TEXT:
        p.BigLetter('T', 2, 3, kBlack);
        p.BigLetter('A', 8, 3, kNavy);
        break;
    case ID_TOOL_BUS_VERTICAL:
        p.FillBox(6, 1, 9, 14, kNavy);
        p.Line(1, 4, 5, 4, kBlack);
        p.Line(10, 11, 14, 11, kBlack);
        break;
    case ID_TOOL_BUS_HORIZONTAL:
        p.FillBox(1, 6, 14, 9, kNavy);
        p.Line(4, 1, 4, 5, kBlack);
        p.Line(11, 10, 11, 14, kBlack);
        break;
    case ID_TOOL_LINE:
        p.FillBox(1, 2, 2, 13, kNavy);
        p.FillBox(13, 2, 14, 13, kNavy);
        p.Line(3, 5, 12, 10, kBlack);
        p.Arrowhead(9, 8, 2, 1, kRed);
        break;
    case ID_TOOL_FIXED_TAP:
        p.Line(0, 8, 3, 8, kBlack);
        p.Circle(6, 8, 3, kBlack);
        p.Circle(10, 8, 3, kBlack);
        p.Line(13, 8, 15, 8, kBlack);
        break;
    case ID_TOOL_REGULATING:
        p.Line(0, 9, 2, 9, kBlack);
        p.Circle(5, 9, 3, kBlack);
        p.Circle(9, 9, 3, kBlack);
        p.Line(12, 9, 15, 9, kBlack);
        p.Line(2, 15, 12, 3, kRed);
        p.Arrowhead(13, 2, 1, -1, kRed);
        break;
    case ID_TOOL_GENERATOR:
        p.Circle(8, 8, 6, kBlack);
        p.BigLetter('G', 5, 4, kRed);
        break;
    case ID_TOOL_SYNC_COMPENSATOR:
        p.Circle(8, 8, 6, kBlack);
        p.Letter('S', 4, 6, kNavy);
        p.Letter('C', 9, 6, kNavy);
        break;
    case ID_TOOL_SVC:
        p.Box(2, 3, 13, 12, kBlack);
        p.Letter('S', 2, 5, kGreen);
        p.Letter('V', 6, 5, kGreen);
        p.Letter('C', 10, 5, kGreen);
        p.Line(3, 5, 3, 5, kBlack);
        break;
    case ID_TOOL_LOAD:
        p.Line(8, 1, 8, 8, kBlack);
        p.Polygon({{3, 8}, {13, 8}, {8, 14}}, kBrown, kBlack);
        break;
    case ID_TOOL_SHUNT:
        p.Line(8, 0, 8, 3, kBlack);
        p.Box(5, 3, 10, 10, kBlack);
        p.Line(8, 11, 8, 12, kBlack);
        p.Line(4, 13, 12, 13, kBlack);
        p.Line(6, 15, 10, 15, kBlack);
        break;
    case ID_TOOL_CAPACITOR:
        DrawCapacitor(p, 8, 1, kBlack);
        p.Line(4, 14, 12, 14, kBlack);
        break;
    case ID_TOOL_REACTOR:
        DrawCoil(p, 8, 1, kBlack);
        p.Line(4, 15, 12, 15, kBlack);
        break;
    case ID_TOOL_VAR_CAPACITOR_BANK:
        // The component sits one column further left than in the fixed version, leaving more room
        // for the arrow.
        DrawCapacitor(p, 7, 1, kBlack);
        p.Line(3, 14, 11, 14, kBlack);
        DrawVariableArrow(p, kRed);
        break;
    case ID_TOOL_VAR_REACTOR_BANK:
        DrawCoil(p, 7, 1, kBlack);
        p.Line(3, 15, 11, 15, kBlack);
        DrawVariableArrow(p, kRed);
        break;
    default:
        // The invalid image tells CommandBitmap to try the toolbar symbols, and tells the cursor
        // code to show the cross-hair alone.
        return wxImage();
    }
    return p.Image();
}

// ---- standard toolbar, 16 x 16 -------------------------------------------------

void DrawPage(Painter& p, int x0, int y0, int x1, int y1) {
    // The frame comes after the fill because both cover the same border pixels.
    p.FillBox(x0, y0, x1, y1, kPaper);
    p.Box(x0, y0, x1, y1, kDarkGrey);
}

wxImage ToolbarSymbol(int id) {
    Painter p(16, 16);
    switch (id) {
    case ID_FILE_NEW:
        DrawPage(p, 3, 1, 12, 14);
        p.Polygon({{9, 1}, {12, 1}, {12, 4}}, kLightGrey, kDarkGrey);
        break;
    case ID_FILE_OPEN:
        p.Polygon({{1, 4}, {5, 4}, {6, 5}, {12, 5}, {12, 13}, {1, 13}}, kYellow, kBrown);
        p.Polygon({{3, 8}, {15, 8}, {12, 13}, {1, 13}}, {250, 225, 110}, kBrown);
        break;
    case ID_FILE_SAVE:
        p.FillBox(1, 1, 14, 14, kNavy);
        p.FillBox(4, 2, 11, 6, kWhite);
        p.FillBox(4, 9, 11, 14, kLightGrey);
        p.FillBox(8, 10, 9, 13, kNavy);
        break;
    case ID_EDIT_CUT:
        p.Circle(4, 12, 2, kRed);
        p.Circle(11, 12, 2, kRed);
        p.Line(5, 10, 10, 1, kDarkGrey);
        p.Line(10, 10, 5, 1, kDarkGrey);
        break;
    case ID_EDIT_COPY:
        DrawPage(p, 1, 1, 9, 11);
        // The second page is drawn over the first and hides its overlapping corner.
        DrawPage(p, 6, 4, 14, 14);
        p.Line(8, 7, 12, 7, kGrey), p.Line(8, 9, 12, 9, kGrey), p.Line(8, 11, 11, 11, kGrey);
        break;
    case ID_EDIT_PASTE:
        p.FillBox(2, 2, 12, 14, kBrown);
        p.FillBox(5, 1, 9, 3, kGrey);
        DrawPage(p, 7, 6, 14, 15);
        break;
    case ID_FILE_PRINT:
        DrawPage(p, 4, 1, 11, 6);
        p.FillBox(1, 6, 14, 11, kLightGrey);
        p.Box(1, 6, 14, 11, kDarkGrey);
        DrawPage(p, 4, 10, 11, 14);
        p.Dot(12, 8, kGreen);
        break;
    case ID_FILE_PRINT_PREVIEW:
        DrawPage(p, 1, 1, 10, 14);
        p.Circle(10, 9, 3, kNavy);
        p.Line(12, 12, 15, 15, kNavy);
        p.Line(12, 11, 15, 14, kNavy);
        break;
    case ID_SOLVE_POWER_FLOW:
        p.Polygon({{9, 0}, {3, 9}, {7, 9}, {5, 15}, {13, 5}, {9, 5}, {11, 0}}, kYellow, kBrown);
        break;
    case ID_VOLTAGE_PROFILES:
        p.Line(1, 1, 1, 14, kBlack), p.Line(1, 14, 15, 14, kBlack);
        // The integer division shapes the curve: x = 2 gives row 3 and x = 12 gives 3 + 100 / 14 =
        // 10. The two lines that follow start at that end point (12,10), so changing the formula
        // or the range means moving them as well.
        for (int x = 2; x <= 12; ++x) p.Dot(x, 3 + (x - 2) * (x - 2) / 14, kRed);
        p.Line(12, 10, 13, 8, kRed), p.Line(12, 10, 7, 12, kRed);
        break;
    case ID_TRANSFER_CAPABILITY:
        p.FillBox(1, 2, 2, 13, kNavy);
        p.FillBox(13, 2, 14, 13, kNavy);
        p.Line(3, 8, 10, 8, kGreen), p.Line(3, 7, 10, 7, kGreen);
        p.Arrowhead(12, 7, 1, 0, kGreen);
        break;
    case ID_RESULTS_TABLE:
        p.FillBox(1, 2, 14, 13, kWhite);
        p.FillBox(1, 2, 14, 4, kBlue);
        // Rules fall on rows 2, 5, 8 and 11. The step of 3 misses row 13, so the bottom rule is
        // drawn separately.
        for (int y = 2; y <= 13; y += 3) p.Line(1, y, 14, y, kDarkGrey);
        p.Line(1, 13, 14, 13, kDarkGrey);
        for (int x : {1, 6, 10, 14}) p.Line(x, 2, x, 13, kDarkGrey);
        break;
    case ID_FORMAT_FONT_AND_COLOR:
        p.BigLetter('A', 4, 0, kBlack);
        p.FillBox(1, 12, 14, 15, kRed);
        break;
    case ID_FORMAT_BACKGROUND_COLOR:
        p.Polygon({{2, 6}, {7, 1}, {12, 6}, {7, 11}}, kLightGrey, kBlack);
        p.FillBox(11, 7, 13, 10, kBlue);
        p.FillBox(1, 12, 14, 15, kBlue);
        break;
    case ID_APP_ABOUT:
        p.Circle(8, 8, 7, kNavy, true);
        p.BigLetter('?', 5, 3, kWhite);
        break;
    default:
        return wxImage();
    }
    return p.Image();
}

// ---- cursors, 32 x 32 ---------------------------------------------------------

struct CursorSpec {
    int lightId;
    int darkId;
    int toolId;
};

// The selection cursor is missing here because it has its own picture and hot spot. A tool added
// to this table also needs a case in PaletteSymbol, or its cursor shows only the cross-hair.
constexpr CursorSpec kCursors[] = {
    {IDC_BUS_VERTICAL, IDC_BUS_VERTICAL_DARK, ID_TOOL_BUS_VERTICAL},
    {IDC_LINE, IDC_LINE_DARK, ID_TOOL_LINE},
    {IDC_GENERATOR, IDC_GENERATOR_DARK, ID_TOOL_GENERATOR},
    {IDC_LOAD, IDC_LOAD_DARK, ID_TOOL_LOAD},
    {IDC_SHUNT, IDC_SHUNT_DARK, ID_TOOL_SHUNT},
    {IDC_FIXED_TAP, IDC_FIXED_TAP_DARK, ID_TOOL_FIXED_TAP},
    {IDC_SVC, IDC_SVC_DARK, ID_TOOL_SVC},
    {IDC_REGULATING, IDC_REGULATING_DARK, ID_TOOL_REGULATING},
    {IDC_CAPACITOR, IDC_CAPACITOR_DARK, ID_TOOL_CAPACITOR},
    {IDC_SYNC_COMPENSATOR, IDC_SYNC_COMPENSATOR_DARK, ID_TOOL_SYNC_COMPENSATOR},
    {IDC_REACTOR, IDC_REACTOR_DARK, ID_TOOL_REACTOR},
    {IDC_FREE_DASHED_LINE, IDC_FREE_DASHED_LINE_DARK, ID_TOOL_FREE_DASHED_LINE},
    {IDC_FREE_TEXT, IDC_FREE_TEXT_DARK, ID_TOOL_FREE_TEXT},
    {IDC_ARROWED_LINE, IDC_ARROWED_LINE_DARK, ID_TOOL_ARROWED_LINE},
    {IDC_BUS_HORIZONTAL, IDC_BUS_HORIZONTAL_DARK, ID_TOOL_BUS_HORIZONTAL},
    {IDC_VAR_CAPACITOR_BANK, IDC_VAR_CAPACITOR_BANK_DARK, ID_TOOL_VAR_CAPACITOR_BANK},
    {IDC_VAR_REACTOR_BANK, IDC_VAR_REACTOR_BANK_DARK, ID_TOOL_VAR_REACTOR_BANK},
};

// Tests the stored colour, not the image's mask setting, so it still finds empty pixels while the
// mask is switched off.
bool IsMask(const wxImage& im, int x, int y) {
    return im.GetRed(x, y) == kMaskColour.r && im.GetGreen(x, y) == kMaskColour.g &&
           im.GetBlue(x, y) == kMaskColour.b;
}

// A cross-hair with its hot spot at (7, 7) and the tool's symbol below right. On a dark
// background the cursor is drawn in light colours with a dark rim, else the reverse.
wxImage ToolCursorPicture(int toolId, bool dark) {
    const Rgb ink = dark ? kWhite : kBlack;
    const Rgb rim = dark ? kBlack : kWhite;
    Painter p(32, 32);
    // rim first, then ink over it
    for (int d = -1; d <= 1; d += 2) {
        // The rim runs on rows and columns 6 and 8, either side of the hair on 7. It crosses the
        // hair near the centre, so drawing it second would cut the ink.
        p.Line(0, 7 + d, 14, 7 + d, rim);
        p.Line(7 + d, 0, 7 + d, 14, rim);
    }
    p.Line(0, 7, 14, 7, ink);
    p.Line(7, 0, 7, 14, ink);
    // Clears the hot spot pixel, so what lies under the pointed position stays visible.
    p.Dot(7, 7, kMaskColour);
    wxImage cursor = p.Image();
    cursor.SetMask(false);

    wxImage symbol = PaletteSymbol(toolId);
    if (symbol.IsOk()) {
        symbol.SetMask(false);
        // The symbol covers pixels 14 to 29 and its rim 13 to 30, which fits the 32 x 32 canvas
        // and stays clear of the cross-hair arms on rows and columns 6 to 8.
        const int ox = 14, oy = 14;
        // rim around the symbol's pixels so it reads on any background
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (IsMask(symbol, x, y)) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int tx = ox + x + dx, ty = oy + y + dy;
                        if (tx < 0 || ty < 0 || tx >= 32 || ty >= 32) continue;
                        // The rim only goes on empty pixels, so it can't cover the cross-hair.
                        // Where it falls on a place the symbol needs, the next pass paints over
                        // it.
                        if (IsMask(cursor, tx, ty)) cursor.SetRGB(tx, ty, rim.r, rim.g, rim.b);
                    }
            }
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (IsMask(symbol, x, y)) continue;
                unsigned char r = symbol.GetRed(x, y), g = symbol.GetGreen(x, y), b = symbol.GetBlue(x, y);
                // The threshold catches more than black: kNavy sums to 180 and turns white as
                // well, while kGreen at 210, kRed at 260 and kBrown at 290 keep their colour.
                if (dark && r + g + b < 200) r = g = b = 255;  // black ink turns white on dark ground
                if (dark && r == 255 && g == 255 && b == 255 && toolId == ID_TOOL_SELECTION) r = g = b = 0;
                cursor.SetRGB(ox + x, oy + y, r, g, b);
            }
    }
    // The merged picture is still plain colour; this makes its remaining empty pixels transparent.
    cursor.SetMaskColour(kMaskColour.r, kMaskColour.g, kMaskColour.b);
    return cursor;
}

wxImage SelectionCursorPicture() {
    Painter p(32, 32);
    // The arrow's tip is the first corner, (0,0), which must agree with the hot spot
    // ToolCursorImage reports for this cursor.
    p.Polygon({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {10, 18}, {7, 11}, {12, 11}}, kWhite, kBlack);
    return p.Image();
}

// The program mark: two bus bars joined by a line with a generator, on a blue tile.
wxImage ProgramMark(int size) {
    Painter p(size, size);
    const double s = size / 32.0;
    // Converts a coordinate on a 32-unit grid to the wanted size, with halves rounded away from
    // zero. At size 16, 5 becomes 2.5 and then 3.
    auto S = [s](double v) { return int(std::lround(v * s)); };
    p.FillBox(0, 0, size - 1, size - 1, kNavy);
    p.FillBox(S(6), S(5), S(8), S(27), kYellow);
    p.FillBox(S(24), S(5), S(26), S(27), kYellow);
    p.Line(S(9), S(10), S(23), S(21), kWhite);
    p.Line(S(9), S(11), S(23), S(22), kWhite);
    p.Line(S(9), S(22), S(14), S(22), kWhite);
    // The radius never drops below 2, so the circle stays recognisable in small sizes. Above size
    // 20 its centre moves one pixel left: x is 17 at size 32 but 9 at size 16.
    p.Circle(S(18) - (size > 20 ? 1 : 0), S(24), std::max(2, S(4)), kWhite);
    wxImage im = p.Image();
    // The tile fills the whole square, so no pixel is empty and the mask can go.
    im.SetMask(false);
    return im;
}

}  // namespace

wxBitmap CommandBitmap(int commandId) {
    // The first set that knows the id wins. An unknown id gives an invalid bitmap, so callers
    // should check IsOk().
    wxImage im = PaletteSymbol(commandId);
    if (!im.IsOk()) im = ToolbarSymbol(commandId);
    return im.IsOk() ? wxBitmap(im) : wxBitmap();
}

// Either hot spot pointer may be null. For an unknown resource the image is invalid and the hot
// spot values are left untouched.
wxImage ToolCursorImage(int cursorResource, int* hotX, int* hotY) {
    if (cursorResource == IDC_SELECTION) {
        if (hotX) *hotX = 0;
        if (hotY) *hotY = 0;
        return SelectionCursorPicture();
    }
    for (const auto& c : kCursors) {
        if (c.lightId == cursorResource || c.darkId == cursorResource) {
            if (hotX) *hotX = 7;
            if (hotY) *hotY = 7;
            // A match on the dark id selects the light-coloured drawing; both variants share the
            // hot spot (7,7), the centre of the cross-hair.
            return ToolCursorPicture(c.toolId, c.darkId == cursorResource);
        }
    }
    return wxImage();
}

wxCursor ToolCursor(int cursorResource) {
    int hx = 0, hy = 0;
    wxImage im = ToolCursorImage(cursorResource, &hx, &hy);
    // An unknown resource still gives a usable cursor, the standard arrow.
    if (!im.IsOk()) return wxCursor(wxCURSOR_ARROW);
    // The hot spot travels as image options, which wxCursor reads while it is being constructed,
    // so they must be set first.
    im.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hx);
    im.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hy);
    return wxCursor(im);
}

wxBitmap SplashBitmap() {
    const int w = 512, h = 311;
    wxBitmap bmp(w, h, 24);
    wxMemoryDC dc(bmp);
    // The gradient covers the whole bitmap, whose pixels are undefined until then, so it has to
    // come before the other drawing.
    dc.GradientFillLinear(wxRect(0, 0, w, h), wxColour(10, 30, 90), wxColour(40, 110, 190), wxSOUTH);

    // a small one-line diagram as the picture's motif
    dc.SetPen(wxPen(wxColour(250, 210, 60), 5));
    dc.DrawLine(60, 150, 60, 270);
    dc.DrawLine(250, 170, 250, 290);
    dc.DrawLine(430, 150, 430, 270);
    dc.SetPen(wxPen(wxColour(235, 240, 255), 2));
    // A bar drawn with the 5-pixel pen at x = 60 reaches about 2 pixels to each side, so the thin
    // lines start at 62 and end at 58 to meet its edges.
    dc.DrawLine(62, 180, 248, 200);
    dc.DrawLine(252, 230, 428, 210);
    dc.DrawLine(62, 240, 248, 270);
    // The transparent brush leaves the circle as an outline with the gradient showing through. The
    // solid brush set later fills the triangle.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawLine(20, 200, 58, 200);
    dc.DrawCircle(14, 200, 8);
    dc.DrawLine(432, 245, 470, 245);
    dc.SetBrush(wxBrush(wxColour(235, 240, 255)));
    wxPoint load[] = {{470, 235}, {470, 255}, {488, 245}};
    dc.DrawPolygon(3, load);

    dc.SetTextForeground(*wxWHITE);
    wxFont title(wxFontInfo(46).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetFont(title);
    dc.DrawText("Orvessa", 40, 30);
    dc.SetFont(wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(wxColour(220, 230, 255));
    dc.DrawText("Power transmission network analysis", 44, 100);
    dc.SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS)));
    dc.DrawText("Version 1.5", 420, 20);
    // Releases the bitmap from the device context before it is returned, as a bitmap should not be
    // used elsewhere while still selected.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

wxBitmap ProgramBitmap() {
    // Painted at 32 and doubled, so each painted pixel becomes a 2 x 2 block and the picture keeps
    // the look of the icon.
    wxImage im = ProgramMark(32).Scale(64, 64, wxIMAGE_QUALITY_NORMAL);
    return wxBitmap(im);
}

wxIconBundle ProgramIcons() {
    wxIconBundle icons;
    for (int size : {16, 32, 48}) {
        wxIcon icon;
        // Sizes 16 and 32 are painted directly on their own grid. Size 48 is the 32-pixel mark
        // enlarged by 1.5, so it keeps that size's proportions and rounding.
        icon.CopyFromBitmap(wxBitmap(size == 48 ? ProgramMark(32).Scale(48, 48) : ProgramMark(size)));
        icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace orv::art
