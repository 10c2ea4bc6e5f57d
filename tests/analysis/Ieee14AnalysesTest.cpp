// The analyses with the real solver on the IEEE 14-bus case built through the model.
#include "analysis/GraphDataFile.h"
#include "analysis/TransferResults.h"
#include "platform/report/IDBReport.h"
#include "tests/analysis/AnalysisFixture.h"
#include "tests/support/Ieee14Builder.h"

namespace orv::test {
namespace {

// Runs every analysis from model to graph file with the real solver, on one network that the
// fixture builds and rates anew for each test. Results come from iterative solves, so the tests
// check ranks, bounds and line counts rather than whole files. A graph file read back holds one
// line per entry plus two, the title and the F row, and most of the counts below rest on that.
class Ieee14Analyses : public AnalysisTest {
protected:
    Ieee14Analyses() {
        // The network exists by now, because net is initialized before this body runs.
        ElementList* lines = model->GetElementList(kKindLine);
        if (lines->MoveFirst()) {
            int more = 1, id = 0;
            IKaElement* e = nullptr;
            do {
                lines->GetNext(&more, &id, &e);
                // The line list also holds the transformers, so the kind has to be asked of each
                // element.
                const bool transformer = e->GetType(true) != kKindLine;
                // Loading is a share of the rating, so the transfer search needs ratings to have a
                // limit to stop at.
                e->GetData()[KaLine::kRating] = transformer ? 120.0 : 900.0;
                branches.push_back(e);
            } while (more);
        }
    }
    // The newline ending the file adds no empty last line, so the size is exactly the number of
    // lines written.
    std::vector<std::string> FileLines(const std::string& path) {
        std::vector<std::string> out;
        std::istringstream in(ReadFile(path));
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }

    Ieee14Network net = BuildIeee14(*model);
    std::vector<IKaElement*> branches;
    TempFolder dir;
};

TEST_F(Ieee14Analyses, TransferCapabilityStopsAtTheRating) {
    const std::string loadingPath = dir / "TCLF", voltagePath = dir / "TCV";
    double transfer = 0, loading = 0;
    int critical = 0;
    TransferResults* store = model->ComputeTransferCapability(
        &transfer, &critical, &loading, net.buses.at(1)->GetID(), net.buses.at(14)->GetID(), 50.0,
        0.0, voltagePath.c_str(), nullptr, nullptr, loadingPath.c_str());
    ASSERT_NE(store, nullptr);
    EXPECT_GT(transfer, 1.0);
    EXPECT_NE(critical, 0);
    EXPECT_EQ(store->GetCriticalLineId(), critical);
    // The search may end a little past 100 percent, hence 100.1; the lower bound of 90 shows that
    // it ended near the rating and did not give up early.
    EXPECT_LE(loading, 100.1);
    EXPECT_GT(loading, 90.0);
    // the destination bus sees the transfer as load
    const auto& b0 = store->Buses(0);
    const auto& b1 = store->Buses(1);
    // Snapshot 0 is the base case and 1 the case with the transfer. Both list the buses in the
    // same order, so one index serves both.
    for (std::size_t i = 0; i < b0.size(); ++i)
        if (b0[i].id == net.buses.at(14)->GetID()) {
            EXPECT_NEAR(b1[i].pLoad - b0[i].pLoad, transfer, 1e-6);
        }
    // graph files: the critical line ranks first in the loading file
    const std::vector<std::string> lines = FileLines(loadingPath);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Names x Sensitivity");
    // Room for 24 entries besides the title and the F row.
    EXPECT_LE(lines.size(), 26u);
    EXPECT_EQ(lines.back().substr(0, 2), "F\t");
    EXPECT_TRUE(FileExists(voltagePath));

    ReportPtr report(model->CreateTransferReport(store, "ieee14", 0));
    ASSERT_TRUE(report);
    EXPECT_GE(report->GetPageCount(), 2);
    // Releasing comes last: b0 and b1 refer into the store, and the report is made from it.
    store->Release();
}

TEST_F(Ieee14Analyses, BusFactorsOfALoadBus) {
    const std::string v = dir / "QVSens", t = dir / "ThetaPSens";
    int flags = 0;
    ASSERT_TRUE(model->ComputeBusSensitivityFactors(net.buses.at(14)->GetID(), v.c_str(),
                                                    t.c_str(), &flags));
    // 3 means both files were written, where 1 stands for the voltage file alone.
    EXPECT_EQ(flags, 3);
    const std::vector<std::string> vl = FileLines(v);
    ASSERT_GE(vl.size(), 3u);
    // bus 14 moves most with its own injection; factors are negative, written positive
    const std::string own = analysis::GraphName(net.buses.at(14)->GetName()) + "\t1\t";
    ASSERT_EQ(vl[1].substr(0, own.size()), own) << vl[1];
    EXPECT_GT(Atof(vl[1].substr(own.size())), 0.0);
    const std::vector<std::string> tl = FileLines(t);
    EXPECT_EQ(tl.size(), 13u + 2u);  // every bus but the slack
}

TEST_F(Ieee14Analyses, LineCurrentSensitivityOverThePvBuses) {
    const std::string path = dir / "LFSens";
    // Index 0 is the first branch in the model's list order.
    ASSERT_TRUE(model->ComputeLineCurrentSensitivity(branches[0]->GetID(), path.c_str()));
    const std::vector<std::string> lines = FileLines(path);
    // the slack and the four generator buses
    ASSERT_EQ(lines.size(), 5u + 2u);
    EXPECT_EQ(lines.back(), "F\t6\t0.0");
}

TEST_F(Ieee14Analyses, PerturbationRanksEveryBus) {
    const std::string path = dir / "dVdQ";
    // Mode 0 compares angles, and the slack gets a row too, which makes 14 entries.
    ASSERT_TRUE(model->ComputeSensitivityByPerturbation(path.c_str(), 0));
    const std::vector<std::string> lines = FileLines(path);
    ASSERT_EQ(lines.size(), 14u + 2u);
    // The tab right before 100 rules out -100, so the top value must be positive.
    EXPECT_NE(lines[1].find("\t1\t100"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace orv::test
