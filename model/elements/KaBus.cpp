/*
 * Implements the bus bars: their geometry, data block, labels and the list of attached ids. An
 * attachment is recorded on both sides, by id, and ids are looked up again at each use, so one
 * that finds no element is skipped. Loops that pass a change on to the neighbours walk a copy of
 * the list, so they stay valid if a neighbour's reaction edits it. AutoConnect and DistanceTo
 * share the bar's centre line and place connection points 20 pixels off it. Serialize stores and
 * loads the fields in one fixed order, with the labels last.
 */
#include "model/elements/KaBus.h"

#include "model/Archive.h"
#include "model/IPowerSystem.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaDeviceNumbers.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <limits>

namespace orv {

namespace {

constexpr int kMaxBusType = 8;
// The degree sign as a single Latin-1 byte, so that one %c can print it.
constexpr char kDegreeSign = static_cast<char>(0xB0);

}  // namespace

// The vertical kind is passed for both orientations, which puts horizontal bars in the same list;
// GetClassType tells them apart.
KaBus::KaBus(PowerSystem* owner, int id, const POINT* p, int vertical)
    : KaElement(owner, id, p, nullptr, kKindVerticalBus), m_vertical(vertical ? 1 : 0) {
    const POINT at = p ? *p : POINT{};
    m_ends[1] = POINT{at.x, WrapSub(at.y, 40)};
    m_center = POINT{at.x, HalfSum(at.y, m_ends[1].y)};

    // For p = (100, 200) the vertical bar is (98, 200, 102, 240) and the horizontal one (100, 198,
    // 140, 202).
    if (m_vertical)
        m_rect = RECT{WrapSub(at.x, kBarHalfThickness), at.y, WrapAdd(at.x, kBarHalfThickness),
                      WrapAdd(at.y, m_barLength)};
    else
        m_rect = RECT{at.x, WrapSub(at.y, kBarHalfThickness), WrapAdd(at.x, m_barLength),
                      WrapAdd(at.y, kBarHalfThickness)};

    const POINT namePos = m_vertical ? POINT{WrapSub(at.x, 15), WrapSub(at.y, 15)}
                                     : POINT{WrapSub(at.x, 30), WrapSub(at.y, 15)};
    const POINT voltagePos = m_vertical ? POINT{WrapSub(at.x, 20), WrapAdd(at.y, 43)}
                                        : POINT{WrapAdd(at.x, 45), WrapSub(at.y, 15)};
    // The order of these two calls fixes the label indices: the name becomes 0 and the voltage 1.
    AppendLabel(&namePos, 1);
    AppendLabel(&voltagePos, 1)->SetText("V=1.0/0.0");

    m_data[kBaseVoltage] = 100.0;
    m_data[kVoltage] = 1.0;
    m_data[kAngle] = 0.0;
    m_data[kDesiredVoltage] = 1.0;
    m_data[kBusType] = 1;

    ApplyLabelFonts();
    // This comes last because it reads m_rect and m_vertical and gives out m_id. During
    // construction the call resolves to KaBus's own version, for a horizontal bar too.
    AutoConnect();
}

KaBus::KaBus() {
    m_listKind = kKindVerticalBus;
    const POINT origin{};
    // Two placeholder labels, whose position, font and colours Serialize replaces from the record.
    AppendLabel(&origin, 1);
    AppendLabel(&origin, 1);
}

KaBus::~KaBus() {
    // The neighbours must be told here: once the base destructor runs, m_attached no longer
    // exists.
    DetachFromNeighbours();
    m_attached.clear();
}

// ---- labels and data ----

void KaBus::RefreshLabels(const double* values) {
    if (values) {
        // Copies entries 0 to 6, so values must hold at least seven doubles; the reserved entry,
        // the controlled bus and the remote share stay as they were.
        for (int i = 0; i <= kVmax; ++i)
            m_data[i] = values[i];
    }
    const char* format = IsRemoteMode() ? "%.3g/%.3g%c" : "V=%.3g/%.3g%c";
    // The per-unit voltage is scaled by the base: 1.02 at base 100 and angle -5.3 shows as
    // V=102/-5.3 and the degree sign. Three significant digits are kept, so 345.6 shows as 346.
    const std::string text =
        Format(format, m_data[kVoltage] * m_data[kBaseVoltage], m_data[kAngle], kDegreeSign);
    if (PrimitiveText* label = GetLabel(kVoltageLabel))
        label->SetText(text);
    if (PrimitiveText* label = GetLabel(kNameLabel))
        label->SetText(m_name);
}

void KaBus::GetDataAndLabelFlags(double** data, LabelFlags** flags) {
    // The pointers lead to the live members, so what a caller writes through them changes the bus
    // at once.
    if (data)
        *data = m_data;
    if (flags)
        *flags = &m_labelVisible;
}

double* KaBus::GetData() {
    return m_data;
}

void KaBus::SetBarLength(int length) {
    m_barLength = length;
    RecalcBoundingRect();
}

int KaBus::GetBarLength() {
    return m_barLength;
}

void KaBus::SetName(const std::string& name) {
    KaElement::SetName(name);
    if (PrimitiveText* label = GetLabel(kNameLabel))
        label->SetText(m_name);
}

int KaBus::GetBusType() const {
    return TruncateToInt32(m_data[kBusType]);
}

// ---- connections ----

void KaBus::GetConnectedElements(std::vector<IKaElement*>& out) {
    out.reserve(out.size() + m_attached.size());
    // Goes two steps, from the bus to each attached line and on to the line's far end. Two
    // parallel lines to the same bus add that bus twice, and a line with both ends here adds
    // nothing.
    for (const std::int32_t id : m_attached) {
        IKaElement* element = FindElement(id);
        if (element == nullptr || element->GetType(false) != kKindLine)
            continue;
        std::vector<IKaElement*> ends;
        element->GetConnectedElements(ends);
        for (IKaElement* other : ends) {
            if (other->GetID() != m_id && other->GetType(false) == kKindVerticalBus)
                out.push_back(other);
        }
    }
}

void KaBus::SetInService(bool on) {
    // The base call runs even when the bus is reached again through a neighbour; only the passing
    // on is guarded. If A and B list each other, A switches B, B calls A, and A returns at the
    // flag.
    KaElement::SetInService(on);
    // A document may list buses under each other; switch each bus once per call.
    if (m_switching)
        return;
    m_switching = true;
    // Walk a copy: switching an element never changes this list, but be safe against it.
    const std::vector<std::int32_t> attached = m_attached;
    for (const std::int32_t id : attached) {
        if (IKaElement* element = FindElement(id))
            element->SetInService(on);
    }
    m_switching = false;
}

bool KaBus::EditProperties() {
    return m_owner != nullptr && m_owner->RequestElementProperties(this, 0) == 1;
}

void KaBus::DisconnectAll() {
    // The neighbours come first: with the list already empty, none of them would be told to drop
    // this bus's id.
    DetachFromNeighbours();
    m_attached.clear();
}

void KaBus::GetCentreLine(POINT* from, POINT* to) const {
    if (m_vertical) {
        const std::int32_t x = HalfSum(m_rect.left, m_rect.right);
        *from = POINT{x, m_rect.top};
        *to = POINT{x, m_rect.bottom};
    } else {
        const std::int32_t y = HalfSum(m_rect.top, m_rect.bottom);
        *from = POINT{m_rect.left, y};
        *to = POINT{m_rect.right, y};
    }
}

POINT KaBus::OffBar(POINT onLine, const POINT& toward) const {
    // With the line at x 100, a target at 130 gives 120; a target at 100 or less gives 80.
    if (m_vertical)
        onLine.x = onLine.x < toward.x ? WrapAdd(onLine.x, kConnectionOffset)
                                       : WrapSub(onLine.x, kConnectionOffset);
    else
        onLine.y = onLine.y < toward.y ? WrapAdd(onLine.y, kConnectionOffset)
                                       : WrapSub(onLine.y, kConnectionOffset);
    return onLine;
}

bool KaBus::AutoConnect() {
    if (m_owner == nullptr)
        return false;
    bool attached = false;
    int position = 0;
    const RECT bar = m_rect;
    IKaElement* element = nullptr;
    int end = 0;
    // The position is the search's cursor and must survive from one round to the next. The search
    // box is a copy of the rectangle, taken before anything is attached.
    while (m_owner->FindElementEndAt(&position, kKindLine, &bar, &element, &end)) {
        if (element == nullptr)
            continue;
        // Copied because SetConnectionPoint below moves this end, while the side of the bar is
        // chosen from where it was.
        const POINT p = *element->GetConnectionPoint(end);
        Connect(element->GetID(), &p);
        POINT from, to, nearest;
        GetCentreLine(&from, &to);
        DistanceToSegment(&from, &to, &p, &nearest);
        // Across the bar toward the end: N.x - 20 when N lies right of (or at) the end.
        POINT n = nearest;
        // With the centre line at x 100, an end at 90 goes to 80 and one at 115 goes to 120. An
        // end exactly on the line also goes to 120, whereas OffBar would give 80.
        if (m_vertical)
            n.x = n.x > p.x ? WrapSub(n.x, kConnectionOffset) : WrapAdd(n.x, kConnectionOffset);
        else
            n.y = n.y > p.y ? WrapSub(n.y, kConnectionOffset) : WrapAdd(n.y, kConnectionOffset);
        element->SetConnectionPoint(&n, end);
        // The second half of the link: the line now names this bus as well. DrawShape needs both
        // halves, as it skips an element that does not hold the bus's id.
        element->Connect(m_id, &n);
        attached = true;
    }
    return attached;
}

// A bus has no connection point of its own to drag, so one listed under another bus stays put when
// that one moves.
void KaBus::MoveConnectionPoint(int, const POINT*) {}

bool KaBus::Connect(int id, const POINT*) {
    m_attached.push_back(id);
    return true;
}

void KaBus::Disconnect(int id) {
    // Removes each copy of the id, so a single call undoes repeated Connects of the same element.
    m_attached.erase(std::remove(m_attached.begin(), m_attached.end(), id), m_attached.end());
}

std::int64_t KaBus::DistanceTo(const POINT* p, POINT* nearest) {
    // The largest value keeps a missing point from ever looking close.
    if (p == nullptr)
        return std::numeric_limits<std::int64_t>::max();
    POINT from, to, onLine;
    GetCentreLine(&from, &to);
    // The distance runs to the centre line, but the point returned lies 20 pixels off it. For a
    // line at x 100 from y 200 to 240 and p = (130, 210), the squared distance is 900 and the
    // nearest point (120, 210).
    const std::int64_t distance = DistanceToSegment(&from, &to, p, &onLine);
    if (nearest)
        *nearest = OffBar(onLine, *p);
    return distance;
}

void KaBus::DetachFromNeighbours() {
    // Tells the other side only; this bus's own list is left for the caller to clear.
    const std::vector<std::int32_t> attached = m_attached;
    for (const std::int32_t id : attached) {
        if (IKaElement* element = FindElement(id))
            element->Disconnect(m_id);
    }
}

void KaBus::MoveConnectedElements(int dx, int dy) {
    const POINT delta{dx, dy};
    const std::vector<std::int32_t> attached = m_attached;
    for (const std::int32_t id : attached) {
        // The bus passes its own id so that the neighbour can tell which of its ends to shift.
        if (IKaElement* element = FindElement(id))
            element->MoveConnectionPoint(m_id, &delta);
    }
}

// ---- drawing ----

void KaBus::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    dc->Rectangle(m_rect);
    const std::int32_t centreX = HalfSum(m_rect.left, m_rect.right);
    const std::int32_t centreY = HalfSum(m_rect.top, m_rect.bottom);
    for (const std::int32_t id : m_attached) {
        IKaElement* element = FindElement(id);
        if (element == nullptr)
            continue;
        // An element that no longer names this bus is drawn unconnected: no stub and no
        // message from inside painting.
        const int* ends = element->GetConnectionIds();
        if (ends == nullptr || (ends[0] != m_id && ends[1] != m_id))
            continue;
        // The check above ensures that one end holds this bus's id, which is what the lookup by id
        // relies on.
        const POINT at = *element->GetConnectionPoint(m_id);
        if (m_vertical)
            dc->MoveTo(centreX, at.y);
        else
            dc->MoveTo(at.x, centreY);
        dc->LineTo(at);

        // In service gives a small square in the current brush; out of service gives a larger one
        // filled with the background colour, so it looks hollow.
        if (element->IsInService()) {
            dc->Rectangle(WrapSub(at.x, 2), WrapSub(at.y, 2), WrapAdd(at.x, 2), WrapAdd(at.y, 2));
        } else {
            const COLORREF open = m_owner ? m_owner->GetBackgroundColor() : 0xFFFFFF;
            const Brush previous = dc->SelectBrush(Brush::Solid(open));
            dc->Rectangle(WrapSub(at.x, 3), WrapSub(at.y, 3), WrapAdd(at.x, 3), WrapAdd(at.y, 3));
            // Put back at once, because the next attachment's square may need the original brush.
            dc->SelectBrush(previous);
        }
    }
}

void KaBus::RecalcBoundingRect() {
    if (m_vertical)
        m_rect.bottom = WrapAdd(m_rect.top, m_barLength);
    else
        m_rect.right = WrapAdd(m_rect.left, m_barLength);
}

// ---- bus type and directions ----

void KaBus::UpdateTypeForConnection(int kind) {
    const int type = GetBusType();
    switch (kind) {
    case kKindGenerator:
    case kKindSyncCompensator:
    case kKindVarCompensator:
        // Only type 1 is raised here, so a swing bus (0) keeps its type when a generator attaches,
        // while a bank below overrides any type. Disconnect does not turn the type back.
        if (type == 1)
            m_data[kBusType] = 4;
        break;
    case kKindVarCapacitorBank:
    case kKindVarReactorBank:
        if (type != kBankControlledBusType)
            m_data[kBusType] = kBankControlledBusType;
        break;
    default:
        break;
    }
}

void KaBus::SetDirections(const BusDirection* d) {
    if (d == nullptr || m_owner == nullptr)
        return;
    if (d->hasGenerator) {
        if (IKaElement* generator = m_owner->FindAttachedElement(this, kKindGenerator, 0)) {
            // Written straight into the device's own data block, so the index must match that
            // block's layout. A factor whose flag is off, or whose device is absent, changes
            // nothing.
            if (double* data = generator->GetData())
                data[13] = d->kPgen;
        }
    }
    if (d->hasLoad) {
        if (IKaElement* load = m_owner->FindAttachedElement(this, kKindLoad, 0)) {
            if (double* data = load->GetData()) {
                data[7] = d->kPload;
                data[8] = d->kQload;
            }
        }
    }
}

// ---- record ----

void KaBus::Serialize(Archive& ar) {
    // The base part leads the record. Below, both branches must keep the same order and widths, or
    // every later field is misread.
    KaElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteIntList(m_attached);
        ar.WriteI32(m_barLength);
        ar.WriteByte(m_reserved ? 1 : 0);
        ar.WriteF64(m_data[kBaseVoltage]);
        ar.WriteF64(m_data[kVoltage]);
        ar.WriteF64(m_data[kAngle]);
        ar.WriteF64(m_data[kDesiredVoltage]);
        // The block holds doubles, but the type, the reserved entry, the controlled bus and the
        // remote share are stored as integers, so any fraction is lost.
        ar.WriteByte(TruncateToLow8(m_data[kBusType]));
        ar.WriteF64(m_data[kVmin]);
        ar.WriteF64(m_data[kVmax]);
        ar.WriteU16(TruncateToLow16(m_data[kReserved]));
        ar.WriteI32(TruncateToInt32(m_data[kControlledBus]));
        ar.WriteByte(TruncateToLow8(m_data[kRemoteShare]));
        ar.WriteI32(m_vertical);
        for (int i = 0; i < kLabelCount; ++i)
            GetLabel(i)->Serialize(ar);
        return;
    }

    // Ids are added to the list, not put in its place, so loading expects a bus with nothing
    // attached yet.
    for (const std::int32_t id : ar.ReadIntList())
        m_attached.push_back(id);
    m_barLength = ar.ReadI32();
    m_reserved = ar.ReadByte() == 1;
    m_data[kBaseVoltage] = ar.ReadF64();
    m_data[kVoltage] = ar.ReadF64();
    m_data[kAngle] = ar.ReadF64();
    m_data[kDesiredVoltage] = ar.ReadF64();
    const std::uint8_t type = ar.ReadByte();
    // Checked before the type is stored, but the fields above are already overwritten when this
    // throws.
    if (type > kMaxBusType)
        throw ArchiveError("bus type " + std::to_string(type) + " out of range 0..8");
    m_data[kBusType] = type;
    m_data[kVmin] = ar.ReadF64();
    m_data[kVmax] = ar.ReadF64();
    m_data[kReserved] = ar.ReadU16();
    m_data[kControlledBus] = ar.ReadU32();
    m_data[kRemoteShare] = ar.ReadByte();
    m_vertical = ar.ReadI32();
    // The loop below uses each label without a null check, so both must exist by then.
    while (GetLabelTotal() < kLabelCount) {
        const POINT origin{};
        AppendLabel(&origin, 1);
    }
    for (int i = 0; i < kLabelCount; ++i)
        GetLabel(i)->Serialize(ar);
    ReconcileLabelFlags();
}

int KaBus::GetClassType() {
    return kKindVerticalBus;
}

// ---- horizontal bar ----

KaBusHorizontal::KaBusHorizontal(PowerSystem* owner, int id, const POINT* p)
    : KaBus(owner, id, p, 0) {}

KaBusHorizontal::KaBusHorizontal() {
    // The default constructor leaves the bar vertical, so the orientation is set here; a loaded
    // record then overwrites it.
    m_vertical = 0;
}

int KaBusHorizontal::GetClassType() {
    return kKindHorizontalBus;
}

}  // namespace orv
