// The branch card of the model's IEEE CDF writer (lines and both transformer kinds).
#include "model/PowerSystem.h"
#include "model/CdfCards.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaLine.h"
#include "platform/text/Format.h"

namespace orv {

bool KaLine::WriteCDFRecord(std::string& card, int*) {
    // Free lines share the class but are annotations: no card.
    if (GetType(false) != 10)
        return false;
    for (int end = 0; end < 2; ++end) {
        const int id = m_connectedIds[end];
        if (id == 0 || id == -1 || FindElement(id) == nullptr)
            return false;
    }
    const std::int32_t from = BusNumberOf(m_connectedIds[0]);
    const std::int32_t to = BusNumberOf(m_connectedIds[1]);
    const int type = TruncateToInt32(m_data[kRegulationType]);
    const bool controlled = type != 0 && type != 1;
    // Entry 10 chooses the controlled end as the file stores it, truncated: 0 end 0, else end 1.
    const std::int32_t controlBus =
        controlled ? BusNumberOf(m_connectedIds[TruncateToInt32(m_data[kControlledEnd]) == 0 ? 0 : 1])
                   : 0;
    const int side = controlled ? TruncateToInt32(m_data[kMeteredSide]) : 0;

    card = Format("%4d %4d %2d %2d%2d%2d%10.6f%10.6f%10.5f%6d%6d%6d %4d%2d%8.4f%8.2f%7.4f%7.4f%7.4f%8.2f%7.2f",
                  from, to, 1, 1, TruncateToInt32(m_data[kCircuits]), type, m_data[kR], m_data[kX],
                  m_data[kB], 0, 0, 0, controlBus, side, m_data[kRatio], m_data[kPhaseShift],
                  m_data[kTapFrom], m_data[kTapTo], m_data[kLoadingCurrent], m_data[kMinTap],
                  m_data[kMaxTap]);
    return true;
}

}  // namespace orv
