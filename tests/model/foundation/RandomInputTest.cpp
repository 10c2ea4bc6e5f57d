// Arbitrary bytes given to the readers: each read either succeeds or raises ArchiveError,
// never anything else (run under the sanitizers this also shows no read goes astray).
#include "model/Archive.h"
#include "model/PrimitiveLine.h"
#include "model/PrimitiveText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace orv {
namespace {

std::vector<std::uint8_t> RandomBytes(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 96);
    // Mostly 0xFF and small values, so that escapes and short lengths are common.
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> any(0, 255);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length(rng)));
    for (std::uint8_t& b : bytes) {
        const int k = pick(rng);
        b = static_cast<std::uint8_t>(k < 3 ? 0xFF : k < 5 ? 0xFE : k < 7 ? any(rng) % 8 : any(rng));
    }
    return bytes;
}

TEST(RandomInput, ReadsSucceedOrRaiseArchiveError) {
    std::mt19937 rng(20261219);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<std::uint8_t> bytes = RandomBytes(rng);
        const int kind = round % 6;
        Archive in(bytes);
        try {
            switch (kind) {
            case 0: {
                PrimitiveLine line;
                line.Serialize(in);
                break;
            }
            case 1: {
                PrimitiveText label;
                label.Serialize(in);
                break;
            }
            case 2:
                while (!in.AtEnd())
                    in.ReadString();
                break;
            case 3:
                while (!in.AtEnd())
                    in.ReadByteArray();
                break;
            case 4:
                while (!in.AtEnd())
                    in.ReadPointArray();
                break;
            default:
                while (!in.AtEnd())
                    in.ReadIntList();
                break;
            }
        } catch (const ArchiveError&) {
            // expected for most inputs
        }
        EXPECT_LE(in.GetPosition(), bytes.size());
    }
}

}  // namespace
}  // namespace orv
