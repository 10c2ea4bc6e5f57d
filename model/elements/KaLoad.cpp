/*
 * Models a load hanging on one bus, drawn as a horizontal lead that ends in an arrowhead, with its
 * P/Q text beside it. The two end points are the source of the geometry: RecalcBoundingRect
 * derives the side, the rectangle and the arrow corners from them, and DrawShape only paints those
 * stored results, so it must run again after an end moves. Power values live in one data block
 * that the label, the change command and the archive all read.
 */
#include "model/elements/KaLoad.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaDeviceNumbers.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

namespace orv {

namespace {

// The device end lies this far beside the connection point.
constexpr int kLeadLength = 30;

}  // namespace

// End 1 takes the y of end 0, which keeps the lead horizontal. With a null p the click counts as
// end 0 itself, and the lead runs to the right.
KaLoad::KaLoad(PowerSystem* owner, int id, const POINT* p)
    : KaOneTerminal(owner, id, p, kKindLoad) {
    const POINT clicked = p ? *p : m_ends[0];
    m_ends[1] = m_ends[0];
    m_ends[1].x = clicked.x > m_ends[0].x ? WrapSub(m_ends[0].x, kLeadLength)
                                          : WrapAdd(m_ends[0].x, kLeadLength);
    // Must precede the label, whose anchor is taken from m_rect.
    RecalcBoundingRect();
    const POINT labelAt{WrapSub(m_rect.left, 10), WrapSub(m_rect.top, 15)};
    AppendLabel(&labelAt, 1)->SetText("Sl=1.0/0.0");

    m_data[kP] = 1.0;
    m_data[kQ] = 0.0;
    m_data[kPloadFactor] = 1.0;
    m_data[kQloadFactor] = 1.0;
    ApplyLabelFonts();
}

KaLoad::KaLoad() : KaOneTerminal(kKindLoad) {
    const POINT origin{};
    AppendLabel(&origin, 1);
}

KaLoad::~KaLoad() = default;

// A null argument keeps the stored values and only rebuilds the text. Out of service the label
// shows 0/0, but the data keeps its values for when the load returns.
void KaLoad::RefreshLabels(const double* values) {
    if (values) {
        m_data[kP] = values[0];
        m_data[kQ] = values[1];
    }
    const bool on = IsInService() != 0;
    const double p = on ? m_data[kP] : 0.0;
    const double q = on ? m_data[kQ] : 0.0;
    if (PrimitiveText* label = GetLabel(0))
        label->SetText(IsRemoteMode() ? Format("%.3g/%.3g", p, q) : Format("Sl=%.3g/%.3g", p, q));
}

void KaLoad::GetDataAndLabelFlags(double** data, LabelFlags** flags) {
    HandOutData(m_data, data, flags);
}

double* KaLoad::GetData() {
    return m_data;
}

// The load is addressed by its bus, not by its own name; without a bus name nothing is posted.
void KaLoad::SendChangeCommand() {
    if (const char* bus = CommandBusName())
        m_owner->PostRemoteCommand(
            Format("CHANGE LOAD=%s PLOAD= %.4g QLOAD= %.4g", bus, m_data[kP], m_data[kQ]));
}

void KaLoad::Serialize(Archive& ar) {
    KaOneTerminal::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteF64(m_data[kP]);
        ar.WriteF64(m_data[kQ]);
        // Stored as one byte, so a fraction or a larger value does not survive saving. Both
        // branches must keep the same order and widths.
        ar.WriteByte(TruncateToLow8(m_data[kReservedCode]));
        for (int i = 3; i < kDataCount; ++i)
            ar.WriteF64(m_data[i]);
        for (const POINT& corner : m_arrow)
            ar.WritePoint(corner);
    } else {
        m_data[kP] = ar.ReadF64();
        m_data[kQ] = ar.ReadF64();
        m_data[kReservedCode] = ar.ReadByte();
        for (int i = 3; i < kDataCount; ++i)
            m_data[i] = ar.ReadF64();
        for (POINT& corner : m_arrow)
            corner = ar.ReadPoint();
    }
    SerializeLabel(ar);
}

int KaLoad::GetClassType() {
    return kKindLoad;
}

// Ends at x 100 and 130 give side 0 and an arrowhead from 135 to 140; ends at 100 and 70 give side
// 1 and 60 to 65. Equal x counts as side 1. The rectangle covers the arrowhead only, not the lead.
void KaLoad::RecalcBoundingRect() {
    const std::int32_t y = m_ends[1].y;
    std::int32_t x0;
    if (m_ends[0].x < m_ends[1].x) {
        m_side = 0;
        x0 = WrapAdd(m_ends[1].x, 5);
    } else {
        m_side = 1;
        x0 = WrapSub(m_ends[1].x, 10);
    }
    m_rect = RECT{x0, WrapSub(y, 5), WrapAdd(x0, 5), WrapAdd(y, 5)};
    const std::int32_t x5 = WrapAdd(x0, 5);
    if (m_side == 0) {
        m_arrow[0] = POINT{x0, WrapSub(y, 5)};
        m_arrow[1] = POINT{x5, y};
        m_arrow[2] = POINT{x0, WrapAdd(y, 5)};
    } else {
        m_arrow[0] = POINT{x5, WrapSub(y, 5)};
        m_arrow[1] = POINT{x0, y};
        m_arrow[2] = POINT{x5, WrapAdd(y, 5)};
    }
}

void KaLoad::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    dc->MoveTo(m_ends[0]);
    dc->LineTo(m_ends[1]);
    // Bridges the 5 pixel gap between end 1 and the arrowhead; corner 0 lies on its base on either
    // side.
    dc->LineTo(m_arrow[0].x, m_ends[1].y);
    dc->Polygon(m_arrow, 3);
    if (m_selected)
        DrawEndSquares(dc);
}

}  // namespace orv
