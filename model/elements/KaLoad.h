// The load (class tag and list kind 3): a lead ending in a filled arrow pointing away from
// the bus, one label with P and Q, and the data block of 11 doubles.
#pragma once

#include "model/elements/KaOneTerminal.h"

namespace orv {

class KaLoad : public KaOneTerminal {
public:
    enum DataIndex {
        kP = 0,             // MW; input, overwritten by the solve
        kQ = 1,             // MVAr; input, overwritten by the solve
        kReservedCode = 2,  // whole number 0..255, stored as one byte
        // 3 to 6 reserved
        kPloadFactor = 7,   // loading-direction factor of active load
        kQloadFactor = 8,   // loading-direction factor of reactive load
        // 9, 10 reserved
        kDataCount = 11
    };

    KaLoad(PowerSystem* owner, int id, const POINT* p);
    KaLoad();
    ~KaLoad() override;

    // ---- IKaElement ----
    void RefreshLabels(const double* values) override;
    void GetDataAndLabelFlags(double** data, LabelFlags** flags) override;
    double* GetData() override;
    void SendChangeCommand() override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;

    // ---- KaElement ----
    void DrawShape(Canvas* dc) override;
    void RecalcBoundingRect() override;

    // The three corners of the arrow.
    const POINT* GetArrow() const { return m_arrow; }

protected:
    POINT m_arrow[3] = {};
    double m_data[kDataCount] = {};
};

}  // namespace orv
