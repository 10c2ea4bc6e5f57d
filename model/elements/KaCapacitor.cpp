#include "model/elements/KaCapacitor.h"

#include "model/PowerSystem.h"
#include "platform/text/Format.h"

namespace orv {

KaCapacitor::KaCapacitor(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaShunt(owner, id, p, listKind) {
    KaShunt::RefreshLabels(nullptr);
}

KaCapacitor::KaCapacitor() : KaShunt(8) {}

KaCapacitor::KaCapacitor(int listKind) : KaShunt(listKind) {}

void KaCapacitor::SendChangeCommand() {
    // Without a bus name nothing is sent; %.4g keeps four significant digits, so 12.3456 goes out
    // as 12.35.
    if (const char* bus = CommandBusName())
        m_owner->PostRemoteCommand(Format("CHANGE CAPACITOR=%s B= %.4g", bus, m_data[kQ]));
}

int KaCapacitor::GetClassType() {
    return kKindCapacitor;
}

void KaCapacitor::DrawShape(Canvas* dc) {
    if (dc)
        DrawCapacitorSymbol(dc);
}

}  // namespace orv
