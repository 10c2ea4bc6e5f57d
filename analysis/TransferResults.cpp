// The transfer-capability result store and its record cursor.
#include "analysis/TransferResults.h"

#include "analysis/GraphDataFile.h"
#include "analysis/RecordWalk.h"
#include "model/PowerSystem.h"
#include "model/elements/IKaElement.h"
#include "platform/solver/SolverRecords.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Decides whether a bus of this type passes the filter; an unknown filter takes no bus.
bool TakesBus(int filter, int type) {
    switch (filter) {
    case solver::kFilterAll:
        return true;
    case solver::kFilterPqBuses:
        return solver::IsPqBusType(type);
    case solver::kFilterPvBuses:
        return solver::IsPvBusType(type);
    default:
        return false;
    }
}

// Kind 0 is a line and every other kind counts as a transformer.
bool TakesBranch(int filter, int kind) {
    switch (filter) {
    case solver::kFilterAll:
        return true;
    case solver::kFilterLines:
        return kind == 0;
    case solver::kFilterTransformers:
        return kind != 0;
    default:
        return false;
    }
}

// Turns a null name into an empty one, since a std::string can't be built from a null pointer.
const char* NameOr(const char* name) {
    return name ? name : "";
}

}  // namespace

// ---- record cursor ----

int TransferResults::Reset() {
    // The bound is the number of cursors held, so with none, every index is refused here, and
    // likewise in Next and Select.
    if (m_current < 0 || m_current >= static_cast<int>(m_cursors.size()))
        return 0;
    SnapshotCursor& c = m_cursors[m_current];
    c.position = 0;
    // The table chosen by Select takes effect here, so a switch between buses and branches needs a
    // Reset before Next.
    c.branches = c.set != 0 ? 1 : 0;
    const std::size_t size = c.branches ? m_branchSnapshots[m_current].size()
                                        : m_busSnapshots[m_current].size();
    // Tells whether the table holds records, not whether the filter will take one: a case without
    // transformers still gives 1 under the transformer filter.
    return size > 0 ? 1 : 0;
}

// Copies the next record that passes the filter into the caller's buffer. The buffer must be a
// BusRecord or a BranchRecord to match the table in use, as the void pointer is cast without a
// check.
bool TransferResults::Next(void* record) {
    if (record == nullptr || m_current < 0 || m_current >= static_cast<int>(m_cursors.size()))
        return false;
    SnapshotCursor& c = m_cursors[m_current];
    if (c.position < 0)
        return false;
    if (c.branches == 0) {
        if (!TakesBus(c.filter, 1) && !TakesBus(c.filter, 0))
            return false;  // a filter that takes no bus gives nothing at once
        const std::vector<BusSnapshot>& list = m_busSnapshots[m_current];
        while (static_cast<std::size_t>(c.position) < list.size()) {
            // The position moves on before the filter is tested, so rejected records are not
            // looked at again and the next call resumes after the one returned.
            const BusSnapshot& s = list[c.position++];
            if (TakesBus(c.filter, s.type)) {
                GetBusRecord(s, *static_cast<solver::BusRecord*>(record));
                return true;
            }
        }
        return false;
    }
    const std::vector<BranchSnapshot>& list = m_branchSnapshots[m_current];
    while (static_cast<std::size_t>(c.position) < list.size()) {
        const BranchSnapshot& s = list[c.position++];
        if (TakesBranch(c.filter, s.kind)) {
            GetBranchRecord(s, *static_cast<solver::BranchRecord*>(record));
            return true;
        }
    }
    return false;
}

// Switches the snapshot that Reset, Next and Select work on. Each snapshot has its own cursor, so
// the table, filter and position of the other one are kept. A bad index leaves the current choice
// as it was.
bool TransferResults::SetCursor(int index) {
    if (m_snapshotCount <= 0 || index < 0 || index >= m_snapshotCount)
        return false;
    m_current = index;
    return true;
}

// Stores the table and filter for the current snapshot and rewinds it. A nonzero set means
// branches, but Next goes by the flag that Reset derives from it.
void TransferResults::Select(int set, int filter) {
    if (m_current < 0 || m_current >= static_cast<int>(m_cursors.size()))
        return;
    SnapshotCursor& c = m_cursors[m_current];
    c.set = set;
    c.filter = filter;
    c.position = 0;
}

// Writes the fields a snapshot holds; whatever else is in the caller's record stays as it was.
void TransferResults::GetBusRecord(const BusSnapshot& s, solver::BusRecord& r) {
    r.busId = s.id;
    r.busType = s.type;
    r.pLoad = s.pLoad;
    r.qLoad = s.qLoad;
    r.pGen = s.pGen;
    r.qGen = s.qGen;
    // the voltage in both fields a solved case carries it in
    r.desiredVoltage = s.voltage;
    r.voltage = s.voltage;
    r.angle = s.angle;
    r.vMax = s.vMax;
    r.vMin = s.vMin;
    r.qGenMax = s.qGenMax;
    r.qGenMin = s.qGenMin;
}

// The inverse of the branch copy in Capture, so a field added to one has to be added to the other.
void TransferResults::GetBranchRecord(const BranchSnapshot& s, solver::BranchRecord& r) {
    r.branchId = s.id;
    r.transformerKind = s.kind;
    r.pij = s.pij;
    r.qij = s.qij;
    r.pji = s.pji;
    r.qji = s.qji;
    r.pLoss = s.pLoss;
    r.qLoss = s.qLoss;
    r.currentFrom = s.currentFrom;
    r.currentTo = s.currentTo;
    r.rating = s.rating;
}

// ---- the store ----

void TransferResults::Capture(solver::IRecordCursor* results, int busCount, int branchCount) {
    // The counts size the reserves; how many records are stored depends on what the cursor lists.
    // Negative counts become 0 so that the casts below don't wrap.
    m_busCount = std::max(0, busCount);
    m_branchCount = std::max(0, branchCount);
    std::vector<BusSnapshot> buses;
    std::vector<BranchSnapshot> branches;
    buses.reserve(static_cast<std::size_t>(m_busCount));
    branches.reserve(static_cast<std::size_t>(m_branchCount));
    if (results != nullptr) {
        analysis::ForEachBus(*results, solver::kFilterAll, [&](const solver::BusRecord& b) {
            buses.push_back({b.busId, NameOr(b.name), b.busType, b.pLoad, b.qLoad, b.pGen, b.qGen,
                             b.desiredVoltage, b.angle, b.vMax, b.vMin, b.qGenMax, b.qGenMin});
            return true;
        });
        analysis::ForEachBranch(*results, solver::kFilterAll, [&](const solver::BranchRecord& r) {
            branches.push_back({r.branchId, r.transformerKind, r.pij, r.qij, r.pji, r.qji,
                                r.pLoss, r.qLoss, r.currentFrom, r.currentTo, r.rating});
            return true;
        });
    }
    // Both snapshots start as the same copy, so until a step is accepted every change between them
    // is 0. Null results give two empty snapshots.
    m_busSnapshots.assign(2, buses);
    m_branchSnapshots.assign(2, branches);
    m_snapshotCount = 2;
    // Fresh cursors drop earlier selections, so Select and Reset have to be called again after a
    // capture.
    m_cursors.assign(2, SnapshotCursor{});
}

// Accepts a solved step into the snapshot, or refuses it. All tests run before the first write, so
// a refused step leaves the last accepted state whole for the search to restore.
bool TransferResults::CheckStep(solver::IRecordCursor* results, int index) {
    if (results == nullptr || index < 0 || index >= m_snapshotCount)
        return false;
    // Every branch within its rating (a 0.1 % margin), else the step is refused.
    std::vector<solver::BranchRecord> branches;
    auto withinRating = [&](const solver::BranchRecord& r) {
        // With the 0.1 % margin a rating of 100 lets 100.05 through and refuses 100.2.
        const double limit = r.rating * kRatingMargin;
        bool over;
        if (r.transformerKind == 0) {
            over = std::fabs(r.currentFrom) > limit || std::fabs(r.currentTo) > limit;
        } else {
            // Transformers are held to apparent power where lines are held to current, taking the
            // larger end: 3 and 4 at one end make 5.
            const double sij = std::hypot(r.pij, r.qij);
            const double sji = std::hypot(r.pji, r.qji);
            over = sij > limit || sji > limit;
        }
        // A NaN compares false with the limit and would pass as within rating. Adding the six
        // values catches it, since one NaN makes the whole sum NaN.
        if (over || std::isnan(r.currentFrom + r.currentTo + r.pij + r.qij + r.pji + r.qji))
            return false;
        branches.push_back(r);
        return true;
    };
    // The walk ends at the first branch refused, and its false result refuses the step.
    if (!analysis::ForEachBranch(*results, solver::kFilterAll, withinRating))
        return false;
    std::vector<solver::BusRecord> buses;
    analysis::ForEachBus(*results, solver::kFilterAll, [&](const solver::BusRecord& b) {
        buses.push_back(b);
        return true;
    });

    // The step must list what the capture listed, in the same order; anything else is
    // refused rather than mixed into the snapshot.
    std::vector<BusSnapshot>& busSnap = m_busSnapshots[index];
    std::vector<BranchSnapshot>& branchSnap = m_branchSnapshots[index];
    if (buses.size() != busSnap.size() || branches.size() != branchSnap.size())
        return false;
    for (std::size_t i = 0; i < buses.size(); ++i)
        if (buses[i].busId != busSnap[i].id)
            return false;
    for (std::size_t i = 0; i < branches.size(); ++i)
        if (branches[i].branchId != branchSnap[i].id)
            return false;

    // Copies just the values that move with a step. Ids, names, types, limits and ratings stay as
    // captured, and the reports of both snapshots rely on that.
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const solver::BusRecord& b = buses[i];
        BusSnapshot& s = busSnap[i];
        s.pLoad = b.pLoad;
        s.qLoad = b.qLoad;
        s.pGen = b.pGen;
        s.qGen = b.qGen;
        // Taken from the same field as in Capture, so that the voltage change compares like with
        // like.
        s.voltage = b.desiredVoltage;
        s.angle = b.angle;
    }
    for (std::size_t i = 0; i < branches.size(); ++i) {
        const solver::BranchRecord& r = branches[i];
        BranchSnapshot& s = branchSnap[i];
        s.pij = r.pij;
        s.qij = r.qij;
        s.pji = r.pji;
        s.qji = r.qji;
        s.pLoss = r.pLoss;
        s.qLoss = r.qLoss;
        s.currentFrom = r.currentFrom;
        s.currentTo = r.currentTo;
    }
    return true;
}

// Loading in per cent of the rating, from the more heavily loaded end. Currents of 40 and -60
// against a rating of 80 give 75. The kind is passed in so that a caller can measure two snapshots
// of a branch the same way.
double TransferResults::Loading(const BranchSnapshot& b, int kind) {
    // Written as a negation so that a NaN rating gives 0 too, along with zero and negative ones,
    // and no division takes place.
    if (!(b.rating > 0.0))
        return 0.0;
    if (kind == 0)
        return std::max(std::fabs(b.currentFrom), std::fabs(b.currentTo)) / b.rating * 100.0;
    return std::max(std::hypot(b.pij, b.qij), std::hypot(b.pji, b.qji)) / b.rating * 100.0;
}

// Finds the most heavily loaded branch of a snapshot, transformers included. Both outputs may be
// null; they become 0 when the index is bad or no branch carries a load.
void TransferResults::FindCriticalLine(int* lineId, double* loading, int index) {
    if (lineId)
        *lineId = 0;
    if (loading)
        *loading = 0.0;
    if (index < 0 || index >= static_cast<int>(m_branchSnapshots.size()))
        return;
    double best = 0.0;
    for (const BranchSnapshot& b : m_branchSnapshots[index]) {
        const double l = Loading(b, b.kind);
        // Strictly greater, so the first of equally loaded branches wins and a NaN loading is
        // passed over.
        if (l > best) {
            best = l;
            if (lineId)
                *lineId = b.id;
            if (loading)
                *loading = l;
            // The store keeps the result as well, whether or not the caller asked for it.
            m_criticalLineId = b.id;
            m_maxLoading = l;
        }
    }
}

// Writes how each bus or branch changed from snapshot 0 to snapshot 1. A null path gives false
// before anything is built, so a caller can leave out a file that way.
bool TransferResults::WriteGraphFile(const char* path, int mode, PowerSystem& model) {
    if (path == nullptr || m_snapshotCount < 2)
        return false;
    std::vector<analysis::GraphEntry> entries;
    // The range test needs the three bus modes to have consecutive values, with voltage first and
    // angle last; the final else below stands for angle.
    if (mode >= kVoltageChange && mode <= kAngleChange) {
        const std::vector<BusSnapshot>& a = m_busSnapshots[0];
        const std::vector<BusSnapshot>& b = m_busSnapshots[1];
        // Entries are paired by index, which holds because both snapshots came from one capture
        // and CheckStep refuses a different order.
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            double change = 0.0;
            if (mode == kVoltageChange)
                change = b[i].voltage - a[i].voltage;
            else if (mode == kReactiveChange)
                change = b[i].qGen - a[i].qGen;
            else
                change = b[i].angle - a[i].angle;
            entries.push_back({a[i].name, std::fabs(change), change});
        }
    } else if (mode == kLoadingChange) {
        const std::vector<BranchSnapshot>& a = m_branchSnapshots[0];
        const std::vector<BranchSnapshot>& b = m_branchSnapshots[1];
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            // A difference in percentage points: a branch going from 62 to 75 per cent shows 13.
            const double change = Loading(b[i], a[i].kind) - Loading(a[i], a[i].kind);
            std::string name;
            if (IKaElement* e = model.GetElementById(a[i].id)) {
                name = e->GetName();
                // An unnamed branch is labelled by its two ends, such as "A-B"; a missing end name
                // leaves its side of the dash empty.
                if (name.empty()) {
                    const char* from = e->GetConnectedName(0);
                    const char* to = e->GetConnectedName(1);
                    name = std::string(NameOr(from)) + "-" + NameOr(to);
                }
            } else {
                // A branch the model can't find still gets an entry, under this fixed label.
                name = "Line_xx";
            }
            entries.push_back({name, std::fabs(change), change});
        }
    } else {
        return false;
    }
    // Ranking comes first so that the entry limit keeps the largest changes, whatever their sign.
    analysis::RankGraphEntries(entries);
    return analysis::WriteGraphDataFile(path, entries, kMaxGraphEntries);
}

}  // namespace orv
