/*
 * Reuses the generator for a static VAR compensator, drawn as a lettered rectangle; its data,
 * record and remote command are those of KaGenerator.
 */
#include "model/elements/KaVarCompensator.h"
#include "model/ElementKind.h"

#include "platform/gdi/Canvas.h"

namespace orv {

KaVarCompensator::KaVarCompensator(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaGenerator(owner, id, p, listKind) {
    RefreshLabels(nullptr);
    ApplyLabelFonts();
}

KaVarCompensator::KaVarCompensator() : KaGenerator(6) {}

int KaVarCompensator::GetClassType() {
    return kKindVarCompensator;
}

void KaVarCompensator::DrawSymbol(Canvas* dc) {
    dc->Rectangle(m_rect);
    DrawLetters(dc, "SVC");
}

}  // namespace orv
