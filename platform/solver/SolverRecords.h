// Records that cross the record cursor between the model, the solver and the
// readers of results. Plain structs; fields in their fixed order. Names are
// pointers into storage that the producer of the record keeps alive for as long
// as the record is read (the model's element names, the solver's own copies).
#pragma once

#include <cstdint>
#include <vector>

namespace orv::solver {

// Record kinds, held in the first field of every record.
inline constexpr int32_t kBusRecordKind = 0;
inline constexpr int32_t kBranchRecordKind = 1;

// One step group of a switched bank: `count` steps of `value` MVAr each.
// Element 0 of a step list is special: its count is the present position
// (number of individual steps switched in) and its value the reactive power
// at position 0.
struct BankStep {
    int32_t count = 0;
    double value = 0.0;
};
using BankStepList = std::vector<BankStep>;

// The part of a bank record that the bus record embeds (its bank block).
struct BankBlock {
    uint8_t capacitor = 0;          // 1 variable capacitor bank, 0 variable reactor bank
    int32_t position = 0;           // present position (count of step 0); solved position in results
    double q = 0.0;                 // entry 1 of the bank / base
    double switchedQ = 0.0;         // V^2 x switched Q at the present position, MVAr
    double step0Q = 0.0;            // value of step 0 (MVAr at position 0)
    BankStepList* steps = nullptr;  // the bank's step list (owned by the bank); null = no bank
};

// Bank record, filled by the switched banks for themselves.
struct BankRecord {
    int32_t unused0 = 0;
    int32_t unused4 = 0;
    BankBlock block;
};

// Shunt record, filled by shunts, capacitors and reactors for themselves.
struct ShuntRecord {
    int32_t unused0 = 0;
    int32_t unused4 = 0;
    double q = 0.0;          // Q (entry 1) / base, p.u.
    double p = 0.0;          // P (entry 0) / base, p.u.
    double qAtVoltage = 0.0; // V^2 x Q, MVAr
    double pAtVoltage = 0.0; // V^2 x P, MW
};

// The nine bus types of BusRecord::busType (docs/solver.md tells each one's behaviour).
enum BusType : int32_t {
    kSlackBus = 0,             // holds its voltage and angle
    kPqBus = 1,                // P and Q as scheduled
    kRemoteControlledBus = 2,  // its voltage held by the remote generators naming it
    kLtcControlledBus = 3,     // its voltage held by a tap changer
    kPvBus = 4,                // holds its voltage within its reactive limits
    kUnlimitedPvBus = 5,       // holds its voltage without limits
    kVoltageLimitedBus = 6,    // Q as scheduled while its voltage stays within its limits
    kBankControlledBus = 7,    // its switched bank keeps a voltage within limits
    kRemoteGeneratorBus = 8,   // holds a remote bus's voltage within its reactive limits
};
inline constexpr bool IsBusType(int busType) { return busType >= kSlackBus && busType <= kRemoteGeneratorBus; }

// One bus with everything attached to it folded in.
struct BusRecord {
    int32_t kind = kBusRecordKind;  // 0
    int32_t unused4 = 0;
    int32_t busType = 1;            // a BusType
    int32_t busNumber = 0;          // bus id >> 8 (unsigned shift)
    int32_t busId = 0;
    const char* name = nullptr;
    double pGen = 0.0;              // MW, sum over generators
    double qGen = 0.0;              // MVAr, generators, synchronous compensators, SVCs
    double pLoad = 0.0;             // MW
    double qLoad = 0.0;             // MVAr
    double pShunt = 0.0;            // V^2 x base x gShunt, MW
    double qShunt = 0.0;            // V^2 x base x bShunt, MVAr
    double desiredVoltage = 1.0;    // p.u.; the solver's results carry the SOLVED voltage here
    double voltage = 1.0;           // p.u.
    double angle = 0.0;             // degrees
    double baseKV = 0.0;            // kV
    double pGenMax = 0.0;           // MW
    double qGenMax = 0.0;           // MVAr
    double pGenMin = 0.0;           // MW
    double qGenMin = 0.0;           // MVAr
    int32_t zero136 = 0;
    int32_t zero140 = 0;
    int32_t controlledBusNumber = 0; // remote bus number (id >> 8); 0 = none
    double controlledBusBaseKV = 0.0;
    double remoteShare = 0.0;       // per cent
    double vMax = 0.0;              // p.u.
    double vMin = 0.0;              // p.u.
    double gShunt = 0.0;            // conductance, p.u. on the MVA base
    double bShunt = 0.0;            // susceptance, p.u. (capacitive positive)
    double desiredVoltage2 = 1.0;   // desired voltage again; solved voltage in results
    uint8_t zero208 = 0;
    uint8_t zero212 = 0;
    BankBlock bank;                 // bank.steps == nullptr: no bank attached
    uint8_t hasLoad = 0;
    uint8_t hasGenerator = 0;
    double kPgen = 0.0;             // loading-direction factors
    double kPload = 0.0;
    double kQload = 0.0;
};

// One line, fixed-tap transformer or regulating transformer.
struct BranchRecord {
    int32_t kind = kBranchRecordKind; // 1
    int32_t unused4 = 0;
    int32_t transformerKind = 0;    // 0 line, 1 fixed-tap transformer, 2 regulating transformer
    const char* name = nullptr;
    const char* fromName = nullptr;
    const char* toName = nullptr;
    double pij = 0.0;               // MW into the branch at the From end
    double qij = 0.0;               // MVAr
    double pji = 0.0;               // MW into the branch at the To end
    double qji = 0.0;               // MVAr
    double pLoss = 0.0;             // pij + pji, MW
    double qLoss = 0.0;             // qij + qji, MVAr
    double minTap = 0.0;            // kV
    double ratio = 1.0;             // p.u.; solved ratio in results
    double tapSteps = 1.0;          // number of tap steps (regulating), 1.0 otherwise
    double maxTap = 0.0;            // kV
    double currentFrom = 0.0;       // A
    double currentTo = 0.0;         // A
    int32_t branchId = 0;
    int32_t fromBusNumber = 0;
    int32_t toBusNumber = 0;
    double fromBaseKV = 0.0;
    double toBaseKV = 0.0;
    int32_t meteredSide = 0;
    int32_t zero156 = 0;
    int32_t zero160 = 0;
    double rating = 0.0;            // A for lines, MVA for transformers
    int32_t controlledBusNumber = 0; // regulating kind only
    double controlledBaseKV = 0.0;
    int32_t zero192 = 0;
    double phaseShift = 0.0;        // degrees; solved shift in results
    double r = 0.0;                 // p.u.
    double x = 0.0;                 // p.u.
    double b = 0.0;                 // total shunt susceptance, p.u.
    double g = 0.0;                 // total shunt conductance, p.u.
    double lengthOrTapSide = 0.0;   // line: km; regulating: variable-tap side (< 1.0 From, else To)
    double minTap2 = 0.0;           // kV (again)
    double maxTap2 = 0.0;           // kV (again)
    double fromTap = 0.0;           // kV
    double toTap = 0.0;             // kV
    double unused280 = 0.0;
    double unused288 = 0.0;
    int32_t regulationType = 0;     // 0..4
};

// Area large enough for any record. Readers of a cursor pass one of these to
// IRecordCursor::Next and look at `kind` (common first field) to tell the
// record apart.
union SolverRecordArea {
    int32_t kind;
    BusRecord bus;
    BranchRecord branch;
    ShuntRecord shunt;
    BankRecord bankRecord;
    SolverRecordArea() : bus() {}
};

inline bool IsPqBusType(int busType) {
    return busType == kPqBus || busType == kLtcControlledBus || busType == kVoltageLimitedBus ||
           busType == kBankControlledBus || busType == kRemoteGeneratorBus;
}
inline bool IsPvBusType(int busType) {
    return busType == kSlackBus || busType == kRemoteControlledBus || busType == kPvBus ||
           busType == kUnlimitedPvBus;
}

} // namespace orv::solver
