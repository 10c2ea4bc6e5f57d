// A line with a regulating transformer, tap changer or phase shifter (class tag 12, list
// kind 10): the fixed-tap transformer's symbol crossed by a diagonal arrow; its record
// carries the regulation fields as well.
#pragma once

#include "model/elements/KaFixedTapTransformer.h"

namespace orv {

class KaRegulatingTransformer : public KaFixedTapTransformer {
public:
    // The texts of the regulation types (data entry kRegulationType), as the dialog lists
    // them.
    static const char* const kRegulationTypeNames[5];

    // Placing at p (the first node), as a line.
    KaRegulatingTransformer(PowerSystem* owner, int id, const POINT* p);
    // Loading.
    KaRegulatingTransformer();
    ~KaRegulatingTransformer() override;

    // 12 exact, else the list kind 10.
    int GetType(bool exact) override;
    int GetClassType() override;
    int GetTransformerKind() override;

    // ---- KaElement ----
    // The transformer symbol, then the diagonal arrow across it.
    void DrawShape(Canvas* dc) override;
};

}  // namespace orv
