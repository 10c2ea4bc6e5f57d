// The switched reactor bank (class tag and list kind 17): a reactor symbol crossed by the
// switching arrow; step values are negative.
#pragma once

#include "model/elements/KaVarCapacitorBank.h"

namespace orv {

class KaVarReactorBank : public KaVarCapacitorBank {
public:
    KaVarReactorBank(PowerSystem* owner, int id, const POINT* p, int listKind = kKindVarReactorBank);
    KaVarReactorBank();

    int GetClassType() override;
    void DrawShape(Canvas* dc) override;
};

}  // namespace orv
