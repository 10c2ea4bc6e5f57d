/*
 * Attaches a one-lead device to a bus and keeps its ends, labels and repaint area in step while
 * the device or the bus moves. The placing constructor runs AutoConnect, which snaps end 0 to the
 * nearest bus and stores the bus id in m_connectedIds[0]; Move and MoveConnectionPoint read that
 * slot to decide whether end 0 travels. When the device moves, the old place is invalidated first,
 * then the ends shift, the rectangle is recomputed and the new place is invalidated. Derived
 * classes build their own overrides on the record, data, voltage and command helpers here.
 */
#include "model/elements/KaOneTerminal.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaBus.h"
#include "platform/gdi/Canvas.h"

#include <limits>
#include <vector>

namespace orv {

namespace {


// The sums go through WrapAdd because plain signed addition is undefined in C++ when it overflows.
void Offset(POINT& p, int dx, int dy) {
    p.x = WrapAdd(p.x, dx);
    p.y = WrapAdd(p.y, dy);
}

}  // namespace

KaOneTerminal::KaOneTerminal(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaElement(owner, id, p, p, listKind) {
    m_connectedIds[1] = -1;
    // While this constructor runs, virtual calls do not reach the derived class, so the rectangle
    // computed inside AutoConnect is not yet the device's own. KaShunt's constructor therefore
    // recomputes it after placing end 1.
    AutoConnect();
}

KaOneTerminal::KaOneTerminal(int listKind) {
    m_listKind = listKind;
    m_connectedIds[1] = -1;
}

KaOneTerminal::~KaOneTerminal() {
    m_side = 0;
}

int KaOneTerminal::GetBusId() const {
    // Both 0 (still free) and -1 (takes no connection) come out as 0, so callers have one value to
    // test.
    const int id = m_connectedIds[0];
    return id == -1 ? 0 : id;
}

void KaOneTerminal::Serialize(Archive& ar) {
    KaElement::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteByte(m_side ? 1 : 0);
    else
        m_side = ar.ReadByte() == 1 ? 1 : 0;
}

bool KaOneTerminal::EditProperties() {
    return m_owner != nullptr && m_owner->RequestElementProperties(this, 0) == 1;
}

void KaOneTerminal::HandOutData(double* block, double** data, LabelFlags** flags) {
    if (data)
        *data = block;
    if (flags)
        *flags = &m_labelVisible;
}

void KaOneTerminal::SerializeLabel(Archive& ar) {
    if (ar.IsLoading() && GetLabelTotal() == 0) {
        const POINT origin{};
        AppendLabel(&origin, 1);
    }
    GetLabel(0)->Serialize(ar);
    if (ar.IsLoading())
        ReconcileLabelFlags();
}

bool KaOneTerminal::AutoConnect() {
    // 0 marks a free end. Once an id is stored, a repeated call changes nothing.
    if (m_connectedIds[0] != 0 || m_owner == nullptr)
        return false;
    POINT nearest{};
    int busId = 0;
    if (!m_owner->FindNearestElement(&m_ends[0], kKindVerticalBus, &nearest, &busId))
        return false;
    m_ends[0] = nearest;
    m_connectedIds[0] = busId;
    m_owner->ConnectToElement(busId, m_id, &m_ends[0]);
    if (auto* bus = dynamic_cast<KaBus*>(m_owner->GetElementById(busId)))
        bus->UpdateTypeForConnection(m_listKind);
    // A device dropped onto a bus may now face the other way.
    RecalcBoundingRect();
    return true;
}

RECT KaOneTerminal::LeadRect() const {
    return NormalizedRect(RECT{m_ends[0].x, m_ends[0].y, m_ends[1].x, m_ends[1].y});
}

int KaOneTerminal::GroundDrop() const {
    switch (m_listKind) {
    case 7:
        return 15;
    case 8:
    case 9:
    case 16:
    case 17:
        return 40;
    default:
        return 0;
    }
}

RECT KaOneTerminal::SymbolRepaintRect() const {
    RECT r = m_rect;
    r.bottom = WrapAdd(r.bottom, GroundDrop());
    // The switching arrow of the banks reaches past the sides of the rectangle.
    if (m_listKind == 16 || m_listKind == 17)
        InflateRect(r, 3, 0);
    return r;
}

void KaOneTerminal::InvalidateArea(int leadInflate, int symbolInflate) {
    if (m_owner == nullptr)
        return;
    RECT lead = LeadRect();
    InflateRect(lead, leadInflate, leadInflate);
    InvalidateRect(lead);
    RECT symbol = SymbolRepaintRect();
    InflateRect(symbol, symbolInflate, symbolInflate);
    InvalidateRect(symbol);
}

void KaOneTerminal::Move(int dx, int dy) {
    if (m_selectedLabel >= 0) {
        if (PrimitiveText* label = GetLabel(m_selectedLabel))
            label->Offset(dx, dy, m_owner);
        return;
    }
    InvalidateArea(5, 0);
    // An attached end 0 stays put and the lead stretches: with end 0 at (100, 100) and end 1 at
    // (100, 110), a move by (30, 0) leaves a lead from (100, 100) to (130, 110).
    if (m_connectedIds[0] == 0)
        Offset(m_ends[0], dx, dy);
    Offset(m_ends[1], dx, dy);
    for (auto& label : m_labels)
        label->Offset(dx, dy, m_owner);
    RecalcBoundingRect();
    InvalidateArea(5, 0);
}

void KaOneTerminal::MoveConnectionPoint(int id, const POINT* delta) {
    if (delta == nullptr)
        return;
    // The old place is repainted too, so that a dragged bus leaves no trace of its devices.
    InvalidateArea(5, 15);
    // End 1 shifts for any id, end 0 only when the moved element is the one it is attached to. In
    // that case both ends shift by the same delta and the lead keeps its length and direction.
    if (id == m_connectedIds[0])
        Offset(m_ends[0], delta->x, delta->y);
    Offset(m_ends[1], delta->x, delta->y);
    RecalcBoundingRect();
    InvalidateArea(5, 15);
    for (auto& label : m_labels)
        label->Offset(delta->x, delta->y, m_owner);
}

std::int64_t KaOneTerminal::DistanceTo(const POINT* p, POINT*) {
    if (p == nullptr)
        return std::numeric_limits<std::int64_t>::max();
    // Widening to 64 bits before subtracting keeps the difference of two far-apart 32-bit
    // coordinates from overflowing.
    const std::int64_t dx = std::int64_t{p->x} - HalfSum(m_rect.left, m_rect.right);
    const std::int64_t dy = std::int64_t{p->y} - HalfSum(m_rect.top, m_rect.bottom);
    return dx * dx + dy * dy;
}

void KaOneTerminal::DrawEndSquares(Canvas* dc) {
    for (const POINT& e : m_ends)
        dc->Rectangle(WrapSub(e.x, 2), WrapSub(e.y, 2), WrapAdd(e.x, 2), WrapAdd(e.y, 2));
}

bool KaOneTerminal::GetBusVoltage(double* voltage) {
    std::vector<IKaElement*> connected;
    GetConnectedElements(connected);
    // The output is written only on success, so a caller must check the result or preset its
    // variable before reading the voltage.
    if (connected.size() != 1 || connected[0]->GetType(false) != kKindVerticalBus)
        return false;
    const double* data = connected[0]->GetData();
    if (data == nullptr)
        return false;
    *voltage = data[KaBus::kVoltage];
    return true;
}

const char* KaOneTerminal::CommandBusName() {
    if (!IsRemoteMode() || m_owner == nullptr)
        return nullptr;
    const char* name = GetConnectedName(0);
    if (name == nullptr || *name == '\0')
        return nullptr;
    // A name from a document must not be able to end the command line and start another.
    for (const char* c = name; *c; ++c) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would count as negative,
        // fall below 0x20 and get names with non-ASCII letters refused.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F)
            return nullptr;
    }
    return name;
}

}  // namespace orv
