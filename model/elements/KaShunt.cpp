/*
 * Keeps active and reactive power at 1 p.u. as two doubles, scales them with the square of the bus
 * voltage, and draws the shunt, capacitor and reactor symbols. The geometry hangs from end 1, from
 * which RecalcBoundingRect derives the rectangle. FillSolverRecord turns the data into solver
 * values, and RefreshLabels prints the voltage-dependent ones. Each symbol is drawn downward:
 * DrawLead, the body, then DrawToGround, which adds the ground sign and the selection squares.
 */
#include "model/elements/KaShunt.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"

#include <limits>

namespace orv {

namespace {

// End 1 hangs this far below the connection point.
constexpr int kDrop = 10;

void Line(Canvas* dc, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

}  // namespace

KaShunt::KaShunt(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaOneTerminal(owner, id, p, listKind) {
    m_data[kP] = 0.0;
    m_data[kQ] = 0.0;
    // The base constructor may already have snapped end 0 to a bus, so end 1 is placed from
    // m_ends[0] and not from p. The rectangle depends on end 1 and the label on the rectangle,
    // which fixes the order: with end 0 at y = 100, end 1 lies at 110 and the rectangle spans 117
    // to 147.
    m_ends[1] = POINT{m_ends[0].x, WrapAdd(m_ends[0].y, kDrop)};
    RecalcBoundingRect();
    const POINT labelAt{WrapAdd(m_rect.right, 5), WrapAdd(m_rect.top, 7)};
    AppendLabel(&labelAt, 1)->SetText("0/0");
    ApplyLabelFonts();
}

KaShunt::KaShunt() : KaShunt(kKindShunt) {}

KaShunt::KaShunt(int listKind) : KaOneTerminal(listKind) {
    const POINT origin{};
    AppendLabel(&origin, 1);
}

KaShunt::~KaShunt() = default;

// ---- data, record and labels ----

void KaShunt::GetDataAndLabelFlags(double** data, LabelFlags** flags) {
    HandOutData(m_data, data, flags);
}

double* KaShunt::GetData() {
    return m_data;
}

bool KaShunt::FillSolverRecord(void* record) {
    if (record == nullptr)
        return false;
    auto* shunt = static_cast<solver::ShuntRecord*>(record);
    const double base = GetBaseMVA();
    shunt->q = m_data[kQ] / base;
    shunt->p = m_data[kP] / base;
    double v = 0.0;
    const bool live = IsInService() != 0 && GetBusVoltage(&v);
    // 20 MVAr at 0.95 p.u. gives 0.95 * 0.95 * 20 = 18.05. These two values stay in MVAr and MW,
    // while q and p above are divided by the base; a device that is not live reports 0 here.
    shunt->qAtVoltage = live ? v * v * m_data[kQ] : 0.0;
    shunt->pAtVoltage = live ? v * v * m_data[kP] : 0.0;
    return live;
}

void KaShunt::RefreshLabels(const double* values) {
    if (values) {
        m_data[kQ] = values[1];
        m_data[kP] = values[0];
    }
    solver::ShuntRecord record;
    // The qualified call keeps overrides out: the one in KaVarCapacitorBank casts its argument to
    // a BankRecord, which this local ShuntRecord is not.
    KaShunt::FillSolverRecord(&record);
    PrimitiveText* label = GetLabel(0);
    if (label == nullptr)
        return;
    if (IsRemoteMode()) {
        label->SetText(std::string());
        return;
    }
    switch (m_listKind) {
    case 7:
        label->SetText(Format("Ssh=%.4g/%.4g", record.pAtVoltage, record.qAtVoltage));
        break;
    case 8:
        label->SetText(Format("Qc=%.4g", record.qAtVoltage));
        break;
    case 9:
        label->SetText(Format("Ql=%.4g", record.qAtVoltage));
        break;
    default:
        label->SetText(std::string());
        break;
    }
}

void KaShunt::SendChangeCommand() {
    if (const char* bus = CommandBusName())
        m_owner->PostRemoteCommand(
            Format("CHANGE SHUNT=%s G= %.4g B= %.4g", bus, m_data[kP], m_data[kQ]));
}

void KaShunt::Serialize(Archive& ar) {
    // Storing and loading must keep the same order: base record, P, Q, label. The switched banks
    // append their steps after the label.
    KaOneTerminal::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteF64(m_data[kP]);
        ar.WriteF64(m_data[kQ]);
    } else {
        m_data[kP] = ar.ReadF64();
        m_data[kQ] = ar.ReadF64();
    }
    SerializeLabel(ar);
}

int KaShunt::GetClassType() {
    return kKindShunt;
}

// ---- geometry ----

std::int64_t KaShunt::DistanceTo(const POINT* p, POINT* nearest) {
    if (p == nullptr)
        return std::numeric_limits<std::int64_t>::max();
    // The offsets 7 and 37 are the top and bottom used in RecalcBoundingRect, so the distance is
    // measured to the axis inside the rectangle; change them together.
    const POINT top{m_ends[1].x, WrapAdd(m_ends[1].y, 7)};
    const POINT bottom{m_ends[1].x, WrapAdd(m_ends[1].y, 37)};
    return DistanceToSegment(&top, &bottom, p, nearest);
}

void KaShunt::RecalcBoundingRect() {
    const POINT& e = m_ends[1];
    m_rect = RECT{WrapSub(e.x, 7), WrapAdd(e.y, 7), WrapAdd(e.x, 7), WrapAdd(e.y, 37)};
}

// ---- drawing ----

void KaShunt::DrawGround(Canvas* dc, int x, int y, int halfWidth) {
    Line(dc, WrapSub(x, halfWidth), y, WrapAdd(x, halfWidth), y);
    Line(dc, WrapSub(x, 3), WrapAdd(y, 3), WrapAdd(x, 3), WrapAdd(y, 3));
}

void KaShunt::DrawLead(Canvas* dc, int depth) {
    dc->MoveTo(m_ends[0]);
    dc->LineTo(m_ends[1]);
    dc->LineTo(m_ends[1].x, WrapAdd(m_ends[1].y, depth));
}

void KaShunt::DrawToGround(Canvas* dc, int fromY, int halfWidth) {
    const std::int32_t x = m_ends[1].x;
    // The upper stroke lies 3 below the rectangle and DrawGround puts the lower one 3 further
    // down, which adds up to kGroundDepth.
    const std::int32_t groundY = WrapAdd(m_rect.bottom, 3);
    Line(dc, x, fromY, x, groundY);
    DrawGround(dc, x, groundY, halfWidth);
    if (m_selected)
        DrawEndSquares(dc);
}

void KaShunt::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    DrawLead(dc, 7);
    dc->Rectangle(m_rect);
    DrawToGround(dc, m_rect.bottom, 7);
}

void KaShunt::DrawCapacitorSymbol(Canvas* dc) {
    const std::int32_t x = m_ends[1].x, y = m_ends[1].y;
    DrawLead(dc, 20);
    Line(dc, WrapSub(x, 6), WrapAdd(y, 20), WrapAdd(x, 6), WrapAdd(y, 20));
    Line(dc, WrapSub(x, 6), WrapAdd(y, 24), WrapAdd(x, 6), WrapAdd(y, 24));
    DrawToGround(dc, WrapAdd(y, 24), 6);
}

void KaShunt::DrawReactorSymbol(Canvas* dc) {
    const std::int32_t x = m_ends[1].x, y = m_ends[1].y;
    DrawLead(dc, 6);
    // Three half turns stacked downward, each from its bottom point to its top point.
    for (int k = 0; k < 3; ++k) {
        const std::int32_t top = WrapAdd(y, 6 + 6 * k);
        const std::int32_t low = WrapAdd(y, 12 + 6 * k);
        // With y = 0 the turns span 6 to 12, 12 to 18 and 18 to 24, so they meet the lead of depth
        // 6 above and the axis starting at 24 below.
        dc->Arc(WrapSub(x, 6), top, WrapAdd(x, 6), low, x, low, x, top);
    }
    DrawToGround(dc, WrapAdd(y, 24), 6);
}

}  // namespace orv
