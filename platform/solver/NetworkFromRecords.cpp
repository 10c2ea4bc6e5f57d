// Reading a case through a record cursor.
#include "platform/solver/ZRSolver.h"

#include "platform/text/Format.h"

namespace orv::solver {
namespace {
constexpr size_t kMaxRecords = 50u * 1000u * 1000u;
constexpr size_t kMaxBankSteps = 100000;
} // namespace

// Makes two passes over the same cursor, buses first and then branches. A set whose Reset returns
// false counts as empty, so a case without branches is accepted while one without buses fails.
bool ReadNetwork(IRecordCursor* cursor, Network& net, std::string& error) {
    net.Clear();
    if (!cursor) {
        error = "no record cursor";
        return false;
    }
    cursor->Select(kSetBuses, kFilterAll);
    if (cursor->Reset()) {
        for (;;) {
            SolverRecordArea area;
            if (!cursor->Next(&area)) break;
            // Tested after a record has been fetched and before its kind is looked at: 50,000,000
            // stored buses are accepted, and one further record of whatever kind fails the read
            // and empties net.
            if (net.buses.size() >= kMaxRecords) {
                error = "too many bus records";
                net.Clear();
                return false;
            }
            if (area.kind != kBusRecordKind) continue;
            BusRecord b = area.bus;
            b.name = net.Keep(b.name);
            BankStepList steps;
            // A list longer than kMaxBankSteps is dropped whole, not cut short. The next line then
            // clears the pointer, as it does for an empty list.
            if (b.bank.steps && b.bank.steps->size() <= kMaxBankSteps) steps = *b.bank.steps;
            if (b.bank.steps && steps.empty()) b.bank.steps = nullptr;
            net.buses.push_back(b);
            // Pushed for buses without steps too, so that bankSteps[i] belongs to buses[i].
            net.bankSteps.push_back(std::move(steps));
        }
    }
    cursor->Select(kSetBranches, kFilterAll);
    if (cursor->Reset()) {
        for (;;) {
            SolverRecordArea area;
            if (!cursor->Next(&area)) break;
            if (net.branches.size() >= kMaxRecords) {
                error = "too many branch records";
                net.Clear();
                return false;
            }
            if (area.kind != kBranchRecordKind) continue;
            BranchRecord r = area.branch;
            r.name = net.Keep(r.name);
            r.fromName = net.Keep(r.fromName);
            r.toName = net.Keep(r.toName);
            net.branches.push_back(r);
            net.circuits.push_back(1);
        }
    }
    if (net.buses.empty()) {
        error = "the case has no bus";
        return false;
    }
    return true;
}

} // namespace orv::solver
