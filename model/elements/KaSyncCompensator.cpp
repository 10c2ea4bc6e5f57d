/*
 * Reuses the generator for a synchronous compensator, with its own symbol, class type and remote
 * command.
 */
#include "model/elements/KaSyncCompensator.h"

#include "model/PowerSystem.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

namespace orv {

KaSyncCompensator::KaSyncCompensator(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaGenerator(owner, id, p, listKind) {
    // Virtual calls made while the generator part is being constructed do not reach this class, so
    // the labels are refreshed here, when its overrides are in force.
    RefreshLabels(nullptr);
}

KaSyncCompensator::KaSyncCompensator() : KaGenerator(5) {}

void KaSyncCompensator::SendChangeCommand() {
    if (const char* bus = CommandBusName())
        m_owner->PostRemoteCommand(Format("CHANGE SYNCHCOMP=%s QCOMP= %.4g", bus, m_data[kQg]));
}

void KaSyncCompensator::Serialize(Archive& ar) {
    KaGenerator::Serialize(ar);
}

int KaSyncCompensator::GetClassType() {
    return kKindSyncCompensator;
}

void KaSyncCompensator::DrawSymbol(Canvas* dc) {
    dc->Ellipse(m_rect);
    DrawLetters(dc, "SC");
}

}  // namespace orv
