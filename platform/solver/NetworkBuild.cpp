// Loading a case into the power flow: bus and branch working data, islands and the
// initial control modes; the admittance matrix and the Jacobian pattern are built by
// their own parts (Admittance.cpp, Jacobian.cpp).
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"
#include "platform/solver/SparseLu.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace orv::solver {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// A fill-reducing order of the buses from which buses the branches join (both
// ends of each, unsorted, repeats allowed: the ordering sorts them out).
bool OrderBuses(const Network& net, const BusIndex& byNumber, SparseLu::PairOrder& order) {
    const size_t n = net.buses.size();
    std::vector<int> from(net.branches.size()), to(net.branches.size());
    std::vector<int> start(n + 1, 0);
    for (size_t k = 0; k < net.branches.size(); ++k) {
        const int f = byNumber.Find(net.branches[k].fromBusNumber);
        const int t = byNumber.Find(net.branches[k].toBusNumber);
        from[k] = to[k] = -1;
        if (f < 0 || t < 0 || f == t) continue;
        from[k] = f;
        to[k] = t;
        ++start[f + 1];
        ++start[t + 1];
    }
    for (size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    std::vector<int> index(static_cast<size_t>(start[n]));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (size_t k = 0; k < from.size(); ++k)
        if (from[k] >= 0) {
            index[fill[from[k]]++] = to[k];
            index[fill[to[k]]++] = from[k];
        }
    return SparseLu::OrderPairs(static_cast<int>(n), start, index, order);
}

// How near a stored state must be to a reactive limit (p.u.; generation is stored with two
// decimals of MVAr) and on which side of its set-point its voltage (p.u.) to start there.
constexpr double kStoredQTolerance = 1e-4;
constexpr double kStoredVTolerance = 1e-6;

// Large cases find the order on a thread of their own, beside the set-up.
constexpr size_t kOrderBesideFrom = 2048;  // buses

} // namespace

PowerFlow::PowerFlow() : lu_(std::make_unique<SparseLu>()) {}
PowerFlow::~PowerFlow() = default;

// The working data of the buses from their records (p.u. on `base`, radians).
void PowerFlow::LoadBusData(const BusIndex& byNumber, double base) {
    auto resize = [&](auto& v, auto value) { v.assign(n_, value); };
    resize(vm_, 1.0); resize(va_, 0.0); resize(vSet_, 1.0); resize(thetaSet_, 0.0);
    resize(pGen_, 0.0); resize(qGen_, 0.0); resize(pLoad_, 0.0); resize(qLoad_, 0.0);
    resize(qMax_, 0.0); resize(qMin_, 0.0); resize(vMaxLim_, 0.0); resize(vMinLim_, 0.0);
    resize(gSh_, 0.0); resize(bSh_, 0.0); resize(type_, kPqBus); resize(groupOf_, -1);
    resize(bankPos_, 0); resize(remoteIndex_, -1);

    ParallelFor(n_, kBusesPerSlice, [&, base](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            const BusRecord& b = net_.buses[i];
            double v = Finite(b.voltage, 1.0);
            if (v <= 0.0) v = 1.0;
            vm_[i] = v;
            va_[i] = Finite(b.angle, 0.0) * kDegToRad;
            double vs = Finite(b.desiredVoltage, 0.0);
            vSet_[i] = vs > 0.0 ? vs : v;
            thetaSet_[i] = va_[i];
            pGen_[i] = Finite(b.pGen, 0.0) / base;
            qGen_[i] = Finite(b.qGen, 0.0) / base;
            pLoad_[i] = Finite(b.pLoad, 0.0) / base;
            qLoad_[i] = Finite(b.qLoad, 0.0) / base;
            qMax_[i] = Finite(b.qGenMax, 0.0) / base;
            qMin_[i] = Finite(b.qGenMin, 0.0) / base;
            vMaxLim_[i] = Finite(b.vMax, 0.0);
            vMinLim_[i] = Finite(b.vMin, 0.0);
            gSh_[i] = Finite(b.gShunt, 0.0);
            bSh_[i] = Finite(b.bShunt, 0.0);
            type_[i] = IsBusType(b.busType) ? static_cast<BusType>(b.busType) : kPqBus;
            if (b.bank.steps && net_.bankSteps[i].empty()) net_.bankSteps[i] = *b.bank.steps;
            if (b.controlledBusNumber != 0) {
                remoteIndex_[i] = byNumber.Find(b.controlledBusNumber);
            }
        }
    });
}

// Switched banks: on buses with a step list, at their stored position.
void PowerFlow::LoadBanks() {
    banks_.clear();
    for (size_t i = 0; i < n_; ++i) {
        const BankStepList& steps = net_.bankSteps[i];
        if (steps.empty()) continue;
        Bank bank;
        bank.bus = static_cast<int>(i);
        bank.maxPos = BankMaxPosition(steps);
        int pos = net_.buses[i].bank.steps ? net_.buses[i].bank.position : steps[0].count;
        if (pos < 0 || pos > bank.maxPos) pos = 0;
        bankPos_[i] = pos;
        bank.monitor = remoteIndex_[i] >= 0 ? remoteIndex_[i] : static_cast<int>(i);
        banks_.push_back(bank);
    }

}

// The branches' pi models from their records; a tap changer's control where its record
// allows one.
void PowerFlow::LoadBranchData(const BusIndex& byNumber) {
    br_.assign(net_.branches.size(), Branch());
    ParallelFor(br_.size(), kBranchesPerSlice, [&](size_t first, size_t last) {
        for (size_t k = first; k < last; ++k) {
            const BranchRecord& r = net_.branches[k];
            Branch& b = br_[k];
            const int fi = byNumber.Find(r.fromBusNumber);
            const int ti = byNumber.Find(r.toBusNumber);
            if (fi < 0 || ti < 0 || fi == ti) continue;
            b.f = fi;
            b.t = ti;
            double rr = Finite(r.r, 0.0), xx = Finite(r.x, 0.0);
            if (rr == 0.0 && xx == 0.0) xx = 1e-6;
            b.ys = 1.0 / Complex(rr, xx);
            b.ysh = Complex(Finite(r.g, 0.0), Finite(r.b, 0.0));
            b.active = true;
            b.n = 1.0;
            b.phi = 0.0;
            if (r.transformerKind != 0) {
                const double bf = r.fromBaseKV > 0.0 ? r.fromBaseKV : 1.0;
                const double bt = r.toBaseKV > 0.0 ? r.toBaseKV : 1.0;
                if (r.fromTap > 0.0 && r.toTap > 0.0 && std::isfinite(r.fromTap) && std::isfinite(r.toTap))
                    b.n = (r.fromTap / bf) / (r.toTap / bt);
                else if (r.ratio > 0.0 && std::isfinite(r.ratio))
                    b.n = r.ratio;
                b.phi = Finite(r.phaseShift, 0.0) * kDegToRad;
                const double steps = std::floor(Finite(r.tapSteps, 0.0) + 0.5);
                if (r.transformerKind == 2 && r.regulationType == 0 && r.controlledBusNumber != 0 &&
                    (r.controlledBusNumber == r.fromBusNumber || r.controlledBusNumber == r.toBusNumber) &&
                    steps >= 1.0 && steps <= 1e9 && r.maxTap > r.minTap && r.minTap > 0.0) {
                    b.ltc = true;
                    b.ltcBus = r.controlledBusNumber == r.fromBusNumber ? b.f : b.t;
                    b.varFrom = r.lengthOrTapSide < 1.0;
                    const double bv = b.varFrom ? bf : bt;
                    b.tapMin = r.minTap / bv;
                    b.tapMax = r.maxTap / bv;
                    b.tapStep = (b.tapMax - b.tapMin) / steps;
                    const bool haveTaps = r.fromTap > 0.0 && r.toTap > 0.0;
                    if (b.varFrom)
                        b.otherTap = haveTaps ? r.toTap / bt : 1.0;
                    else
                        b.otherTap = haveTaps ? r.fromTap / bf : b.n;
                }
            }
        }
    });

}

bool PowerFlow::Load(Network network) {
    net_ = std::move(network);
    n_ = net_.buses.size();
    hasSolution_ = false;
    overrideResults_ = false;
    transferFrom_ = transferTo_ = -1;
    transferStepMW_ = 0.0;
    if (n_ == 0) return false;
    if (net_.bankSteps.size() != n_) net_.bankSteps.resize(n_);
    if (net_.circuits.size() != net_.branches.size()) net_.circuits.assign(net_.branches.size(), 1);
    const double base = net_.baseMVA > 0.0 ? net_.baseMVA : 100.0;
    net_.baseMVA = base;

    BusIndex byNumber;  // the first bus of a number wins
    for (size_t i = 0; i < n_; ++i) byNumber.Add(net_.buses[i].busNumber, static_cast<int>(i));
    // The fill-reducing order needs only which buses the branches join (the
    // pattern of the Jacobian's pairs): it is found beside the whole set-up.
    SparseLu::PairOrder order;
    bool ordered = false;
    auto findOrder = [&] { ordered = OrderBuses(net_, byNumber, order); };
    std::optional<BackgroundTask> ordering;
    if (n_ >= kOrderBesideFrom) ordering.emplace(findOrder);
    byId_.clear();  // filled at the end, beside the symbolic analysis

    LoadBusData(byNumber, base);
    LoadBanks();
    LoadBranchData(byNumber);

    BuildTopology();
    BuildAdmittance();
    InitControls();
    BuildJacobianPattern();
    if (ordering)
        ordering->Wait();
    else
        findOrder();
    // The symbolic analysis needs only the Jacobian's pattern: it runs beside
    // the rest.
    bool analysed = false;
    ParallelInvoke(
        [&] {
            analysed = ordered ? lu_->Analyze(jac_.dim, jac_.ap, jac_.ai, order)
                               : lu_->Analyze(jac_.dim, jac_.ap, jac_.ai, true);
        },
        [&] {
            v_.assign(n_, Complex());
            cur_.assign(n_, Complex());
            s_.assign(n_, Complex());
            f_.assign(jac_.dim, 0.0);
            dx_.assign(jac_.dim, 0.0);
            sFrom_.assign(br_.size(), Complex());
            sTo_.assign(br_.size(), Complex());
            byId_.reserve(n_ * 2);
            for (size_t i = 0; i < n_; ++i) byId_.emplace(net_.buses[i].busId, static_cast<int>(i));
            ComputeVoltages();
            ComputeInjections();
            ComputeFlows();
        });
    structureChanged_ = true;
    if (!analysed) {
        message_ = "sparse analysis of the Jacobian failed";
        n_ = 0;
        return false;
    }
    return true;
}

void PowerFlow::BuildTopology() {
    // Union-find over the in-service branches.
    std::vector<int> parent(n_);
    for (size_t i = 0; i < n_; ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    };
    std::vector<uint8_t> reached(n_, 0);
    for (const Branch& b : br_) {
        if (!b.active) continue;
        reached[b.f] = reached[b.t] = 1;
        int a = find(b.f), c = find(b.t);
        if (a != c) parent[a] = c;
    }
    island_.assign(n_, -1);
    std::vector<uint8_t> hasSlack(n_, 0);
    for (size_t i = 0; i < n_; ++i)
        if (reached[i] && type_[i] == kSlackBus) hasSlack[find(static_cast<int>(i))] = 1;
    alive_.assign(n_, 0);
    for (size_t i = 0; i < n_; ++i) {
        const int root = find(static_cast<int>(i));
        island_[i] = root;
        alive_[i] = (reached[i] && hasSlack[root]) ? 1 : 0;
    }
    for (Branch& b : br_)
        if (b.active && !alive_[b.f]) b.active = false;
}

void PowerFlow::InitControls() {
    pRow_.assign(n_, PRow::P);
    qRow_.assign(n_, QRow::Q);
    vCol_.assign(n_, VCol::V);
    vColOwner_.assign(n_, -1);
    vTarget_.assign(n_, 1.0);
    qSpec_.assign(n_, 0.0);
    limit_.assign(n_, 0);
    returns_.assign(n_, 0);
    groups_.clear();
    groupOf_.assign(n_, -1);

    SettleBusTypes();
    StartBusControls();
    BuildRemoteGroups();
    KeepTapChangersThatCanHold();
    UpdateGroupQ();
}

// The behaviour each bus type takes in this case: a remote generator without a valid remote
// bus holds its own voltage, a remote-controlled bus that no generator names holds its own
// voltage without limits, a bus without a voltage band is PQ.
void PowerFlow::SettleBusTypes() {
    std::vector<int> controllers(n_, 0);
    for (size_t i = 0; i < n_; ++i) {
        if (type_[i] != kRemoteGeneratorBus) continue;
        const int r = remoteIndex_[i];
        const bool valid = r >= 0 && r != static_cast<int>(i) && alive_[i] && alive_[r] &&
                           island_[r] == island_[i] &&
                           (type_[r] == kPqBus || type_[r] == kRemoteControlledBus ||
                            type_[r] == kLtcControlledBus);
        if (!valid) {
            type_[i] = kPvBus;
            continue;
        }
        ++controllers[r];
    }
    for (size_t i = 0; i < n_; ++i) {
        if (type_[i] == kRemoteControlledBus && controllers[i] == 0) type_[i] = kUnlimitedPvBus;
        if (type_[i] == kVoltageLimitedBus && !(vMaxLim_[i] > vMinLim_[i])) type_[i] = kPqBus;
    }
}

// Each bus's rows at the start: held voltages and angles on their set-points, a PV bus with
// a stored state at a reactive limit starting there.
void PowerFlow::StartBusControls() {
    for (size_t i = 0; i < n_; ++i) {
        qSpec_[i] = qGen_[i];
        if (!alive_[i]) {
            pRow_[i] = PRow::Theta;
            qRow_[i] = QRow::V;
            thetaSet_[i] = 0.0;
            vTarget_[i] = 0.0;
            vm_[i] = 0.0;
            va_[i] = 0.0;
            continue;
        }
        switch (type_[i]) {
        case kSlackBus:
            pRow_[i] = PRow::Theta;
            qRow_[i] = QRow::V;
            vTarget_[i] = vSet_[i];
            vm_[i] = vSet_[i];
            break;
        case kPvBus:
        case kUnlimitedPvBus: {
            const double vStored = vm_[i];
            qRow_[i] = QRow::V;
            vTarget_[i] = vSet_[i];
            vm_[i] = vSet_[i];
            if (type_[i] == kPvBus && !(qMax_[i] > qMin_[i])) {
                // No band: generation fixed at the upper value.
                PinAtReactiveLimit(i, 1);
                returns_[i] = kMaxReturns;
                vm_[i] = vStored;
            } else if (type_[i] == kPvBus) {
                // A stored state at a reactive limit (voltage on the limit's side)
                // starts there, so a solved case starts solved.
                const double qTol = kStoredQTolerance, vTol = kStoredVTolerance;
                const int at = (qGen_[i] >= qMax_[i] - qTol && vStored < vSet_[i] - vTol)   ? 1
                               : (qGen_[i] <= qMin_[i] + qTol && vStored > vSet_[i] + vTol) ? -1
                                                                                            : 0;
                if (at != 0) {
                    PinAtReactiveLimit(i, at);
                    vm_[i] = vStored;
                }
            }
            break;
        }
        default:
            break;
        }
    }
}

// The remote generators naming one bus form its group, sharing the reactive total that holds
// its voltage.
void PowerFlow::BuildRemoteGroups() {
    std::unordered_map<int, int> groupByTarget;
    for (size_t i = 0; i < n_; ++i) {
        if (type_[i] != kRemoteGeneratorBus) continue;
        const int r = remoteIndex_[i];
        auto [it, added] = groupByTarget.emplace(r, static_cast<int>(groups_.size()));
        if (added) {
            Group g;
            g.target = r;
            groups_.push_back(g);
        }
        Group& g = groups_[it->second];
        g.gens.push_back(static_cast<int>(i));
        g.share.push_back(std::max(0.0, Finite(net_.buses[i].remoteShare, 0.0)));
        g.state.push_back(0);
        g.returns.push_back(0);
        g.qTotal += qGen_[i];
        groupOf_[i] = it->second;
    }
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        Group& g = groups_[gi];
        double sum = 0.0;
        for (double s : g.share) sum += s;
        if (sum <= 0.0) std::fill(g.share.begin(), g.share.end(), 1.0);
        g.active = true;
        vCol_[g.target] = VCol::QTotal;
        vColOwner_[g.target] = static_cast<int>(gi);
        vm_[g.target] = vSet_[g.target];
    }
}

// Tap changers whose bus voltage is free to hold; each solve first converges with the
// present taps and then lets them regulate.
void PowerFlow::KeepTapChangersThatCanHold() {
    for (size_t k = 0; k < br_.size(); ++k) {
        Branch& b = br_[k];
        b.ltcRegulating = false;
        if (!b.active || !b.ltc) continue;
        const int c = b.ltcBus;
        if (!(type_[c] == kPqBus || type_[c] == kLtcControlledBus) || vCol_[c] != VCol::V ||
            qRow_[c] != QRow::Q || vSet_[c] <= 0.0) {
            b.ltc = false;
        }
    }
}

} // namespace orv::solver
