// The bus card of the model's IEEE CDF writer.
#include "model/INotifier.h"
#include "model/PowerSystem.h"
#include "model/CdfCards.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaShunt.h"
#include "platform/text/Format.h"

namespace orv {

bool KaBus::WriteCDFRecord(std::string& card, int* swing) {
    if (m_attached.size() < 2)
        return false;

    const double base = GetBaseMVA();
    double loadP = 0.0, loadQ = 0.0, genP = 0.0, genQ = 0.0, qMax = 0.0, qMin = 0.0;
    double g = 0.0, b = 0.0;  // MW and MVAr here, per unit on the card
    bool hasGenerator = false;
    bool hasLine = false;
    // A copy: a message shown on the way cannot change the walk.
    const std::vector<std::int32_t> attached = m_attached;
    for (const std::int32_t id : attached) {
        IKaElement* element = FindElement(id);
        if (element == nullptr || element->IsInService() == 0)
            continue;
        const double* d = element->GetData();
        switch (element->GetType(false)) {
        case 3:
            if (d) {
                loadP += d[KaLoad::kP];
                loadQ += d[KaLoad::kQ];
            }
            break;
        case 4:
            if (d) {
                genP += d[KaGenerator::kPg];
                genQ += d[KaGenerator::kQg];
                qMax += d[KaGenerator::kQgMax];
                qMin += d[KaGenerator::kQgMin];
                hasGenerator = true;
            }
            break;
        case 7:
            if (d) {
                g += d[KaShunt::kP];
                b += d[KaShunt::kQ];
            }
            break;
        case 8:
        case 9:
            if (d)
                b += d[KaShunt::kQ];
            break;
        case 10:
            hasLine = true;
            break;
        default:
            break;  // compensators and banks do not enter the card
        }
    }

    const int busType = GetBusType();
    const int cdfType = cdf::CdfBusType(busType);
    const std::int32_t number = BusNumberOf(m_id);
    if (busType == 0) {
        genP = 0.0;
        genQ = 0.0;
        if (swing)
            *swing = 1;
        if (!hasGenerator) {
            Notify("Generator must be connected to the swing bus!");
            return false;
        }
    }
    if (cdfType == 2)
        genQ = 0.0;
    const double maxLimit = cdfType == 1 ? m_data[kVmax] : qMax;
    const double minLimit = cdfType == 1 ? m_data[kVmin] : qMin;
    const std::int32_t remote = cdfType == 2 ? number : 0;

    card = Format("%4d %-12s %2d %2d %2d%7.4f%7.2f%9.2f%9.2f%9.2f%8.2f %7.2f %6.4f%8.2f%8.2f%8.4f%8.4f%5d",
                  number, cdf::CardName(m_name).c_str(), 1, 1, cdfType, m_data[kVoltage],
                  m_data[kAngle], loadP, loadQ, genP, genQ, m_data[kBaseVoltage],
                  m_data[kDesiredVoltage], maxLimit, minLimit, g / base, b / base, remote);
    return hasLine;
}

}  // namespace orv
