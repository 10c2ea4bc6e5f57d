/*
 * Hands the solved generation and load totals of a bus back to its attached devices. Each writer
 * picks the first in-service device of a suitable kind, subtracts what the other devices of the
 * group hold, and stores the remainder in that device's data array. The other devices are read but
 * not changed, which is why repeating a write with the same totals gives the same values.
 */
#include "analysis/SolvedValues.h"

#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLoad.h"

#include <initializer_list>

namespace orv::analysis {

namespace {

bool KindIn(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Sum of data entry `entry` over the in-service attachments of the kinds other than
// `skip`, walked as the bus record walks them.
double OthersSum(PowerSystem& model, KaBus& bus, IKaElement* skip,
                 std::initializer_list<int> kinds, int entry) {
    double sum = 0.0;
    const std::vector<std::int32_t> attached = bus.GetConnectedIds();
    for (std::int32_t id : attached) {
        IKaElement* e = model.GetElementById(id);
        // The device about to be written is skipped, or its old value would be subtracted from its
        // own new one.
        if (e == nullptr || e == skip || e->IsInService() == 0 || !KindIn(e->GetType(false), kinds))
            continue;
        if (const double* d = e->GetData())
            sum += d[entry];
    }
    return sum;
}

}  // namespace

IKaElement* FirstInServiceDevice(PowerSystem& model, KaBus& bus, int kind) {
    const std::vector<std::int32_t> attached = bus.GetConnectedIds();
    for (std::int32_t id : attached) {
        IKaElement* e = model.GetElementById(id);
        // Devices without a data array are passed over, so the writers can use GetData() of the
        // result directly.
        if (e != nullptr && e->GetType(false) == kind && e->IsInService() != 0 && e->GetData())
            return e;
    }
    return nullptr;
}

IKaElement* WriteGenerationShare(PowerSystem& model, KaBus& bus, double pGen, double qGen,
                                 bool generatorsOnly) {
    IKaElement* device = FirstInServiceDevice(model, bus, kKindGenerator);
    // Compensators are tried only when no generator qualifies, synchronous ones first.
    if (device == nullptr && !generatorsOnly) {
        device = FirstInServiceDevice(model, bus, kKindSyncCompensator);
        if (device == nullptr)
            device = FirstInServiceDevice(model, bus, kKindVarCompensator);
    }
    if (device == nullptr)
        return nullptr;
    double* d = device->GetData();
    d[KaGenerator::kPg] = pGen - OthersSum(model, bus, device, {kKindGenerator}, KaGenerator::kPg);
    // Reactive power counts compensators as well, active power generators alone. With qGen 50,
    // another generator at 20 and a compensator at 10, the device gets 20.
    d[KaGenerator::kQg] =
        qGen - OthersSum(model, bus, device,
                         {kKindGenerator, kKindSyncCompensator, kKindVarCompensator},
                         KaGenerator::kQg);
    return device;
}

IKaElement* WriteLoadShare(PowerSystem& model, KaBus& bus, double pLoad, double qLoad) {
    IKaElement* device = FirstInServiceDevice(model, bus, kKindLoad);
    if (device == nullptr)
        return nullptr;
    double* d = device->GetData();
    // With a total of 80 and a second load at 30, the first load gets 50.
    d[KaLoad::kP] = pLoad - OthersSum(model, bus, device, {kKindLoad}, KaLoad::kP);
    d[KaLoad::kQ] = qLoad - OthersSum(model, bus, device, {kKindLoad}, KaLoad::kQ);
    return device;
}

}  // namespace orv::analysis
