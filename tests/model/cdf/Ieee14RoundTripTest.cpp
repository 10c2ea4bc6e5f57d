// The IEEE 14-bus network drawn through the model, written by the model's CDF writer and
// read back by the solver solves to the independent reference solution.
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/ZRSolver.h"
#include "tests/support/Ieee14Builder.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/ReferenceSolution.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The path runs from model to CDF file to solver to reference values, so an error in the drawing,
// the writer or the reader shows up as a wrong number at the end.
TEST(Ieee14RoundTrip, ExportedCaseSolvesToTheReferenceSolution) {
    ScopedRecordingNotifier notifier;
    RecordingViewHost view;
    auto* model = static_cast<PowerSystem*>(CreatePowerSystemModel());
    model->AddRef();
    model->AttachView(&view, 0);
    const Ieee14Network net = BuildIeee14(*model);
    EXPECT_EQ(net.buses.size(), 14u);
    EXPECT_EQ(net.lineCount, 17);
    // 17 lines and 3 transformers make the 20 branches expected of the reference below.
    EXPECT_EQ(net.transformerCount, 3);

    const TempFolder temp("orvessa-ieee14");
    const std::string path = temp / "ieee14.cf";
    ASSERT_TRUE(model->ExportCDF(path.c_str())) << (notifier.Empty() ? "" : notifier.Texts()[0]);
    // From here on the test uses only the written file and the reference, not the model.
    model->Release();

    const ReferenceSolution ref = ReadReferenceSolution(ReferenceSolutionPath("ieee14"));
    ASSERT_EQ(ref.buses.size(), 14u);
    ASSERT_EQ(ref.branches.size(), 20u);
    const solver::SolverPtr<solver::ZRSolver> solver(new solver::ZRSolver());
    const int option = solver::kOptionIgnoreQLimits | solver::kOptionFixedTaps | solver::kOptionFlatStart;
    ASSERT_TRUE(solver->LoadCdf(path.c_str(), option)) << solver->LastError();
    // Far tighter than the tolerances compared below, so an unfinished iteration does not account
    // for a difference.
    solver->SetTolerance(1e-10);
    ASSERT_EQ(solver->Solve(), 1) << solver->LastError();

    solver::IRecordCursor* results = solver->GetResults();
    // One area serves both passes: its bus part is read after selecting buses, its branch part
    // after selecting branches.
    solver::SolverRecordArea area;
    results->Select(solver::kSetBuses, solver::kFilterAll);
    results->Reset();
    int buses = 0;
    while (results->Next(&area)) {
        const solver::BusRecord& b = area.bus;
        SCOPED_TRACE(b.busNumber);
        // Checked first because at() throws for a bus number the reference does not have.
        ASSERT_EQ(ref.buses.count(b.busNumber), 1u);
        const ReferenceSolution::Bus& e = ref.buses.at(b.busNumber);
        EXPECT_NEAR(b.desiredVoltage, e.vm, 1e-6);  // the solved voltage
        EXPECT_NEAR(b.angle, e.va, 1e-4);
        EXPECT_NEAR(b.pGen, e.pg, 1e-3);
        EXPECT_NEAR(b.qGen, e.qg, 1e-3);
        ++buses;
    }
    // A cursor that returned no records would pass the loop without a single comparison; the count
    // rules that out.
    EXPECT_EQ(buses, 14);
    results->Select(solver::kSetBranches, solver::kFilterAll);
    results->Reset();
    // Branches are matched by position, not looked up by their ends, so the solver must return
    // them in the reference's order.
    std::size_t k = 0;
    while (results->Next(&area)) {
        SCOPED_TRACE(k);
        // Stops before a surplus record would index past the end of the reference.
        ASSERT_LT(k, ref.branches.size());
        const ReferenceSolution::Branch& e = ref.branches[k];
        EXPECT_EQ(area.branch.fromBusNumber, e.from);
        EXPECT_EQ(area.branch.toBusNumber, e.to);
        EXPECT_NEAR(area.branch.pij, e.flows[0], 1e-3);
        EXPECT_NEAR(area.branch.qij, e.flows[1], 1e-3);
        EXPECT_NEAR(area.branch.pji, e.flows[2], 1e-3);
        EXPECT_NEAR(area.branch.qji, e.flows[3], 1e-3);
        ++k;
    }
    EXPECT_EQ(k, ref.branches.size());
}

}  // namespace
}  // namespace orv::test
