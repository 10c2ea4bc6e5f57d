// Remote mode: the remote flag and bus-name map, command texts and result lines.
#include "model/PowerSystem.h"

#include "model/elements/IKaElement.h"

namespace orv {

void PowerSystem::SetRemoteMode(bool on) {
    m_remote = on;
    m_busNameMap.clear();
    for (const auto& [id, bus] : m_buses)
        m_busNameMap.emplace(bus->GetName(), id);  // the first bus of a name keeps it
}

void PowerSystem::ParseRemoteResultLine(const std::string&) {
    // Not built yet: result lines are not read.
}

void PowerSystem::PostRemoteCommand(const std::string&) {
    // Not built yet: nothing is sent.
}

void PowerSystem::SendSwitchCommand() {
    // Not built yet: nothing is sent.
}

}  // namespace orv
