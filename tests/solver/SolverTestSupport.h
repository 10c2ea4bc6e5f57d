// Small networks built from records, a record cursor over them, and helpers
// to read a solver's results.
#pragma once

#include "platform/solver/ISolver.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/SolverRecords.h"

#include <deque>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace orv::solver::test {

// Builds bus and branch records the way the model fills them.
class NetworkBuilder {
public:
    // Bus number n gets element id n * 256 + 1.
    BusRecord& Bus(int number, int type, double vset = 1.0) {
        BusRecord b;
        b.busNumber = number;
        b.busId = number * 256 + 1;
        // The record keeps a bare pointer to its name, so the string has to live elsewhere.
        // Appending to a deque moves no existing string, so earlier pointers stay valid.
        names().push_back("Bus " + std::to_string(number));
        b.name = names().back().c_str();
        b.busType = type;
        b.desiredVoltage = b.desiredVoltage2 = vset;
        b.voltage = vset;
        b.baseKV = 110.0;
        buses.push_back(b);
        // The reference stays valid while more buses are added, again because a deque does not
        // move its elements; callers use it to fill in loads and generation.
        return buses.back();
    }
    BranchRecord& Line(int from, int to, double r, double x, double b = 0.0) {
        BranchRecord br;
        // The position counted from 1 goes above the low 8 bits: the second branch gets 2 * 256 +
        // 10 = 522, and 522 >> 8 gives 2 back. The bus numbers are stored without a check that
        // such buses exist.
        br.branchId = static_cast<int>(branches.size() + 1) * 256 + 10;
        names().push_back("L" + std::to_string(from) + "-" + std::to_string(to));
        br.name = names().back().c_str();
        br.fromName = br.toName = "";
        br.fromBusNumber = from;
        br.toBusNumber = to;
        br.r = r;
        br.x = x;
        br.b = b;
        br.fromBaseKV = br.toBaseKV = 110.0;
        br.rating = 1000.0;
        branches.push_back(br);
        return branches.back();
    }
    std::deque<BusRecord> buses;
    std::deque<BranchRecord> branches;
    BusRecord& BusNumber(int number) {
        for (BusRecord& b : buses)
            if (b.busNumber == number) return b;
        // An unknown number yields the first bus, so the builder must hold at least one.
        return buses.front();
    }

private:
    // Names outlive every builder and its copies.
    static std::deque<std::string>& names() {
        static std::deque<std::string> all;
        return all;
    }
};

// A record cursor with the model's filters over the builder's records.
class VectorCursor : public IRecordCursor {
public:
    // Held by reference: the builder must outlive the cursor, and records added to it later are
    // seen too.
    explicit VectorCursor(const NetworkBuilder& net) : net_(net) {}
    // A set chosen by Select takes effect here, whereas the filter is read at each Next. The
    // result tells whether the set has records before filtering, so a 1 can still be followed by a
    // Next that returns false.
    int Reset() override {
        current_ = set_;
        pos_ = 0;
        return current_ == 0 ? !net_.buses.empty() : !net_.branches.empty();
    }
    // The pointer is cast unchecked, so it must lead to room for the record type of the current
    // set. Refused records are passed over within one call, and at the end of the set further
    // calls keep returning false.
    bool Next(void* record) override {
        if (current_ == 0) {
            while (pos_ < net_.buses.size()) {
                const BusRecord& b = net_.buses[pos_++];
                if (filter_ == 1 && !IsPqBusType(b.busType)) continue;
                if (filter_ == 2 && !IsPvBusType(b.busType)) continue;
                // Filters above 2 are for branches, so a bus set under them ends at once.
                if (filter_ > 2) return false;
                *static_cast<BusRecord*>(record) = b;
                return true;
            }
            return false;
        }
        while (pos_ < net_.branches.size()) {
            const BranchRecord& b = net_.branches[pos_++];
            // Filter 3 lets through branches with transformerKind 0, filter 4 the others, and
            // filter 0 takes both.
            if (filter_ == 3 && b.transformerKind != 0) continue;
            if (filter_ == 4 && b.transformerKind == 0) continue;
            if (filter_ == 1 || filter_ == 2) return false;
            *static_cast<BranchRecord*>(record) = b;
            return true;
        }
        return false;
    }
    int GetCount() override { return 0; }
    bool SetCursor(int) override { return false; }
    void Select(int set, int filter) override {
        set_ = set;
        filter_ = filter;
    }
    void Release() override {}

private:
    const NetworkBuilder& net_;
    int set_ = 0, filter_ = 0, current_ = 0;
    size_t pos_ = 0;
};

// Everything a result cursor delivers, copied out.
struct Results {
    std::vector<BusRecord> buses;
    std::vector<BranchRecord> branches;
    const BusRecord& Bus(int number) const {
        for (const BusRecord& b : buses)
            if (b.busNumber == number) return b;
        // A bus that was not delivered gives this shared default record instead of a failure, so a
        // test then compares against default values.
        static BusRecord none;
        return none;
    }
};

// Select has to come before Reset for each set, and filter 0 takes every record. The copies are
// shallow: a name still points to the memory the cursor supplied.
inline Results ReadResults(IRecordCursor* c) {
    Results r;
    c->Select(0, 0);
    c->Reset();
    SolverRecordArea a;
    while (c->Next(&a)) r.buses.push_back(a.bus);
    c->Select(1, 0);
    c->Reset();
    while (c->Next(&a)) r.branches.push_back(a.branch);
    return r;
}

// A new solver, released at the end of a scope.
struct SolverHandle : SolverPtr<> {
    SolverHandle() : SolverPtr<>(createZRSolver()) {}
};

} // namespace orv::solver::test
