// The generator (class tag and list kind 4) and the base of both compensators: a 30 x 30
// symbol at the end of a lead, one label with its generation, and the data block of 14
// doubles.
#pragma once

#include "model/elements/KaOneTerminal.h"

namespace orv {

class KaGenerator : public KaOneTerminal {
public:
    enum DataIndex {
        kPg = 0,      // MW; input, overwritten by the solve
        kQg = 1,      // MVAr; input, overwritten by the solve
        kQgMin = 2,   // MVAr
        kQgMax = 3,   // MVAr
        kPgMin = 4,   // MW
        kPgMax = 5,   // MW
        // 6 to 12 reserved
        kPgenFactor = 13,  // loading-direction factor of active generation
        kDataCount = 14
    };
    static constexpr int kSymbolSize = 30;

    // Placing at p; listKind 4, 5 or 6.
    KaGenerator(PowerSystem* owner, int id, const POINT* p, int listKind = kKindGenerator);
    // Loading.
    KaGenerator();
    ~KaGenerator() override;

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

    // The outline and the letters inside the symbol rectangle.
    virtual void DrawSymbol(Canvas* dc);

protected:
    // Loading constructor of the compensators.
    explicit KaGenerator(int listKind);
    // Device end, defaults, rectangle and label of a placed element.
    void Init(const POINT* p, bool isGenerator);
    // Writes the letters centred in the symbol rectangle in the model's label font.
    void DrawLetters(Canvas* dc, const char* letters);

    double m_data[kDataCount] = {};
};

}  // namespace orv
