// The static VAR compensator (class tag and list kind 6): a generator without active
// generation, drawn as a rectangle with "SVC".
#pragma once

#include "model/elements/KaGenerator.h"

namespace orv {

class KaVarCompensator : public KaGenerator {
public:
    KaVarCompensator(PowerSystem* owner, int id, const POINT* p, int listKind = kKindVarCompensator);
    KaVarCompensator();

    int GetClassType() override;
    void DrawSymbol(Canvas* dc) override;
};

}  // namespace orv
