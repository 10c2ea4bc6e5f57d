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

PowerFlow::PowerFlow() : m_lu(std::make_unique<SparseLu>()) {}
PowerFlow::~PowerFlow() = default;

// The working data of the buses from their records (p.u. on `base`, radians).
void PowerFlow::LoadBusData(const BusIndex& byNumber, double base) {
    auto resize = [&](auto& v, auto value) { v.assign(m_n, value); };
    resize(m_vm, 1.0); resize(m_va, 0.0); resize(m_vSet, 1.0); resize(m_thetaSet, 0.0);
    resize(m_pGen, 0.0); resize(m_qGen, 0.0); resize(m_pLoad, 0.0); resize(m_qLoad, 0.0);
    resize(m_qMax, 0.0); resize(m_qMin, 0.0); resize(m_vMaxLim, 0.0); resize(m_vMinLim, 0.0);
    resize(m_gSh, 0.0); resize(m_bSh, 0.0); resize(m_type, kPqBus); resize(m_groupOf, -1);
    resize(m_bankPos, 0); resize(m_remoteIndex, -1);

    ParallelFor(m_n, kBusesPerSlice, [&, base](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            const BusRecord& b = m_net.buses[i];
            double v = Finite(b.voltage, 1.0);
            if (v <= 0.0) v = 1.0;
            m_vm[i] = v;
            m_va[i] = Finite(b.angle, 0.0) * kDegToRad;
            double vs = Finite(b.desiredVoltage, 0.0);
            m_vSet[i] = vs > 0.0 ? vs : v;
            m_thetaSet[i] = m_va[i];
            m_pGen[i] = Finite(b.pGen, 0.0) / base;
            m_qGen[i] = Finite(b.qGen, 0.0) / base;
            m_pLoad[i] = Finite(b.pLoad, 0.0) / base;
            m_qLoad[i] = Finite(b.qLoad, 0.0) / base;
            m_qMax[i] = Finite(b.qGenMax, 0.0) / base;
            m_qMin[i] = Finite(b.qGenMin, 0.0) / base;
            m_vMaxLim[i] = Finite(b.vMax, 0.0);
            m_vMinLim[i] = Finite(b.vMin, 0.0);
            m_gSh[i] = Finite(b.gShunt, 0.0);
            m_bSh[i] = Finite(b.bShunt, 0.0);
            m_type[i] = IsBusType(b.busType) ? static_cast<BusType>(b.busType) : kPqBus;
            if (b.bank.steps && m_net.bankSteps[i].empty()) m_net.bankSteps[i] = *b.bank.steps;
            if (b.controlledBusNumber != 0) {
                m_remoteIndex[i] = byNumber.Find(b.controlledBusNumber);
            }
        }
    });
}

// Switched banks: on buses with a step list, at their stored position.
void PowerFlow::LoadBanks() {
    m_banks.clear();
    for (size_t i = 0; i < m_n; ++i) {
        const BankStepList& steps = m_net.bankSteps[i];
        if (steps.empty()) continue;
        Bank bank;
        bank.bus = static_cast<int>(i);
        bank.maxPos = BankMaxPosition(steps);
        int pos = m_net.buses[i].bank.steps ? m_net.buses[i].bank.position : steps[0].count;
        if (pos < 0 || pos > bank.maxPos) pos = 0;
        m_bankPos[i] = pos;
        bank.monitor = m_remoteIndex[i] >= 0 ? m_remoteIndex[i] : static_cast<int>(i);
        m_banks.push_back(bank);
    }

}

// The branches' pi models from their records; a tap changer's control where its record
// allows one.
void PowerFlow::LoadBranchData(const BusIndex& byNumber) {
    m_br.assign(m_net.branches.size(), Branch());
    ParallelFor(m_br.size(), kBranchesPerSlice, [&](size_t first, size_t last) {
        for (size_t k = first; k < last; ++k) {
            const BranchRecord& r = m_net.branches[k];
            Branch& b = m_br[k];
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
    m_net = std::move(network);
    m_n = m_net.buses.size();
    m_hasSolution = false;
    m_overrideResults = false;
    m_transferFrom = m_transferTo = -1;
    m_transferStepMW = 0.0;
    if (m_n == 0) return false;
    if (m_net.bankSteps.size() != m_n) m_net.bankSteps.resize(m_n);
    if (m_net.circuits.size() != m_net.branches.size()) m_net.circuits.assign(m_net.branches.size(), 1);
    const double base = m_net.baseMVA > 0.0 ? m_net.baseMVA : 100.0;
    m_net.baseMVA = base;

    BusIndex byNumber;  // the first bus of a number wins
    for (size_t i = 0; i < m_n; ++i) byNumber.Add(m_net.buses[i].busNumber, static_cast<int>(i));
    // The fill-reducing order needs only which buses the branches join (the
    // pattern of the Jacobian's pairs): it is found beside the whole set-up.
    SparseLu::PairOrder order;
    bool ordered = false;
    auto findOrder = [&] { ordered = OrderBuses(m_net, byNumber, order); };
    std::optional<BackgroundTask> ordering;
    if (m_n >= kOrderBesideFrom) ordering.emplace(findOrder);
    m_byId.clear();  // filled at the end, beside the symbolic analysis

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
            analysed = ordered ? m_lu->Analyze(m_jac.dim, m_jac.ap, m_jac.ai, order)
                               : m_lu->Analyze(m_jac.dim, m_jac.ap, m_jac.ai, true);
        },
        [&] {
            m_v.assign(m_n, Complex());
            m_cur.assign(m_n, Complex());
            m_s.assign(m_n, Complex());
            m_f.assign(m_jac.dim, 0.0);
            m_dx.assign(m_jac.dim, 0.0);
            m_sFrom.assign(m_br.size(), Complex());
            m_sTo.assign(m_br.size(), Complex());
            m_byId.reserve(m_n * 2);
            for (size_t i = 0; i < m_n; ++i) m_byId.emplace(m_net.buses[i].busId, static_cast<int>(i));
            ComputeVoltages();
            ComputeInjections();
            ComputeFlows();
        });
    m_structureChanged = true;
    if (!analysed) {
        m_message = "sparse analysis of the Jacobian failed";
        m_n = 0;
        return false;
    }
    return true;
}

void PowerFlow::BuildTopology() {
    // Union-find over the in-service branches.
    std::vector<int> parent(m_n);
    for (size_t i = 0; i < m_n; ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    };
    std::vector<uint8_t> reached(m_n, 0);
    for (const Branch& b : m_br) {
        if (!b.active) continue;
        reached[b.f] = reached[b.t] = 1;
        int a = find(b.f), c = find(b.t);
        if (a != c) parent[a] = c;
    }
    m_island.assign(m_n, -1);
    std::vector<uint8_t> hasSlack(m_n, 0);
    for (size_t i = 0; i < m_n; ++i)
        if (reached[i] && m_type[i] == kSlackBus) hasSlack[find(static_cast<int>(i))] = 1;
    m_alive.assign(m_n, 0);
    for (size_t i = 0; i < m_n; ++i) {
        const int root = find(static_cast<int>(i));
        m_island[i] = root;
        m_alive[i] = (reached[i] && hasSlack[root]) ? 1 : 0;
    }
    for (Branch& b : m_br)
        if (b.active && !m_alive[b.f]) b.active = false;
}

void PowerFlow::InitControls() {
    m_pRow.assign(m_n, PRow::P);
    m_qRow.assign(m_n, QRow::Q);
    m_vCol.assign(m_n, VCol::V);
    m_vColOwner.assign(m_n, -1);
    m_vTarget.assign(m_n, 1.0);
    m_qSpec.assign(m_n, 0.0);
    m_limit.assign(m_n, 0);
    m_returns.assign(m_n, 0);
    m_groups.clear();
    m_groupOf.assign(m_n, -1);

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
    std::vector<int> controllers(m_n, 0);
    for (size_t i = 0; i < m_n; ++i) {
        if (m_type[i] != kRemoteGeneratorBus) continue;
        const int r = m_remoteIndex[i];
        const bool valid = r >= 0 && r != static_cast<int>(i) && m_alive[i] && m_alive[r] &&
                           m_island[r] == m_island[i] &&
                           (m_type[r] == kPqBus || m_type[r] == kRemoteControlledBus ||
                            m_type[r] == kLtcControlledBus);
        if (!valid) {
            m_type[i] = kPvBus;
            continue;
        }
        ++controllers[r];
    }
    for (size_t i = 0; i < m_n; ++i) {
        if (m_type[i] == kRemoteControlledBus && controllers[i] == 0) m_type[i] = kUnlimitedPvBus;
        if (m_type[i] == kVoltageLimitedBus && !(m_vMaxLim[i] > m_vMinLim[i])) m_type[i] = kPqBus;
    }
}

// Each bus's rows at the start: held voltages and angles on their set-points, a PV bus with
// a stored state at a reactive limit starting there.
void PowerFlow::StartBusControls() {
    for (size_t i = 0; i < m_n; ++i) {
        m_qSpec[i] = m_qGen[i];
        if (!m_alive[i]) {
            m_pRow[i] = PRow::Theta;
            m_qRow[i] = QRow::V;
            m_thetaSet[i] = 0.0;
            m_vTarget[i] = 0.0;
            m_vm[i] = 0.0;
            m_va[i] = 0.0;
            continue;
        }
        switch (m_type[i]) {
        case kSlackBus:
            m_pRow[i] = PRow::Theta;
            m_qRow[i] = QRow::V;
            m_vTarget[i] = m_vSet[i];
            m_vm[i] = m_vSet[i];
            break;
        case kPvBus:
        case kUnlimitedPvBus: {
            const double vStored = m_vm[i];
            m_qRow[i] = QRow::V;
            m_vTarget[i] = m_vSet[i];
            m_vm[i] = m_vSet[i];
            if (m_type[i] == kPvBus && !(m_qMax[i] > m_qMin[i])) {
                // No band: generation fixed at the upper value.
                PinAtReactiveLimit(i, 1);
                m_returns[i] = kMaxReturns;
                m_vm[i] = vStored;
            } else if (m_type[i] == kPvBus) {
                // A stored state at a reactive limit (voltage on the limit's side)
                // starts there, so a solved case starts solved.
                const double qTol = kStoredQTolerance, vTol = kStoredVTolerance;
                const int at = (m_qGen[i] >= m_qMax[i] - qTol && vStored < m_vSet[i] - vTol)   ? 1
                               : (m_qGen[i] <= m_qMin[i] + qTol && vStored > m_vSet[i] + vTol) ? -1
                                                                                            : 0;
                if (at != 0) {
                    PinAtReactiveLimit(i, at);
                    m_vm[i] = vStored;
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
    for (size_t i = 0; i < m_n; ++i) {
        if (m_type[i] != kRemoteGeneratorBus) continue;
        const int r = m_remoteIndex[i];
        auto [it, added] = groupByTarget.emplace(r, static_cast<int>(m_groups.size()));
        if (added) {
            Group g;
            g.target = r;
            m_groups.push_back(g);
        }
        Group& g = m_groups[it->second];
        g.gens.push_back(static_cast<int>(i));
        g.share.push_back(std::max(0.0, Finite(m_net.buses[i].remoteShare, 0.0)));
        g.state.push_back(0);
        g.returns.push_back(0);
        g.qTotal += m_qGen[i];
        m_groupOf[i] = it->second;
    }
    for (size_t gi = 0; gi < m_groups.size(); ++gi) {
        Group& g = m_groups[gi];
        double sum = 0.0;
        for (double s : g.share) sum += s;
        if (sum <= 0.0) std::fill(g.share.begin(), g.share.end(), 1.0);
        g.active = true;
        m_vCol[g.target] = VCol::QTotal;
        m_vColOwner[g.target] = static_cast<int>(gi);
        m_vm[g.target] = m_vSet[g.target];
    }
}

// Tap changers whose bus voltage is free to hold; each solve first converges with the
// present taps and then lets them regulate.
void PowerFlow::KeepTapChangersThatCanHold() {
    for (size_t k = 0; k < m_br.size(); ++k) {
        Branch& b = m_br[k];
        b.ltcRegulating = false;
        if (!b.active || !b.ltc) continue;
        const int c = b.ltcBus;
        if (!(m_type[c] == kPqBus || m_type[c] == kLtcControlledBus) || m_vCol[c] != VCol::V ||
            m_qRow[c] != QRow::Q || m_vSet[c] <= 0.0) {
            b.ltc = false;
        }
    }
}

} // namespace orv::solver
