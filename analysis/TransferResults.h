// The result store of a transfer-capability search: the base case (snapshot 0) and the
// case at the last accepted step (snapshot 1) as bus and branch snapshots, with the source
// and destination bus, the critical line and the transfer. It is also a record cursor over
// the current snapshot, which the solver reads to go back to the last accepted state and
// the transfer-capability report reads both cases through.
#pragma once

#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

class IDBReport;
class PowerSystem;

class TransferResults final : public solver::IRecordCursor {
public:
    struct BusSnapshot {
        std::int32_t id = 0;
        std::string name;
        std::int32_t type = 0;
        double pLoad = 0.0;
        double qLoad = 0.0;
        double pGen = 0.0;
        double qGen = 0.0;
        double voltage = 0.0;  // p.u.
        double angle = 0.0;    // degrees
        double vMax = 0.0;
        double vMin = 0.0;
        double qGenMax = 0.0;
        double qGenMin = 0.0;
    };
    struct BranchSnapshot {
        std::int32_t id = 0;
        std::int32_t kind = 0;  // 0 line, 1 fixed-tap, 2 regulating transformer
        double pij = 0.0;
        double qij = 0.0;
        double pji = 0.0;
        double qji = 0.0;
        double pLoss = 0.0;
        double qLoss = 0.0;
        double currentFrom = 0.0;  // A
        double currentTo = 0.0;    // A
        double rating = 0.0;       // A (line) or MVA (transformer)
    };
    struct SnapshotCursor {
        std::int32_t position = 0;
        std::int32_t branches = 0;  // set by Reset: the set is not 0
        std::int32_t set = 0;
        std::int32_t filter = 0;
    };

    // Modes of WriteGraphFile.
    enum GraphMode { kVoltageChange = 0, kReactiveChange = 1, kAngleChange = 2, kLoadingChange = 3 };
    // Most entries of a transfer-capability graph file.
    static constexpr std::size_t kMaxGraphEntries = 24;
    // A branch fails a step above its rating by this factor.
    static constexpr double kRatingMargin = 1.001;

    TransferResults() = default;
    TransferResults(int sourceBusId, int destinationBusId)
        : m_sourceBusId(sourceBusId), m_destinationBusId(destinationBusId) {}

    // ---- IRecordCursor over the current snapshot ----
    int Reset() override;
    bool Next(void* record) override;
    // The snapshot count (0, then 2).
    int GetCount() override { return m_snapshotCount; }
    // False when there is no snapshot or index is not below the count.
    bool SetCursor(int index) override;
    void Select(int set, int filter) override;
    // Destroys the store.
    void Release() override { delete this; }

    // Both snapshots from the result cursor of a solved base case.
    void Capture(solver::IRecordCursor* results, int busCount, int branchCount);
    // Accepts the solved step when no branch is above its rating, and then writes it into
    // snapshot `index`; false (nothing stored) otherwise.
    bool CheckStep(solver::IRecordCursor* results, int index);
    // The most loaded branch of snapshot `index` (ties keep the earlier one); also kept as
    // the store's critical line and maximum loading.
    void FindCriticalLine(int* lineId, double* loading, int index);
    // Changes from snapshot 0 to 1, ranked by size, as a graph data file. A null path
    // writes nothing; false when nothing was written.
    bool WriteGraphFile(const char* path, int mode, PowerSystem& model);
    // The transfer-capability report of the two snapshots.
    IDBReport* CreateReport(PowerSystem& model, const char* title);

    // Loading per cent of a branch snapshot: 0 without a rating above 0; a line's larger end
    // current, a transformer's larger end apparent power, over the rating.
    static double Loading(const BranchSnapshot& b, int kind);

    // ---- state ----
    int GetSourceBusId() const { return m_sourceBusId; }
    int GetDestinationBusId() const { return m_destinationBusId; }
    int GetCriticalLineId() const { return m_criticalLineId; }
    double GetMaxLoading() const { return m_maxLoading; }
    double GetTransfer() const { return m_transfer; }
    void SetTransfer(double mw) { m_transfer = mw; }
    void SetCriticalLine(int id, double loading) {
        m_criticalLineId = id;
        m_maxLoading = loading;
    }
    int GetCurrentSnapshot() const { return m_current; }
    const std::vector<BusSnapshot>& Buses(int index) const { return m_busSnapshots.at(index); }
    const std::vector<BranchSnapshot>& Branches(int index) const {
        return m_branchSnapshots.at(index);
    }

private:
    ~TransferResults() override = default;

    static void GetBusRecord(const BusSnapshot& s, solver::BusRecord& r);
    static void GetBranchRecord(const BranchSnapshot& s, solver::BranchRecord& r);

    std::vector<std::vector<BusSnapshot>> m_busSnapshots;
    std::vector<std::vector<BranchSnapshot>> m_branchSnapshots;
    std::vector<SnapshotCursor> m_cursors;
    std::int32_t m_criticalLineId = 0;
    std::int32_t m_sourceBusId = 0;
    std::int32_t m_destinationBusId = 0;
    double m_maxLoading = 0.0;
    double m_transfer = 0.0;
    std::int32_t m_current = -1;
    std::int32_t m_snapshotCount = 0;
    std::int32_t m_busCount = 0;
    std::int32_t m_branchCount = 0;
};

namespace analysis {

// Raises the transfer from the source to the destination bus step by step until a branch
// reaches its rating. A new store (the caller releases it), or null without a solver or
// when the base case does not solve.
TransferResults* ComputeTransferCapability(PowerSystem& model, double* transfer,
                                           int* criticalLine, double* maxLoading,
                                           int sourceBusId, int destinationBusId, double step,
                                           double stopLimit, const char* voltagePath,
                                           const char* anglePath, const char* reactivePath,
                                           const char* loadingPath);

}  // namespace analysis

}  // namespace orv
