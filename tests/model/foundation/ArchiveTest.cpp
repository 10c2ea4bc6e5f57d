/*
 * Pins the bytes that Archive writes, the values it reads back and its refusal of damaged input.
 * Expected bytes are built by hand with U16, U32, U64 and Concat, so a mistake shared by the
 * writing and reading sides still shows. Written collects what a writing archive produces; the
 * tests then give such bytes to a loading archive, which must be asked for the items in the order
 * they were written. The parameterised suites run one test body over each threshold of the length
 * and count prefixes, and over each item cut short.
 */
#include "model/Archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A default-constructed archive is on the writing side. The callback fills it and the buffer is
// taken out as the result, so each call starts from an empty record.
Bytes Written(const std::function<void(Archive&)>& write) {
    Archive ar;
    write(ar);
    return ar.TakeBuffer();
}

// The first argument is taken by value: the copy is extended and returned, and the caller's vector
// stays as it was. This lets calls nest and take brace lists.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shifting yields the low byte first whatever the byte order of the host: U16(0xFFFE) is FE FF.
Bytes U16(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
// Low half first, again through U16: U32(0x10000) is 00 00 01 00.
Bytes U32(std::uint32_t v) { return Concat(U16(static_cast<std::uint16_t>(v)), U16(static_cast<std::uint16_t>(v >> 16))); }
Bytes U64(std::uint64_t v) { return Concat(U32(static_cast<std::uint32_t>(v)), U32(static_cast<std::uint32_t>(v >> 32))); }

// The sizes are mixed on purpose. The first seven values take 4+4+2+2+1+1+1 = 15 bytes, so the
// colour starts at an odd offset and any alignment padding would shift all that follows.
TEST(Archive, FixedSizeValuesAreLittleEndianWithoutPadding) {
    const Bytes bytes = Written([](Archive& ar) {
        ar.WriteI32(-11);
        ar.WriteU32(0x01020304u);
        ar.WriteI16(-2);
        ar.WriteU16(0xABCD);
        ar.WriteByte(0x7F);
        ar.WriteBool(true);
        ar.WriteI8(-1);
        ar.WriteColor(RGB(0x11, 0x22, 0x33));
        ar.WritePoint(POINT{-1, 2});
        ar.WriteRect(RECT{1, -2, 0x100, 0x7FFFFFFF});
        ar.WriteF64(1.0);
        ar.WriteU64(0x0102030405060708ull);
    });
    const Bytes expected = {
        0xF5, 0xFF, 0xFF, 0xFF,  0x04, 0x03, 0x02, 0x01,  0xFE, 0xFF,  0xCD, 0xAB,  0x7F,  0x01,  0xFF,
        0x11, 0x22, 0x33, 0x00,                              // COLORREF 0x00BBGGRR
        0xFF, 0xFF, 0xFF, 0xFF,  0x02, 0x00, 0x00, 0x00,     // POINT
        0x01, 0x00, 0x00, 0x00,  0xFE, 0xFF, 0xFF, 0xFF,  0x00, 0x01, 0x00, 0x00,  0xFF, 0xFF, 0xFF, 0x7F,
        0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0xF0, 0x3F,     // 1.0
        0x08, 0x07, 0x06, 0x05,  0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(bytes, expected);

    // The stream holds bare values without type tags, so the reads have to repeat the order of the
    // writes exactly.
    Archive in(bytes);
    EXPECT_TRUE(in.IsLoading());
    EXPECT_EQ(in.ReadI32(), -11);
    EXPECT_EQ(in.ReadU32(), 0x01020304u);
    EXPECT_EQ(in.ReadI16(), -2);
    EXPECT_EQ(in.ReadU16(), 0xABCD);
    EXPECT_EQ(in.ReadByte(), 0x7F);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadI8(), -1);
    EXPECT_EQ(in.ReadColor(), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(in.ReadPoint(), (POINT{-1, 2}));
    EXPECT_EQ(in.ReadRect(), (RECT{1, -2, 0x100, 0x7FFFFFFF}));
    EXPECT_EQ(in.ReadF64(), 1.0);
    EXPECT_EQ(in.ReadU64(), 0x0102030405060708ull);
    EXPECT_TRUE(in.AtEnd());
}

// The record is five 32-bit numbers (height, width, escapement, orientation, weight), eight single
// bytes and a length-prefixed face name. Negative numbers are stored in two's complement: -11 is
// 0xFFFFFFF5 and -900 is 0xFFFFFC7C.
TEST(Archive, FontRecordIsTheLogicalFontWithItsFaceAsAString) {
    LOGFONT font = MakeLogFont(-11, "Arial", 400);
    font.lfWidth = 3;
    font.lfEscapement = -900;
    font.lfOrientation = 900;
    font.lfItalic = 1;
    font.lfCharSet = 238;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 18;
    const Bytes bytes = Written([&font](Archive& ar) { ar.WriteLogFont(font); });
    const Bytes expected = Concat(
        Concat(Concat(U32(0xFFFFFFF5u), U32(3)), Concat(U32(0xFFFFFC7Cu), U32(900))),
        Concat(U32(400), Bytes{1, 0, 0, 238, 0, 0, 2, 18, 5, 'A', 'r', 'i', 'a', 'l'}));
    EXPECT_EQ(bytes, expected);
    Archive in(bytes);
    EXPECT_EQ(in.ReadLogFont(), font);
    EXPECT_TRUE(in.AtEnd());

    // A face name longer than the logical font holds is cut to 31 characters.
    const std::string longFace(40, 'F');
    const Bytes longer = Written([&longFace](Archive& ar) {
        // Five numbers of four bytes and eight bytes make the 28. The record is put together by
        // hand because a LOGFONT cannot hold the 40-character name that the reader has to cut.
        ar.WriteRaw(Bytes(28, 0).data(), 28);  // the numbers and the eight bytes
        ar.WriteString(longFace);
    });
    Archive longIn(longer);
    // The face field has 32 characters including the terminator, which leaves 31 for the name.
    EXPECT_EQ(GetFaceName(longIn.ReadLogFont()), longFace.substr(0, 31));
}

TEST(Archive, DoublesKeepEveryBit) {
    const double values[] = {-0.0, 0.1, -1e308, 5e-324, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    Archive out;
    for (double v : values)
        out.WriteF64(v);
    Archive in(out.TakeBuffer());
    for (double v : values) {
        const double r = in.ReadF64();
        // Bit patterns are compared because == would fail for NaN, which is unequal to itself, and
        // would accept 0.0 in place of -0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(v)) << v;
    }
}

// ---- strings: every threshold of the length prefix ------------------------------------------

struct PrefixCase {
    std::size_t length;
    // The exact bytes expected in front of the text, escape bytes included.
    Bytes prefix;
};
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << "length " << c.length; }

class StringPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(StringPrefixTest, WritesTheShortestPrefixAndReadsItBack) {
    const PrefixCase& c = GetParam();
    std::string text(c.length, 'x');
    // The letters cycle from A to Z, so text that came back shifted by one byte would not compare
    // equal, as it would with a single repeated letter.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('A' + i % 26);
    const Bytes bytes = Written([&](Archive& ar) { ar.WriteString(text); });
    // This has to stop the test on failure: the next check slices the prefix off the front and
    // needs that many bytes to be there.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);

    Archive in(bytes);
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_TRUE(in.AtEnd());
}

// One byte holds lengths up to 254, since 0xFF announces a 16-bit length. Length 255 is therefore
// FF, then FF 00. In the 16-bit place 0xFFFF announces a 32-bit length in turn, so 0xFFFF itself
// is stored as FF FF FF, then FF FF 00 00.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, StringPrefixTest,
    ::testing::Values(PrefixCase{0, {0x00}}, PrefixCase{1, {0x01}}, PrefixCase{254, {0xFE}},
                      PrefixCase{255, {0xFF, 0xFF, 0x00}}, PrefixCase{256, {0xFF, 0x00, 0x01}},
                      PrefixCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                      // 0xFFFE would read as the wide marker, so it takes the 32-bit form.
                      PrefixCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                      PrefixCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                      PrefixCase{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}),
    [](const auto& info) { return "Length" + std::to_string(info.param.length); });

TEST(Archive, StringsKeepWindows1252BytesAsTheyAre) {
    // The explicit length of 12 keeps the zero byte in the middle; built from the literal alone,
    // the string would end there.
    const std::string text("caf\xE9 \x80 \x00 end", 12);
    Archive out;
    out.WriteString(text);
    Archive in(out.TakeBuffer());
    EXPECT_EQ(in.ReadString(), text);
}

// The reader does not insist on the shortest form: here 15 prefix bytes announce three characters
// that the writer would store behind the single byte 03.
TEST(Archive, ReadsTheLongest64BitLengthForm) {
    // 0xFF, u16 0xFFFF, u32 0xFFFFFFFF, then a u64 length: accepted when the bytes are there.
    const Bytes bytes = Concat(Concat({0xFF}, Concat(U16(0xFFFF), Concat(U32(0xFFFFFFFF), U64(3)))), {'a', 'b', 'c'});
    Archive in(bytes);
    EXPECT_EQ(in.ReadString(), "abc");
    EXPECT_TRUE(in.AtEnd());
}

// ---- the wide form ----------------------------------------------------------------------------

Bytes Utf16Le(const std::u16string& s) {
    Bytes out;
    out.reserve(2 * s.size());
    for (char16_t u : s) {
        // Low byte first, as for the other numbers: the euro sign 0x20AC becomes AC 20.
        out.push_back(static_cast<std::uint8_t>(u));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

TEST(Archive, ReadsWideStringsAsWindows1252) {
    // e-acute and the euro sign exist in Windows-1252; a CJK character does not.
    const std::u16string wide = u"a\u00E9\u20AC\u4E2D";
    Bytes bytes = Concat({0xFF}, U16(0xFFFE));
    // The length counts UTF-16 units, not bytes: it is 4 here, although 8 bytes follow.
    bytes.push_back(static_cast<std::uint8_t>(wide.size()));
    bytes = Concat(bytes, Utf16Le(wide));
    bytes.push_back(0x42);  // the next field

    Archive in(bytes);
    // Each unit becomes one byte, and the character without a Windows-1252 equivalent becomes a
    // question mark, so the result has as many characters as the input had units.
    EXPECT_EQ(in.ReadString(), "a\xE9\x80?");
    // Reading the next field correctly proves that all eight bytes of the text were consumed,
    // including those of the replaced character.
    EXPECT_EQ(in.ReadByte(), 0x42);
    EXPECT_TRUE(in.AtEnd());
}

struct WideLengthCase {
    const char* name;
    Bytes lengthPrefix;  // after 0xFF 0xFFFE
    // Number of UTF-16 units that follow the prefix, each two bytes long.
    std::size_t units;
};
void PrintTo(const WideLengthCase& c, std::ostream* os) { *os << c.name; }

class WideLengthTest : public ::testing::TestWithParam<WideLengthCase> {};

TEST_P(WideLengthTest, LengthFollowsTheNarrowScheme) {
    const WideLengthCase& c = GetParam();
    // The marker comes first, then a complete length prefix of its own, then the units. For 255
    // units the bytes start FF FE FF FF FF 00.
    Bytes bytes = Concat(Concat({0xFF}, U16(0xFFFE)), c.lengthPrefix);
    bytes = Concat(bytes, Utf16Le(std::u16string(c.units, u'z')));
    Archive in(bytes);
    EXPECT_EQ(in.ReadString(), std::string(c.units, 'z'));
    EXPECT_TRUE(in.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WideLengthTest,
    ::testing::Values(WideLengthCase{"Empty", {0x00}, 0}, WideLengthCase{"OneByte", {0xFE}, 254},
                      WideLengthCase{"U16", Concat({0xFF}, U16(255)), 255},
                      // Inside the wide form 0xFFFE is a plain length, not a second marker.
                      WideLengthCase{"U16FFFE", Concat({0xFF}, U16(0xFFFE)), 0xFFFE},
                      WideLengthCase{"U32", Concat(Concat({0xFF}, U16(0xFFFF)), U32(0x10000)), 0x10000},
                      WideLengthCase{"U64", Concat(Concat(Concat({0xFF}, U16(0xFFFF)), U32(0xFFFFFFFF)), U64(2)), 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- counts and what uses them ----------------------------------------------------------------

struct CountCase {
    std::size_t count;
    Bytes prefix;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << "count " << c.count; }

class CountPrefixTest : public ::testing::TestWithParam<CountCase> {};

// Counts differ from string lengths: they start with two bytes, and only 0xFFFF is an escape.
// 0xFFFE is thus a plain count, while 0xFFFF takes six bytes.
TEST_P(CountPrefixTest, ByteArraysUseTheCountScheme) {
    const CountCase& c = GetParam();
    Bytes payload(c.count);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes bytes = Written([&](Archive& ar) { ar.WriteByteArray(payload); });
    // Checked before the prefix is sliced off, which needs at least that many bytes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.count);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);

    Archive in(bytes);
    EXPECT_EQ(in.ReadByteArray(), payload);
    EXPECT_TRUE(in.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Thresholds, CountPrefixTest,
                         ::testing::Values(CountCase{0, {0x00, 0x00}}, CountCase{1, {0x01, 0x00}},
                                           CountCase{0xFFFE, {0xFE, 0xFF}},
                                           CountCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                                           CountCase{0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.count); });

TEST(Archive, ListsOfIntegersAndArraysOfPoints) {
    const std::vector<std::int32_t> ids = {0x0101, -1, 0, 0x7FFF0A};
    // The smallest 32-bit value is written as a subtraction because the literal 0x80000000 would
    // be unsigned.
    const std::vector<POINT> points = {{1, 2}, {-3, 4}, {0x7FFFFFFF, -0x7FFFFFFF - 1}};
    const Bytes bytes = Written([&](Archive& ar) {
        ar.WriteIntList(ids);
        ar.WritePointArray(points);
        // An empty list still takes its two count bytes, so the reader needs no other sign that it
        // is there.
        ar.WriteIntList({});
    });
    EXPECT_THAT(Bytes(bytes.begin(), bytes.begin() + 6), ElementsAre(0x04, 0x00, 0x01, 0x01, 0x00, 0x00));
    // Count and four integers, count and three points of eight bytes, and one bare count: 18 + 26
    // + 2 = 46.
    EXPECT_EQ(bytes.size(), 2 + 4 * 4 + 2 + 3 * 8 + 2u);

    Archive in(bytes);
    EXPECT_EQ(in.ReadIntList(), ids);
    EXPECT_EQ(in.ReadPointArray(), points);
    EXPECT_TRUE(in.ReadIntList().empty());
    EXPECT_TRUE(in.AtEnd());
}

// 0x100000000 is one more than the 32-bit form can hold, and only a wider size_t can express it.
// The writer has to throw instead of storing the low half, which would be a count of 0.
TEST(Archive, CountAboveTheU32RangeCannotBeWritten) {
    if constexpr (sizeof(std::size_t) > 4) {
        Archive out;
        EXPECT_THROW(out.WriteCount(std::size_t{0x100000000ull}), std::length_error);
    }
}

// ---- damaged input ----------------------------------------------------------------------------

struct ItemCase {
    const char* name;
    std::function<void(Archive&)> write;
    // Must consume exactly what write produced: the test expects the end of the input after
    // reading the whole item.
    std::function<void(Archive&)> read;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class TruncatedInputTest : public ::testing::TestWithParam<ItemCase> {};

// Every item cut short at every byte raises ArchiveError; the whole item reads.
TEST_P(TruncatedInputTest, EveryCutRaisesArchiveError) {
    const ItemCase& c = GetParam();
    const Bytes whole = Written(c.write);
    // With an empty item, size() - 1 below would wrap round to a huge cut.
    ASSERT_FALSE(whole.empty());
    // Every cut inside the prefixes, then a few inside a long payload.
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 0; cut < whole.size() && cut < 24; ++cut)
        cuts.push_back(cut);
    // In short items these two repeat earlier cuts, which does no harm: four bytes give 0 to 3
    // from the loop, then 2 and 3 again. In the 303 bytes of U16String they add 151 and 302.
    cuts.push_back(whole.size() / 2);
    cuts.push_back(whole.size() - 1);
    for (std::size_t cut : cuts) {
        Archive in(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(c.read(in), ArchiveError) << c.name << " cut at " << cut << " of " << whole.size();
    }
    // The counter-check: a reader that threw on every input would pass the loop above.
    Archive in(whole);
    EXPECT_NO_THROW(c.read(in));
    EXPECT_TRUE(in.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Items, TruncatedInputTest,
    ::testing::Values(
        ItemCase{"Byte", [](Archive& a) { a.WriteByte(1); }, [](Archive& a) { a.ReadByte(); }},
        ItemCase{"Bool", [](Archive& a) { a.WriteBool(true); }, [](Archive& a) { a.ReadBool(); }},
        ItemCase{"I16", [](Archive& a) { a.WriteI16(-5); }, [](Archive& a) { a.ReadI16(); }},
        ItemCase{"I32", [](Archive& a) { a.WriteI32(-5); }, [](Archive& a) { a.ReadI32(); }},
        ItemCase{"U64", [](Archive& a) { a.WriteU64(5); }, [](Archive& a) { a.ReadU64(); }},
        ItemCase{"F64", [](Archive& a) { a.WriteF64(2.5); }, [](Archive& a) { a.ReadF64(); }},
        ItemCase{"Color", [](Archive& a) { a.WriteColor(0xFF); }, [](Archive& a) { a.ReadColor(); }},
        ItemCase{"Point", [](Archive& a) { a.WritePoint({1, 2}); }, [](Archive& a) { a.ReadPoint(); }},
        ItemCase{"Rect", [](Archive& a) { a.WriteRect({1, 2, 3, 4}); }, [](Archive& a) { a.ReadRect(); }},
        ItemCase{"ShortString", [](Archive& a) { a.WriteString("Arial"); }, [](Archive& a) { a.ReadString(); }},
        ItemCase{"U16String", [](Archive& a) { a.WriteString(std::string(300, 'q')); },
                 [](Archive& a) { a.ReadString(); }},
        ItemCase{"U32String", [](Archive& a) { a.WriteString(std::string(0xFFFF, 'q')); },
                 [](Archive& a) { a.ReadString(); }},
        ItemCase{"WideString",
                 [](Archive& a) {
                     // WriteString produces the narrow form, so the wide one is spelled out:
                     // marker, 16-bit length and 300 units, 606 bytes in all.
                     a.WriteByte(0xFF);
                     a.WriteU16(0xFFFE);
                     a.WriteByte(0xFF);
                     a.WriteU16(300);
                     for (int i = 0; i < 300; ++i)
                         a.WriteU16(0x20AC);
                 },
                 [](Archive& a) { a.ReadString(); }},
        ItemCase{"Count", [](Archive& a) { a.WriteCount(70000); }, [](Archive& a) { a.ReadCount(); }},
        ItemCase{"ByteArray", [](Archive& a) { a.WriteByteArray(Bytes(5, 9)); },
                 [](Archive& a) { a.ReadByteArray(); }},
        ItemCase{"LongByteArray", [](Archive& a) { a.WriteByteArray(Bytes(0x10000, 9)); },
                 [](Archive& a) { a.ReadByteArray(); }},
        ItemCase{"IntList", [](Archive& a) { a.WriteIntList(std::vector<std::int32_t>{1, 2, 3}); },
                 [](Archive& a) { a.ReadIntList(); }},
        ItemCase{"PointArray", [](Archive& a) { a.WritePointArray(std::vector<POINT>{{1, 2}, {3, 4}}); },
                 [](Archive& a) { a.ReadPointArray(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Archive, ErrorsSayWhereTheInputEnded) {
    Archive in(Bytes{1, 2, 3, 4, 5, 6});
    in.ReadU16();
    try {
        // Two of the six bytes are gone, so eight are asked for at position 2 with four left. The
        // message has to name both numbers.
        in.ReadU64();
        FAIL() << "no ArchiveError";
    } catch (const ArchiveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("byte 2"));
        EXPECT_THAT(e.what(), HasSubstr("4 left"));
    }
}

TEST(Archive, AFailedReadConsumesNothing) {
    // A point needs 8 bytes: with 6 left nothing is taken, so the position stays put.
    Archive in(Bytes{1, 0, 0, 0, 2, 0});
    EXPECT_THROW(in.ReadPoint(), ArchiveError);
    // Had the first coordinate been taken before the second was found short, the position would be
    // 4.
    EXPECT_EQ(in.GetPosition(), 0u);
    EXPECT_EQ(in.ReadI32(), 1);
}

TEST(Archive, CountsOfItemsAreCheckedAgainstWhatIsLeft) {
    // Four points announced, 31 of the 32 bytes there.
    Bytes bytes = Concat(U16(4), Bytes(31, 0));
    {
        // Four points need 32 bytes, so one missing byte refuses the whole array instead of giving
        // three points.
        Archive in(bytes);
        EXPECT_THROW(in.ReadPointArray(), ArchiveError);
    }
    bytes.push_back(0);
    {
        Archive in(bytes);
        EXPECT_EQ(in.ReadPointArray().size(), 4u);
    }
    // A plain u32 count of entries of at least 2 bytes each.
    Archive in(Concat(U32(3), Bytes(5, 0)));
    // The first argument is the least size of one entry: three entries need at least 6 bytes and 5
    // are left, so the count is refused before an entry is read.
    EXPECT_THROW(in.ReadU32CountOf(2, "elements"), ArchiveError);
}

// The side is fixed at construction: an archive made without input writes, one made from bytes
// reads. Both misuses must raise std::logic_error.
TEST(Archive, WritingAndReadingOnTheWrongSideIsAProgrammingError) {
    Archive out;
    EXPECT_THROW(out.ReadByte(), std::logic_error);
    Archive in(Bytes{1});
    EXPECT_THROW(in.WriteByte(1), std::logic_error);
}

}  // namespace
}  // namespace orv
