/*
 * Turns values into a little-endian byte stream and back, over one byte vector and one read
 * position. Writes end in WriteRaw or WriteByte, which append; reads end in Take, which checks the
 * bytes left and moves m_pos. Signed values and doubles travel as unsigned ones of the same width,
 * arrays as a count and their items. The stream holds no field tags, so reads must follow the
 * exact order of the matching writes. The constructor sets the direction, and a call in the wrong
 * one throws.
 */
#include "model/Archive.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"

#include <bit>
#include <cstring>
#include <limits>

namespace orv {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754");

// Each escape is the largest value of its width and means that a wider length follows, so a length
// equal to it must take the next form. kWideMarker takes one more value from strings: a string
// length of 65534 already needs 32 bits, while a count of 65534 still fits in 16.
constexpr std::uint8_t kByteEscape = 0xFF;
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kU16Escape = 0xFFFF;
constexpr std::uint32_t kU32Escape = 0xFFFFFFFFu;

}  // namespace

Archive::Archive() = default;

Archive::Archive(std::vector<std::uint8_t> data) : m_data(std::move(data)), m_storing(false) {}

Archive::Archive(const void* data, std::size_t size) : m_storing(false) {
    if (data != nullptr && size != 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m_data.assign(bytes, bytes + size);
    }
}

void Archive::RequireStoring() const {
    if (!m_storing)
        throw std::logic_error("write on an archive opened for loading");
}

void Archive::RequireLoading() const {
    if (m_storing)
        throw std::logic_error("read on an archive opened for storing");
}

std::vector<std::uint8_t> Archive::TakeBuffer() {
    std::vector<std::uint8_t> out;
    // Swapping leaves m_data empty, and m_pos must return to 0 with it, or GetRemaining would
    // subtract past zero and wrap. The mode stays, so a storing archive can start a new stream.
    out.swap(m_data);
    m_pos = 0;
    return out;
}

// ---------------------------------------------------------------- storing

void Archive::WriteRaw(const void* data, std::size_t size) {
    RequireStoring();
    // The mode check comes first, so even an empty write fails on a loading archive. Returning
    // here keeps a null pointer with size 0 away from the insert.
    if (size == 0)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_data.insert(m_data.end(), bytes, bytes + size);
}

void Archive::WriteByte(std::uint8_t v) {
    RequireStoring();
    m_data.push_back(v);
}

void Archive::WriteBool(bool v) { WriteByte(v ? 1 : 0); }
void Archive::WriteI8(std::int8_t v) { WriteByte(static_cast<std::uint8_t>(v)); }

void Archive::WriteUnsigned(std::uint64_t v, std::size_t size) {
    // The size must not exceed 8, the length of b. Shifting puts the lowest byte first whatever
    // the host's byte order: 300 (0x012C) in 2 bytes becomes 2C 01.
    std::uint8_t b[8];
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    WriteRaw(b, size);
}

void Archive::WriteU16(std::uint16_t v) { WriteUnsigned(v, 2); }
void Archive::WriteI16(std::int16_t v) { WriteU16(static_cast<std::uint16_t>(v)); }
void Archive::WriteU32(std::uint32_t v) { WriteUnsigned(v, 4); }
void Archive::WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
void Archive::WriteU64(std::uint64_t v) { WriteUnsigned(v, 8); }
void Archive::WriteI64(std::int64_t v) { WriteU64(static_cast<std::uint64_t>(v)); }
void Archive::WriteF64(double v) { WriteU64(std::bit_cast<std::uint64_t>(v)); }
void Archive::WriteColor(COLORREF c) { WriteU32(static_cast<std::uint32_t>(c)); }

void Archive::WritePoint(const POINT& p) {
    WriteI32(p.x);
    WriteI32(p.y);
}

void Archive::WriteRect(const RECT& r) {
    WriteI32(r.left);
    WriteI32(r.top);
    WriteI32(r.right);
    WriteI32(r.bottom);
}

void Archive::WriteString(std::string_view text) {
    const std::uint64_t length = text.size();
    if (length < kByteEscape) {
        WriteByte(static_cast<std::uint8_t>(length));
    } else {
        WriteByte(kByteEscape);
        // 65534 and 65535 cannot go out as a u16 here, since the reader takes them for the wide
        // marker and the escape. A length of 300 gives FF 2C 01, and 65534 gives FF FF FF FE FF 00
        // 00.
        if (length < kWideMarker) {
            WriteU16(static_cast<std::uint16_t>(length));
        } else {
            WriteU16(kU16Escape);
            if (length < kU32Escape) {
                WriteU32(static_cast<std::uint32_t>(length));
            } else {
                WriteU32(kU32Escape);
                WriteU64(length);
            }
        }
    }
    WriteRaw(text.data(), text.size());
}

void Archive::WriteCount(std::size_t count) {
    if (count < kU16Escape) {
        WriteU16(static_cast<std::uint16_t>(count));
        return;
    }
    // Counts have no 64-bit form. The check runs before the escape is written, so a refused count
    // leaves the buffer untouched. 65535 gives FF FF FF FF 00 00.
    if (static_cast<std::uint64_t>(count) > kU32Escape)
        throw std::length_error("archive count above the 32-bit range");
    WriteU16(kU16Escape);
    WriteU32(static_cast<std::uint32_t>(count));
}

void Archive::WriteByteArray(std::span<const std::uint8_t> bytes) {
    WriteCount(bytes.size());
    WriteRaw(bytes.data(), bytes.size());
}

void Archive::WriteIntList(std::span<const std::int32_t> values) {
    WriteCount(values.size());
    for (std::int32_t v : values)
        WriteI32(v);
}

void Archive::WritePointArray(std::span<const POINT> points) {
    WriteCount(points.size());
    for (const POINT& p : points)
        WritePoint(p);
}

void Archive::WriteLogFont(const LOGFONT& font) {
    // ReadLogFont depends on this exact field order and on these widths.
    WriteI32(font.lfHeight);
    WriteI32(font.lfWidth);
    WriteI32(font.lfEscapement);
    WriteI32(font.lfOrientation);
    WriteI32(font.lfWeight);
    WriteByte(font.lfItalic);
    WriteByte(font.lfUnderline);
    WriteByte(font.lfStrikeOut);
    WriteByte(font.lfCharSet);
    WriteByte(font.lfOutPrecision);
    WriteByte(font.lfClipPrecision);
    WriteByte(font.lfQuality);
    WriteByte(font.lfPitchAndFamily);
    WriteString(GetFaceName(font));
}

// ---------------------------------------------------------------- loading

const std::uint8_t* Archive::Take(std::size_t size, const char* what) {
    RequireLoading();
    // Comparing with the bytes left, instead of adding size to m_pos, cannot overflow. On failure
    // m_pos stays put, so the message gives the place where this read began.
    if (size > GetRemaining()) {
        throw ArchiveError(Format("The file ends too early: %s at byte %zu needs %zu bytes, only %zu left.",
                                  what, m_pos, size, GetRemaining()));
    }
    const std::uint8_t* p = m_data.data() + m_pos;
    m_pos += size;
    return p;
}

std::uint64_t Archive::ReadUnsigned(std::size_t size, const char* what) {
    const std::uint8_t* p = Take(size, what);
    std::uint64_t v = 0;
    // The widening cast must come before the shift: p[i] alone would be promoted to int, too
    // narrow for the upper bytes of a 64-bit value.
    for (std::size_t i = 0; i < size; ++i)
        v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

std::uint8_t Archive::ReadByte() { return static_cast<std::uint8_t>(ReadUnsigned(1, "a byte")); }
bool Archive::ReadBool() { return ReadUnsigned(1, "a flag") != 0; }
std::int8_t Archive::ReadI8() { return static_cast<std::int8_t>(ReadUnsigned(1, "a byte")); }
std::uint16_t Archive::ReadU16() { return static_cast<std::uint16_t>(ReadUnsigned(2, "a 16-bit integer")); }
std::int16_t Archive::ReadI16() { return static_cast<std::int16_t>(ReadU16()); }
std::uint32_t Archive::ReadU32() { return static_cast<std::uint32_t>(ReadUnsigned(4, "a 32-bit integer")); }
std::int32_t Archive::ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
std::uint64_t Archive::ReadU64() { return ReadUnsigned(8, "a 64-bit integer"); }
std::int64_t Archive::ReadI64() { return static_cast<std::int64_t>(ReadU64()); }
double Archive::ReadF64() { return std::bit_cast<double>(ReadUnsigned(8, "a floating-point number")); }
COLORREF Archive::ReadColor() { return static_cast<COLORREF>(ReadUnsigned(4, "a colour")); }

POINT Archive::ReadPoint() {
    RequireItems(1, 8, "a point");
    POINT p{};
    p.x = ReadI32();
    p.y = ReadI32();
    return p;
}

RECT Archive::ReadRect() {
    RequireItems(1, 16, "a rectangle");
    RECT r{};
    r.left = ReadI32();
    r.top = ReadI32();
    r.right = ReadI32();
    r.bottom = ReadI32();
    return r;
}

void Archive::RequireItems(std::uint64_t count, std::size_t itemSize, const char* what) const {
    RequireLoading();
    // Only whole items count: with 20 bytes left and 8-byte points, 20 / 8 is 2, so a count of 3
    // is refused. An itemSize of 0 skips the test, which also avoids dividing by zero.
    const std::uint64_t left = GetRemaining();
    // Divide rather than multiply so that a forged count cannot overflow the check.
    if (itemSize != 0 && count > left / itemSize) {
        throw ArchiveError(Format("The file is damaged: %llu %s at byte %zu need more than the %llu bytes left.",
                                  static_cast<unsigned long long>(count), what, m_pos,
                                  static_cast<unsigned long long>(left)));
    }
}

std::uint64_t Archive::ReadStringLength(bool& wide) {
    wide = false;
    const std::uint8_t b = ReadByte();
    if (b < kByteEscape)
        return b;
    std::uint16_t w = ReadU16();
    // The marker is looked for once; after it a length prefix starts again from its one-byte form.
    // The bytes FF FE FF 05 therefore mean 5 UTF-16 units.
    if (w == kWideMarker) {
        wide = true;
        const std::uint8_t wb = ReadByte();
        if (wb < kByteEscape)
            return wb;
        w = ReadU16();
    }
    // Both forms meet here. After the marker, 0xFFFE is an ordinary length of 65534.
    if (w < kU16Escape)
        return w;
    const std::uint32_t d = ReadU32();
    if (d < kU32Escape)
        return d;
    return ReadU64();
}

std::string Archive::ReadString() {
    RequireLoading();
    const std::size_t start = m_pos;
    bool wide = false;
    const std::uint64_t length = ReadStringLength(wide);
    const std::size_t unit = wide ? 2 : 1;
    // Dividing keeps the test free of overflow even for a 64-bit length. Once it passes, the cast
    // to size_t and count * unit below cannot lose bits, because the whole text lies within the
    // buffer.
    if (length > GetRemaining() / unit) {
        throw ArchiveError(Format("The file is damaged: a text at byte %zu claims %llu characters, "
                                  "more than the %zu bytes left.",
                                  start, static_cast<unsigned long long>(length), GetRemaining()));
    }
    const auto count = static_cast<std::size_t>(length);
    const std::uint8_t* p = Take(count * unit, "a text");
    if (!wide)
        return std::string(reinterpret_cast<const char*>(p), count);
    std::u16string units(count, u'\0');
    for (std::size_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return Cp1252FromUtf16(units);
}

std::uint32_t Archive::ReadCount() {
    const std::uint16_t w = ReadU16();
    // A u32 below 65535 after the escape is accepted too, although WriteCount never produces one.
    if (w != kU16Escape)
        return w;
    return ReadU32();
}

std::uint32_t Archive::ReadCountOf(std::size_t minItemSize, const char* what) {
    const std::uint32_t count = ReadCount();
    // minItemSize is a lower bound, so passing does not promise that items of varying size are
    // complete; their own reads still check.
    RequireItems(count, minItemSize, what);
    return count;
}

std::uint32_t Archive::ReadU32CountOf(std::size_t minItemSize, const char* what) {
    const std::uint32_t count = ReadU32();
    RequireItems(count, minItemSize, what);
    return count;
}

std::vector<std::uint8_t> Archive::ReadByteArray() {
    const std::uint32_t count = ReadCountOf(1, "bytes");
    const std::uint8_t* p = Take(count, "a byte array");
    return std::vector<std::uint8_t>(p, p + count);
}

std::vector<std::int32_t> Archive::ReadIntList() {
    const std::uint32_t count = ReadCountOf(4, "integers");
    std::vector<std::int32_t> values;
    // The reservation is bounded by the input: ReadCountOf has shown that 4 * count bytes are
    // present.
    values.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        values.push_back(ReadI32());
    return values;
}

std::vector<POINT> Archive::ReadPointArray() {
    const std::uint32_t count = ReadCountOf(8, "points");
    std::vector<POINT> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        points.push_back(ReadPoint());
    return points;
}

LOGFONT Archive::ReadLogFont() {
    LOGFONT font;
    font.lfHeight = ReadI32();
    font.lfWidth = ReadI32();
    font.lfEscapement = ReadI32();
    font.lfOrientation = ReadI32();
    font.lfWeight = ReadI32();
    font.lfItalic = ReadByte();
    font.lfUnderline = ReadByte();
    font.lfStrikeOut = ReadByte();
    font.lfCharSet = ReadByte();
    font.lfOutPrecision = ReadByte();
    font.lfClipPrecision = ReadByte();
    font.lfQuality = ReadByte();
    font.lfPitchAndFamily = ReadByte();
    SetFaceName(font, ReadString());  // cut to 31 characters
    return font;
}

}  // namespace orv
