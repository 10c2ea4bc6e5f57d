// The IEEE 14-bus case built through the model and solved through the model's Solve gives
// the published full-precision solution (reactive limits not enforced, taps as given).
#include "analysis/SolvedValues.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/Ieee14Builder.h"

#include <cmath>
#include <fstream>
#include <map>

namespace orv::test {
namespace {

struct BusSolution {
    double vm, va, pg, qg;
};
struct BranchSolution {
    int from, to;
    double pf, qf, pt, qt;
};

void ReadSolution(std::map<int, BusSolution>& buses, std::vector<BranchSolution>& branches) {
    std::ifstream in(std::string(ORVESSA_SHARED_DATA_DIR) + "/solutions/ieee14.solution.tsv");
    ASSERT_TRUE(in) << "no solution file";
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.rfind("# section ", 0) == 0) {
            section = line.substr(10);
            std::getline(in, line);  // column names
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        if (section == "bus") {
            int n, type;
            BusSolution b{};
            s >> n >> type >> b.vm >> b.va >> b.pg >> b.qg;
            buses[n] = b;
        } else if (section == "branch") {
            int idx, status;
            BranchSolution b{};
            s >> idx >> b.from >> b.to >> status >> b.pf >> b.qf >> b.pt >> b.qt;
            branches.push_back(b);
        }
    }
}

class Ieee14 : public AnalysisTest {};

TEST_F(Ieee14, SolveThroughTheModelGivesThePublishedSolution) {
    Ieee14Network net = BuildIeee14(*model);
    // Reactive limits are not enforced in the solution: PV buses without limits.
    for (auto& [number, bus] : net.buses)
        if (bus->GetData()[KaBus::kBusType] == 4)
            bus->GetData()[KaBus::kBusType] = 5;
    std::map<int, BusSolution> buses;
    std::vector<BranchSolution> branches;
    ReadSolution(buses, branches);
    ASSERT_EQ(buses.size(), 14u);
    ASSERT_EQ(branches.size(), 20u);

    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1) << ::testing::PrintToString(notifier.Texts());
    for (const auto& [number, expected] : buses) {
        const double* d = net.buses.at(number)->GetData();
        EXPECT_NEAR(d[KaBus::kVoltage], expected.vm, 1e-6) << "bus " << number;
        EXPECT_NEAR(d[KaBus::kAngle], expected.va, 1e-5) << "bus " << number;
    }
    // the slack generator carries the solved generation
    IKaElement* slackGen = analysis::FirstInServiceDevice(*model, *net.buses.at(1), kKindGenerator);
    ASSERT_NE(slackGen, nullptr);
    EXPECT_NEAR(slackGen->GetData()[0], buses.at(1).pg, 1e-4);
    EXPECT_NEAR(slackGen->GetData()[1], buses.at(1).qg, 1e-4);

    // branch flows, in card order (the builder adds the branches in that order)
    ElementList* lines = model->GetElementList(kKindLine);
    ASSERT_NE(lines, nullptr);
    std::vector<IKaElement*> inOrder;
    if (lines->MoveFirst()) {
        int more = 1, id = 0;
        IKaElement* e = nullptr;
        do {
            lines->GetNext(&more, &id, &e);
            if (e)
                inOrder.push_back(e);
        } while (more);
    }
    ASSERT_EQ(inOrder.size(), branches.size());
    for (std::size_t k = 0; k < branches.size(); ++k) {
        const double* d = inOrder[k]->GetData();
        EXPECT_NEAR(d[KaLine::kPij], branches[k].pf, 1e-4) << "branch " << k + 1;
        EXPECT_NEAR(d[KaLine::kQij], branches[k].qf, 1e-4) << "branch " << k + 1;
        EXPECT_NEAR(d[KaLine::kPji], branches[k].pt, 1e-4) << "branch " << k + 1;
        EXPECT_NEAR(d[KaLine::kQji], branches[k].qt, 1e-4) << "branch " << k + 1;
    }

    // Solving again from the written state keeps every value.
    ASSERT_EQ(model->Solve(nullptr, nullptr, 0), 1);
    EXPECT_NEAR(slackGen->GetData()[0], buses.at(1).pg, 1e-4);
    for (const auto& [number, expected] : buses)
        EXPECT_NEAR(net.buses.at(number)->GetData()[KaBus::kVoltage], expected.vm, 1e-6);
}

}  // namespace
}  // namespace orv::test
