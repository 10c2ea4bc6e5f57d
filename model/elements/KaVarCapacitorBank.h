// The switched capacitor bank (class tag and list kind 16) and the base of the switched
// reactor bank: a capacitor symbol crossed by a switching arrow, whose reactive power comes
// from a list of switchable steps. Step 0 holds the present position (count) and the MVAr at
// position 0 (value); steps 1..n are groups of equal steps in switching order.
#pragma once

#include "model/elements/KaCapacitor.h"
#include "platform/solver/SolverRecords.h"

namespace orv {

class KaVarCapacitorBank : public KaCapacitor {
public:
    using Step = solver::BankStep;
    using StepList = solver::BankStepList;

    KaVarCapacitorBank(PowerSystem* owner, int id, const POINT* p, int listKind = kKindVarCapacitorBank);
    KaVarCapacitorBank();
    ~KaVarCapacitorBank() override;

    // ---- IKaElement ----
    void RefreshLabels(const double* values) override;
    void SendChangeCommand() override;
    // The bank record (solver::BankRecord); true when the bank is in service and attached to
    // exactly one element.
    bool FillSolverRecord(void* record) override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;

    // ---- KaElement ----
    void DrawShape(Canvas* dc) override;

    // MVAr at 1 p.u. with position steps switched in. A position beyond the last step resets
    // the present position to 0 and gives the value at position 0.
    double GetSwitchedQ(int position);

    StepList& GetSteps() { return m_steps; }
    const StepList& GetSteps() const { return m_steps; }
    // The present position: the count of step 0 (0 for an empty list).
    int GetPosition() const;
    // Sets the present position (step 0's count); nothing for an empty list.
    void SetPosition(int position);

protected:
    explicit KaVarCapacitorBank(int listKind);
    // The switching arrow across the symbol rectangle.
    void DrawSwitchArrow(Canvas* dc);

    StepList m_steps;
};

}  // namespace orv
