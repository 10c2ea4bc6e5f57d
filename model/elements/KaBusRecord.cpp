// The bus record: one bus with everything in service attached to it folded in.
#include "model/INotifier.h"
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaShunt.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"

#include <cstdint>

namespace orv {

namespace {

constexpr int kSlackBusType = 0;

}  // namespace

bool KaBus::FillSolverRecord(void* record) {
    // A bus with at most one attachment is not part of the network the solver sees.
    if (record == nullptr || m_attached.size() < 2)
        return false;

    auto* rec = static_cast<solver::BusRecord*>(record);
    *rec = solver::BusRecord{};
    const double base = GetBaseMVA();

    rec->busNumber = BusNumberOf(m_id);
    rec->busId = m_id;
    rec->name = GetNameBuffer();
    int busType = GetBusType();

    const std::int32_t controlledId = TruncateToInt32(m_data[kControlledBus]);
    if (controlledId != 0) {
        if (IKaElement* controlled = FindElement(controlledId)) {
            rec->controlledBusNumber = BusNumberOf(controlled->GetID());
            const double* data = controlled->GetData();
            rec->controlledBusBaseKV = data ? data[kBaseVoltage] : 0.0;
        }
    }
    rec->bank = solver::BankBlock{};  // no bank unless one is attached

    bool hasBank = false;
    double g = 0.0;
    double b = 0.0;
    // A copy: a bank's record or a message must not change the walk.
    const std::vector<std::int32_t> attached = m_attached;
    for (const std::int32_t id : attached) {
        IKaElement* element = FindElement(id);
        if (element == nullptr || element->IsInService() == 0)
            continue;
        const int kind = element->GetType(false);
        if (kind == 16 || kind == 17) {
            m_data[kBusType] = kBankControlledBusType;
            busType = kBankControlledBusType;
            solver::SolverRecordArea area;
            area.bankRecord = solver::BankRecord{};
            element->FillSolverRecord(&area);
            rec->bank = area.bankRecord.block;  // a later bank overwrites an earlier one
            hasBank = true;
            continue;
        }
        const double* d = element->GetData();
        if (d == nullptr)
            continue;
        switch (kind) {
        case 3:
            rec->pLoad += d[KaLoad::kP];
            rec->qLoad += d[KaLoad::kQ];
            rec->kPload += d[KaLoad::kPloadFactor];
            rec->kQload += d[KaLoad::kQloadFactor];
            rec->hasLoad = 1;
            break;
        case 4:
            rec->pGen += d[KaGenerator::kPg];
            rec->pGenMax += d[KaGenerator::kPgMax];
            rec->pGenMin += d[KaGenerator::kPgMin];
            rec->kPgen += d[KaGenerator::kPgenFactor];
            rec->hasGenerator = 1;
            [[fallthrough]];
        case 5:
        case 6:
            rec->qGen += d[KaGenerator::kQg];
            rec->qGenMax += d[KaGenerator::kQgMax];
            rec->qGenMin += d[KaGenerator::kQgMin];
            break;
        case 7:
            g += d[KaShunt::kP] / base;
            b += d[KaShunt::kQ] / base;
            break;
        case 8:
        case 9:
            b += d[KaShunt::kQ] / base;
            break;
        default:
            break;  // lines and other kinds add nothing
        }
    }

    if (busType == kSlackBusType && rec->hasGenerator == 0)
        Notify(Format("Generator must be connected to the swing bus!\nBus Name: %s", m_name.c_str()));
    if (busType == kBankControlledBusType && !hasBank)
        Notify(Format("Capacitor or reactor bank must be connected to bus with remote or local "
                      "voltage control!\nBus Name: %s",
                      m_name.c_str()));

    const double v = m_data[kVoltage];
    rec->busType = busType;
    rec->gShunt = g;
    rec->bShunt = b;
    rec->pShunt = v * v * base * g;
    rec->qShunt = v * v * base * b;
    rec->desiredVoltage = m_data[kDesiredVoltage];
    rec->voltage = v;
    rec->angle = m_data[kAngle];
    rec->baseKV = m_data[kBaseVoltage];
    rec->remoteShare = m_data[kRemoteShare];
    rec->vMax = m_data[kVmax];
    rec->vMin = m_data[kVmin];
    rec->desiredVoltage2 = m_data[kDesiredVoltage];
    return true;
}

}  // namespace orv
