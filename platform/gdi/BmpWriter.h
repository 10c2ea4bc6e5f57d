// The Windows bitmap file of a picture: 24 bits a pixel, no colour table, the bits at
// offset 54, rows bottom-up and each padded to a multiple of 4 bytes (little-endian fields).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orv {

// The largest picture written as a bitmap, in pixels.
inline constexpr std::int64_t kMaxBitmapPixels = 100'000'000;

// Whether a picture of that size may be made into a bitmap: both sides at least 1, each
// within 32 bits and at most kMaxBitmapPixels pixels in all.
bool BitmapSizeAllowed(std::int64_t width, std::int64_t height);

// The bytes of one row of the file, padding included.
std::int64_t BitmapRowBytes(std::int64_t width);

// The whole file from top-down RGB pixels (3 bytes a pixel, rows of width * 3 bytes without
// padding). Empty when the size is not allowed or rgb holds fewer bytes than the picture.
std::vector<std::uint8_t> EncodeBmp24(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> rgb);

}  // namespace orv
