/*
 * Specialises the shunt for a reactor: its own symbol, class type and a remote command that
 * carries only the reactive value.
 */
#include "model/elements/KaReactor.h"

#include "model/PowerSystem.h"
#include "platform/text/Format.h"

namespace orv {

KaReactor::KaReactor(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaShunt(owner, id, p, listKind) {
    KaShunt::RefreshLabels(nullptr);
}

KaReactor::KaReactor() : KaShunt(9) {}

void KaReactor::SendChangeCommand() {
    // CommandBusName returns null when m_owner is null, so m_owner can be used here without
    // another test.
    if (const char* bus = CommandBusName())
        m_owner->PostRemoteCommand(Format("CHANGE REACTOR=%s B= %.4g", bus, m_data[kQ]));
}

int KaReactor::GetClassType() {
    return kKindReactor;
}

void KaReactor::DrawShape(Canvas* dc) {
    if (dc)
        DrawReactorSymbol(dc);
}

}  // namespace orv
