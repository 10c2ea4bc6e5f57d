// PV curves: the profile file as the curve chooser reads it.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/solver/CdfReader.h"
#include "platform/solver/ZRSolver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace orv::solver::test {
namespace {

// Traces PV curves for the IEEE 14-bus case and checks the text file they produce: a line of
// column names, the base case, then one row per point. The case is read, copied into records and
// handed to RunPV through a cursor; ReadProfile then turns the file back into names and numbers.
// The three tests differ in how the curve ends: beyond its maximum, at a given load, or at once
// because nothing grows.
struct Profile {
    std::vector<std::string> names;
    std::vector<std::vector<double>> rows;  // base row first
};

// Skips blank lines, takes the first other line as names and the rest as numbers, split at
// whitespace. A missing file gives an empty profile, which the callers' size checks catch.
Profile ReadProfile(const std::string& path) {
    Profile p;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<std::string> fields;
        std::string f;
        while (s >> f) fields.push_back(f);
        if (fields.empty()) continue;
        if (p.names.empty()) {
            p.names = fields;
            continue;
        }
        std::vector<double> row;
        for (const std::string& v : fields) row.push_back(std::strtod(v.c_str(), nullptr));
        p.rows.push_back(row);
    }
    return p;
}

// The IEEE 14 case as the model would hand it: every load and generator grows.
RecordBuilder Ieee14Records(Network& storage) {
    std::string error;
    // EXPECT is used because ASSERT returns without a value, which a function with a result does
    // not allow.
    EXPECT_TRUE(ReadCdfFile((std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee14cdf.txt").c_str(), {},
                            storage, error));
    RecordBuilder n;
    for (const BusRecord& b : storage.buses) n.buses.push_back(b);
    for (const BranchRecord& b : storage.branches) n.branches.push_back(b);
    return n;
}

TEST(PvCurveTest, TracesThroughTheNoseOntoTheLowerPart) {
    Network storage;
    RecordBuilder n = Ieee14Records(storage);
    VectorCursor cursor(n);
    TempFolder dir;
    const std::string path = dir / "curve.pv";
    SolverPtr<> s(createZRSolver());
    s->SetPVOptions(0, 0, 1, 0);
    // With this value the load does not end the run; the rows must continue past the maximum, as
    // checked below.
    s->SetPVStopLoad(-1.0);
    ASSERT_EQ(s->RunPV(&cursor, path.c_str(), 0), 1);
    s->EndPV();
    const Profile p = ReadProfile(path);
    // Fourteen bus columns and the total load. A name written with a blank would split in two and
    // raise the count.
    ASSERT_EQ(p.names.size(), 15u);
    EXPECT_EQ(p.names.back(), "Total_Load");
    for (const std::string& name : p.names) EXPECT_EQ(name.find(' '), std::string::npos);
    ASSERT_GE(p.rows.size(), 4u);
    // The base row is in the file but is not counted as a point.
    EXPECT_EQ(static_cast<int>(p.rows.size()) - 1, s->GetPVPointCount());
    for (const auto& row : p.rows) ASSERT_EQ(row.size(), p.names.size());
    // 259 MW on the 100 MVA base.
    EXPECT_NEAR(p.rows[0].back(), 2.59, 1e-9);  // base load, p.u.
    // x rises to a maximum, then falls; the voltages keep falling.
    size_t top = 0;
    for (size_t r = 1; r < p.rows.size(); ++r)
        if (p.rows[r].back() > p.rows[top].back()) top = r;
    // Together with the next check this demands at least two steps up to the maximum and at least
    // one beyond it.
    EXPECT_GT(top, 1u);
    EXPECT_LT(top, p.rows.size() - 1);
    for (size_t r = 1; r <= top; ++r) EXPECT_GE(p.rows[r].back(), p.rows[r - 1].back());
    for (size_t r = top + 1; r < p.rows.size(); ++r) EXPECT_LT(p.rows[r].back(), p.rows[r - 1].back());
    for (size_t r = 1; r < p.rows.size(); ++r) EXPECT_LT(p.rows[r][13], p.rows[r - 1][13]);  // bus 14
    // The results show the last point.
    const Results res = ReadResults(s->GetResults());
    EXPECT_NEAR(res.Bus(14).desiredVoltage, p.rows.back()[13], 1e-6);
}

TEST(PvCurveTest, StopsAtTheStopLoad) {
    Network storage;
    RecordBuilder n = Ieee14Records(storage);
    VectorCursor cursor(n);
    TempFolder dir;
    const std::string path = dir / "curve.pv";
    SolverPtr<> s(createZRSolver());
    // Above the base load of 2.59, so the curve has to climb before it stops.
    s->SetPVStopLoad(3.0);
    ASSERT_EQ(s->RunPV(&cursor, path.c_str(), 0), 1);
    const Profile p = ReadProfile(path);
    ASSERT_GE(p.rows.size(), 3u);
    EXPECT_GE(p.rows.back().back(), 3.0);
    // The row before the last is still below 3.0, so the run ends with the first point that
    // reaches the stop load.
    EXPECT_LT(p.rows[p.rows.size() - 2].back(), 3.0);
    for (size_t r = 1; r < p.rows.size(); ++r) EXPECT_GT(p.rows[r].back(), p.rows[r - 1].back());
}

TEST(PvCurveTest, WithoutLoadingDirectionsOnlyTheBaseRowIsWritten) {
    Network storage;
    RecordBuilder n = Ieee14Records(storage);
    // These factors give the direction of growth. With all of them zero there is no curve to
    // follow, yet the run still succeeds and writes its base row.
    for (BusRecord& b : n.buses) b.kPload = b.kQload = b.kPgen = 0.0;
    VectorCursor cursor(n);
    TempFolder dir;
    const std::string path = dir / "curve.pv";
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->RunPV(&cursor, path.c_str(), 0), 1);
    EXPECT_EQ(s->GetPVPointCount(), 0);
    EXPECT_EQ(ReadProfile(path).rows.size(), 1u);
}

} // namespace
} // namespace orv::solver::test
