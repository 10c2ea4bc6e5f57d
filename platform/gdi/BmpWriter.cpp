/*
 * Encodes top-down RGB pixels as a complete bitmap file in memory. EncodeBmp24 checks size and
 * input first, since all later arithmetic and pointer steps rely on them, then fills a zeroed
 * buffer with the headers and the flipped, padded rows. An empty result stands for each refusal,
 * including a failed allocation.
 */
#include "platform/gdi/BmpWriter.h"

#include <limits>
#include <new>

namespace orv {
namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

bool BitmapSizeAllowed(std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1) return false;
    if (width > std::numeric_limits<std::int32_t>::max() || height > std::numeric_limits<std::int32_t>::max())
        return false;
    // The rounded-down division is still exact for whole numbers: a height of 30000 allows widths
    // up to 3333, as 3334 would make 100,020,000 pixels.
    return width <= kMaxBitmapPixels / height;
}

// Rounds the row's bits up to whole 32-bit words: width 3 has 72 bits, (72 + 31) / 32 is 3, giving
// 12 bytes, 3 of them padding.
std::int64_t BitmapRowBytes(std::int64_t width) { return (width * 24 + 31) / 32 * 4; }

std::vector<std::uint8_t> EncodeBmp24(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> rgb) {
    if (!BitmapSizeAllowed(width, height)) return {};
    const std::int64_t sourceRow = std::int64_t{width} * 3;
    if (std::int64_t(rgb.size()) < sourceRow * height) return {};
    const std::int64_t row = BitmapRowBytes(width);
    const std::int64_t image = row * height;
    const std::int64_t offset = kFileHeaderBytes + kInfoHeaderBytes;
    std::vector<std::uint8_t> file;
    try {
        file.assign(std::size_t(offset + image), 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::uint8_t* p = file.data();
    // file header
    p[0] = 'B';
    p[1] = 'M';
    // Fits 32 bits, as a padded row takes at most 4 bytes a pixel: 400,000,054 bytes at the
    // largest.
    Put32(p + 2, std::uint32_t(offset + image));
    Put16(p + 6, 0);
    Put16(p + 8, 0);
    Put32(p + 10, std::uint32_t(offset));
    // information header
    std::uint8_t* info = p + kFileHeaderBytes;
    Put32(info + 0, kInfoHeaderBytes);
    Put32(info + 4, std::uint32_t(width));
    Put32(info + 8, std::uint32_t(height));  // positive: bottom-up
    Put16(info + 12, 1);                      // planes
    Put16(info + 14, 24);                     // bits a pixel
    Put32(info + 16, 0);                      // BI_RGB
    Put32(info + 20, std::uint32_t(image));
    // resolution, colours used and important stay 0
    // bits: the bottom row first, each pixel blue, green, red
    for (std::int64_t y = 0; y < height; ++y) {
        // For a height of 3, file row 0 takes source row 2. The padding keeps its zeros from the
        // assign.
        const std::uint8_t* source = rgb.data() + (height - 1 - y) * sourceRow;
        std::uint8_t* target = p + offset + y * row;
        for (std::int64_t x = 0; x < width; ++x) {
            target[3 * x + 0] = source[3 * x + 2];
            target[3 * x + 1] = source[3 * x + 1];
            target[3 * x + 2] = source[3 * x + 0];
        }
    }
    return file;
}

}  // namespace orv
