// The shunt (class tag and list kind 7) and the base of the capacitor, reactor and switched
// banks: a device hanging straight down 10 pixels below its connection point, a 14 x 30
// symbol rectangle ending in a ground sign, one label, and two doubles of data.
#pragma once

#include "model/elements/KaOneTerminal.h"

namespace orv {

class KaShunt : public KaOneTerminal {
public:
    enum DataIndex {
        kP = 0,  // MW drawn at 1 p.u. voltage
        kQ = 1,  // MVAr at 1 p.u. voltage: positive capacitive, negative inductive
        kDataCount = 2
    };
    // The ground sign reaches this far below the symbol rectangle.
    static constexpr int kGroundDepth = 6;

    KaShunt(PowerSystem* owner, int id, const POINT* p, int listKind = kKindShunt);
    KaShunt();
    ~KaShunt() override;

    // ---- IKaElement ----
    void RefreshLabels(const double* values) override;
    void GetDataAndLabelFlags(double** data, LabelFlags** flags) override;
    double* GetData() override;
    void SendChangeCommand() override;
    // The shunt record (solver::ShuntRecord); true when the device is in service and
    // attached to exactly one element.
    bool FillSolverRecord(void* record) override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    // Squared distance to the vertical axis of the symbol.
    std::int64_t DistanceTo(const POINT* p, POINT* nearest) override;

    // ---- KaElement ----
    void DrawShape(Canvas* dc) override;
    void RecalcBoundingRect() override;

protected:
    explicit KaShunt(int listKind);
    // The ground strokes below (x, y) with the given half width of the upper stroke.
    static void DrawGround(Canvas* dc, int x, int y, int halfWidth);
    // The lead from end 0 through end 1 on down to depth pixels below end 1.
    void DrawLead(Canvas* dc, int depth);
    // The axis from fromY down to the ground sign (its upper stroke halfWidth to each side),
    // then the end squares of a selected element.
    void DrawToGround(Canvas* dc, int fromY, int halfWidth);
    void DrawCapacitorSymbol(Canvas* dc);
    void DrawReactorSymbol(Canvas* dc);

    double m_data[kDataCount] = {};
};

}  // namespace orv
