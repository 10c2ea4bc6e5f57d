/*
 * Checks the encoding of RGB pixels, given top row first, as a 24-bit BMP file whose rows run
 * bottom-up in blue-green-red order. U32 and U16 read little-endian fields at fixed offsets, so
 * the header is compared byte for byte with the format. Row padding and the size limits are tested
 * through their own functions, and refused input must give an empty result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/BmpWriter.h"

namespace orv {
namespace {

// Each byte is widened before the shift; as a plain int, a byte of 128 or more moved up by 24
// would run into the sign bit. The index is not checked, so callers make sure of the file's size
// first.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

TEST(BmpWriter, HeaderOfA24BitPictureWithoutColourTable) {
    // 3 x 2 pixels: a row is 9 bytes, padded to 12
    const std::vector<std::uint8_t> rgb = {
        255, 0, 0,   0, 255, 0,   0, 0, 255,    // top row: red, green, blue
        1, 2, 3,     4, 5, 6,     7, 8, 9,      // bottom row
    };
    const std::vector<std::uint8_t> file = EncodeBmp24(3, 2, rgb);
    ASSERT_EQ(file.size(), 54u + 24u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), 78u);   // file size: the packed bitmap (40 + 24) + 14
    EXPECT_EQ(U16(file, 6), 0);
    EXPECT_EQ(U16(file, 8), 0);
    EXPECT_EQ(U32(file, 10), 54u);  // no colour table
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), 3u);
    EXPECT_EQ(U32(file, 22), 2u);   // positive: bottom-up
    EXPECT_EQ(U16(file, 26), 1);
    EXPECT_EQ(U16(file, 28), 24);
    EXPECT_EQ(U32(file, 30), 0u);   // BI_RGB
    EXPECT_EQ(U32(file, 34), 24u);
    // The last 16 bytes of the info header are the resolution and the two colour counts, all zero
    // here.
    for (std::size_t at = 38; at < 54; ++at) EXPECT_EQ(file[at], 0) << at;

    // the bottom row first, blue-green-red, padding zero
    const std::vector<std::uint8_t> bits(file.begin() + 54, file.end());
    EXPECT_EQ(bits, (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0,
                                               0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));
}

TEST(BmpWriter, RowsArePaddedToFourBytes) {
    // A row is width x 3 rounded up to a multiple of four: 5 pixels give 15, so 16, and 110 give
    // 330, so 332. Four pixels give 12 and need no padding.
    for (const auto& [width, row] : {std::pair{1, 4}, std::pair{2, 8}, std::pair{3, 12}, std::pair{4, 12},
                                     std::pair{5, 16}, std::pair{110, 332}})
        EXPECT_EQ(BitmapRowBytes(width), row) << width;
}

TEST(BmpWriter, SizesBeyondTheCapAreRefused) {
    EXPECT_TRUE(BitmapSizeAllowed(10'000, 10'000));  // exactly 100 million pixels
    EXPECT_FALSE(BitmapSizeAllowed(10'001, 10'000));
    EXPECT_FALSE(BitmapSizeAllowed(0, 10));
    EXPECT_FALSE(BitmapSizeAllowed(10, -1));
    EXPECT_FALSE(BitmapSizeAllowed(std::int64_t{1} << 31, 1));
    // The product would be 2 to the power of 80, too large for 64 bits.
    EXPECT_FALSE(BitmapSizeAllowed(std::int64_t{1} << 40, std::int64_t{1} << 40));  // no overflow
    // 200 million pixels are over the cap, whatever the pixel data.
    EXPECT_TRUE(EncodeBmp24(100'000, 2'000, {}).empty());
    // fewer pixels than the picture has
    EXPECT_TRUE(EncodeBmp24(2, 2, std::vector<std::uint8_t>(11)).empty());
}

}  // namespace
}  // namespace orv
