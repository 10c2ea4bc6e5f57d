// The IEEE 14-bus network drawn through the model, written by the model's CDF writer and
// read back by the solver solves to the independent reference solution.
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"
#include "platform/solver/ZRSolver.h"
#include "tests/support/Ieee14Builder.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace orv::test {
namespace {

struct Reference {
    struct Bus {
        double vm, va, pg, qg;
    };
    std::map<int, Bus> buses;
    std::vector<std::array<double, 4>> branches;
};

Reference ReadReference(const std::string& path) {
    Reference ref;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.rfind("# section ", 0) == 0) {
            section = line.substr(10);
            continue;
        }
        if (line.empty() || line[0] == '#' || line.rfind("bus\t", 0) == 0 || line.rfind("idx", 0) == 0)
            continue;
        std::istringstream s(line);
        if (section == "bus") {
            int number, type;
            Reference::Bus b;
            s >> number >> type >> b.vm >> b.va >> b.pg >> b.qg;
            ref.buses[number] = b;
        } else if (section == "branch") {
            int idx, from, to, status;
            std::array<double, 4> f;
            s >> idx >> from >> to >> status >> f[0] >> f[1] >> f[2] >> f[3];
            ref.branches.push_back(f);
        }
    }
    return ref;
}

TEST(Ieee14RoundTrip, ExportedCaseSolvesToTheReferenceSolution) {
    ScopedRecordingNotifier notifier;
    RecordingViewHost view;
    auto* model = static_cast<PowerSystem*>(CreatePowerSystemModel());
    model->AddRef();
    model->AttachView(&view, 0);
    const Ieee14Network net = BuildIeee14(*model);
    EXPECT_EQ(net.buses.size(), 14u);
    EXPECT_EQ(net.lineCount, 17);
    EXPECT_EQ(net.transformerCount, 3);

    std::string path = ::testing::TempDir() + "orvessa-ieee14-XXXXXX";
    const int fd = ::mkstemp(path.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(model->ExportCDF(path.c_str())) << (notifier.Empty() ? "" : notifier.Texts()[0]);
    model->Release();

    const Reference ref =
        ReadReference(std::string(ORVESSA_SHARED_DATA_DIR) + "/solutions/ieee14.solution.tsv");
    ASSERT_EQ(ref.buses.size(), 14u);
    auto* solver = new solver::ZRSolver();
    const int option = solver::kOptionIgnoreQLimits | solver::kOptionFixedTaps | solver::kOptionFlatStart;
    ASSERT_TRUE(solver->LoadCdf(path.c_str(), option)) << solver->LastError();
    std::remove(path.c_str());
    solver->SetTolerance(1e-10);
    ASSERT_EQ(solver->Solve(), 1) << solver->LastError();

    solver::IRecordCursor* results = solver->GetResults();
    solver::SolverRecordArea area;
    results->Select(solver::kSetBuses, solver::kFilterAll);
    results->Reset();
    int buses = 0;
    while (results->Next(&area)) {
        const solver::BusRecord& b = area.bus;
        SCOPED_TRACE(b.busNumber);
        ASSERT_EQ(ref.buses.count(b.busNumber), 1u);
        const Reference::Bus& e = ref.buses.at(b.busNumber);
        EXPECT_NEAR(b.desiredVoltage, e.vm, 1e-6);  // the solved voltage
        EXPECT_NEAR(b.angle, e.va, 1e-4);
        EXPECT_NEAR(b.pGen, e.pg, 1e-3);
        EXPECT_NEAR(b.qGen, e.qg, 1e-3);
        ++buses;
    }
    EXPECT_EQ(buses, 14);
    results->Select(solver::kSetBranches, solver::kFilterAll);
    results->Reset();
    std::size_t k = 0;
    while (results->Next(&area)) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, ref.branches.size());
        EXPECT_NEAR(area.branch.pij, ref.branches[k][0], 1e-3);
        EXPECT_NEAR(area.branch.qij, ref.branches[k][1], 1e-3);
        EXPECT_NEAR(area.branch.pji, ref.branches[k][2], 1e-3);
        EXPECT_NEAR(area.branch.qji, ref.branches[k][3], 1e-3);
        ++k;
    }
    EXPECT_EQ(k, ref.branches.size());
    solver->Release();
}

}  // namespace
}  // namespace orv::test
