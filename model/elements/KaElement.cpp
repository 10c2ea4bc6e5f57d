#include "model/elements/KaElement.h"

#include "model/Archive.h"
#include "model/INotifier.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Geometry.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

// Ids that name no element.
constexpr bool IsElementId(int id) { return id != 0 && id != -1; }

int ClampPenWidth(int width) {
    return std::clamp(width, 0, KaElement::kMaxPenWidth);
}

int ValidPenStyle(int style) {
    return style >= PS_SOLID && style <= PS_ALTERNATE ? style : PS_SOLID;
}

// Brush styles beyond BS_HATCHED, such as pattern brushes, need a bitmap that the record does not
// carry, so they fall back to solid.
int ValidBrushStyle(int style) {
    return style >= BS_SOLID && style <= BS_HATCHED ? style : BS_SOLID;
}

int ValidHatch(int hatch) {
    return hatch >= HS_HORIZONTAL && hatch <= HS_DIAGCROSS ? hatch : HS_HORIZONTAL;
}

// Two large coordinates of the same sign would overflow a 32-bit sum. For -3 and 0 the result is
// -1, not -2.
POINT Midpoint(const POINT& a, const POINT& b) {
    // Division truncates toward zero; the sum is taken in 64-bit.
    return POINT{static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                 static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
}

}  // namespace

KaElement::KaElement(PowerSystem* owner, int id, const POINT* p0, const POINT* p1, int listKind)
    : m_listKind(listKind), m_owner(owner), m_id(id) {
    const POINT a = p0 ? *p0 : POINT{};
    const POINT b = p1 ? *p1 : a;
    m_ends[0] = a;
    m_ends[1] = b;
    m_center = Midpoint(a, b);
    const int width = owner ? owner->GetLineWidth() : 0;
    m_lineColor = owner ? owner->GetLineColor() : 0;
    m_pen = Pen::Solid(ClampPenWidth(width), m_lineColor);
    m_brush = Brush::Solid(m_lineColor);
    if (listKind != kKindVerticalBus && owner)
        m_brush = Brush::Solid(owner->GetBackgroundColor());
}

KaElement::KaElement() = default;

KaElement::~KaElement() {
    m_labels.clear();
    m_labelVisible.clear();
    // The neighbours forget this element. An element without an owner (never filed) reaches
    // nobody.
    for (int end = 0; end < 2; ++end) {
        // The neighbour is looked up before the id is cleared, because the id is the only way to
        // reach it. Without this call it would keep the id of a destroyed element.
        if (IsElementId(m_connectedIds[end])) {
            if (IKaElement* other = FindElement(m_connectedIds[end]))
                other->Disconnect(m_id);
        }
        m_connectedIds[end] = 0;
    }
}

// ---- pen, labels, data ----

int KaElement::GetLineWidth() {
    // Width 0 is the thin one-pixel pen, so callers see it as 1; SetLineWidth makes the reverse
    // change.
    return m_pen.width == 0 ? 1 : m_pen.width;
}

void KaElement::SetLineWidth(int width) {
    // A width of 1 is stored as 0, 250 becomes 100 and -5 becomes 0. Style and colour stay as they
    // are.
    m_pen = Pen{m_pen.style, width == 1 ? 0 : ClampPenWidth(width), m_pen.color};
}

void KaElement::RefreshLabels(const double*) {}

void KaElement::GetDataAndLabelFlags(double**, LabelFlags**) {}

double* KaElement::GetData() {
    return nullptr;
}

void KaElement::SendChangeCommand() {}

char* KaElement::GetNameBuffer() {
    // This is the string's own storage: writing through it bypasses the check in SetName, and the
    // pointer is good only until the name changes or the element is destroyed.
    return m_name.data();
}

void KaElement::SetBarLength(int) {}

int KaElement::GetBarLength() {
    return 0;
}

bool KaElement::IsRemoteMode() {
    return m_owner != nullptr && m_owner->IsRemoteMode();
}

// Gives null for a bad end number, an unconnected end or an id the owner does not know. Otherwise
// the buffer belongs to the neighbour, not to the caller.
char* KaElement::GetConnectedName(int end) {
    if (end != 0 && end != 1)
        return nullptr;
    const int id = m_connectedIds[end];
    if (!IsElementId(id))
        return nullptr;
    IKaElement* other = FindElement(id);
    return other ? other->GetNameBuffer() : nullptr;
}

int KaElement::GetType(bool) {
    return m_listKind;
}

COLORREF KaElement::GetColor() {
    return m_lineColor;
}

bool KaElement::IsAcceptableName(const std::string& name) {
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the test below; as
        // unsigned values they pass, so accented letters are accepted. An empty name passes too.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

void KaElement::SetName(const std::string& name) {
    if (IsAcceptableName(name))
        m_name = name;
}

bool KaElement::FillSolverRecord(void*) {
    return false;
}

std::string& KaElement::GetName() {
    return m_name;
}

// Appends to the list without clearing it. An element attached at both ends is added twice, and an
// id that resolves to nothing is left out.
void KaElement::GetConnectedElements(std::vector<IKaElement*>& out) {
    out.reserve(out.size() + 2);
    for (int end = 0; end < 2; ++end) {
        if (!IsElementId(m_connectedIds[end]))
            continue;
        if (IKaElement* other = FindElement(m_connectedIds[end]))
            out.push_back(other);
    }
}

int KaElement::GetID() {
    return m_id;
}

IKaElement* KaElement::FindElement(int id) {
    return m_owner ? m_owner->GetElementById(id) : nullptr;
}

double KaElement::GetBaseMVA() {
    return PowerSystem::kBaseMVA;
}

int KaElement::IsInService() {
    return m_inService;
}

int KaElement::GetClassType() {
    return kBaseClassType;
}

void KaElement::SetInService(bool on) {
    // Stores exactly 1 or 0, then lets the class rebuild its label texts through the virtual
    // RefreshLabels, which does nothing in the base.
    m_inService = on ? 1 : 0;
    RefreshLabels(nullptr);
}

int* KaElement::GetConnectionIds() {
    return m_connectedIds;
}

void KaElement::SetOwner(PowerSystem* owner) {
    m_owner = owner;
}

bool KaElement::WriteCDFRecord(std::string&, int*) {
    return false;
}

// ---- the base record ----

void KaElement::Serialize(Archive& ar) {
    // The write order is the file format: the reading half below must take the same fields in the
    // same order and widths, or everything after the first difference is misread. The label flags
    // are written, but the labels themselves are not.
    if (ar.IsStoring()) {
        ar.WriteI32(m_id);
        ar.WriteRect(m_rect);
        ar.WriteString(m_name);
        ar.WriteI8(m_inService);
        ar.WriteByte(m_sideFlag ? 1 : 0);
        ar.WriteByte(m_selected ? 1 : 0);
        ar.WriteByte(m_userFlag ? 1 : 0);
        ar.WritePoint(m_ends[0]);
        ar.WritePoint(m_ends[1]);
        ar.WriteI32(m_connectedIds[0]);
        ar.WriteI32(m_connectedIds[1]);
        ar.WriteI8(m_selectedLabel);
        ar.WriteColor(m_lineColor);
        ar.WriteColor(m_brush.color);
        ar.WriteI32(m_brush.hatch);
        ar.WriteI32(m_brush.style);
        ar.WriteColor(m_pen.color);
        ar.WriteI32(m_pen.style);
        // The width travels as the x of a point, as in the Windows LOGPEN structure; y is written
        // as 0 and ignored on reading.
        ar.WritePoint(POINT{m_pen.width, 0});
        ar.WriteByteArray(m_labelVisible);
        return;
    }

    m_id = ar.ReadI32();
    m_rect = ar.ReadRect();
    m_name = ar.ReadString();
    m_inService = ar.ReadI8();
    // Only a stored 1 counts as set; any other byte reads as 0.
    m_sideFlag = ar.ReadByte() == 1 ? 1 : 0;
    m_selected = ar.ReadByte() == 1;
    m_userFlag = ar.ReadByte() == 1;
    m_ends[0] = ar.ReadPoint();
    m_ends[1] = ar.ReadPoint();
    m_connectedIds[0] = ar.ReadI32();
    m_connectedIds[1] = ar.ReadI32();
    m_selectedLabel = ar.ReadI8();
    m_lineColor = ar.ReadColor();
    // Brush and pen parts are read into locals first, since they are stored in another order than
    // the structures take them and are brought into range before use.
    const COLORREF brushColor = ar.ReadColor();
    const int brushHatch = ar.ReadI32();
    const int brushStyle = ar.ReadI32();
    m_brush = Brush{ValidBrushStyle(brushStyle), brushColor, ValidHatch(brushHatch)};
    const COLORREF penColor = ar.ReadColor();
    const int penStyle = ar.ReadI32();
    const POINT penWidth = ar.ReadPoint();
    m_pen = Pen{ValidPenStyle(penStyle), ClampPenWidth(penWidth.x), penColor};
    m_labelVisible = ar.ReadByteArray();
    // Without labels there is no count to check the flags against, so they stay as read for the
    // class that builds its labels later. Only an index below -1 can be ruled out here.
    if (!m_labels.empty())
        ReconcileLabelFlags();
    else if (m_selectedLabel < -1)
        m_selectedLabel = -1;
    // An element and one of its labels are never selected together.
    if (m_selectedLabel != -1)
        m_selected = false;
}

// ---- editing ----

bool KaElement::EditProperties() {
    return false;
}

bool KaElement::EditFormat() {
    if (m_owner == nullptr)
        return false;
    // The request gets this list by pointer, filled with the current font and colour of each
    // label, and the edited values are read back from it.
    FontSettingList fonts;
    fonts.reserve(m_labels.size());
    for (const auto& label : m_labels)
        fonts.push_back(FontSetting(*label->GetFont(), label->GetColor()));
    const std::intptr_t answer = m_owner->RequestElementFormat(this, &fonts);
    // An answer of -1 leaves the element unchanged; any other answer is the new line colour.
    if (answer == -1)
        return false;
    SetColor(static_cast<COLORREF>(answer));
    // The list may come back with a different length, so only positions present in both are
    // applied.
    const std::size_t n = std::min(fonts.size(), m_labels.size());
    for (std::size_t i = 0; i < n; ++i) {
        m_labels[i]->SetColor(fonts[i].color);
        m_labels[i]->SetFont(&fonts[i].logFont);
    }
    return true;
}

void KaElement::DisconnectAll() {
    for (int end = 0; end < 2; ++end) {
        const int id = m_connectedIds[end];
        // An end holding -1 is skipped and keeps that value, so it still takes no connection
        // afterwards; DetachFromNeighbours resets it to 0.
        if (!IsElementId(id))
            continue;
        if (IKaElement* other = FindElement(id))
            other->Disconnect(GetID());
        m_connectedIds[end] = 0;
    }
}

bool KaElement::DeleteSelectedLabel() {
    // A selected label of -1 turns into a huge index here, for which GetLabel returns null.
    // Returns true when there was no label to hide and false when one was hidden.
    PrimitiveText* label = GetLabel(static_cast<std::size_t>(m_selectedLabel));
    if (m_selectedLabel < 0 || label == nullptr)
        return true;
    if (static_cast<std::size_t>(m_selectedLabel) < m_labelVisible.size())
        m_labelVisible[m_selectedLabel] = 0;
    label->SetSelected(false);
    m_selected = false;
    return false;
}

void KaElement::SetSelected(bool on) {
    m_selected = on;
    // Whether turned on or off, this also ends a label selection, which keeps element and label
    // from being selected together.
    if (PrimitiveText* label = m_selectedLabel >= 0 ? GetLabel(m_selectedLabel) : nullptr)
        label->SetSelected(false);
    m_selectedLabel = -1;
}

bool KaElement::HitTest(const POINT* p) {
    if (p == nullptr)
        return false;
    // The rectangle takes precedence over the labels: a point inside both selects the element. A
    // miss on both leaves nothing selected.
    if (PtInRect(m_rect, *p)) {
        m_selected = true;
        if (PrimitiveText* label = m_selectedLabel >= 0 ? GetLabel(m_selectedLabel) : nullptr)
            label->SetSelected(false);
        m_selectedLabel = -1;
        return true;
    }
    m_selected = false;
    return SelectLabelAt(p);
}

bool KaElement::SelectLabelAt(const POINT* p) {
    // Hidden labels are tried like shown ones; the first that holds the point is selected
    // and every other label is not.
    int hit = -1;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (hit < 0 && m_labels[i]->HitTest(p))
            hit = static_cast<int>(i);
        else
            m_labels[i]->SetSelected(false);
    }
    // The position is kept in a signed byte, so a label beyond position 127 counts as no
    // selection.
    m_selectedLabel = static_cast<std::int8_t>(hit < 0 || hit > 127 ? -1 : hit);
    return m_selectedLabel >= 0;
}

bool KaElement::AutoConnect() {
    return false;
}

// Compares the free ends with the left and right sides of the bar; top and bottom are not
// measured. The end may be written even when the result is false, so use it only after true.
bool KaElement::HitTestFreeEnd(const RECT* bar, int* end) {
    if (bar == nullptr)
        return false;
    // Classes whose ends follow a polyline must refresh them first, or old positions would be
    // measured.
    UpdateEndPoints();
    std::int64_t best = 99999;
    const POINT leftTop{bar->left, bar->top}, leftBottom{bar->left, bar->bottom};
    const POINT rightTop{bar->right, bar->top}, rightBottom{bar->right, bar->bottom};
    for (int e = 0; e < 2; ++e) {
        if (!IsEndFree(e))
            continue;
        const std::int64_t toLeft = DistanceToSegment(&leftTop, &leftBottom, &m_ends[e], nullptr);
        if (toLeft < best) {
            best = toLeft;
            // End 1 is reported as -1, which IsEndFree and GetConnectionPoint accept as end 1. The
            // strict comparison lets the first candidate win a tie.
            if (end) *end = e == 0 ? 0 : -1;
        }
        const std::int64_t toRight =
            DistanceToSegment(&rightTop, &rightBottom, &m_ends[e], nullptr);
        if (toRight < best) {
            best = toRight;
            if (end) *end = e == 0 ? 0 : -1;
        }
    }
    // Distances are squared: 7 units away gives 49 and counts, 8 units gives 64 and does not.
    return best < kFreeEndReach;
}

void KaElement::MoveConnectionPoint(int id, const POINT* delta) {
    if (delta == nullptr)
        return;
    for (int end = 0; end < 2; ++end) {
        // If the same element is attached at both ends, both move. Unlike SetConnectionPoint, this
        // does not recompute the rectangle.
        if (m_connectedIds[end] == id) {
            m_ends[end].x = WrapAdd(m_ends[end].x, delta->x);
            m_ends[end].y = WrapAdd(m_ends[end].y, delta->y);
        }
    }
}

bool KaElement::Connect(int id, const POINT* point) {
    if (point == nullptr)
        return false;
    // The point must match an end exactly. When both ends coincide, end 0 gets the id, and an id
    // already there is replaced.
    if (*point == m_ends[0]) {
        m_connectedIds[0] = id;
        return true;
    }
    if (*point == m_ends[1]) {
        m_connectedIds[1] = id;
        return true;
    }
    return false;
}

void KaElement::Disconnect(int id) {
    // Clears only this side of the link. The caller removes the other side, so two neighbours do
    // not call each other in a loop.
    for (int& connected : m_connectedIds) {
        if (connected == id)
            connected = 0;
    }
}

void KaElement::Draw(Canvas* dc) {
    if (dc == nullptr)
        return;
    Pen oldPen;
    Brush oldBrush;
    bool brushSelected = false;
    if (m_selected) {
        oldPen = dc->SelectPen(Pen{m_pen.style, m_pen.width, kSelectedColor});
        if (m_listKind == kKindVerticalBus) {
            oldBrush = dc->SelectBrush(Brush{m_brush.style, kSelectedColor, m_brush.hatch});
            brushSelected = true;
        }
    } else {
        oldPen = dc->SelectPen(m_pen);
        oldBrush = dc->SelectBrush(m_brush);
        brushSelected = true;
    }

    // A flag of 0 hides a label; every other value shows it (the line family uses 2 for a
    // label shown in its second form).
    const std::size_t shown = std::min(m_labels.size(), m_labelVisible.size());
    for (std::size_t i = 0; i < shown; ++i) {
        if (m_labelVisible[i] != 0)
            m_labels[i]->Draw(dc);
    }

    if (!m_selected && IsOverloaded())
        dc->SelectPen(Pen{m_pen.style, m_pen.width, kOverloadColor});
    DrawShape(dc);

    dc->SelectPen(oldPen);
    if (brushSelected)
        dc->SelectBrush(oldBrush);
}

void KaElement::SetFillColor(COLORREF color) {
    if (m_listKind == kKindVerticalBus)
        return;
    m_brush = Brush{m_brush.style, color, m_brush.hatch};
}

POINT* KaElement::GetConnectionPoint(int endOrId) {
    // 0, 1 and -1 are read as end numbers before the ids are compared; any other value is looked
    // up as the id of an attached element.
    if (endOrId == 0)
        return &m_ends[0];
    if (endOrId == 1 || endOrId == -1)
        return &m_ends[1];
    if (m_connectedIds[0] == endOrId)
        return &m_ends[0];
    if (m_connectedIds[1] == endOrId)
        return &m_ends[1];
    Notify("KaElement::GetConnectionPoint, .. nesto ne valja!");
    // The result is never null: an unknown id is reported and answered with end 0.
    return &m_ends[0];
}

void KaElement::SetConnectionPoint(const POINT* p, int end) {
    if (p == nullptr)
        return;
    m_ends[end != 0 ? 1 : 0] = *p;
    RecalcBoundingRect();
}

RECT* KaElement::GetBoundingRect() {
    return &m_rect;
}

bool KaElement::OnPlacementEvent(int, int, const POINT*) {
    return false;
}

void KaElement::Move(int dx, int dy) {
    // With a label selected only that label moves; the element, its neighbours and its other
    // labels stay in place.
    if (m_selectedLabel >= 0) {
        if (PrimitiveText* label = GetLabel(m_selectedLabel))
            label->Offset(dx, dy, m_owner);
        return;
    }
    // Both the old and the new rectangle are marked for repainting, so the element is erased where
    // it was and drawn where it now is.
    InvalidateRect(m_rect);
    OffsetRect(m_rect, dx, dy);
    InvalidateRect(m_rect);
    MoveConnectedElements(dx, dy);
    for (auto& label : m_labels)
        label->Offset(dx, dy, m_owner);
}

bool KaElement::GetUserFlag() {
    return m_userFlag;
}

void KaElement::SetUserFlag(std::uint8_t flag) {
    m_userFlag = flag != 0;
}

void KaElement::SetID(int id) {
    // The new id is set before the owner is asked to connect the element at end 0 to it, with this
    // element's end 0 as the meeting point.
    m_id = id;
    if (IsElementId(m_connectedIds[0]) && m_owner)
        m_owner->ConnectToElement(m_connectedIds[0], id, &m_ends[0]);
}

POINT* KaElement::GetCenter() {
    return &m_center;
}

std::int64_t KaElement::DistanceTo(const POINT* p, POINT* nearest) {
    // The largest value keeps a missing point from winning a search for the nearest element. Other
    // results are squared distances.
    if (p == nullptr)
        return std::numeric_limits<std::int64_t>::max();
    return DistanceToSegment(&m_ends[0], &m_ends[1], p, nearest);
}

RECT* KaElement::GetFullRect(RECT* out) {
    // The rectangle is recomputed even when out is null. Hidden labels are included in the union
    // as well.
    RecalcBoundingRect();
    RECT full = m_rect;
    for (const auto& label : m_labels)
        UnionRect(full, full, *label->GetRect());
    if (out == nullptr)
        return nullptr;
    *out = full;
    return out;
}

bool KaElement::MayDrawInto(const RECT& box) {
    RecalcBoundingRect();
    RECT full = m_rect;
    for (const auto& label : m_labels)
        UnionRect(full, full, label->GetReach());
    full = NormalizedRect(full);
    // the pen, the selection marks and the overload colour reach a little beyond
    const std::int64_t margin = 8 + std::max(0, m_pen.width);
    return std::int64_t{full.left} - margin < box.right && box.left < std::int64_t{full.right} + margin &&
           std::int64_t{full.top} - margin < box.bottom && box.top < std::int64_t{full.bottom} + margin;
}

void KaElement::Delete() {
    // The element must have been created with new, and nothing may use it after this call.
    delete this;
}

// ---- added by the base ----

void KaElement::PlaceLabels(const POINT*) {}

bool KaElement::IsOverloaded() {
    return false;
}

void KaElement::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    dc->MoveTo(m_ends[0]);
    dc->LineTo(m_ends[1]);
}

void KaElement::RecalcBoundingRect() {}

bool KaElement::IsEndFree(int end) {
    if (end == -1)
        end = 1;
    if (end != 0 && end != 1)
        return false;
    // An end holding -1 is not free: it is unconnected but takes no connection.
    return m_connectedIds[end] == 0;
}

void KaElement::UpdateEndPoints() {}

void KaElement::DetachFromNeighbours() {
    for (int end = 0; end < 2; ++end) {
        if (IsElementId(m_connectedIds[end])) {
            if (IKaElement* other = FindElement(m_connectedIds[end]))
                other->Disconnect(m_id);
        }
        // Unlike DisconnectAll, this also turns -1 into 0, so after the call both ends count as
        // free.
        m_connectedIds[end] = 0;
    }
}

void KaElement::MoveConnectedElements(int dx, int dy) {
    static const char* const kMessages[2] = {
        "NEsto ne stima u KaElement::MoveConnectedElements 0",
        "NEsto ne stima u KaElement::MoveConnectedElements 1",
    };
    for (int end = 0; end < 2; ++end) {
        // 0 is a free end; -1 an end that takes no connection.
        if (!IsElementId(m_connectedIds[end]))
            continue;
        // An id the owner cannot resolve is reported with the message for that end, and the other
        // end is still handled.
        if (IKaElement* other = FindElement(m_connectedIds[end]))
            other->Move(dx, dy);
        else
            Notify(kMessages[end]);
    }
}

void KaElement::DrawSelectionHandles(Canvas* dc) {
    if (dc == nullptr)
        return;
    const POINT corners[4] = {
        {m_rect.left, m_rect.top},
        {m_rect.right, m_rect.top},
        {m_rect.left, m_rect.bottom},
        {m_rect.right, m_rect.bottom},
    };
    // A corner at (10, 20) is passed as 9, 19, 11, 21. The pen and brush already in the canvas are
    // used.
    for (const POINT& c : corners)
        dc->Rectangle(WrapSub(c.x, 1), WrapSub(c.y, 1), WrapAdd(c.x, 1), WrapAdd(c.y, 1));
}

void KaElement::SetDirections(const BusDirection*) {}

void KaElement::SanitizeLoadedState() {
    // Must come first: it clears a selected label that does not exist, so the test below sees a
    // valid value and does not deselect the element without cause.
    ReconcileLabelFlags();
    if (m_selectedLabel != -1)
        m_selected = false;
    for (auto& label : m_labels) {
        const LOGFONT font = BoundedFont(*label->GetFont());
        // The font is set again only when a bound changed it.
        if (!(font == *label->GetFont()))
            label->SetFont(&font);
    }
}

LOGFONT KaElement::BoundedFont(LOGFONT font) {
    // The sign is kept because a negative height means character height in a LOGFONT: -9000
    // becomes -500. The angles are in tenths of a degree, so 3600 is a full turn.
    font.lfHeight = std::clamp(font.lfHeight, -kMaxFontHeight, kMaxFontHeight);
    font.lfWidth = std::clamp(font.lfWidth, -kMaxFontHeight, kMaxFontHeight);
    font.lfWeight = std::clamp(font.lfWeight, 0, kMaxFontWeight);
    font.lfEscapement = std::clamp(font.lfEscapement, -3600, 3600);
    font.lfOrientation = std::clamp(font.lfOrientation, -3600, 3600);
    return font;
}

// ---- helpers ----

std::int64_t KaElement::DistanceToSegment(const POINT* a, const POINT* b, const POINT* p,
                                          POINT* nearest) {
    if (a == nullptr || b == nullptr || p == nullptr)
        return std::numeric_limits<std::int64_t>::max();
    return SegmentDistanceSquared(*a, *b, *p, nearest, NearestRounding::HalfDown);
}

void KaElement::SetColor(COLORREF c) {
    m_lineColor = c;
    m_pen = Pen{m_pen.style, m_pen.width, c};
    if (m_listKind == kKindVerticalBus)
        m_brush = Brush{m_brush.style, c, m_brush.hatch};
}

void KaElement::ApplyLabelFonts() {
    if (m_owner == nullptr)
        return;
    for (auto& label : m_labels) {
        label->SetFont(m_owner->GetLabelLogFont());
        label->SetColor(m_owner->GetFontColor());
    }
}

PrimitiveText* KaElement::GetLabel(std::size_t i) const {
    return i < m_labels.size() ? m_labels[i].get() : nullptr;
}

void KaElement::ClearLabels() {
    m_labels.clear();
    m_labelVisible.clear();
    // With no labels left, an old index would point at nothing or at a label added later.
    m_selectedLabel = -1;
}

PrimitiveText* KaElement::AppendLabel(const POINT* p, std::uint8_t visible) {
    m_labels.push_back(std::make_unique<PrimitiveText>(p));
    // Labels and flags are parallel lists, so each append must extend both. The label belongs to
    // this element; the returned pointer is only borrowed.
    m_labelVisible.push_back(visible);
    return m_labels.back().get();
}

void KaElement::ReconcileLabelFlags() {
    // With three labels and two flags, the third label gets 0 and is hidden; with five flags, the
    // last two are dropped.
    m_labelVisible.resize(m_labels.size(), 0);
    if (m_selectedLabel < -1 || m_selectedLabel >= static_cast<int>(m_labels.size()))
        m_selectedLabel = -1;
}

void KaElement::InvalidateRect(const RECT& r) {
    if (m_owner)
        m_owner->InvalidateElementRect(&r, nullptr);
}

}  // namespace orv
