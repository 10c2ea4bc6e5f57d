// The solver's parallel loops, and files read and written with them: the
// outcome must not depend on the number of threads.
#include "platform/solver/CaseFiles.h"
#include "platform/solver/CdfReader.h"
#include "platform/solver/Parallel.h"
#include "platform/solver/PowerFlow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orv::solver::test {
namespace {

// Sets the width for one test and puts the machine's back.
class WidthGuard {
public:
    explicit WidthGuard(int width) { SetParallelWidth(width); }
    // Returns to 0, not to the width found at construction, so a guard nested inside another would
    // end the outer one's width early.
    ~WidthGuard() { SetParallelWidth(0); }
};

// `slices` is the number asked for; the loop may use fewer when there are not enough indices.
struct SliceCase {
    size_t count, slices;
};

class ParallelSlicesTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(ParallelSlicesTest, EveryIndexOnceInOrderedContiguousSlices) {
    const SliceCase c = GetParam();
    // Slices run on several threads, so the counters are atomic. Atomics can be neither copied nor
    // moved, which is why the vector gets its full size at once.
    std::vector<std::atomic<int>> seen(c.count);
    // Needs no lock, as each slice writes its own element and the test reads them after the loop
    // has returned.
    std::vector<std::pair<size_t, size_t>> bounds(c.slices, {0, 0});
    std::atomic<size_t> calls{0};
    ParallelSlices(c.count, c.slices, [&](size_t slice, size_t begin, size_t end) {
        ++calls;
        // Protects the index on the next line. A failing ASSERT leaves the lambda only, not the
        // test.
        ASSERT_LT(slice, c.slices);
        bounds[slice] = {begin, end};
        for (size_t i = begin; i < end; ++i) ++seen[i];
    });
    for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(seen[i].load(), 1) << "index " << i;
    if (c.count == 0) {
        EXPECT_EQ(calls.load(), 0u);
        return;
    }
    const size_t used = calls.load();
    // No slice may be empty, so 7 indices with 8 slices asked for give 7 calls, while 1000 indices
    // with 3 give 3.
    EXPECT_EQ(used, std::min(c.slices, c.count));
    size_t next = 0;
    // Walks the slices by number: each must begin where the previous one ended, so a gap, an
    // overlap or a wrong order shows at the first slice concerned.
    for (size_t s = 0; s < used; ++s) {
        EXPECT_EQ(bounds[s].first, next) << "slice " << s;
        EXPECT_GT(bounds[s].second, bounds[s].first) << "slice " << s;
        next = bounds[s].second;
    }
    EXPECT_EQ(next, c.count);
}

// Covers no work, fewer indices than slices, a single slice, and counts that do not divide evenly:
// 100003 leaves a remainder of 3 with both 8 and 20 slices.
INSTANTIATE_TEST_SUITE_P(Ranges, ParallelSlicesTest,
                         ::testing::Values(SliceCase{0, 4}, SliceCase{1, 8}, SliceCase{7, 8},
                                           SliceCase{1000, 1}, SliceCase{1000, 3},
                                           SliceCase{100003, 8}, SliceCase{100003, 20}));

// The minimum is the least work worth a slice. With 100, a count of 250 holds two full portions
// and gives 2; 50 still gives 1; 100000 would give 1000 but is capped at the width, 4.
TEST(ParallelSlices, SliceCountFollowsWidthAndMinimum) {
    WidthGuard width(4);
    EXPECT_EQ(SliceCount(0, 100), 0u);
    EXPECT_EQ(SliceCount(50, 100), 1u);
    EXPECT_EQ(SliceCount(250, 100), 2u);
    EXPECT_EQ(SliceCount(100000, 100), 4u);
    SetParallelWidth(1);
    EXPECT_EQ(SliceCount(100000, 100), 1u);
}

TEST(ParallelSlices, AnExceptionOfASliceReachesTheCallerAndThePoolGoesOn) {
    WidthGuard width(8);
    EXPECT_THROW(ParallelSlices(8000, 8,
                                [](size_t slice, size_t, size_t) {
                                    if (slice == 5) throw std::runtime_error("slice 5");
                                }),
                 std::runtime_error);
    std::atomic<size_t> total{0};
    // A worker lost to the exception, or a loop state left unfinished, would make this second loop
    // hang or miss part of the 8000.
    ParallelSlices(8000, 8, [&](size_t, size_t begin, size_t end) { total += end - begin; });
    EXPECT_EQ(total.load(), 8000u);
}

TEST(ParallelSlices, NestedLoopsAndLoopsOfTwoThreadsComplete) {
    WidthGuard width(8);
    std::atomic<size_t> inner{0};
    // The outer loop asks for as many slices as the width, so the inner loops cannot count on idle
    // workers; they must finish even if the calling thread does all their work.
    ParallelSlices(8, 8, [&](size_t, size_t, size_t) {
        ParallelSlices(1000, 4, [&](size_t, size_t begin, size_t end) { inner += end - begin; });
    });
    EXPECT_EQ(inner.load(), 8000u);

    std::atomic<size_t> a{0}, b{0};
    auto run = [](std::atomic<size_t>& sum) {
        // Many short rounds make it likely that loops of the two callers overlap in the pool.
        for (int round = 0; round < 200; ++round)
            ParallelSlices(5000, 8, [&](size_t, size_t begin, size_t end) { sum += end - begin; });
    };
    std::thread other([&] { run(b); });
    run(a);
    // Has to come before `b` is read, and before the locals that the thread uses by reference go
    // away.
    other.join();
    EXPECT_EQ(a.load(), 200u * 5000u);
    EXPECT_EQ(b.load(), 200u * 5000u);
}

TEST(ParallelSlices, ManyShortLoopsInARowEachRunOnlyItsOwnBody) {
    // Each loop's body and data live only for that loop: a worker running a
    // body of an earlier loop would write into freed memory (and miscount).
    WidthGuard width(8);
    for (int round = 0; round < 3000; ++round) {
        // Counts run from 8 to 64 and slices from 1 to 8, so there are always enough indices. The
        // periods 57 and 8 share no factor, so all 456 pairs occur within the 3000 rounds.
        const size_t count = 8 + static_cast<size_t>(round % 57);
        const size_t slices = 1 + static_cast<size_t>(round % 8);
        auto hits = std::make_unique<std::atomic<int>[]>(count);
        // `round` is captured by value, so a body run late would add the number of its own round.
        // Since each round adds a different amount, such a stray hit changes the sum.
        ParallelSlices(count, slices, [&, round](size_t, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) hits[i] += round + 1;
        });
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), round + 1) << "round " << round;
    }
}

TEST(BackgroundTask, RunsBesideTheCallerAndHandsBackWhatItThrew) {
    std::atomic<bool> ran{false};
    {
        BackgroundTask task([&] { ran = true; });
        task.Wait();
        EXPECT_TRUE(ran.load());
    }
    BackgroundTask failing([] { throw std::runtime_error("task"); });
    EXPECT_THROW(failing.Wait(), std::runtime_error);
    EXPECT_NO_THROW(failing.Wait());  // told once
    // Not waited for: the end of the object joins it.
    std::atomic<int> later{0};
    { BackgroundTask task([&] { later = 7; }); }
    EXPECT_EQ(later.load(), 7);
}

// A file that cannot be opened gives an empty string and no error, so callers have to check for
// that.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text at 1-based columns first..last of a card, right-aligned.
void Put(std::string& card, size_t first, size_t last, const std::string& text) {
    // Columns are inclusive: "B12" in columns 6 to 17 has width 12, so 9 blanks and the text
    // replace offsets 5 to 16. Longer text loses its right end. The card must already reach
    // `last`, or the replacement would change its length.
    const size_t width = last - first + 1;
    const std::string field = text.size() >= width ? text.substr(0, width)
                                                   : std::string(width - text.size(), ' ') + text;
    card.replace(first - 1, width, field);
}

// A chain of `buses` buses with a slack at bus 1, in card columns; `bad`
// buses get type 7, `twice` repeats the number of bus 1 at that position.
// `branch` may change the card of branch n (from bus n to n + 1).
std::string ChainCase(int buses, std::vector<int> bad = {}, int twice = 0,
                      const std::function<void(int, std::string&)>& branch = {}) {
    std::string text = " 01/01/26 TEST                 100.0 2026 W CHAIN\nBUS DATA FOLLOWS\n";
    for (int n = 1; n <= buses; ++n) {
        std::string card(127, ' ');
        // The repeated bus keeps its own name and changes its number only. The default 0 matches
        // no position, as counting starts at 1.
        const int number = n == twice ? 1 : n;
        Put(card, 1, 4, std::to_string(number));
        Put(card, 6, 17, "B" + std::to_string(n));
        int type = n == 1 ? 3 : 0;
        for (int b : bad)
            if (b == n) type = 7;
        Put(card, 25, 26, std::to_string(type));
        Put(card, 28, 33, "1.0");
        Put(card, 41, 49, n == 1 ? "0" : "1.0");
        Put(card, 77, 83, "110");
        Put(card, 85, 90, "1.0");
        text += card + "\n";
    }
    text += "-999\nBRANCH DATA FOLLOWS\n";
    for (int n = 1; n < buses; ++n) {
        std::string card(126, ' ');
        Put(card, 1, 4, std::to_string(n));
        Put(card, 6, 9, std::to_string(n + 1));
        Put(card, 17, 17, "1");
        Put(card, 19, 19, "0");
        Put(card, 20, 29, "0.001");
        Put(card, 30, 40, "0.01");
        // Called after the standard fields are filled, so the callback can overwrite any of them.
        if (branch) branch(n, card);
        text += card + "\n";
    }
    text += "-999\nLOSS ZONES FOLLOWS\n-99\nEND OF DATA\n";
    return text;
}

TEST(ParallelFiles, ACaseReadAndSolvedGivesTheSameTextAtEveryWidth) {
    const std::string text = ReadText(std::string(ORVESSA_SHARED_DATA_DIR) + "/cases/case9241pegase.cf");
    ASSERT_FALSE(text.empty());
    std::string solution[2], cdf[2];
    for (int run = 0; run < 2; ++run) {
        // The guard spans reading, solving and formatting, so a dependence on the width in any of
        // these steps reaches the compared texts.
        WidthGuard width(run == 0 ? 1 : 8);
        Network net;
        std::string error;
        ASSERT_TRUE(ReadCdfText(text, {true, true}, net, error)) << error;
        PowerFlow flow;
        ASSERT_TRUE(flow.Load(std::move(net)));
        ASSERT_TRUE(flow.Solve(SolveSettings())) << flow.LastMessage();
        solution[run] = FormatSolution(flow);
        cdf[run] = FormatCdf(flow);
    }
    EXPECT_GT(solution[0].size(), 1000000u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, over a million
    // characters each, on a mismatch.
    EXPECT_TRUE(solution[0] == solution[1]) << "solution texts differ";
    EXPECT_TRUE(cdf[0] == cdf[1]) << "CDF texts differ";
}

struct FirstFault {
    const char* name;
    std::vector<int> bad;
    int twice;
    const char* message;
};

class ParallelFirstFaultTest : public ::testing::TestWithParam<FirstFault> {};

// Card n of the chain stands on line n + 2.
TEST_P(ParallelFirstFaultTest, TheFirstFaultOfTheFileIsReportedAtEveryWidth) {
    const FirstFault& c = GetParam();
    const std::string text = ChainCase(6000, c.bad, c.twice);
    // Slices may finish in any order, so the reader must pick the fault with the lowest line, not
    // the one found first.
    for (int width : {1, 3, 8}) {
        WidthGuard guard(width);
        Network net;
        std::string error;
        EXPECT_FALSE(ReadCdfText(text, {}, net, error));
        EXPECT_EQ(error, c.message) << "width " << width;
        // A refused file must leave no partial network, even though thousands of cards before the
        // fault were good.
        EXPECT_TRUE(net.buses.empty());
        EXPECT_TRUE(net.branches.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ParallelFirstFaultTest,
    ::testing::Values(FirstFault{"LaterSliceOnly", {5800}, 0, "line 5802: bus type 7 is not 0 to 3"},
                      FirstFault{"EarlierSliceWins", {5800, 4100, 900}, 0, "line 902: bus type 7 is not 0 to 3"},
                      FirstFault{"DuplicateBeforeABadCard", {5000}, 3000, "line 3002: bus number 1 is used twice"},
                      FirstFault{"BadCardBeforeADuplicate", {2000}, 3000, "line 2002: bus type 7 is not 0 to 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelFiles, TheChainReadsWhole) {
    WidthGuard guard(8);
    Network net;
    std::string error;
    ASSERT_TRUE(ReadCdfText(ChainCase(6000), {}, net, error)) << error;
    ASSERT_EQ(net.buses.size(), 6000u);
    ASSERT_EQ(net.branches.size(), 5999u);
    for (size_t i = 0; i < net.buses.size(); ++i) {
        ASSERT_EQ(net.buses[i].busNumber, static_cast<int>(i + 1));
        // The card holds the name right-aligned, so equality also shows that the leading blanks
        // were dropped.
        ASSERT_EQ(std::string(net.buses[i].name), "B" + std::to_string(i + 1));
    }
    for (size_t k = 0; k < net.branches.size(); ++k) {
        // Ids follow the position in the file: the first branch gets 1 * 256 + 10 = 266, the next
        // 522. Slices must therefore number from their place in the whole, not from their own
        // start.
        ASSERT_EQ(net.branches[k].branchId, static_cast<int>((k + 1) * 256 + 10));
        ASSERT_EQ(net.branches[k].toBusNumber, static_cast<int>(k + 2));
        // The branch cards carry bus numbers only, so this name must have been looked up from the
        // bus cards.
        ASSERT_EQ(std::string(net.branches[k].fromName), "B" + std::to_string(k + 1));
    }
}

TEST(ParallelFiles, TapChangersOfOneBusInDifferentSlicesApplyInCardOrder) {
    // Branches 749 and 750 both hold bus 750, with different bands around the
    // stored V = 1.0; at width 8 they fall into different slices. Branch 5500
    // holds bus 5501 far away.
    auto ltc = [](int n, std::string& card) {
        if (n != 749 && n != 750 && n != 5500) return;
        Put(card, 19, 19, "2");
        // Names the bus to hold: branches 749 and 750 both give 750, and branch 5500 gives 5501.
        Put(card, 69, 72, std::to_string(n == 750 ? 750 : n + 1));
        Put(card, 77, 82, "1.0");
        Put(card, 91, 97, "0.9");
        Put(card, 98, 104, "1.1");
        Put(card, 106, 111, "0.00625");
        // The band's lower and upper limits. The stored 1.0 lies outside both bands, so the
        // nearest edge is 1.02 for branch 749 and 0.98 for the other two.
        Put(card, 113, 119, n == 749 ? "1.02" : "0.95");
        Put(card, 120, 126, n == 749 ? "1.05" : "0.98");
    };
    for (int width : {1, 8}) {
        WidthGuard guard(width);
        Network net;
        std::string error;
        ASSERT_TRUE(ReadCdfText(ChainCase(6000, {}, 0, ltc), {}, net, error)) << error;
        EXPECT_EQ(net.buses[749].busType, 3) << "width " << width;
        // Index 749 is bus 750. The earlier card, branch 749, decides; had branch 750 decided, the
        // value would be 0.98.
        EXPECT_DOUBLE_EQ(net.buses[749].desiredVoltage, 1.02) << "width " << width;
        EXPECT_EQ(net.buses[5500].busType, 3) << "width " << width;
        EXPECT_DOUBLE_EQ(net.buses[5500].desiredVoltage, 0.98) << "width " << width;
        // Bus 3001 has no tap changer and serves as the control: its type stays that of a plain
        // load bus.
        EXPECT_EQ(net.buses[3000].busType, 1) << "width " << width;
    }
}

} // namespace
} // namespace orv::solver::test
