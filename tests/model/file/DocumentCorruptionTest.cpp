// Damaged and hostile documents: each is refused with a message and leaves the model that
// tried to read it exactly as it was.
#include "EveryKindNetwork.h"

#include "model/DocumentFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <functional>

namespace orv::test {
namespace {

// Stores the value low byte first over four bytes that must already exist: the vector is not grown
// and the range is not checked. 0xFFFF0009, for example, is stored as 09 00 FF FF.
void PutU32(std::vector<std::uint8_t>& doc, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        doc[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads back what PutU32 stores. Each byte is widened to 32 unsigned bits before the shift, since
// a byte of 0x80 or more shifted by 24 as a plain int would run into the sign bit.
std::uint32_t GetU32(const std::vector<std::uint8_t>& doc, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t{doc[at + i]} << (8 * i);
    return v;
}

// Holds one sound document with a map of its offsets, and a separate small model to load into. A
// test copies or cuts the document, damages the copy at a mapped offset and loads it into the
// target, which is then encoded again and compared with its first encoding. Because a refusal
// leaves the target unchanged, one test can make many loads against the same baseline.
class DamagedDocument : public ::testing::Test {
public:
    void SetUp() override {
        BuildEveryKindNetwork(*source);
        doc = DocumentOf(*source);
        map = MapDocument(*source);
        // The map is built from the model and not from the bytes, so equal sizes are the check
        // that its offsets fit the document. A fatal failure here keeps the test body from running
        // with wrong offsets.
        ASSERT_EQ(map.size, doc.size());
        BuildSmallNetwork(*target);
        before = DocumentOf(*target);
        // Taken after the target is built, so redraws caused by the building do not count against
        // a load.
        viewCallsBefore = target.View().Invalidations().size();
    }

    // Offset of the label-visible count of an entry (the end of its base record but for the
    // flags), from the element's own name.
    static std::size_t LabelFlagsAt(const DocumentMap::Entry& entry) {
        const std::size_t name = entry.element->GetName().size();
        // The length before a name takes 1 byte below 255, 3 bytes (0xFF and a u16) below 0xFFFE,
        // and otherwise 7 (0xFF, 0xFFFF and a u32). With a 5-character name the result is offset +
        // 1 + 4 + 16 + 1 + 5 + 61, which is offset + 88.
        const std::size_t prefix = name < 255 ? 1 : name < 0xFFFE ? 3 : 7;
        return entry.offset + 1 + 4 + 16 + prefix + name + 61;
    }

    // A forged archive count (0xFFFF, then the u32) at the offset.
    static void ForgeCount(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t count) {
        // Six bytes are overwritten where the sound count took two, so the four bytes behind it
        // are lost as well. Nothing is inserted, and the document keeps its length.
        d[at] = 0xFF;
        d[at + 1] = 0xFF;
        PutU32(d, at + 2, count);
    }

    // Finds the nth entry of a class, counted from 0. The count goes down only on a matching tag,
    // because the right side of the && is skipped otherwise: EntryOfTag(1, 1) passes the first bus
    // and returns the second. A missing entry throws, so a damage cannot land on the wrong record.
    const DocumentMap::Entry& EntryOfTag(int tag, int nth = 0) {
        for (const auto& e : map.entries)
            if (e.element->GetClassType() == tag && nth-- == 0)
                return e;
        throw std::logic_error("no such entry");
    }

    // Loads the bytes into the target; expects a refusal whose message holds the text and a
    // target that is unchanged.
    void ExpectRefused(const std::vector<std::uint8_t>& bytes, const std::string& text) {
        std::string error;
        EXPECT_FALSE(LoadDocument(*target, bytes.data(), bytes.size(), &error));
        EXPECT_NE(error.find(text), std::string::npos) << "message: " << error;
        // Encoding shows changes to what a document stores; the invalidation count on the next
        // line shows a redraw that the encoding would miss.
        EXPECT_EQ(FirstDifference(DocumentOf(*target), before), "");
        EXPECT_EQ(target.View().Invalidations().size(), viewCallsBefore);
    }

    // Declared before the models, so it is constructed before them and destroyed after them.
    ScopedRecordingNotifier notifier;
    OwnedModel source;
    OwnedModel target;
    std::vector<std::uint8_t> doc;
    // The listCounts are offsets of the u32 element counts, not the counts themselves. They and
    // the entry offsets describe the undamaged document.
    DocumentMap map;
    std::vector<std::uint8_t> before;
    std::size_t viewCallsBefore = 0;
};

// Length 0 is included, where data() of the empty vector may be null. The assertions inside the
// loop are fatal, so a defect stops at the first bad length instead of being reported for
// thousands.
TEST_F(DamagedDocument, EveryTruncationIsRefused) {
    // Every length short of the whole, so every record boundary and every field in between.
    for (std::size_t length = 0; length < doc.size(); ++length) {
        SCOPED_TRACE(length);
        std::vector<std::uint8_t> cut(doc.begin(), doc.begin() + length);
        std::string error;
        ASSERT_FALSE(LoadDocument(*target, cut.data(), cut.size(), &error));
        ASSERT_FALSE(error.empty());
    }
    // All the loads share one target, so it is compared once after the loop. The empty notifier
    // shows that failures are told through the error string alone.
    EXPECT_EQ(FirstDifference(DocumentOf(*target), before), "");
    EXPECT_TRUE(notifier.Empty());
}

// Cuts that fall between whole records, where the next thing missing is a list count, a class tag
// or, one byte further on, the id.
TEST_F(DamagedDocument, TruncationAtARecordBoundaryIsReportedAsDamage) {
    std::vector<std::size_t> boundaries = map.listCounts;
    for (const auto& entry : map.entries) {
        boundaries.push_back(entry.offset);
        boundaries.push_back(entry.offset + 1);  // after the class tag
    }
    for (std::size_t at : boundaries) {
        SCOPED_TRACE(at);
        ExpectRefused(std::vector<std::uint8_t>(doc.begin(), doc.begin() + at), "The file ");
    }
}

TEST_F(DamagedDocument, OtherVersionsAreAnOldFileFormat) {
    // The version is the u32 at offset 0. Higher numbers are refused with the same text as lower
    // ones, so the loader has to test for equality and not for a minimum.
    for (std::uint32_t version : {12u, 14u, 0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        std::vector<std::uint8_t> bytes = doc;
        PutU32(bytes, 0, version);
        std::string error;
        EXPECT_FALSE(LoadDocument(*target, bytes.data(), bytes.size(), &error));
        EXPECT_EQ(error, "Old file format.");
        EXPECT_EQ(FirstDifference(DocumentOf(*target), before), "");
    }
    // The exception type tells the document it was the version.
    std::vector<std::uint8_t> bytes = doc;
    PutU32(bytes, 0, 12);
    // Calls Serialize directly, because LoadDocument reports a failure as false and a text and the
    // exception type would not be seen.
    Archive ar(bytes);
    EXPECT_THROW(target->Serialize(ar), DocumentVersionError);
}

// One way to spoil a document. The function changes the copy in place and gets the fixture to look
// up offsets; the message is a part of the expected text, not the whole.
struct Damage {
    const char* name;
    std::function<void(DamagedDocument&, std::vector<std::uint8_t>&)> apply;
    const char* message;
};

TEST_F(DamagedDocument, EachDamageIsRefusedWithItsMessage) {
    const Damage damages[] = {
        {"unknown class tag 0",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(4).offset] = 0; },
         "unknown element class 0"},
        {"unknown class tag 18",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(3).offset] = 18; },
         "unknown element class 18"},
        {"unknown class tag -1",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(15).offset] = 0xFF; },
         "unknown element class -1"},
        {"bus tag in the line list",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(10).offset] = 1; },
         "stands in the line list"},
        {"id of the load list on a generator",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(4).offset + 1] = 3; },
         "does not belong to the generator list"},
        {"id of the line list on a bus",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(1).offset + 1] = 10; },
         "does not belong to the bus list"},
        {"id number 0",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             // An id's low byte names its list and the number stands above it. The value 8 keeps
             // the capacitor list and leaves the number 0, so the list check cannot be what
             // refuses it.
             PutU32(d, t.EntryOfTag(8).offset + 1, 8);
         },
         "is not an element id"},
        {"negative id",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             // The low byte 9 still fits the reactor list, while the whole reads as -65527 when
             // signed.
             PutU32(d, t.EntryOfTag(9).offset + 1, 0xFFFF0009u);
         },
         "is not an element id"},
        {"two buses with one id",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             // The copied id is valid for a bus, which leaves the repetition as the only thing
             // wrong with it.
             const std::size_t first = t.EntryOfTag(1, 0).offset + 1;
             const std::size_t second = t.EntryOfTag(1, 1).offset + 1;
             PutU32(d, second, GetU32(d, first));
         },
         "of an element read before"},
        {"huge element count",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { PutU32(d, t.map.listCounts[0], 0xFFFFFFFFu); },
         "claims 4294967295 elements"},
        {"element count one too many",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             // This must be the last list: the extra entry is then looked for past the end of the
             // bytes. In an earlier list it would be read out of the following list's count and
             // fail differently.
             PutU32(d, t.map.listCounts[11], GetU32(d, t.map.listCounts[11]) + 1);
         },
         "ends too early"},
        {"element count one too few",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             // Leaves the last entry unread. The list must not be empty, since a count of 0 would
             // wrap to 0xFFFFFFFF.
             PutU32(d, t.map.listCounts[11], GetU32(d, t.map.listCounts[11]) - 1);
         },
         "bytes follow the end of the diagram"},
        {"huge name length",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             const std::size_t name = t.EntryOfTag(1).offset + 1 + 4 + 16;
             d[name] = 0xFF;
             d[name + 1] = 0xFF;
             d[name + 2] = 0xFF;  // 0xFFFF: a u32 length follows
             PutU32(d, name + 3, 0xFFFFFFF0u);
         },
         "claims"},
        {"huge attached-id count of a bus",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             const auto& bus = t.EntryOfTag(1);
             // The attached ids follow the base record: find them by the bus's own record.
             const std::size_t nameLength = bus.element->GetName().size();
             // Label flags take one byte each after a u16 count, hence the + 2 + flags below. The
             // single byte for the name length holds only while the bus name is shorter than 255
             // characters.
             const std::size_t flags = bus.element->GetLabelFlags().size();
             const std::size_t ids = bus.offset + 1 + 4 + 16 + 1 + nameLength + 61 + 2 + flags;
             d[ids] = 0xFF;
             d[ids + 1] = 0xFF;
             PutU32(d, ids + 2, 0x7FFFFFFFu);
         },
         "need more than"},
        {"huge label-flag count",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             ForgeCount(d, LabelFlagsAt(t.EntryOfTag(4)), 0x7FFFFFFFu);
         },
         "bytes at byte"},
        {"huge node count of a polyline",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             const auto& line = t.EntryOfTag(10);
             const std::size_t nodes =
                 LabelFlagsAt(line) + 2 + line.element->GetLabelFlags().size();
             ForgeCount(d, nodes, 0x10000000u);
         },
         "points at byte"},
        {"huge step count of a bank",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             const auto& bank = t.EntryOfTag(16);
             // Found from the end of the record: a u32 count followed by three steps of 12 bytes,
             // so 40 bytes back. Another number of steps in the source network needs another
             // factor here.
             PutU32(d, bank.offset + bank.length - 4 - 3 * 12, 0xFFFFFFFFu);
         },
         "bank steps"},
        {"huge PV path length",
         [](DamagedDocument&, std::vector<std::uint8_t>& d) {
             d[48] = 0xFF;
             d[49] = 0xFF;
             d[50] = 0xFF;
             PutU32(d, 51, 0xFFFFFFFEu);
         },
         "claims 4294967294 characters"},
        {"huge wide PV path length",
         [](DamagedDocument&, std::vector<std::uint8_t>& d) {
             // 0xFF, 0xFFFE marks a wide string, and the length starts again behind it with 0xFF,
             // 0xFFFF and a u32 at 48 + 6 = 54. Doubled for two-byte characters, 0x80000000 would
             // wrap to 0 in 32 bits, so the size check has to hold without wrapping.
             const std::uint8_t wide[] = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF};
             std::copy(std::begin(wide), std::end(wide), d.begin() + 48);
             PutU32(d, 54, 0x80000000u);
         },
         "claims 2147483648 characters"},
        {"huge label-font face length",
         [](DamagedDocument&, std::vector<std::uint8_t>& d) {
             const std::size_t face = 48 + 1 + 19 + 28;  // after the 19-character PV path
             // Confirms that offset 96 really holds the length of the 5-character face name before
             // it is overwritten. The forged u16 is 0xFFFD, the largest length that still fits the
             // 3-byte form.
             ASSERT_EQ(d[face], 5);
             d[face] = 0xFF;
             d[face + 1] = 0xFD;
             d[face + 2] = 0xFF;
         },
         "claims 65533 characters"},
        {"line tag in the bus list",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(2).offset] = 10; },
         "stands in the bus list"},
        {"arrowed-line tag in the generator list",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(4).offset] = 14; },
         "stands in the generator list"},
        {"reactor-bank tag in the reactor list",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(9).offset] = 17; },
         "stands in the reactor list"},
        {"capacitor tag in the bank list",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(17).offset] = 8; },
         "stands in the variable bank list"},
        {"id of the capacitor list on a bank",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(16).offset + 1] = 8; },
         "does not belong to the variable bank list"},
        {"id of the free-line list on a free text",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) { d[t.EntryOfTag(15).offset + 1] = 13; },
         "does not belong to the free text list"},
        {"a transformer with the id of a line",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             // Refused as a repeated id and not as one of a wrong list, because lines and
             // transformers draw their ids from the same list.
             PutU32(d, t.EntryOfTag(11).offset + 1, GetU32(d, t.EntryOfTag(10).offset + 1));
         },
         "of an element read before"},
        {"two banks with one id",
         [](DamagedDocument& t, std::vector<std::uint8_t>& d) {
             const std::uint32_t first = GetU32(d, t.EntryOfTag(16).offset + 1);
             // The reactor bank takes the capacitor bank's number and list byte.
             PutU32(d, t.EntryOfTag(17).offset + 1, first);
         },
         "of an element read before"},
        {"negative bus count in the header",
         [](DamagedDocument&, std::vector<std::uint8_t>& d) { PutU32(d, 16, 0xFFFFFFFEu); },
         "bus count -2"},
        {"bytes after the last list",
         [](DamagedDocument&, std::vector<std::uint8_t>& d) { d.push_back(0); },
         "1 bytes follow the end"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A fresh copy for each damage, since the mapped offsets hold only for the undamaged
        // bytes.
        std::vector<std::uint8_t> bytes = doc;
        damage.apply(*this, bytes);
        ExpectRefused(bytes, damage.message);
    }
}

TEST_F(DamagedDocument, AGeneratorMovedIntoTheLoadListIsRefused) {
    // The generator's entry leaves its list and becomes the first entry of the load list,
    // a record sound in itself in the wrong list.
    const auto& gen = EntryOfTag(4);
    const std::size_t genCount = map.listCounts[2];
    const std::size_t loadCount = map.listCounts[5];
    // Everything before the generator count, which is then written as 0; this relies on the source
    // having exactly one generator.
    std::vector<std::uint8_t> bytes(doc.begin(), doc.begin() + genCount);
    std::vector<std::uint8_t> count(4, 0);
    bytes.insert(bytes.end(), count.begin(), count.end());  // no generator left
    bytes.insert(bytes.end(), doc.begin() + gen.offset + gen.length, doc.begin() + loadCount);
    // The same four bytes are used again for the load count, now one higher for the entry placed
    // first behind it.
    PutU32(count, 0, GetU32(doc, loadCount) + 1);
    bytes.insert(bytes.end(), count.begin(), count.end());
    bytes.insert(bytes.end(), doc.begin() + gen.offset, doc.begin() + gen.offset + gen.length);
    bytes.insert(bytes.end(), doc.begin() + loadCount + 4, doc.end());
    // The sizes agree only if the generator's entry starts right behind its list's count;
    // otherwise bytes between the two would have been dropped.
    ASSERT_EQ(bytes.size(), doc.size());
    // Two loads check two parts of one message, which leaves the byte position between them open.
    ExpectRefused(bytes, "a generator (class 4) at byte");
    ExpectRefused(bytes, "stands in the load list");
}

TEST_F(DamagedDocument, RandomByteFlipsNeverCrashAndEitherLoadOrChangeNothing) {
    // A cheap stand-in for the fuzzer in every test run: a fixed sequence of flips.
    std::uint32_t state = 12345;
    // The low 8 bits are dropped because the low bits of such a generator repeat after very short
    // periods.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = doc;
        // One to four flips. The XOR value runs from 1 to 255 and is never 0, so no flip leaves
        // its byte as it was.
        for (int flips = 1 + next() % 4; flips > 0; --flips)
            bytes[next() % bytes.size()] ^= static_cast<std::uint8_t>(1 + next() % 255);
        // A new model each round, because a load that succeeds replaces the contents and would
        // spoil a shared baseline.
        OwnedModel model;
        BuildSmallNetwork(*model);
        const std::vector<std::uint8_t> mine = DocumentOf(*model);
        std::string error;
        // Success is accepted without further checks, since a flip may yield another valid
        // document, for instance by changing a letter in a name.
        if (!LoadDocument(*model, bytes.data(), bytes.size(), &error)) {
            ASSERT_EQ(FirstDifference(DocumentOf(*model), mine), "") << "round " << round;
        }
    }
}

}  // namespace
}  // namespace orv::test
