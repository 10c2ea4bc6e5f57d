// The reactor (class tag and list kind 9): three half-circle turns on the lead and a ground
// sign.
#pragma once

#include "model/elements/KaShunt.h"

namespace orv {

class KaReactor : public KaShunt {
public:
    KaReactor(PowerSystem* owner, int id, const POINT* p, int listKind = kKindReactor);
    KaReactor();

    void SendChangeCommand() override;
    int GetClassType() override;
    void DrawShape(Canvas* dc) override;
};

}  // namespace orv
