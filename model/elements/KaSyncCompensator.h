// The synchronous compensator (class tag and list kind 5): a generator without active
// generation, drawn as a circle with "SC".
#pragma once

#include "model/elements/KaGenerator.h"

namespace orv {

class KaSyncCompensator : public KaGenerator {
public:
    KaSyncCompensator(PowerSystem* owner, int id, const POINT* p, int listKind = kKindSyncCompensator);
    KaSyncCompensator();

    void SendChangeCommand() override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    void DrawSymbol(Canvas* dc) override;
};

}  // namespace orv
