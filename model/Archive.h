// The document archive: a little-endian byte stream written and read field by field.
//
// Encodings (no padding between fields):
//   i8/u8/bool 1 byte; i16/u16 2; i32/u32 4; i64/u64 8; f64 8 (IEEE 754);
//   COLORREF u32; POINT i32 x, i32 y; RECT i32 left, top, right, bottom;
//   string   length prefix, then one byte per character, no terminator. The prefix is
//            1 byte below 255, else 0xFF and a u16 below 0xFFFE, else 0xFF, u16 0xFFFF
//            and a u32 below 0xFFFFFFFF, else also u32 0xFFFFFFFF and a u64.
//            Reading also accepts the wide form: 0xFF, u16 0xFFFE, a length by the same
//            scheme counted in UTF-16 units, then UTF-16LE units (converted to
//            Windows-1252). Writing never produces it.
//   count    u16 below 0xFFFF, else u16 0xFFFF and a u32.
//   font     a logical font without its fixed face array: i32 height, width, escapement,
//            orientation, weight; bytes italic, underline, strike-out, character set,
//            output precision, clip precision, quality, pitch and family; the face name
//            as a string (cut to 31 characters on reading).
//   byte array, list of integers, array of points: a count, then the items
//            (bytes, i32 values, i32 x/y pairs).
//
// A loading archive never trusts a length or a count: each is checked against the
// bytes that are left before anything is allocated, and every malformed or short input
// raises ArchiveError.
#pragma once

#include "platform/gdi/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The one failure of a loading archive: a short, truncated or malformed input.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Archive {
public:
    // A storing archive that appends to an internal buffer.
    Archive();
    // A loading archive over its own copy of the bytes (null data reads as empty).
    explicit Archive(std::vector<std::uint8_t> data);
    Archive(const void* data, std::size_t size);

    Archive(Archive&&) noexcept = default;
    Archive& operator=(Archive&&) noexcept = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // ---- storing (calling these on a loading archive is a std::logic_error) ----
    void WriteByte(std::uint8_t v);
    void WriteBool(bool v);
    void WriteI8(std::int8_t v);
    void WriteU16(std::uint16_t v);
    void WriteI16(std::int16_t v);
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v);
    void WriteU64(std::uint64_t v);
    void WriteI64(std::int64_t v);
    void WriteF64(double v);
    void WriteColor(COLORREF c);
    void WritePoint(const POINT& p);
    void WriteRect(const RECT& r);
    void WriteString(std::string_view text);  // Windows-1252 bytes as they are
    void WriteCount(std::size_t count);       // std::length_error above the u32 range
    void WriteByteArray(std::span<const std::uint8_t> bytes);
    void WriteIntList(std::span<const std::int32_t> values);
    void WritePointArray(std::span<const POINT> points);
    void WriteLogFont(const LOGFONT& font);
    void WriteRaw(const void* data, std::size_t size);

    // The bytes written so far.
    const std::vector<std::uint8_t>& GetBuffer() const { return m_data; }
    std::vector<std::uint8_t> TakeBuffer();

    // ---- loading (calling these on a storing archive is a std::logic_error) ----
    std::uint8_t ReadByte();
    bool ReadBool();  // any non-zero byte is true
    std::int8_t ReadI8();
    std::uint16_t ReadU16();
    std::int16_t ReadI16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32();
    std::uint64_t ReadU64();
    std::int64_t ReadI64();
    double ReadF64();
    COLORREF ReadColor();
    POINT ReadPoint();
    RECT ReadRect();
    std::string ReadString();  // the wide form comes back as Windows-1252
    std::uint32_t ReadCount();
    std::vector<std::uint8_t> ReadByteArray();
    std::vector<std::int32_t> ReadIntList();
    std::vector<POINT> ReadPointArray();
    LOGFONT ReadLogFont();

    // Reads a count of items that take at least minItemSize bytes each and checks that
    // so many can still be there; what names the items in the message.
    std::uint32_t ReadCountOf(std::size_t minItemSize, const char* what);
    std::uint32_t ReadU32CountOf(std::size_t minItemSize, const char* what);  // a plain u32 count

    // Throws ArchiveError unless count items of itemSize bytes each are left.
    void RequireItems(std::uint64_t count, std::size_t itemSize, const char* what) const;

    std::size_t GetPosition() const { return m_pos; }
    std::size_t GetRemaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_data.size(); }

private:
    void RequireStoring() const;
    void RequireLoading() const;
    const std::uint8_t* Take(std::size_t size, const char* what);
    std::uint64_t ReadStringLength(bool& wide);
    // Little-endian unsigned values of 1 to 8 bytes.
    void WriteUnsigned(std::uint64_t v, std::size_t size);
    std::uint64_t ReadUnsigned(std::size_t size, const char* what);

    std::vector<std::uint8_t> m_data;
    std::size_t m_pos = 0;
    bool m_storing = true;
};

}  // namespace orv
