// Bus numbers on the written CDF cards: numbers made from element ids reach 32767 and do
// not fit the cards' four columns, so such a case is numbered by its cards; a case whose
// numbers fit keeps them. Either way the file reads back and solves to the same state.
#include "platform/solver/CdfReader.h"
#include "platform/solver/Network.h"
#include "platform/solver/ZRSolver.h"
#include "tests/platform/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace orv::solver::test {
namespace {

struct Case {
    const char* name;
    int numbers[3];
    int written[3];  // the numbers on the bus cards
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CdfCardNumbers : public ::testing::TestWithParam<Case> {};

TEST_P(CdfCardNumbers, WrittenCaseReadsBackWithItsBranchesAndSolvesAlike) {
    const Case& c = GetParam();
    RecordBuilder net;
    net.Bus(c.numbers[0], 0, 1.05);
    BusRecord& pv = net.Bus(c.numbers[1], 4, 1.02);
    pv.pGen = 40.0;
    pv.qGenMax = 100.0;
    pv.qGenMin = -50.0;
    BusRecord& pq = net.Bus(c.numbers[2], 1);
    pq.pLoad = 90.0;
    pq.qLoad = 30.0;
    net.Line(c.numbers[0], c.numbers[2], 0.02, 0.08, 0.02);
    net.Line(c.numbers[1], c.numbers[2], 0.03, 0.10, 0.02);
    net.Line(c.numbers[0], c.numbers[1], 0.01, 0.05);
    VectorCursor cursor(net);

    TempFolder folder;
    const std::string path = folder / "case.cf";
    SolverPtr<ZRSolver> first(new ZRSolver());
    ASSERT_EQ(first->LoadAndSolve(&cursor, 0), 1);
    ASSERT_EQ(first->WriteOutput(path.c_str(), 0), 1);
    const Results solved = ReadResults(first->GetResults());
    std::vector<std::string> names;  // the records' names live with their solver
    for (const BusRecord& b : solved.buses) names.emplace_back(b.name ? b.name : "");
    first.reset();

    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Network back;
    std::string error;
    ASSERT_TRUE(ReadCdfText(text.str(), {}, back, error)) << error << "\n" << text.str();
    ASSERT_EQ(back.buses.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back.buses[std::size_t(i)].busNumber, c.written[i]) << i;
    ASSERT_EQ(back.branches.size(), 3u);

    const SolverPtr<ZRSolver> second(new ZRSolver());
    ASSERT_TRUE(second->LoadCdf(path.c_str(), 0)) << second->LastError();
    ASSERT_EQ(second->Solve(), 1);
    const Results again = ReadResults(second->GetResults());
    ASSERT_EQ(again.buses.size(), solved.buses.size());
    for (std::size_t i = 0; i < solved.buses.size(); ++i) {
        SCOPED_TRACE(names[i]);
        std::string card = names[i];  // blanks become underscores on the cards
        for (char& ch : card)
            if (ch == ' ') ch = '_';
        EXPECT_STREQ(again.buses[i].name, card.c_str());
        EXPECT_NEAR(again.buses[i].desiredVoltage, solved.buses[i].desiredVoltage, 2e-4);
        EXPECT_NEAR(again.buses[i].angle, solved.buses[i].angle, 0.02);
    }
}

const Case kCases[] = {
    {"fitting", {1, 9999, 42}, {1, 9999, 42}},
    {"from_element_ids", {19654, 5160, 32767}, {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Numbers, CdfCardNumbers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::solver::test
