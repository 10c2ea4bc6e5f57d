// Newton-Raphson power flow over a Network: topology and islands, admittance
// matrix, fixed Jacobian pattern with KLU, bus-type controls, tap changers,
// switched banks, PV continuation and sensitivities.
#pragma once

#include "platform/solver/Network.h"
#include "platform/solver/SparseLu.h"

#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv::solver {

using Complex = std::complex<double>;

struct SolveSettings {
    int maxIterations = 50;
    double tolerance = 1e-8;  // p.u. power mismatch
};

// Why a solve failed.
enum class SolveFailure {
    None,
    Diverged,
    IterationLimit,
    Singular,
    ControlsNotSettled,          // limits kept switching
    DiscreteControlsNotSettled,  // taps and banks kept moving
};
const char* SolveFailureText(SolveFailure failure);

struct PvSettings {
    double stopLoad = -1.0;   // total load, p.u.; negative = none
    int maxPoints = 400;
};


class PowerFlow {
public:
    PowerFlow();
    ~PowerFlow();
    PowerFlow(const PowerFlow&) = delete;
    PowerFlow& operator=(const PowerFlow&) = delete;

    // Takes the case over and prepares the solve: start state from the records.
    // False when the case has no bus.
    bool Load(Network network);
    bool Loaded() const { return m_n > 0; }
    const Network& GetNetwork() const { return m_net; }

    // Starts from V = 1 and angle 0 at buses whose voltage is free, set-points at
    // buses whose voltage is held, angle 0 except at slack buses.
    void FlatStart();

    // Solves from the present state with every control. True on convergence; on
    // failure the state is what it was before the call.
    bool Solve(const SolveSettings& settings);
    int LastIterations() const { return m_lastIterations; }
    // Frees the factorisation of the last solve (a batch run that only writes
    // results needs it no more); the next factorisation is a full one.
    void ReleaseFactorization();
    const std::string& LastMessage() const { return m_message; }

    // Perturbations and transfer.
    void AddLoadEverywhere(double dP, double dQ);  // p.u., non-slack buses in service
    bool RaiseSetpoint(int busId, double dV);
    bool SetTransfer(int sourceBusId, int destinationBusId);
    void SetTransferStep(double mw) { m_transferStepMW = mw; }
    double TransferStep() const { return m_transferStepMW; }
    // Applies the pending step once (sign -1 takes it back); false without a valid pair.
    bool ApplyTransferStep(double sign = 1.0);

    struct BusState {
        int busId;
        double vm, vaDeg, pGenMW, qGenMW, pLoadMW, qLoadMW;
    };
    // Takes back voltages, angles, generation and loads; recomputes the flows.
    int RestoreBuses(const std::vector<BusState>& states);

    // Exact sensitivities at the present solved point (see ISolver.h).
    bool BusSensitivities(int busId, std::vector<double>& dVdQ, std::vector<int>& dVdQIds,
                          std::vector<double>& dThetadP, std::vector<int>& dThetadPIds);

    // PV curve along the loading directions; writes the profile file.
    // Returns the number of points written (base row not counted), -1 when the
    // base case does not solve or the file cannot be written.
    int RunPv(const char* path, const SolveSettings& settings, const PvSettings& pv,
              double* noseLoadPu);

    // Results of the present state.
    void FillBusResult(size_t i, BusRecord& out) const;
    void FillBranchResult(size_t k, BranchRecord& out) const;
    size_t BusCount() const { return m_net.buses.size(); }
    size_t BranchCount() const { return m_net.branches.size(); }
    bool HasSolution() const { return m_hasSolution; }
    int BankPosition(size_t bus) const { return m_bankPos[bus]; }
    BusType EffectiveType(size_t bus) const { return m_type[bus]; }
    int RemoteBus(size_t bus) const { return m_remoteIndex[bus]; }
    double SetpointVoltage(size_t bus) const { return m_vSet[bus]; }
    bool IsSolved(size_t bus) const { return m_alive[bus] != 0; }
    double BankSusceptance(size_t bus) const;
    // Ratio limits and step of a tap changer; false when the branch has none.
    bool LtcLimits(size_t branch, double& nMin, double& nMax, double& step) const;
    int LtcBus(size_t branch) const { return m_br[branch].ltc ? m_br[branch].ltcBus : -1; }
    // End bus indices of a branch (-1 when it takes no part in the solve).
    int FromIndex(size_t branch) const { return m_br[branch].f; }
    int ToIndex(size_t branch) const { return m_br[branch].t; }
    double SolvedRatio(size_t branch) const { return m_br[branch].n; }

private:
    friend class SparseLu;
    // Smallest slices of the parallel loops over buses and over branches.
    static constexpr size_t kBusesPerSlice = 2048;
    static constexpr size_t kBranchesPerSlice = 4096;
    enum class PRow : uint8_t { P, Theta };
    enum class QRow : uint8_t { Q, V };
    enum class VCol : uint8_t { V, Tap, QTotal };

    struct Branch {
        bool active = false;
        int f = -1, t = -1;
        Complex ys, ysh;       // series admittance, total shunt admittance
        double n = 1.0, phi = 0.0;
        int yff = -1, yft = -1, ytf = -1, ytt = -1;  // admittance entry indices
        Complex y[4];  // yff, yft, ytf, ytt at the present ratio (UpdateAdmittanceValues)
        // tap changer
        bool ltc = false;
        bool ltcRegulating = false;
        int ltcBus = -1;
        bool varFrom = true;   // variable tap on the From side
        double otherTap = 1.0; // normalised fixed tap of the other side
        double tapMin = 0.0, tapMax = 0.0, tapStep = 0.0;  // normalised variable tap
    };
    struct Group {
        int target = -1;
        std::vector<int> gens;
        std::vector<double> share;
        std::vector<int> extraPos;   // Jacobian positions (Q row of gen, V column of target)
        std::vector<uint8_t> extraOwn; // 1 when no admittance entry shares the position
        std::vector<int8_t> state;   // 0 regulating, +1 at Qmax, -1 at Qmin
        std::vector<int> returns;
        double qTotal = 0.0;
        bool active = false;
        // The sum of the shares of the generators still regulating.
        double RegulatingShares() const {
            double sum = 0.0;
            for (size_t j = 0; j < gens.size(); ++j)
                if (state[j] == 0) sum += share[j];
            return sum;
        }
    };
    struct Bank {
        int bus = -1, monitor = -1;
        int maxPos = 0;
        int lastDir = 0;
        bool locked = false;
    };

    static constexpr int kMaxReturns = 3;

    // Loading a case (NetworkBuild.cpp).
    void LoadBusData(const BusIndex& byNumber, double base);
    void LoadBanks();
    void LoadBranchData(const BusIndex& byNumber);
    void BuildTopology();
    void InitControls();
    void SettleBusTypes();
    void StartBusControls();
    void BuildRemoteGroups();
    void KeepTapChangersThatCanHold();

    // The admittance matrix (Admittance.cpp).
    void BuildAdmittance();
    void UpdateAdmittanceValues();
    void BranchAdmittances(const Branch& b, Complex& yff, Complex& yft, Complex& ytf,
                           Complex& ytt) const;

    // The Jacobian (Jacobian.cpp).
    void BuildJacobianPattern();
    void AssembleJacobian();
    void HoldFixedVariables();

    // The bus equations (BusEquations.cpp).
    void ComputeVoltages();
    void ComputeInjections();
    double ComputeMismatch(std::vector<double>& f);
    void UpdateGroupQ();
    void ComputeFlows();

    // The Newton iterations (NewtonRaphson.cpp).
    enum class JacobianUse { Reuse, Refactor, FactorWithPivoting };
    JacobianUse NextJacobianUse(bool haveFactor, double previous, double worst) const;
    SolveFailure NewtonIterations(const SolveSettings& s);
    // NewtonIterations with its failure put into the message; true when converged.
    bool Iterate(const SolveSettings& s);
    bool FactorAndSolve(std::vector<double>& rhs, bool forceFull);
    void ApplyUpdate(const std::vector<double>& dx);

    // The controls (Controls.cpp).
    bool CheckContinuousControls();
    bool CheckReactiveLimits(size_t i, double qg);
    bool CheckVoltageLimits(size_t i, double qg);
    bool CheckRemoteGroup(Group& g);
    bool CheckTapLimits();
    bool DiscreteControlRound();
    bool RoundTaps();
    void LtcRatioRange(const Branch& b, double& nMin, double& nMax) const;
    // The transitions of a bus between its controls (side: +1 upper limit, -1 lower, 0 none).
    // Reactive generation held at its limit; the voltage floats.
    void PinAtReactiveLimit(size_t i, int side);
    // The voltage held at `target` by the bus's reactive power.
    void HoldVoltage(size_t i, double target, int side);
    // Reactive generation as scheduled (`q`); the voltage floats.
    void ScheduleReactive(size_t i, double q);

    struct Snapshot;
    void Save(Snapshot& s) const;
    void Restore(const Snapshot& s);

    // PV helpers
    class PvTrace;
    double TotalLoadPu() const;
    std::string PvProfileHeader() const;
    void AppendPvProfileRow(std::string& out) const;

    Network m_net;
    size_t m_n = 0;
    std::unordered_map<int, int> m_byId;   // bus element id -> index
    std::vector<int> m_remoteIndex;        // controlled bus index, -1 none
    std::vector<int> m_island;
    std::vector<uint8_t> m_alive;
    std::vector<Branch> m_br;
    std::vector<Group> m_groups;
    std::vector<Bank> m_banks;

    // working state, p.u. and radians
    std::vector<double> m_vm, m_va, m_vSet, m_thetaSet, m_pGen, m_qGen, m_pLoad, m_qLoad;
    std::vector<double> m_qMax, m_qMin, m_vMaxLim, m_vMinLim, m_gSh, m_bSh;
    std::vector<BusType> m_type;  // effective behaviour
    std::vector<int> m_groupOf;   // group index of a type-8 generator, -1 otherwise
    std::vector<int> m_bankPos;
    std::vector<PRow> m_pRow;
    std::vector<QRow> m_qRow;
    std::vector<VCol> m_vCol;
    std::vector<int> m_vColOwner;  // branch or group index that owns a replaced column
    std::vector<double> m_vTarget;
    std::vector<double> m_qSpec;   // generation Q used by Q rows
    std::vector<int8_t> m_limit;   // +1 upper, -1 lower, 0 none
    std::vector<int> m_returns;

    // The parts of the solve (Admittance.cpp, Jacobian.cpp, BusEquations.cpp).
    // Bus admittance matrix in compressed rows (sorted columns; diag: the diagonal's entry).
    struct AdmittanceMatrix {
        std::vector<int> start, col, diag;
        std::vector<Complex> y;
    };
    // Jacobian in compressed columns on a fixed pattern, and the four positions of each
    // admittance entry: (P,theta) (P,V) (Q,theta) (Q,V).
    struct JacobianMatrix {
        int dim = 0;
        std::vector<int> ap, ai;
        std::vector<double> ax;
        std::vector<int> pos;
        std::vector<int> fixedTheta, fixedV;  // buses whose angle / voltage is held for good
    };
    AdmittanceMatrix m_ybus;
    JacobianMatrix m_jac;
    std::unique_ptr<SparseLu> m_lu;
    bool m_structureChanged = true;

    // scratch
    std::vector<Complex> m_v, m_cur, m_s;
    std::vector<double> m_f, m_dx;

    // results
    std::vector<Complex> m_sFrom, m_sTo;
    bool m_hasSolution = false;
    bool m_overrideResults = false;        // report restored values as given
    std::vector<BusState> m_restored;
    int m_lastIterations = 0;
    std::string m_message;

    int m_transferFrom = -1, m_transferTo = -1;
    double m_transferStepMW = 0.0;
};

} // namespace orv::solver
