/*
 * Turns a capacitor bank into a reactor bank by reporting its own class type and drawing the
 * reactor symbol first, so that the inherited drawing goes on top.
 */
#include "model/elements/KaVarReactorBank.h"
#include "model/ElementKind.h"

#include "platform/gdi/Canvas.h"

namespace orv {

KaVarReactorBank::KaVarReactorBank(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaVarCapacitorBank(owner, id, p, listKind) {}

KaVarReactorBank::KaVarReactorBank() : KaVarCapacitorBank(17) {}

int KaVarReactorBank::GetClassType() {
    return kKindVarReactorBank;
}

void KaVarReactorBank::DrawShape(Canvas* dc) {
    if (dc == nullptr)
        return;
    DrawReactorSymbol(dc);
    KaVarCapacitorBank::DrawShape(dc);
}

}  // namespace orv
