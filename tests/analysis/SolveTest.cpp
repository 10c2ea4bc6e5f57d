// Solving and writing the solved values into the elements: the written entries, the
// devices of a bus with several of them, banks, transformer taps, failures and the export.
#include "analysis/PowerFlowSolve.h"
#include "model/AnalysisProvider.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "tests/analysis/AnalysisFixture.h"

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

using solver::BranchRecord;
using solver::BusRecord;

// Puts v into the voltage and both desired voltages, so a test holds whichever of the three the
// write-back reads. The bus number is the id shifted right by 8: id (77 << 8) | 1 gives bus 77.
// Fields not named here keep the record's defaults.
BusRecord SolvedBus(int id, double v, double angle, double pg = 0, double qg = 0, double pl = 0,
                    double ql = 0) {
    BusRecord b;
    b.busId = id;
    b.busNumber = id >> 8;
    b.desiredVoltage = v;
    b.voltage = v;
    b.desiredVoltage2 = v;
    b.angle = angle;
    b.pGen = pg;
    b.qGen = qg;
    b.pLoad = pl;
    b.qLoad = ql;
    return b;
}

// Fills the id and the four flows only. A test that needs end currents, a ratio or a phase shift
// sets them on the returned record before it hands the record to the fake.
BranchRecord SolvedBranch(int id, double pij, double qij, double pji, double qji) {
    BranchRecord r;
    r.branchId = id;
    r.pij = pij;
    r.qij = qij;
    r.pji = pji;
    r.qji = qji;
    return r;
}

// Two buses joined by a line: B1 (slack) with two generators and a load, B2 with a load.
class Solve : public AnalysisTest {
protected:
    // Runs after the member initialisers below, so the element pointers are already set. The
    // schedule leaves the slack something to do: the loads add up to 60 and the generators to only
    // 50, so a real solve has to raise the generation of B1.
    Solve() {
        b1->GetData()[KaBus::kBaseVoltage] = 110.0;
        b2->GetData()[KaBus::kBaseVoltage] = 110.0;
        b1->GetData()[KaBus::kBusType] = 0;
        SetPQ(gen1, 30.0, 5.0);
        SetPQ(gen2, 20.0, 3.0);
        SetPQ(load1, 10.0, 2.0);
        SetPQ(load2, 50.0, 20.0);
        double* d = line->GetData();
        d[KaLine::kR] = 0.01;
        d[KaLine::kX] = 0.1;
        d[KaLine::kRating] = 1000.0;
        // The values above go straight into the data arrays, so the labels are refreshed by hand
        // to match them; the failed-solve test compares label texts before and after. The list
        // type is spelled out because the pointers are of different classes and the compiler could
        // not deduce a common one.
        for (IKaElement* e : std::initializer_list<IKaElement*>{b1, b2, gen1, gen2, load1, load2, line})
            e->RefreshLabels(nullptr);
    }
    // Entries 0 and 1 hold P and Q for the generators and loads of this fixture; the compensator
    // test reads its device the same way.
    static void SetPQ(IKaElement* e, double p, double q) {
        e->GetData()[0] = p;
        e->GetData()[1] = q;
    }
    static double P(IKaElement* e) { return e->GetData()[0]; }
    static double Q(IKaElement* e) { return e->GetData()[1]; }

    // The initialisers run in the order of declaration: the buses must come first because the line
    // and the devices take them as arguments, and gen1 must come before gen2 because the tests
    // expect the first attached generator to receive the remainder of the bus sum.
    KaBus* b1 = build->AddBus({100, 100}, 1, "B1");
    KaBus* b2 = build->AddBus({400, 100}, 2, "B2");
    KaLine* line = build->AddBranch(kKindLine, b1, b2);
    IKaElement* gen1 = build->AddDevice(b1, kKindGenerator);
    IKaElement* gen2 = build->AddDevice(b1, kKindGenerator);
    IKaElement* load1 = build->AddDevice(b1, kKindLoad);
    IKaElement* load2 = build->AddDevice(b2, kKindLoad);
};

TEST_F(Solve, WritesBusDeviceAndBranchEntries) {
    UseFake();
    fake.results.buses = {SolvedBus(b1->GetID(), 1.02, 0.0, 80.0, 10.0, 10.0, 2.0),
                          SolvedBus(b2->GetID(), 0.97, -3.5, 0.0, 0.0, 50.0, 20.0)};
    // The two end currents differ on purpose, so the check for 290 below tells which of them
    // reached the loading entry.
    BranchRecord r = SolvedBranch(line->GetID(), 50.5, 21.0, -50.0, -20.0);
    r.currentFrom = 280.0;
    r.currentTo = 290.0;
    fake.results.branches = {r};

    // The second argument is the export path. With null the case is solved and written into the
    // elements, but no file is asked for.
    EXPECT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_TRUE(notifier.Empty());
    EXPECT_EQ(fake.released, 1);
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 1.02);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 0.97);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kAngle], -3.5);
    const double* d = line->GetData();
    EXPECT_DOUBLE_EQ(d[KaLine::kPij], 50.5);
    EXPECT_DOUBLE_EQ(d[KaLine::kQij], 21.0);
    EXPECT_DOUBLE_EQ(d[KaLine::kPji], -50.0);
    EXPECT_DOUBLE_EQ(d[KaLine::kQji], -20.0);
    EXPECT_DOUBLE_EQ(d[KaLine::kLoadingCurrent], 290.0);
    // the single load of B2 takes the sums as they are
    EXPECT_DOUBLE_EQ(P(load2), 50.0);
    EXPECT_DOUBLE_EQ(Q(load2), 20.0);
    // labels follow, and the view is repainted whole
    EXPECT_EQ(LabelText(b2, KaBus::kVoltageLabel).substr(0, 6), "V=107/");
    // Before this, the label check shows the voltage in kV: 0.97 x 110 = 106.7, which appears
    // rounded as 107.
    EXPECT_GE(view.WholeInvalidations(), 1);
}

// A bus record carries only the sums over its devices. The write-back keeps the stored values of
// the later devices and gives the first one what is left, so that the devices together still add
// up to the solver's figure: 60 + 20 = 80 and 7 + 3 = 10.
TEST_F(Solve, FirstOfSeveralDevicesTakesTheSumLessTheOthers) {
    UseFake();
    fake.results.buses = {SolvedBus(b1->GetID(), 1.0, 0.0, 80.0, 10.0, 15.0, 4.0),
                          SolvedBus(b2->GetID(), 1.0, 0.0, 0.0, 0.0, 50.0, 20.0)};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(P(gen1), 60.0);  // 80 - 20
    EXPECT_DOUBLE_EQ(Q(gen1), 7.0);   // 10 - 3
    EXPECT_DOUBLE_EQ(P(gen2), 20.0);  // the second keeps its values
    EXPECT_DOUBLE_EQ(Q(gen2), 3.0);
    EXPECT_DOUBLE_EQ(P(load1), 15.0);  // the only load of B1
    EXPECT_DOUBLE_EQ(Q(load1), 4.0);

    // The bus record now sums to the solved values, so solving again changes nothing.
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(P(gen1), 60.0);
    EXPECT_DOUBLE_EQ(Q(gen1), 7.0);
    // Reads the bus the other way round, from the elements into a solver record. Getting back the
    // 80 and 10 that were solved is what keeps a second solve from shifting the split.
    solver::SolverRecordArea area;
    ASSERT_TRUE(b1->FillSolverRecord(&area));
    EXPECT_DOUBLE_EQ(area.bus.pGen, 80.0);
    EXPECT_DOUBLE_EQ(area.bus.qGen, 10.0);
}

TEST_F(Solve, OutOfServiceDevicesAreNeitherWrittenNorSubtracted) {
    UseFake();
    // Had the stopped gen1 still been counted among the others, gen2 would get 80 - 30 = 50
    // instead of the whole 80.
    gen1->SetInService(false);
    fake.results.buses = {SolvedBus(b1->GetID(), 1.0, 0.0, 80.0, 10.0, 10.0, 2.0)};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(P(gen1), 30.0);  // keeps its set point
    EXPECT_DOUBLE_EQ(P(gen2), 80.0);  // the in-service one carries the sum
    EXPECT_DOUBLE_EQ(Q(gen2), 10.0);
}

// B3 has no generator, so the reactive generation of 42 in its record can only go to the
// compensator. Its P stays at zero.
TEST_F(Solve, CompensatorTakesReactiveSumWhenNoGenerator) {
    UseFake();
    KaBus* b3 = build->AddBus({100, 400}, 3, "B3");
    build->AddBranch(kKindLine, b2, b3);
    IKaElement* sc = build->AddDevice(b3, kKindSyncCompensator);
    fake.results.buses = {SolvedBus(b3->GetID(), 1.0, 0.0, 0.0, 42.0)};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(Q(sc), 42.0);
    EXPECT_DOUBLE_EQ(P(sc), 0.0);
}

TEST_F(Solve, MissingBusRecordEndsTheBusPassButBranchesAreWritten) {
    UseFake();
    // The middle record names bus 77, which no element has. Its place between B1 and B2 is the
    // point: B1 is written before the pass stops, and B2 comes after it. The solve still counts as
    // successful.
    fake.results.buses = {SolvedBus(b1->GetID(), 1.01, 0.0), SolvedBus((77 << 8) | 1, 1.0, 0.0),
                          SolvedBus(b2->GetID(), 0.9, -9.0)};
    fake.results.branches = {SolvedBranch(line->GetID(), 1.0, 2.0, -1.0, -2.0)};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(b1->GetData()[KaBus::kVoltage], 1.01);
    // B2 still has its starting voltage of 1.0, not the 0.9 of the third record.
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 1.0);  // not reached
    EXPECT_DOUBLE_EQ(P(load2), 50.0);
    EXPECT_DOUBLE_EQ(line->GetData()[KaLine::kPij], 1.0);
}

TEST_F(Solve, BranchWithoutElementIsSkipped) {
    UseFake();
    KaBus* b3 = build->AddBus({100, 400}, 3, "B3");
    KaLine* second = build->AddBranch(kKindLine, b2, b3);
    // The record without an element stands first, so the value found in the second line proves
    // that the loop went on. This differs from the bus pass, which ends at the first unknown id.
    fake.results.branches = {SolvedBranch((99 << 8) | 10, 9.0, 9.0, 9.0, 9.0),
                             SolvedBranch(second->GetID(), 3.0, 1.0, -3.0, -1.0)};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(second->GetData()[KaLine::kPij], 3.0);
    EXPECT_DOUBLE_EQ(line->GetData()[KaLine::kPij], 0.0);
}

// Regulating transformers: the phase shift always; the variable tap only for regulation
// types up to 2, on the side entry 9 names.
struct TapCase {
    // Types 0 and 2 move a tap and types 3 and 4 do not, which places the cases on both sides of
    // the limit.
    double regulationType;
    // 0.5 selects the From side and 1.5 the To side.
    double side;  // entry 9
    // A tap that the case does not move is expected at its starting value, 115 for From and 21 for
    // To.
    double fromTapExpected;
    double toTapExpected;
};

class SolveTaps : public Solve, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SolveTaps, VariableTapFollowsTheSolvedRatio) {
    UseFake();
    KaBus* b3 = build->AddBus({400, 400}, 3, "B3");
    b3->GetData()[KaBus::kBaseVoltage] = 20.0;
    KaLine* tr = build->AddBranch(kKindRegulatingTransformer, b2, b3);
    // The pointer is taken before the solve and read after it, so the test relies on the element
    // keeping its data array in place.
    double* d = tr->GetData();
    d[KaLine::kRegulationType] = GetParam().regulationType;
    // Entry 9 is reached through the name kLength, but for a regulating transformer it holds the
    // side and not a length.
    d[KaLine::kLength] = GetParam().side;
    d[KaLine::kTapFrom] = 115.0;
    d[KaLine::kTapTo] = 21.0;
    BranchRecord r = SolvedBranch(tr->GetID(), 5.0, 1.0, -5.0, -0.9);
    r.transformerKind = 2;
    r.ratio = 1.05;
    r.phaseShift = -4.0;
    r.fromBaseKV = 110.0;
    r.toBaseKV = 20.0;
    fake.results.branches = {r};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(d[KaLine::kPhaseShift], -4.0);
    // With type 0 on the From side the tap becomes 1.05 x 21 = 22.05; with type 2 on the To side
    // it becomes 115 / 1.05, about 109.52. The tolerance allows for rounding in the product and
    // the quotient.
    EXPECT_NEAR(d[KaLine::kTapFrom], GetParam().fromTapExpected, 1e-9);
    EXPECT_NEAR(d[KaLine::kTapTo], GetParam().toTapExpected, 1e-9);
    EXPECT_DOUBLE_EQ(d[KaLine::kLoadingCurrent], 0.0);  // only plain lines get it
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveTaps,
    ::testing::Values(TapCase{0, 0.5, 1.05 * 21.0, 21.0},     // From side: n x To tap
                      TapCase{2, 1.5, 115.0, 115.0 / 1.05},   // To side: From tap / n
                      TapCase{3, 0.5, 115.0, 21.0},           // phase shifters keep both
                      TapCase{4, 1.5, 115.0, 21.0}));

TEST_F(Solve, BankControlledBusGetsTheSolvedBankPosition) {
    UseFake();
    KaBus* b3 = build->AddBus({100, 400}, 3, "B3");
    build->AddBranch(kKindLine, b2, b3);
    // The cast is unchecked, so the kind passed to AddDevice has to match the class named here.
    auto* bank = static_cast<KaVarCapacitorBank*>(build->AddDevice(b3, kKindVarCapacitorBank));
    bank->GetSteps() = {{0, 0.0}, {4, 5.0}};
    BusRecord r = SolvedBus(b3->GetID(), 1.0, 0.0);
    // The solved position travels in the bus record, not in a record of the bank itself, so the
    // write-back has to find the bank through its bus.
    r.bank.position = 3;
    fake.results.buses = {r};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_EQ(bank->GetPosition(), 3);
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(Solve, BankControlledBusWithoutBankWarnsAgainAndTouchesNoBank) {
    UseFake();
    KaBus* b3 = build->AddBus({100, 400}, 3, "B3");
    build->AddBranch(kKindLine, b2, b3);
    build->AddDevice(b3, kKindLoad);
    // Makes B3 a bank-controlled bus by hand although only a load hangs on it. The missing bank
    // brings a warning, not a failure: the solve returns 1 and the bus voltage is still written.
    b3->GetData()[KaBus::kBusType] = 7;
    BusRecord r = SolvedBus(b3->GetID(), 0.99, -1.0);
    r.bank.position = 3;
    fake.results.buses = {r};
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    // once while the fake read the model, once more while the values were written
    EXPECT_EQ(notifier.Texts(),
              std::vector<std::string>(2, "Capacitor or reactor bank must be connected to bus "
                                          "with remote or local voltage control!\nBus Name: B3"));
    EXPECT_DOUBLE_EQ(b3->GetData()[KaBus::kVoltage], 0.99);
}

TEST_F(Solve, FailedSolveShowsTheMessageAndLeavesEveryLabel) {
    UseFake();
    fake.loadAndSolveResult = 0;
    // The fake holds results even though it reports failure. If they were written by mistake, B1
    // would show 0.5 and gen1 would change, and the comparisons below would notice.
    fake.results.buses = {SolvedBus(b1->GetID(), 0.5, 9.0, 1.0, 1.0)};
    const std::vector<IKaElement*> all{b1, b2, gen1, gen2, load1, load2, line};
    std::vector<std::string> before;
    // Joins two labels of each element into one text, taken before the solve so that it can be
    // compared after it.
    for (IKaElement* e : all)
        before.push_back(LabelText(e) + "|" + LabelText(e, 1));
    EXPECT_EQ(model->Solve(nullptr, nullptr, 0), 0);
    EXPECT_EQ(notifier.Texts(), std::vector<std::string>{analysis::kCannotSolveMessage});
    // The solver is released once on the failure path too.
    EXPECT_EQ(fake.released, 1);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(LabelText(all[i]) + "|" + LabelText(all[i], 1), before[i]);
    EXPECT_DOUBLE_EQ(P(gen1), 30.0);
}

// Each operation reports the lack of a solver in its own way: 0 for the solves, false for the
// sensitivity and null for the transfer store. The transfer call gets null output pointers here,
// so it has to fail before it writes to them.
TEST_F(Solve, NoSolverFailsWithTheLibraryMessage) {
    UseNoSolver();
    EXPECT_EQ(model->Solve(nullptr, nullptr, 0), 0);
    EXPECT_EQ(notifier.Texts(), std::vector<std::string>{analysis::kNoSolverMessage});
    EXPECT_EQ(model->SolvePV("x", false, -1.0), 0);
    EXPECT_FALSE(model->ComputeSensitivityByPerturbation("x", 0));
    EXPECT_EQ(model->ComputeTransferCapability(nullptr, nullptr, nullptr, 0, 0, 100, 0, nullptr,
                                               nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(Solve, WithoutTheAnalysesInstalledEveryOperationFails) {
    // The call returns the provider that was installed before, and the last line puts it back for
    // later tests. The checks in between are all EXPECT, not ASSERT, so a failing one cannot leave
    // the test early and skip that last line.
    IAnalysisProvider* installed = SetAnalysisProvider(nullptr);
    EXPECT_EQ(model->Solve(nullptr, nullptr, 0), 0);
    EXPECT_EQ(notifier.Texts(), std::vector<std::string>{analysis::kNoSolverMessage});
    EXPECT_EQ(model->SolvePV(nullptr, true, 1.0), 0);
    EXPECT_FALSE(model->ComputeLineCurrentSensitivity(line->GetID(), "x"));
    // An arbitrary starting value: finding 9 again shows that the failed call did not touch its
    // output.
    int flags = 9;
    EXPECT_FALSE(model->ComputeBusSensitivityFactors(b1->GetID(), "x", "y", &flags));
    EXPECT_EQ(flags, 9);
    EXPECT_EQ(model->CreateLoadFlowReport("t", 0), nullptr);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 1.0);
    SetAnalysisProvider(installed);
}

TEST_F(Solve, ExportWritesTheCaseAndUpdatesTheDiagram) {
    TempFolder dir;
    const std::string path = dir / "case.cf";
    ASSERT_EQ(model->Solve(nullptr, path.c_str(), 0), 1);  // the real solver
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("BUS DATA FOLLOWS"), std::string::npos);
    EXPECT_NE(text.find("BRANCH DATA FOLLOWS"), std::string::npos);
    // No fake is used here, so only the direction is checked. B2 draws 50 through a line with
    // resistance and reactance, so its voltage falls below 1.0 and the sending end has to supply
    // the 50 plus the line loss.
    EXPECT_LT(b2->GetData()[KaBus::kVoltage], 1.0);  // solved values on the diagram
    EXPECT_GT(line->GetData()[KaLine::kPij], 50.0);
}

TEST_F(Solve, ExportOfAFailedSolveWritesNoFile) {
    TempFolder dir;
    const std::string path = dir / "case.cf";
    UseFake();
    fake.loadAndSolveResult = 0;
    // The file is asked for, but a case that does not solve ends the operation before the output
    // step.
    EXPECT_EQ(model->Solve(nullptr, path.c_str(), 0), 0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "WriteOutput"), 0);
}

TEST_F(Solve, ExportThatCannotBeWrittenFailsAndChangesNothing) {
    UseFake();
    fake.writeOutputResult = 0;
    fake.results.buses = {SolvedBus(b2->GetID(), 0.5, 9.0)};
    EXPECT_EQ(model->Solve(nullptr, "/nonexistent/dir/case.cf", 0), 0);
    // The record for B2 says 0.5, yet the element keeps 1.0. So the file has to succeed before
    // solved values reach the elements; with the reverse order a failed export would leave a
    // changed diagram.
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 1.0);
    EXPECT_EQ(fake.released, 1);
    ASSERT_EQ(notifier.Texts().size(), 1u);
}

// The solver writes the case into a private folder; the user's file is replaced only by the
// whole case, and a write that fails leaves an existing file as it was.
TEST_F(Solve, ExportReplacesTheUsersFileOnlyWhenTheCaseIsComplete) {
    UseFake();
    TempFolder dir;
    const std::string path = dir / "case.cf";
    WriteTextFile(path, "old case\n");
    // chmod sets the mode exactly, without the umask, so the 0640 checked at the end is known to
    // come from here.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    fake.writeOutputResult = 0;
    EXPECT_EQ(model->Solve(nullptr, path.c_str(), 0), 0);
    EXPECT_EQ(ReadFile(path), "old case\n");
    EXPECT_NE(fake.writtenPath, path);
    EXPECT_EQ(notifier.Texts(),
              std::vector<std::string>{Format(analysis::kCannotWriteFileMessage, path.c_str())});

    // The second half runs against the same old file, now with a write that succeeds. The notifier
    // is cleared because the message of the first half would break the final check for an empty
    // one.
    fake.writeOutputResult = 1;
    notifier.Clear();
    fake.results.buses = {SolvedBus(b2->GetID(), 0.97, -3.0)};
    EXPECT_EQ(model->Solve(nullptr, path.c_str(), 0), 1);
    EXPECT_EQ(ReadFile(path), fake.cdfText);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 0.97);
    // The keyword struct is needed because a function of the same name hides the type. The mask
    // 0777 below drops the file type bits and leaves the permissions.
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // an existing file keeps its permissions
    EXPECT_FALSE(FileExists(fake.writtenPath));  // the private folder is gone
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(Solve, RepeatedRealSolvesAreStable) {
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    // Solved values are written into the elements and become the input of the next solve. If the
    // split between gen1 and gen2 were off, the error would be fed back and grow, so the first
    // result is kept and compared with three more rounds.
    const double p1 = P(gen1), q1 = Q(gen1), v2 = b2->GetData()[KaBus::kVoltage];
    EXPECT_DOUBLE_EQ(P(gen2), 20.0);  // the second generator keeps its schedule
    EXPECT_DOUBLE_EQ(Q(gen2), 3.0);
    solver::SolverRecordArea area;
    ASSERT_TRUE(b1->FillSolverRecord(&area));
    const double slackP = area.bus.pGen;
    EXPECT_NEAR(slackP, 60.0, 2.0);  // the loads (10 + 50) and the small line loss
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
        // The small tolerances leave room for the remainder of an iterative solution but not for a
        // drift from one solve to the next.
        EXPECT_NEAR(P(gen1), p1, 1e-6);
        EXPECT_NEAR(Q(gen1), q1, 1e-6);
        EXPECT_NEAR(b2->GetData()[KaBus::kVoltage], v2, 1e-9);
    }
}

TEST_F(Solve, PvRunShownIsAcceptedWhateverItsPointCount) {
    UseFake();
    // Even zero points count as success when the run is shown; the solved state is then written
    // into the elements and the caller's stop load of 3.5 is passed on.
    fake.pvPoints = 0;
    fake.results.buses = {SolvedBus(b2->GetID(), 0.8, -20.0)};
    EXPECT_EQ(model->SolvePV("out.txt", true, 3.5), 1);
    EXPECT_DOUBLE_EQ(fake.pvStopLoad, 3.5);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 0.8);
    EXPECT_TRUE(notifier.Empty());
    EXPECT_EQ(fake.released, 1);
}

TEST_F(Solve, PvRunNotShownNeedsTwoPoints) {
    UseFake();
    TempFolder dir;
    const std::string profile = dir / "profile.txt";
    model->SetPVOutputFile(profile.c_str());
    // The order matters. The run with 2 points leaves a profile behind, so the counts that must
    // leave none have to come before it.
    for (int points : {0, 1, 2}) {
        fake.pvPoints = points;
        fake.calls.clear();
        notifier.Clear();
        // With a null path the run falls back to the output file set on the model above.
        const int result = model->SolvePV(nullptr, false, 7.0);
        EXPECT_EQ(result, points >= 2 ? 1 : 0) << points;
        EXPECT_EQ(notifier.Empty(), points >= 2) << points;
        // The caller asks for 7.0, but a run that is not shown hands the solver -1.0 instead.
        EXPECT_DOUBLE_EQ(fake.pvStopLoad, -1.0);
        // Stops the test before calls[1] is read from too short a list. The rfind with position 0
        // is a starts-with check: the solver must get an absolute path.
        ASSERT_GE(fake.calls.size(), 2u);
        EXPECT_EQ(fake.calls[1].rfind("RunPV /", 0), 0u) << fake.calls[1];
        EXPECT_EQ(fake.calls.back(), "EndPV");
        // a failed run leaves nothing at the model's PV output path
        EXPECT_EQ(FileExists(profile), points >= 2) << points;
    }
    EXPECT_EQ(ReadFile(profile), fake.pvProfile);
    EXPECT_DOUBLE_EQ(b2->GetData()[KaBus::kVoltage], 1.0);  // never written
    // The call list is cleared in each round but this counter is not, so it shows one release for
    // each of the three runs.
    EXPECT_EQ(fake.released, 3);
}

TEST_F(Solve, PvRunThatDoesNotRunFails) {
    UseFake();
    // A run that fails outright is refused even when shown, unlike a shown run that merely has no
    // points.
    fake.runPvResult = 0;
    EXPECT_EQ(model->SolvePV("out.txt", true, 1.0), 0);
    EXPECT_EQ(notifier.Texts(), std::vector<std::string>{analysis::kCannotSolveMessage});
}

// The solver writes the profile only inside a folder of the owner's own (mode 0700, made
// for the run and gone after it); the caller's path gets the bytes as a new owner-only file,
// so a file or link planted at that name is never written through.
TEST_F(Solve, PvProfileIsWrittenInAPrivateFolderFirst) {
    UseFake();
    TempFolder dir;
    const std::string path = dir / "PVProf1234";
    const std::string victim = dir / "victim";
    WriteTextFile(victim, "keep\n");
    // Puts a link at the output path. Writing through it would change the victim, so its unchanged
    // text is the proof that the link was not followed.
    ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    fake.pvProfile = "Total_Load\n";
    EXPECT_EQ(model->SolvePV(path.c_str(), false, -1.0), 0);  // a link is not replaced
    EXPECT_EQ(ReadFile(victim), "keep\n");
    EXPECT_EQ(notifier.Texts(),
              std::vector<std::string>{Format(analysis::kCannotWriteFileMessage, path.c_str())});
    // Without this check an empty path would let the later checks for missing files pass without
    // showing anything.
    ASSERT_FALSE(fake.pvPath.empty());
    EXPECT_NE(fake.pvPath, path);
    EXPECT_FALSE(FileExists(fake.pvPath));  // the private folder is gone
    EXPECT_FALSE(FileExists(std::filesystem::path(fake.pvPath).parent_path()));

    // Removes the link itself and not the file it points to, so the next run finds the name free.
    ASSERT_EQ(unlink(path.c_str()), 0);
    notifier.Clear();
    // the folder the solver writes into is private while it runs
    fake.onRunPV = [&](const char* p) {
        struct stat st {};
        // lstat does not follow links, so a link to a folder would fail the directory check. An
        // ASSERT inside the lambda leaves only the lambda, not the test.
        ASSERT_EQ(lstat(std::filesystem::path(p).parent_path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    };
    EXPECT_EQ(model->SolvePV(path.c_str(), false, -1.0), 1);
    EXPECT_TRUE(notifier.Empty());
    EXPECT_EQ(ReadFile(path), "Total_Load\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The profile is a new file and gets owner-only permissions, whereas the case export keeps
    // those of the file it replaces.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Solve, RealPvRunWritesItsProfile) {
    TempFolder dir;
    const std::string path = dir / "pv.txt";
    EXPECT_EQ(model->SolvePV(path.c_str(), false, -1.0), 1);
    EXPECT_NE(ReadFile(path).find("Total_Load"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
