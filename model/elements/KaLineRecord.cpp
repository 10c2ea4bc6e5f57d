// The branch record of lines and both transformer kinds.
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaLine.h"
#include "platform/solver/SolverRecords.h"

#include <cmath>
#include <cstdint>

namespace orv {

namespace {

// The zero defaults stand when an element hands out no data block, and Current then gives 0 for
// that end. The name is a borrowed pointer into the element's own buffer.
struct EndBus {
    double baseKV = 0.0;
    double voltage = 0.0;
    const char* name = nullptr;
};

// The element must not be null; FillSolverRecord tests both ends before calling.
EndBus ReadEnd(IKaElement* bus) {
    EndBus end;
    if (const double* d = bus->GetData()) {
        end.baseKV = d[KaBus::kBaseVoltage];
        end.voltage = d[KaBus::kVoltage];
    }
    end.name = bus->GetNameBuffer();
    return end;
}

// Current in A from MVA and the end's voltage (p.u.) and base (kV); 0 without a voltage.
double Current(double s, const EndBus& end) {
    // MVA over kV gives kA, hence the factor 1000: 100 MVA at 1.0 p.u. on a 110 kV base is 100000
    // / (1.732 * 110), about 525 A. The test also keeps a dead bus from causing a division by
    // zero.
    const double vk = end.voltage * end.baseKV;
    return vk > 0.0 ? s * 1000.0 / (std::sqrt(3.0) * vk) : 0.0;
}

}  // namespace

bool KaLine::FillSolverRecord(void* record) {
    // The checks all come before the first write, so a false return leaves the caller's record as
    // it was.
    if (record == nullptr || m_connectedIds[0] == 0 || m_connectedIds[1] == 0)
        return false;
    IKaElement* from = FindElement(m_connectedIds[0]);
    IKaElement* to = FindElement(m_connectedIds[1]);
    if (from == nullptr || to == nullptr)
        return false;

    const EndBus e0 = ReadEnd(from);
    const EndBus e1 = ReadEnd(to);
    const double* d = m_data;
    const int kind = GetTransformerKind();
    const bool regulating = kind == kRegulatingTransformer;

    auto* rec = static_cast<solver::BranchRecord*>(record);
    *rec = solver::BranchRecord{};
    rec->transformerKind = kind;
    rec->name = GetNameBuffer();
    rec->fromName = e0.name;
    rec->toName = e1.name;
    rec->pij = d[kPij];
    rec->qij = d[kQij];
    rec->pji = d[kPji];
    rec->qji = d[kQji];
    // Both flows count into the line, so their sum is what stays in it: 50.0 MW at From and -49.2
    // MW at To give 0.8 MW.
    rec->pLoss = d[kPij] + d[kPji];
    rec->qLoss = d[kQij] + d[kQji];
    rec->minTap = d[kMinTap];
    rec->ratio = d[kRatio];
    // Entry 16 holds tap steps only for regulating transformers; for a line it is amperes, so
    // other kinds report 1.
    rec->tapSteps = regulating ? d[kLoadingCurrent] : 1.0;
    rec->maxTap = d[kMaxTap];
    // Each end uses its own voltage and base, since a transformer's sides differ.
    rec->currentFrom = Current(std::sqrt(d[kPij] * d[kPij] + d[kQij] * d[kQij]), e0);
    rec->currentTo = Current(std::sqrt(d[kPji] * d[kPji] + d[kQji] * d[kQji]), e1);
    rec->branchId = m_id;
    rec->fromBusNumber = BusNumberOf(m_connectedIds[0]);
    rec->toBusNumber = BusNumberOf(m_connectedIds[1]);
    rec->fromBaseKV = e0.baseKV;
    rec->toBaseKV = e1.baseKV;
    rec->meteredSide = regulating ? TruncateToInt32(d[kMeteredSide]) : 0;
    rec->rating = d[kRating];
    // Entry 10 chooses the controlled end: 0 end 0, anything else end 1.
    const bool controlledAtEnd0 = TruncateToInt32(d[kControlledEnd]) == 0;
    rec->controlledBusNumber =
        regulating ? BusNumberOf(m_connectedIds[controlledAtEnd0 ? 0 : 1]) : 0;
    rec->controlledBaseKV = controlledAtEnd0 ? e0.baseKV : e1.baseKV;
    rec->phaseShift = d[kPhaseShift];
    rec->r = d[kR];
    rec->x = d[kX];
    rec->b = d[kB];
    rec->g = d[kG];
    // Passed on unconverted: km for a line, 0.5 or 1.5 for a regulating transformer's tap side.
    rec->lengthOrTapSide = d[kLength];
    rec->minTap2 = d[kMinTap];
    rec->maxTap2 = d[kMaxTap];
    rec->fromTap = d[kTapFrom];
    rec->toTap = d[kTapTo];
    rec->regulationType = TruncateToInt32(d[kRegulationType]);
    return true;
}

}  // namespace orv
