// What the case-file reader refuses (special files, damaged files within a memory bound of
// their size), what the writers refuse at their output, and the buses a solve leaves out.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/files/SafeFile.h"
#include "platform/solver/CaseFiles.h"
#include "platform/solver/CdfReader.h"
#include "platform/solver/ZRSolver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <malloc.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Heap bytes in use while a test watches (peak since PeakHeapOf began). Every allocation of
// the binary goes through here; only the watched stretch is counted. The sanitizers bring
// allocators of their own, so there nothing is counted.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORV_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(ORV_SANITIZED_HEAP)
#define ORV_COUNT_HEAP 0
#else
#define ORV_COUNT_HEAP 1
#endif
namespace {
std::atomic<bool> g_watching{false};
std::atomic<long long> g_inUse{0};
std::atomic<long long> g_peak{0};

[[maybe_unused]] void Count(long long bytes) {
    if (!g_watching.load(std::memory_order_relaxed)) return;
    const long long now = g_inUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
}  // namespace

#if ORV_COUNT_HEAP
void* operator new(std::size_t size) {
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    Count(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#endif

namespace orv::solver::test {
namespace {

const std::string kData = ORVESSA_SHARED_DATA_DIR;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Peak heap growth of `work`, in bytes.
template <class Work>
long long PeakHeapOf(Work work) {
    g_inUse = 0;
    g_peak = 0;
    g_watching = true;
    work();
    g_watching = false;
    return g_peak.load();
}

TEST(CaseFileReaderTest, OnlyARegularFileIsReadAndAPipeDoesNotHang) {
    TempFolder dir;
    const std::string fifo = dir / "case.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {fifo, "case.fifo is not a regular file"},
        {dir.Path(), " is not a regular file"},
        {"/dev/zero", "/dev/zero is not a regular file"},
        {dir / "missing.cf", "missing.cf (No such file or directory)"},
    };
    for (const auto& c : cases) {
        Network net;
        std::string error;
        EXPECT_FALSE(ReadCdfFile(c.path.c_str(), {}, net, error)) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(net.buses.empty());
    }
}

// A file of many cards whose fault comes early is refused without building records for
// the rest: the heap grows by less than the file's own size.
TEST(CaseFileReaderTest, AnEarlyFaultInALargeFileTakesLessMemoryThanTheFile) {
    const std::string text = Slurp(kData + "/cases/case9241pegase.cf");
    const size_t busStart = text.find('\n', text.find("BUS DATA FOLLOWS")) + 1;
    const size_t secondBus = text.find('\n', busStart) + 1;
    const size_t thirdBus = text.find('\n', secondBus) + 1;
    const std::string head = text.substr(0, busStart);
    const std::string first = text.substr(busStart, secondBus - busStart);
    const std::string second = text.substr(secondBus, thirdBus - secondBus);
    const size_t busEnd = text.find("\n-999", thirdBus) + 1;
    const std::string cards = text.substr(thirdBus, busEnd - thirdBus);
    auto repeat = [](const std::string& part, int times) {
        std::string out;
        out.reserve(part.size() * times);
        for (int i = 0; i < times; ++i) out += part;
        return out;
    };
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        // the first card again on line 5, before 40 copies of the bus cards
        {"repeated number", head + first + second + first + repeat(cards, 40), "line 5: bus number"},
        // the load cut off on line 4, before a million one-character cards
        {"short card", head + first + second.substr(0, 40) + "\n" + repeat("1\n", 1000000),
         "line 4: the card ends before the load MW"},
        {"one-character cards", head + repeat("1\n", 2000000), "line 3: the card ends before"},
    };
    for (const auto& c : cases) {
        Network net;
        std::string error;
        bool read = true;
        const long long peak = PeakHeapOf([&] { read = ReadCdfText(c.text, {}, net, error); });
        EXPECT_FALSE(read) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        if (ORV_COUNT_HEAP) {
            EXPECT_LT(peak, static_cast<long long>(c.text.size())) << c.name;
        }
    }
}

// A network of two islands: buses 1-2 with the slack, buses 3-4 without one.
RecordBuilder TwoIslands() {
    RecordBuilder net;
    net.Bus(1, 0, 1.02);
    net.Bus(2, 1).pLoad = 50.0;
    BusRecord& b3 = net.Bus(3, 1);
    b3.pLoad = 30.0;
    b3.qLoad = 10.0;
    BusRecord& b4 = net.Bus(4, 5);
    b4.pGen = 20.0;
    b4.hasGenerator = 1;
    net.Line(1, 2, 0.01, 0.1);
    net.Line(3, 4, 0.01, 0.1);
    return net;
}

TEST(UnsolvedBusesTest, AnIslandWithoutASlackBusIsCountedWithItsLoadAndGeneration) {
    RecordBuilder net = TwoIslands();
    VectorCursor cursor(net);
    ZRSolver s;
    ASSERT_EQ(s.LoadAndSolve(&cursor, 0), 1) << s.LastError();
    const UnsolvedBuses found = CountUnsolvedBuses(s.GetResults());
    EXPECT_EQ(found.count, 2);
    EXPECT_DOUBLE_EQ(found.pLoadMW, 30.0);
    EXPECT_DOUBLE_EQ(found.qLoadMVAr, 10.0);
    EXPECT_DOUBLE_EQ(found.pGenMW, 20.0);
    const UnsolvedBuses direct = s.Unsolved();
    EXPECT_EQ(direct.count, found.count);
    EXPECT_EQ(direct.pLoadMW, found.pLoadMW);
    EXPECT_EQ(direct.pGenMW, found.pGenMW);
    EXPECT_EQ(UnsolvedBusesWarning(found),
              "2 buses not solved (not connected to a slack bus), holding 30.00 MW and 10.00 MVAr of "
              "load and 20.00 MW and 0.00 MVAr of generation");

    // One island with its slack: nothing to report.
    RecordBuilder whole = TwoIslands();
    whole.branches.pop_back();
    whole.buses.resize(2);
    VectorCursor wholeCursor(whole);
    ZRSolver t;
    ASSERT_EQ(t.LoadAndSolve(&wholeCursor, 0), 1);
    EXPECT_EQ(CountUnsolvedBuses(t.GetResults()).count, 0);
    EXPECT_EQ(UnsolvedBusesWarning(t.Unsolved()), "");
}

}  // namespace
}  // namespace orv::solver::test
