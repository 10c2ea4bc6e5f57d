/*
 * Turns drawing calls on a Canvas into EMF records kept in memory and joins them behind a header
 * at the end. A drawing method first stops if the recorder is no longer active, then lets the Sync
 * methods write the state that differs from what the player holds, appends its own record and
 * widens the bounds. The recorder mirrors the player's context, so a record that changes state
 * must go together with an update of that mirror. A failure is sticky: once set, nothing more is
 * appended and Finish gives an empty file. Finish must come last, because the header needs the
 * final bounds, record count, byte size and highest handle.
 */
#include "platform/gdi/EmfCanvas.h"

#include <uemf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "platform/text/Cp1252.h"

namespace orv {
namespace {

// Saturates instead of wrapping: 2147483648 becomes 2147483647, so a box past the 32-bit range
// keeps its edges in order.
constexpr std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

U_COLORREF ColorOf(COLORREF c) { return colorref3_set(GetRValue(c), GetGValue(c), GetBValue(c)); }

U_POINTL PointOf(POINT p) { return point32_set(p.x, p.y); }

U_RECTL RectOf(const RECT& r) {
    U_RECTL out;
    out.left = r.left;
    out.top = r.top;
    out.right = r.right;
    out.bottom = r.bottom;
    return out;
}

std::vector<U_POINTL> PointsOf(std::span<const POINT> points) {
    std::vector<U_POINTL> out;
    out.reserve(points.size());
    for (const POINT& p : points) out.push_back(PointOf(p));
    return out;
}

// Inclusive bounds of a point set.
U_RECTL PointBounds(std::span<const POINT> points) {
    // The first point seeds the box, so the span must hold at least one point.
    U_RECTL r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// The DC's rule: inclusive box of a rectangle given with exclusive right and bottom.
RECT InclusiveBox(const RECT& box) {
    // The edges are put in order before one is taken off: a box 10, 20, 50, 40 gives 10, 20, 49,
    // 39.
    const RECT n = NormalizedRect(box);
    return RECT{n.left, n.top, WrapSub(n.right, 1), WrapSub(n.bottom, 1)};
}

}  // namespace

// The records written so far and what the player's context holds after them.
struct EmfCanvas::Recorder {
    std::vector<std::uint8_t> body;  // every record after the header
    // Counts the records in body only; Finish adds one for the header.
    std::uint32_t records = 0;
    // Owned here. It hands out the object slots that the create, select and delete records refer
    // to.
    EMFHANDLES* handles = nullptr;
    // Nothing clears this again, since a file with one record lost would no longer match the state
    // tracked below.
    bool failed = false;
    bool finished = false;

    // The objects selected in the player's context: a handle of ours, or 0 for a stock one.
    // Players differ in the objects they start with and in how they take the stock black
    // pen and white brush, so every pen and brush but the null ones is created, the
    // context's default ones too.
    std::optional<Pen> pen;
    // Zero together with a pen set above means the stock null pen is selected. While the pen is
    // still empty nothing was selected yet, so the first SyncPen always writes one.
    std::uint32_t penHandle = 0;
    std::optional<Brush> brush;
    std::uint32_t brushHandle = 0;
    std::optional<LOGFONT> font;
    std::uint32_t fontHandle = 0;
    // These starting values are those of a fresh device context, so a drawing that uses the
    // defaults writes no attribute records.
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    unsigned textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    // The player's current position, which starts at the origin. Only DoLine moves it; the other
    // shapes neither use nor change it.
    POINT position{};

    std::uint32_t peakHandle = 0;  // the highest object slot used

    bool hasBounds = false;
    // Inclusive edges, kept in 64-bit so that widening by a pen near the ends of the 32-bit range
    // cannot overflow. They mean something only once hasBounds is set.
    std::int64_t left = 0, top = 0, right = -1, bottom = -1;

    // Advance widths of the 256 characters in the font measured last.
    std::optional<LOGFONT> widthFont;
    // An entry is valid only where measured is true for the same character.
    std::array<std::int32_t, 256> widths{};
    std::array<bool, 256> measured{};

    Recorder() {
        // Without a handle table no object can be created, so the recorder is inactive from the
        // start.
        if (emf_htable_create(16, 16, &handles) != 0) failed = true;
    }
    ~Recorder() {
        if (handles) emf_htable_free(&handles);
    }

    // Appends a record made by libUEMF and frees it; a null record (no memory) spoils the file.
    void Append(char* record) {
        // Takes ownership of the record in every case; callers must not touch it afterwards.
        if (!record) {
            failed = true;
            return;
        }
        if (!failed) {
            const auto* emr = reinterpret_cast<const U_EMR*>(record);
            try {
                // The length comes from the record's own size field. The count goes up only after
                // the bytes are in, so the two stay in step when memory runs out.
                body.insert(body.end(), record, record + emr->nSize);
                ++records;
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        std::free(record);
    }

    bool Active() const { return !failed && !finished; }

    // Selects an object just created in place of the previous one, which is then deleted;
    // false (and the file spoilt) when it could not be created.
    bool Replace(std::uint32_t* current, std::uint32_t fresh) {
        // The create record must already be appended when this is called, since the select record
        // refers to the new slot.
        if (fresh == 0 || failed) {
            failed = true;
            return false;
        }
        peakHandle = std::max(peakHandle, fresh);
        // Select comes before delete because an object must not be deleted while it is selected.
        // With slot 1 current and slot 2 fresh, the records are select 2, then delete 1.
        Append(selectobject_set(fresh, handles));
        if (*current != 0) Append(deleteobject_set(current, handles));
        *current = fresh;
        return true;
    }
    // Selects a stock object in place of one of ours.
    void SelectStock(std::uint32_t* current, std::uint32_t stock) {
        // Stock objects have no slot in the handle table, so the record is built straight from the
        // stock number. Here too the old object is deselected before it is deleted.
        Append(U_EMRSELECTOBJECT_set(stock));
        if (*current != 0) Append(deleteobject_set(current, handles));
        *current = 0;
    }
};

EmfCanvas::EmfCanvas(Canvas& reference, const EmfReferenceDevice& device)
    : m_reference(reference), m_device(device), m_recorder(std::make_unique<Recorder>()) {
    // The sizes are divisors and factors of the pixel to millimetre scale, so one value below 1
    // replaces the whole device with the default rather than mixing the two.
    if (m_device.pixels.cx < 1 || m_device.pixels.cy < 1 || m_device.millimeters.cx < 1 ||
        m_device.millimeters.cy < 1)
        m_device = EmfReferenceDevice{};
}

EmfCanvas::~EmfCanvas() = default;

RECT EmfCanvas::Bounds() const {
    const Recorder& r = *m_recorder;
    if (!r.hasBounds) return RECT{0, 0, -1, -1};
    return RECT{Clamp32(r.left), Clamp32(r.top), Clamp32(r.right), Clamp32(r.bottom)};
}

// ---- state ------------------------------------------------------------------------------

void EmfCanvas::SyncPen(const Pen& pen) {
    Recorder& r = *m_recorder;
    // Compares whole descriptions, so drawing repeatedly with one pen creates it once.
    if (r.pen && pen == *r.pen) return;
    if (pen.IsNull()) {
        r.SelectStock(&r.penHandle, U_NULL_PEN);
        r.pen = pen;
        return;
    }
    const std::vector<int> dashes = DashPattern(pen);
    std::uint32_t handle = 0;
    // No dash pattern means a solid line. The inside-frame style is kept, as it changes where a
    // wide outline lies; a negative width is written as 0, the thinnest pen.
    if (dashes.empty()) {
        const int style = (pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME ? U_PS_INSIDEFRAME : U_PS_SOLID;
        r.Append(createpen_set(&handle, r.handles,
                               logpen_set(style, point32_set(std::max(pen.width, 0), 0), ColorOf(pen.color))));
    } else {
        // dashes of our own lengths, so the picture dashes like the screen at every width
        std::vector<U_STYLEENTRY> entries(dashes.begin(), dashes.end());
        // A geometric pen takes the width and the dash lengths as given. Flat caps keep each dash
        // at its length, where round or square ones would reach into the gaps. DrawnWidth turns
        // width 0 into 1.
        PU_EXTLOGPEN elp = extlogpen_set(U_PS_GEOMETRIC | U_PS_USERSTYLE | U_PS_ENDCAP_FLAT,
                                         std::uint32_t(pen.DrawnWidth()), U_BS_SOLID, ColorOf(pen.color), 0,
                                         U_NUM_STYLEENTRY(entries.size()), entries.data());
        if (!elp) {
            r.failed = true;
            return;
        }
        r.Append(extcreatepen_set(&handle, r.handles, nullptr, 0, nullptr, elp));
        std::free(elp);
    }
    // The pen is remembered only when its selection went through; otherwise the mirror would claim
    // a pen the player does not have.
    if (r.Replace(&r.penHandle, handle)) r.pen = pen;
}

void EmfCanvas::SyncBrush(const Brush& brush) {
    Recorder& r = *m_recorder;
    if (r.brush && brush == *r.brush) return;
    if (brush.IsNull()) {
        r.SelectStock(&r.brushHandle, U_NULL_BRUSH);
        r.brush = brush;
        return;
    }
    const bool hatched = brush.style == BS_HATCHED;
    // Keeps the hatch within the range of known patterns. A brush that is neither null nor hatched
    // is written as solid with hatch 0.
    const std::int32_t hatch = hatched ? std::clamp(brush.hatch, HS_HORIZONTAL, HS_DIAGCROSS) : 0;
    std::uint32_t handle = 0;
    r.Append(createbrushindirect_set(&handle, r.handles,
                                     logbrush_set(hatched ? U_BS_HATCHED : U_BS_SOLID, ColorOf(brush.color), hatch)));
    if (r.Replace(&r.brushHandle, handle)) r.brush = brush;
}

void EmfCanvas::SyncFont(const LOGFONT& font) {
    Recorder& r = *m_recorder;
    if (r.font && *r.font == font) return;
    std::uint16_t face[U_LF_FACESIZE] = {};
    const std::string name = GetFaceName(font);
    // Stops one short of the array, which starts zeroed, so a long face name is cut and still ends
    // in a zero.
    for (std::size_t i = 0; i < name.size() && i + 1 < U_LF_FACESIZE; ++i)
        face[i] = static_cast<std::uint16_t>(CodePointOfCp1252(static_cast<unsigned char>(name[i])));
    U_LOGFONT lf = logfont_set(font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
                               font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet,
                               font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,
                               font.lfPitchAndFamily, face);
    std::uint32_t handle = 0;
    r.Append(extcreatefontindirectw_set(&handle, r.handles, reinterpret_cast<const char*>(&lf), nullptr));
    if (r.Replace(&r.fontHandle, handle)) r.font = font;
}

void EmfCanvas::SyncAttributes(bool text) {
    Recorder& r = *m_recorder;
    // Background mode and colour matter to text and to shapes with gaps or hatches, so both kinds
    // of drawing check them.
    if (GetBkMode() != r.bkMode) {
        r.Append(U_EMRSETBKMODE_set(std::uint32_t(GetBkMode())));
        r.bkMode = GetBkMode();
    }
    // The top byte of a colour is no channel; masking it keeps it from causing a needless record.
    if ((GetBkColor() & 0xFFFFFF) != r.bkColor) {
        r.bkColor = GetBkColor() & 0xFFFFFF;
        r.Append(U_EMRSETBKCOLOR_set(ColorOf(r.bkColor)));
    }
    // Text needs colour and alignment, shapes the raster operation. What is skipped here stays
    // different from the mirror and is written when a drawing of the other kind comes.
    if (text) {
        if ((GetTextColor() & 0xFFFFFF) != r.textColor) {
            r.textColor = GetTextColor() & 0xFFFFFF;
            r.Append(U_EMRSETTEXTCOLOR_set(ColorOf(r.textColor)));
        }
        // the text's reference point is always written, so the player never uses its own
        // current position
        const unsigned align = GetTextAlign() & ~TA_UPDATECP;
        if (align != r.textAlign) {
            r.Append(U_EMRSETTEXTALIGN_set(align));
            r.textAlign = align;
        }
    } else if (GetROP2() != r.rop2) {
        r.Append(U_EMRSETROP2_set(std::uint32_t(GetROP2())));
        r.rop2 = GetROP2();
    }
}

void EmfCanvas::ShapeWithPenAndBrush() {
    SyncPen(GetPen());
    SyncBrush(GetBrush());
    SyncAttributes(false);
}

void EmfCanvas::AddBounds(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                          bool stroked) {
    Recorder& r = *m_recorder;
    if (stroked && !GetPen().IsNull()) {
        // Whole-number half: a box from 10 to 20 grows to 8 to 22 with a pen 5 wide, and stays as
        // it is with a pen 1 wide.
        const std::int64_t half = GetPen().DrawnWidth() / 2;
        left -= half;
        top -= half;
        right += half;
        bottom += half;
    }
    // The first box replaces the empty one instead of being merged, or the origin would count as
    // drawn.
    if (!r.hasBounds) {
        r.left = left;
        r.top = top;
        r.right = right;
        r.bottom = bottom;
        r.hasBounds = true;
        return;
    }
    r.left = std::min(r.left, left);
    r.top = std::min(r.top, top);
    r.right = std::max(r.right, right);
    r.bottom = std::max(r.bottom, bottom);
}

void EmfCanvas::AddPointBounds(std::span<const POINT> points, bool stroked) {
    const U_RECTL b = PointBounds(points);
    AddBounds(b.left, b.top, b.right, b.bottom, stroked);
}

// ---- drawing ------------------------------------------------------------------------------

void EmfCanvas::DoLine(POINT from, POINT to) {
    Recorder& r = *m_recorder;
    if (!r.Active()) return;
    SyncPen(GetPen());
    SyncAttributes(false);
    // A move is written only when the line does not start where the last one ended. Lines from (0,
    // 0) to (10, 0) and on to (10, 5), drawn first, need no move at all.
    if (!(r.position == from)) r.Append(U_EMRMOVETOEX_set(PointOf(from)));
    r.Append(U_EMRLINETO_set(PointOf(to)));
    r.position = to;
    // With a null pen the line record is still written, since it moves the player's position, but
    // nothing visible is added to the bounds.
    if (!GetPen().IsNull()) {
        const POINT both[] = {from, to};
        AddPointBounds(both, true);
    }
}

void EmfCanvas::DoPolyline(std::span<const POINT> points) {
    Recorder& r = *m_recorder;
    if (!r.Active()) return;
    SyncPen(GetPen());
    SyncAttributes(false);
    const std::vector<U_POINTL> pts = PointsOf(points);
    // The record's own box is that of the bare points; the pen's width counts only in the overall
    // bounds.
    r.Append(U_EMRPOLYLINE_set(PointBounds(points), std::uint32_t(pts.size()), pts.data()));
    if (!GetPen().IsNull()) AddPointBounds(points, true);
}

void EmfCanvas::DoPolygon(std::span<const POINT> points) {
    Recorder& r = *m_recorder;
    if (!r.Active()) return;
    ShapeWithPenAndBrush();
    const std::vector<U_POINTL> pts = PointsOf(points);
    r.Append(U_EMRPOLYGON_set(PointBounds(points), std::uint32_t(pts.size()), pts.data()));
    // A shape with neither outline nor filling leaves no mark. With just a brush, AddBounds finds
    // the pen null and does not widen.
    if (!GetPen().IsNull() || !GetBrush().IsNull()) AddPointBounds(points, true);
}

void EmfCanvas::DoRectangle(const RECT& box) {
    Recorder& r = *m_recorder;
    if (!r.Active()) return;
    ShapeWithPenAndBrush();
    r.Append(U_EMRRECTANGLE_set(RectOf(NormalizedRect(box))));
    const RECT b = InclusiveBox(box);
    if (!GetPen().IsNull() || !GetBrush().IsNull()) AddBounds(b.left, b.top, b.right, b.bottom, true);
}

void EmfCanvas::DoEllipse(const RECT& box) {
    Recorder& r = *m_recorder;
    if (!r.Active()) return;
    ShapeWithPenAndBrush();
    r.Append(U_EMRELLIPSE_set(RectOf(NormalizedRect(box))));
    const RECT b = InclusiveBox(box);
    if (!GetPen().IsNull() || !GetBrush().IsNull()) AddBounds(b.left, b.top, b.right, b.bottom, true);
}

void EmfCanvas::DoArc(const RECT& box, POINT start, POINT end) {
    Recorder& r = *m_recorder;
    if (!r.Active()) return;
    SyncPen(GetPen());
    SyncAttributes(false);
    r.Append(U_EMRARC_set(RectOf(NormalizedRect(box)), PointOf(start), PointOf(end)));
    const RECT b = InclusiveBox(box);
    if (!GetPen().IsNull()) AddBounds(b.left, b.top, b.right, b.bottom, true);
}

void EmfCanvas::DoFillRect(const RECT& rect, const Brush& brush) {
    Recorder& r = *m_recorder;
    // A null brush leaves before any Sync call, so it changes nothing in the player's state.
    if (!r.Active() || brush.IsNull()) return;
    // a rectangle without outline covers one column and row less than its box: the box
    // reaches one further so exactly the rectangle is filled
    SyncPen(Pen::Null());
    // The brush comes from the caller, not from the canvas's selection. The next shape compares
    // its own pen and brush with the mirror and so selects them again.
    SyncBrush(brush);
    SyncAttributes(false);
    const RECT box{rect.left, rect.top, WrapAdd(rect.right, 1), WrapAdd(rect.bottom, 1)};
    r.Append(U_EMRRECTANGLE_set(RectOf(box)));
    // The bounds take the rectangle itself, not the enlarged box: 0 to 10 is recorded as 0 to 9.
    // The subtraction is done in 64-bit so it cannot wrap.
    AddBounds(rect.left, rect.top, std::int64_t{rect.right} - 1, std::int64_t{rect.bottom} - 1, false);
}

void EmfCanvas::DoTextOut(POINT reference, std::string_view text) {
    Recorder& r = *m_recorder;
    if (!r.Active() || text.empty()) return;
    const LOGFONT& font = GetFont();
    SyncFont(font);
    SyncAttributes(true);
    if (r.failed) return;

    // advance widths: the characters' own widths, spread so that they add up to the extent
    const SIZE extent = DoGetTextExtent(font, text);
    // The width cache holds one font at a time; another font makes every entry stale.
    if (!r.widthFont || !(*r.widthFont == font)) {
        r.widthFont = font;
        r.measured.fill(false);
    }
    // Entry i is the summed width of the first i characters, so the last entry is the sum of them
    // all.
    std::vector<std::int64_t> cumulative(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!r.measured[c]) {
            // Negative widths count as 0, which keeps the running sums from falling and the
            // advances below from going negative.
            r.widths[c] = std::max<std::int32_t>(0, DoGetTextExtent(font, text.substr(i, 1)).cx);
            r.measured[c] = true;
        }
        cumulative[i + 1] = cumulative[i] + r.widths[c];
    }
    const std::int64_t sum = cumulative.back();
    const std::int64_t total = std::max<std::int32_t>(0, extent.cx);
    std::vector<std::uint32_t> dx(text.size());
    std::vector<std::uint16_t> wide(text.size());
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Rounds each character's end position, not its width, so rounding errors do not add up.
        // Widths 5, 5, 5 with an extent of 16 end at 5, 11 and 16, giving advances 5, 6, 5. If all
        // widths are 0 the extent is shared evenly: 10 over three characters gives 3, 3, 4.
        const std::int64_t at = sum > 0 ? (total * cumulative[i + 1] + sum / 2) / sum
                                        : total * std::int64_t(i + 1) / std::int64_t(text.size());
        dx[i] = std::uint32_t(at - previous);
        previous = at;
        // Every Windows-1252 character fits one UTF-16 unit, so text, units and advances share one
        // index.
        wide[i] = static_cast<std::uint16_t>(CodePointOfCp1252(static_cast<unsigned char>(text[i])));
    }

    // the box the text covers, turned with the font's escapement about the reference point
    const TEXTMETRIC metrics = DoGetTextMetrics(font);
    const RECT box = TextBox(reference, extent, metrics, GetTextAlign());
    std::int64_t left = box.left, top = box.top, right = std::int64_t{box.right} - 1,
                 bottom = std::int64_t{box.bottom} - 1;
    // Escapement is in tenths of a degree, so multiples of 3600 are whole turns and keep the
    // upright box.
    if (font.lfEscapement % 3600 != 0) {
        const double angle = font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
        const double c = std::cos(angle), s = std::sin(angle);
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const auto& [px, py] : {std::pair{box.left, box.top}, std::pair{box.right, box.top},
                                     std::pair{box.left, box.bottom}, std::pair{box.right, box.bottom}}) {
            const double dxr = double(px) - reference.x, dyr = double(py) - reference.y;
            // The signs suit a y axis that points down: at 900 tenths a corner 10 to the right of
            // the reference point lands 10 above it.
            const double x = reference.x + dxr * c + dyr * s, y = reference.y - dxr * s + dyr * c;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        // Rounds outward so the box still holds all four turned corners.
        left = std::int64_t(std::floor(x0));
        top = std::int64_t(std::floor(y0));
        right = std::int64_t(std::ceil(x1));
        bottom = std::int64_t(std::ceil(y1));
    }
    const U_RECTL bounds{Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)};

    // No option asks for a clipping or opaque rectangle, so an empty one is passed.
    const U_RECTL noRect{0, 0, -1, -1};
    char* emrtext = emrtext_set(PointOf(reference), U_NUM_STR(wide.size()), 2, wide.data(), U_ETO_NONE, noRect,
                                dx.data());
    if (!emrtext) {
        r.failed = true;
        return;
    }
    // Hundredths of a millimetre per pixel, about 26.46 across on the default device. Players use
    // these scales with the compatible graphics mode given below.
    const float scaleX = float(100.0 * m_device.millimeters.cx / m_device.pixels.cx);
    const float scaleY = float(100.0 * m_device.millimeters.cy / m_device.pixels.cy);
    r.Append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, scaleX, scaleY, reinterpret_cast<PU_EMRTEXT>(emrtext)));
    std::free(emrtext);
    // Text is not drawn with the pen, so its box is not widened.
    AddBounds(left, top, right, bottom, false);
}

SIZE EmfCanvas::DoGetTextExtent(const LOGFONT& font, std::string_view text) const {
    // The reference canvas is shared with the caller; its font is put back below, before the
    // result is returned.
    const LOGFONT previous = m_reference.SelectFont(font);
    const SIZE extent = m_reference.GetTextExtent(text);
    m_reference.SelectFont(previous);
    return extent;
}

TEXTMETRIC EmfCanvas::DoGetTextMetrics(const LOGFONT& font) const {
    // Borrows the reference canvas in the same way as DoGetTextExtent.
    const LOGFONT previous = m_reference.SelectFont(font);
    const TEXTMETRIC metrics = m_reference.GetTextMetrics();
    m_reference.SelectFont(previous);
    return metrics;
}

// ---- the file -----------------------------------------------------------------------------

std::vector<std::uint8_t> EmfCanvas::Finish() {
    Recorder& r = *m_recorder;
    // The records are given out once; a second call returns an empty vector.
    if (r.finished) return {};
    // our objects go before the end, the stock ones back in their place
    if (r.penHandle != 0) r.SelectStock(&r.penHandle, U_BLACK_PEN);
    if (r.brushHandle != 0) r.SelectStock(&r.brushHandle, U_WHITE_BRUSH);
    if (r.fontHandle != 0) r.SelectStock(&r.fontHandle, U_SYSTEM_FONT);
    EMFTRACK track{};  // the end record only notes its palette entries (none) there
    r.Append(U_EMREOF_set(0, nullptr, &track));
    // Set after the end record and before the failure check, so that recording is closed whether
    // or not it succeeded.
    r.finished = true;
    if (r.failed) return {};

    const RECT bounds = Bounds();
    // the frame in hundredths of a millimetre on the reference device, inclusive
    const double kx = 100.0 * m_device.millimeters.cx / m_device.pixels.cx;
    const double ky = 100.0 * m_device.millimeters.cy / m_device.pixels.cy;
    U_RECTL frame{};
    if (r.hasBounds) {
        frame.left = Clamp32(std::llround(bounds.left * kx));
        frame.top = Clamp32(std::llround(bounds.top * ky));
        // One is added to reach the exclusive edge, then taken off after scaling. On the default
        // device a right edge of 95 gives 96 pixels, 2540 hundredths, and so 2539.
        frame.right = Clamp32(std::llround((std::int64_t{bounds.right} + 1) * kx) - 1);
        frame.bottom = Clamp32(std::llround((std::int64_t{bounds.bottom} + 1) * ky) - 1);
    } else {
        frame = U_RECTL{0, 0, -1, -1};
    }
    char* header = U_EMRHEADER_set(RectOf(bounds), frame, nullptr, 0, nullptr,
                                   sizel_set(m_device.pixels.cx, m_device.pixels.cy),
                                   sizel_set(m_device.millimeters.cx, m_device.millimeters.cy), 0);
    if (!header) return {};
    auto* h = reinterpret_cast<U_EMRHEADER*>(header);
    // Added up in 64-bit because the header's size field has 32 bits; a larger file is refused
    // rather than written with a wrapped size. The handle count likewise must fit 16 bits.
    const std::uint64_t size = std::uint64_t{h->emr.nSize} + r.body.size();
    if (size > std::numeric_limits<std::uint32_t>::max() || r.peakHandle + 1 > 0xFFFF) {
        std::free(header);
        return {};
    }
    h->nBytes = std::uint32_t(size);
    h->nRecords = r.records + 1;
    // Slot 0 is reserved in a metafile, so the count is one above the highest slot: a peak of 3
    // gives 4.
    h->nHandles = std::uint16_t(r.peakHandle + 1);
    h->nPalEntries = 0;
    std::vector<std::uint8_t> file;
    try {
        file.reserve(size);
        file.insert(file.end(), header, header + h->emr.nSize);
        file.insert(file.end(), r.body.begin(), r.body.end());
    } catch (const std::bad_alloc&) {
        // Leaves an empty result when memory runs out, while the header is still freed below.
        file.clear();
    }
    std::free(header);
    // Gives the memory back at once; the bounds are kept, so Bounds still answers after Finish.
    r.body.clear();
    r.body.shrink_to_fit();
    return file;
}

}  // namespace orv
