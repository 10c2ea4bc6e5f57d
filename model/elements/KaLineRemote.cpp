// The change command of the line family: the tap ratio, by the element's own name.
#include "model/PowerSystem.h"
#include "model/elements/KaLine.h"
#include "platform/text/Format.h"

namespace orv {

void KaLine::SendChangeCommand() {
    if (m_owner == nullptr || !IsRemoteMode())
        return;
    m_owner->PostRemoteCommand(Format("CHANGE LINENAME=%s TAP= %.4g", m_name.c_str(), m_data[kRatio]));
}

}  // namespace orv
