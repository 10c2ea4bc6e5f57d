// The capacitor (class tag and list kind 8): two plates on the lead and a ground sign.
#pragma once

#include "model/elements/KaShunt.h"

namespace orv {

class KaCapacitor : public KaShunt {
public:
    KaCapacitor(PowerSystem* owner, int id, const POINT* p, int listKind = kKindCapacitor);
    KaCapacitor();

    void SendChangeCommand() override;
    int GetClassType() override;
    void DrawShape(Canvas* dc) override;

protected:
    explicit KaCapacitor(int listKind);
};

}  // namespace orv
