// A forged count or length must be refused before anything is allocated for it. The
// replaced global allocation functions record the largest request while a test watches.
#include "model/Archive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largestRequest{0};

void* Allocate(std::size_t size) {
    if (g_watching.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largestRequest.load(std::memory_order_relaxed);
        while (size > seen && !g_largestRequest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ForgedCase {
    const char* name;
    Bytes input;
    std::function<void(Archive&)> read;
};
void PrintTo(const ForgedCase& c, std::ostream* os) { *os << c.name; }

class ForgedCountTest : public ::testing::TestWithParam<ForgedCase> {};

TEST_P(ForgedCountTest, RefusedWithoutAllocatingForIt) {
    const ForgedCase& c = GetParam();
    Archive in(c.input);
    g_largestRequest = 0;
    g_watching = true;
    bool threw = false;
    try {
        c.read(in);
    } catch (const ArchiveError&) {
        threw = true;
    }
    g_watching = false;
    EXPECT_TRUE(threw) << c.name;
    // Only the message of the exception is allocated.
    EXPECT_LT(g_largestRequest.load(), 1024u) << c.name;
}

// A few bytes of payload after each forged header, so "nothing left" is not the only case.
const Bytes kTail(16, 0x41);

Bytes With(Bytes head) {
    head.insert(head.end(), kTail.begin(), kTail.end());
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ForgedCountTest,
    ::testing::Values(
        ForgedCase{"ByteArrayU32", With({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), [](Archive& a) { a.ReadByteArray(); }},
        ForgedCase{"IntList", With({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40}), [](Archive& a) { a.ReadIntList(); }},
        ForgedCase{"PointArray", With({0xFE, 0xFF}), [](Archive& a) { a.ReadPointArray(); }},
        ForgedCase{"StringU32", With({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}), [](Archive& a) { a.ReadString(); }},
        ForgedCase{"StringU64",
                   With({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
                   [](Archive& a) { a.ReadString(); }},
        // 2 * length wraps to 2 in 64 bits: the check must not multiply.
        ForgedCase{"WideStringWrapping",
                   With({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x80}),
                   [](Archive& a) { a.ReadString(); }},
        ForgedCase{"WideStringU32", With({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10}),
                   [](Archive& a) { a.ReadString(); }},
        ForgedCase{"U32ListCount", With({0xFF, 0xFF, 0xFF, 0x7F}), [](Archive& a) { a.ReadU32CountOf(1, "entries"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
