/*
 * Works out the reactive power of a switched bank from its list of step groups and supplies it to
 * the solver record and the label. Step 0 carries the position and the starting value, and
 * GetSwitchedQ walks the other groups up to a given position. FillSolverRecord scales that result
 * by the bus voltage squared and RefreshLabels prints it, so a new position shows in the label
 * only after the next refresh.
 */
#include "model/elements/KaVarCapacitorBank.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaDeviceNumbers.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

#include <string>

namespace orv {

namespace {

// Bytes of one stored step: i32 count, f64 value.
constexpr std::size_t kStoredStepSize = 12;

}  // namespace

KaVarCapacitorBank::KaVarCapacitorBank(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaCapacitor(owner, id, p, listKind) {
    m_steps.clear();
    // Step 0 has to exist for a position to be kept, since SetPosition does nothing on an empty
    // list. The loading constructors leave the list empty until Serialize fills it.
    m_steps.push_back(Step{0, 0.0});
}

KaVarCapacitorBank::KaVarCapacitorBank() : KaVarCapacitorBank(kKindVarCapacitorBank) {}

KaVarCapacitorBank::KaVarCapacitorBank(int listKind) : KaCapacitor(listKind) {}

KaVarCapacitorBank::~KaVarCapacitorBank() {
    m_steps.clear();
}

int KaVarCapacitorBank::GetPosition() const {
    return m_steps.empty() ? 0 : m_steps[0].count;
}

void KaVarCapacitorBank::SetPosition(int position) {
    if (!m_steps.empty())
        m_steps[0].count = position;
}

double KaVarCapacitorBank::GetSwitchedQ(int position) {
    if (m_steps.empty())
        return 0.0;
    double q = m_steps[0].value;
    if (m_steps.size() == 1)
        return q;
    std::int64_t remaining = position;
    for (std::size_t i = 1; i < m_steps.size(); ++i) {
        const Step& group = m_steps[i];
        // Each group is first added in full. With a starting value of 0, groups of 2 x 10 and 3 x
        // 5 MVAr and position 3, the first group gives q = 20 with 1 step remaining; the second
        // gives q = 35 with -2 remaining, so the result is 35 - 2 * 5 = 25.
        remaining -= group.count;
        q += group.count * group.value;
        // Take back the steps of this group that lie beyond the position.
        if (remaining <= 0)
            return q + static_cast<double>(remaining) * group.value;
    }
    // The position lies beyond the last step.
    m_steps[0].count = 0;
    return m_steps[0].value;
}

bool KaVarCapacitorBank::FillSolverRecord(void* record) {
    if (record == nullptr)
        return false;
    auto* bank = static_cast<solver::BankRecord*>(record);
    solver::BankBlock& block = bank->block;
    block.capacitor = GetClassType() == kKindVarCapacitorBank ? 1 : 0;
    block.position = GetPosition();
    block.q = m_data[kQ] / GetBaseMVA();
    double v = 0.0;
    const bool live = IsInService() != 0 && GetBusVoltage(&v);
    block.switchedQ = live ? v * v * GetSwitchedQ(block.position) : 0.0;
    block.step0Q = m_steps.empty() ? 0.0 : m_steps[0].value;
    // The record points at the bank's own list, not at a copy, so it must not outlive the bank,
    // and later changes to the steps show through it.
    block.steps = &m_steps;
    return live;
}

void KaVarCapacitorBank::RefreshLabels(const double* values) {
    if (values) {
        m_data[kQ] = values[1];
        m_data[kP] = 0.0;
    }
    solver::BankRecord record;
    KaVarCapacitorBank::FillSolverRecord(&record);
    PrimitiveText* label = GetLabel(0);
    if (label == nullptr)
        return;
    if (IsRemoteMode() ||
        (m_listKind != kKindVarCapacitorBank && m_listKind != kKindVarReactorBank))
        label->SetText(std::string());
    else
        label->SetText(Format("Q=%.4g", record.block.switchedQ));
}

void KaVarCapacitorBank::SendChangeCommand() {
    KaCapacitor::SendChangeCommand();
}

void KaVarCapacitorBank::Serialize(Archive& ar) {
    KaShunt::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteU32(static_cast<std::uint32_t>(m_steps.size()));
        for (const Step& step : m_steps) {
            ar.WriteI32(step.count);
            ar.WriteF64(step.value);
        }
        return;
    }
    const std::uint32_t n = ar.ReadU32CountOf(kStoredStepSize, "bank steps");
    m_steps.clear();
    m_steps.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        Step step;
        step.count = ar.ReadI32();
        step.value = ar.ReadF64();
        // A negative count would make GetSwitchedQ raise the remaining position instead of using
        // it up. Steps read before the bad one are already in the list when this throws.
        if (step.count < 0)
            throw ArchiveError("bank step " + std::to_string(i) + " has a negative count");
        m_steps.push_back(step);
    }
}

int KaVarCapacitorBank::GetClassType() {
    return kKindVarCapacitorBank;
}

void KaVarCapacitorBank::DrawSwitchArrow(Canvas* dc) {
    const std::int32_t cx = HalfSum(m_rect.left, m_rect.right);
    const std::int32_t cy = HalfSum(m_rect.top, m_rect.bottom);
    dc->MoveTo(WrapSub(cx, 7), WrapAdd(cy, 7));
    dc->LineTo(WrapAdd(cx, 7), WrapSub(cy, 7));
    // The tip lies 9 to the right of the centre, 2 past the side of the rectangle, so the repaint
    // area of kinds 16 and 17 has to be wider than m_rect.
    const POINT head[3] = {
        {WrapAdd(cx, 5), WrapSub(cy, 7)},
        {WrapAdd(cx, 9), WrapSub(cy, 9)},
        {WrapAdd(cx, 7), WrapSub(cy, 5)},
    };
    // Filled with the brush Draw selected, like every other filled head.
    dc->Polygon(head, 3);
}

void KaVarCapacitorBank::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    if (GetClassType() != kKindVarReactorBank)
        DrawCapacitorSymbol(dc);
    DrawSwitchArrow(dc);
}

}  // namespace orv
