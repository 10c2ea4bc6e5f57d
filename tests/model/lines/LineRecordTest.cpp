// The stored records of lines, transformers and free lines.
#include "model/Archive.h"
#include "model/ElementFactory.h"
#include "model/PrimitiveText.h"
#include "tests/model/lines/LineNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace orv::test {
namespace {

// Writes line elements into an Archive, loads the bytes into blank elements and compares the two.
// Record and Load go through the same Serialize method, whose direction depends on how the archive
// was built. The LineRecords tests draw elements between two buses, fill their data block with
// known values and check the copy; others read the bytes field by field, shorten them or change
// one. The last test covers the factory that makes blank elements from class tags.
std::vector<std::uint8_t> Record(KaLine& element) {
    Archive out;
    element.Serialize(out);
    return out.TakeBuffer();
}

// T must be the exact class that wrote the bytes, since its Serialize decides which fields are
// read. The copy is default-constructed and belongs to no model. The AtEnd check catches a loader
// that reads fewer bytes than were written; one that reads too many throws ArchiveError.
template <class T>
std::unique_ptr<T> Load(const std::vector<std::uint8_t>& bytes) {
    Archive in(bytes);
    auto copy = std::make_unique<T>();
    copy->Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    return copy;
}

// Distinct values in every entry; the entries stored as integers get integral values.
void FillData(KaLine* e) {
    // The values are multiples of 0.25, which a double holds exactly, so the tests can compare
    // with EXPECT_EQ. Entry 4, for example, becomes 10.25 * 5 = 51.25. The two connection id
    // entries are overwritten as well, with 10.25 and 20.5.
    double* d = e->GetData();
    for (int i = 0; i < KaLine::kDataCount; ++i) d[i] = 10.25 * (i + 1);
    d[KaLine::kCircuits] = 2;
    d[KaLine::kRegulationType] = 4;
    d[KaLine::kControlledEnd] = 1;
    d[KaLine::kMeteredSide] = -1;
}

// What each transformer kind stores of the data block.
bool Stored(int kind, int index) {
    // Kind 0 is a plain line, 1 a fixed-tap transformer and 2 a regulating transformer. An entry
    // answered with false is expected to load as 0, apart from the length of kind 1, which
    // CheckRoundTrip handles itself.
    switch (index) {
    case KaLine::kFromId: case KaLine::kToId: case KaLine::kCircuits:
    case KaLine::kRegulationType: case KaLine::kR: case KaLine::kX: case KaLine::kB:
    case KaLine::kG: case KaLine::kRating: case KaLine::kMeteredSide: case KaLine::kPij:
    case KaLine::kQij: case KaLine::kPji: case KaLine::kQji: case KaLine::kNotification:
    case KaLine::kLoadingCurrent:
        return true;
    case KaLine::kLength:
        return kind != 1;
    case KaLine::kRatio: case KaLine::kPhaseShift: case KaLine::kTapFrom: case KaLine::kTapTo:
        return kind != 0;
    default:  // controlled end, tap limits, reserved
        return kind == 2;
    }
}

// The net member must stay declared before the buses, because their initializers call it. Both
// bars run from y = 100 to y = 140, so ends drawn at x = 104 and x = 296 with a y in that range
// land beside them.
class LineRecords : public ::testing::Test {
protected:
    LineNetwork net;
    KaBus* busA = net.AddBus({100, 100});
    KaBus* busB = net.AddBus({300, 100});

    // The element must run from busA to busB, as the id checks near the end compare with those
    // two. T is also the class the copy is loaded as.
    template <class T>
    void CheckRoundTrip(T* e) {
        FillData(e);
        double* data = nullptr;
        LabelFlags* flags = nullptr;
        e->GetDataAndLabelFlags(&data, &flags);
        // The pattern 0, 1, 2, 0, 1 gives neighbouring labels different flags, so a shifted or
        // swapped flag shows up.
        for (std::size_t i = 0; i < flags->size(); ++i) (*flags)[i] = static_cast<std::uint8_t>(i % 3);
        e->SetInService(false);
        FillData(e);  // SetInService cleared the flows
        const int kind = e->GetTransformerKind();
        const auto bytes = Record(*e);
        auto copy = Load<T>(bytes);

        EXPECT_EQ(copy->GetID(), e->GetID());
        EXPECT_EQ(copy->GetName(), e->GetName());
        EXPECT_EQ(copy->IsInService(), 0);
        EXPECT_EQ(copy->GetConnectionIds()[0], e->GetConnectionIds()[0]);
        EXPECT_EQ(copy->GetConnectionIds()[1], e->GetConnectionIds()[1]);
        EXPECT_EQ(copy->GetEnd(0), e->GetEnd(0));
        EXPECT_EQ(copy->GetEnd(1), e->GetEnd(1));
        EXPECT_EQ(copy->GetPolyline().GetNodes(), e->GetPolyline().GetNodes());
        EXPECT_TRUE(copy->GetPolyline().IsFinished());
        EXPECT_EQ(copy->GetLabelFlags(), e->GetLabelFlags());
        // Fatal on purpose: with fewer labels in the copy, the loop below would ask for labels
        // that do not exist.
        ASSERT_EQ(copy->GetLabelTotal(), e->GetLabelTotal());
        for (std::size_t i = 0; i < e->GetLabelTotal(); ++i) {
            EXPECT_EQ(*copy->GetLabel(i)->GetRect(), *e->GetLabel(i)->GetRect()) << "label " << i;
            EXPECT_EQ(copy->GetLabel(i)->IsRightAligned(), e->GetLabel(i)->IsRightAligned());
        }
        // Entries 0 and 1 are the connection ids, as unsigned values.
        EXPECT_EQ(copy->GetData()[KaLine::kFromId], static_cast<double>(busA->GetID()));
        // FillData put 10.25 and 20.5 into these entries of the source, so a match shows that the
        // record takes the ids from the connections and not from the data block.
        EXPECT_EQ(copy->GetData()[KaLine::kToId], static_cast<double>(busB->GetID()));
        for (int i = KaLine::kCircuits; i < KaLine::kDataCount; ++i) {
            double expected = Stored(kind, i) ? e->GetData()[i] : 0.0;
            // A fixed-tap transformer does not get back what it held here: its length is not
            // stored and loads as 0.1, and its loading current entry is stored but loads as 1.
            if (kind == 1 && i == KaLine::kLength) expected = 0.1;
            if (kind == 1 && i == KaLine::kLoadingCurrent) expected = 1.0;
            EXPECT_EQ(copy->GetData()[i], expected) << "entry " << i;
        }
    }
};

TEST_F(LineRecords, LineRoundTrip) {
    KaLine* line = net.Draw<KaLine>({{104, 120}, {200, 60}, {296, 120}});
    // Fatal, because a line that missed the second bus would make the id comparisons in
    // CheckRoundTrip meaningless.
    ASSERT_EQ(line->GetConnectionIds()[1], busB->GetID());
    CheckRoundTrip(line);
}

TEST_F(LineRecords, FixedTapTransformerRoundTripComesBackWithDefaultLengthAndOneStep) {
    auto* tr = net.Draw<KaFixedTapTransformer>({{104, 120}, {296, 120}});
    tr->SetSymbolPosition(0.35);
    CheckRoundTrip(tr);
    // CheckRoundTrip compares only what the line classes share, so the symbol position needs a
    // load of its own. Exact comparison works even for 0.35, as the same double comes back.
    auto copy = Load<KaFixedTapTransformer>(Record(*tr));
    EXPECT_EQ(copy->GetSymbolPosition(), 0.35);
}

TEST_F(LineRecords, RegulatingTransformerRoundTripKeepsEveryRegulationField) {
    auto* tr = net.Draw<KaRegulatingTransformer>({{104, 120}, {296, 120}});
    tr->SetSymbolPosition(0.5);
    CheckRoundTrip(tr);
    // The number of tap steps stays as stored (a fixed-tap transformer would get 1).
    tr->GetData()[KaLine::kLoadingCurrent] = 32;
    auto copy = Load<KaRegulatingTransformer>(Record(*tr));
    EXPECT_EQ(copy->GetData()[KaLine::kLoadingCurrent], 32.0);
    EXPECT_EQ(copy->GetSymbolPosition(), 0.5);
}

TEST_F(LineRecords, FreeLineRoundTripKeepsItsMode) {
    KaFreeLine* arrow = net.StartFree({500, 500}, KaFreeLine::kArrowed);
    // The press adds the second node and the double click at the same point ends the line, since
    // there is no bus here to finish it.
    LineNetwork::Press(arrow, {{600, 520}}, true);
    auto copy = Load<KaFreeLine>(Record(*arrow));
    EXPECT_EQ(copy->GetMode(), KaFreeLine::kArrowed);
    EXPECT_EQ(copy->GetLabelTotal(), 1u);
    EXPECT_EQ(copy->GetLabelFlags(), (LabelFlags{0}));
    EXPECT_EQ(copy->GetPolyline().GetNodes(), arrow->GetPolyline().GetNodes());

    // A loaded corridor shows its name (its label record carries no text).
    KaFreeLine* corridor = net.Draw<KaFreeLine>({{500, 600}, {600, 600}});
    auto loaded = Load<KaFreeLine>(Record(*corridor));
    EXPECT_EQ(loaded->GetMode(), KaFreeLine::kCorridor);
    // Without this call the label text would not yet be built from the loaded name. The number 2
    // fits the second free line placed in this test.
    loaded->RefreshLabels(nullptr);
    EXPECT_EQ(loaded->GetLabel(0)->GetText(), "Coridoe Line 2");
}

TEST_F(LineRecords, RegulatingTransformerFieldsLieInTheirOrder) {
    auto* tr = net.Draw<KaRegulatingTransformer>({{104, 120}, {296, 120}});
    FillData(tr);
    tr->SetSymbolPosition(0.25);
    Archive prefix;
    // The qualified call bypasses the virtual override and writes only the base part. With the
    // polyline added, the size of this archive is the offset at which the line's own fields begin
    // in the full record.
    tr->KaElement::Serialize(prefix);
    tr->GetPolyline().Serialize(prefix);
    const auto bytes = Record(*tr);
    const std::size_t start = prefix.GetBuffer().size();
    // Guards the subtraction below, which is unsigned and would wrap to a huge length.
    ASSERT_LT(start, bytes.size());

    Archive in(bytes.data() + start, bytes.size() - start);
    const double* d = tr->GetData();
    EXPECT_EQ(in.ReadU32(), static_cast<std::uint32_t>(busA->GetID()));
    EXPECT_EQ(in.ReadU32(), static_cast<std::uint32_t>(busB->GetID()));
    EXPECT_EQ(in.ReadByte(), 2);  // circuits
    EXPECT_EQ(in.ReadByte(), 4);  // regulation type
    for (int i : {4, 5, 6, 7, 8}) EXPECT_EQ(in.ReadF64(), d[i]) << i;
    EXPECT_EQ(in.ReadI8(), -1);  // metered side
    for (int i : {19, 20, 21, 22, 23, 16, 9}) EXPECT_EQ(in.ReadF64(), d[i]) << i;
    EXPECT_EQ(in.ReadU32(), 1u);  // controlled end
    // Fields do not follow the index order: entry 13 (143.5) comes before entry 12 (133.25). Since
    // the values differ, swapping two fields in the writer fails here even if the reader is
    // swapped to match.
    for (int i : {13, 12, 14, 15, 17, 18, 24, 25}) EXPECT_EQ(in.ReadF64(), d[i]) << i;
    // The label records have no fixed size known here, so they are parsed just to move past them
    // to the symbol position.
    for (int i = 0; i < 5; ++i) {
        PrimitiveText label;
        label.Serialize(in);
    }
    EXPECT_EQ(in.ReadF64(), 0.25);
    EXPECT_TRUE(in.AtEnd());
}

TEST_F(LineRecords, IntegerFieldsAreClampedOrTruncatedAsStored) {
    struct Case {
        int index;
        double value;
        double loaded;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Circuits are held to 0..255 and the metered side to -128..127. The regulation type keeps its
    // low eight bits: 300 - 256 = 44, and -1 becomes 255. The controlled end is read back as
    // unsigned 32-bit, so -1 gives 4294967295, while 1e12 is first limited to the largest signed
    // value, 2147483647.
    const Case cases[] = {
        {KaLine::kCircuits, 2.9, 2},          {KaLine::kCircuits, -5, 0},
        {KaLine::kCircuits, 300, 255},        {KaLine::kRegulationType, nan, 0},
        {KaLine::kMeteredSide, -1.5, -1},     {KaLine::kMeteredSide, 200, 127},
        {KaLine::kMeteredSide, -1e9, -128},   {KaLine::kControlledEnd, 1.99, 1},
        // the regulation type and the controlled end are truncated and keep their low bits
        {KaLine::kRegulationType, -1, 255},   {KaLine::kRegulationType, 300, 44},
        {KaLine::kRegulationType, 3.7, 3},    {KaLine::kControlledEnd, -1, 4294967295.0},
        {KaLine::kControlledEnd, -3, 4294967293.0}, {KaLine::kControlledEnd, 1e12, 2147483647.0},
    };
    auto* tr = net.Draw<KaRegulatingTransformer>({{104, 120}, {296, 120}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.index << " = " << c.value);
        // The transformer is reused, so values from earlier cases stay in other entries; only the
        // entry of the current case is compared.
        tr->GetData()[c.index] = c.value;
        auto copy = Load<KaRegulatingTransformer>(Record(*tr));
        EXPECT_EQ(copy->GetData()[c.index], c.loaded);
    }
}

TEST_F(LineRecords, EveryCutShortRecordFailsCleanly) {
    auto* tr = net.Draw<KaRegulatingTransformer>({{104, 120}, {200, 50}, {296, 120}});
    KaFreeLine* free = net.Draw<KaFreeLine>({{0, 0}, {50, 50}});
    KaLine* line = net.Draw<KaLine>({{104, 130}, {296, 130}});
    auto check = [](KaLine& element, auto make) {
        const auto bytes = Record(element);
        // Lengths run from 0 to one byte short of the full record, which itself would load. A
        // fresh copy is made per length, so a partly read element never affects the next attempt.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            Archive in(bytes.data(), n);
            auto copy = make();
            EXPECT_THROW(copy->Serialize(in), ArchiveError) << "cut at " << n << " of " << bytes.size();
        }
    };
    check(*tr, [] { return std::make_unique<KaRegulatingTransformer>(); });
    check(*free, [] { return std::make_unique<KaFreeLine>(); });
    check(*line, [] { return std::make_unique<KaLine>(); });
}

TEST_F(LineRecords, UnknownFreeLineModeIsRefused) {
    KaFreeLine* free = net.Draw<KaFreeLine>({{0, 0}, {50, 50}});
    auto bytes = Record(*free);
    // The record keeps its full length, so the exception comes from the mode value and not from
    // running out of bytes.
    bytes[bytes.size() - 4] = 7;  // the mode, last in the record
    Archive in(bytes);
    KaFreeLine copy;
    EXPECT_THROW(copy.Serialize(in), ArchiveError);
}

TEST_F(LineRecords, FlagCountOfTheRecordIsFittedToTheLabels) {
    KaLine* line = net.Draw<KaLine>({{104, 120}, {296, 120}});
    double* data = nullptr;
    LabelFlags* flags = nullptr;
    // The pointer leads to the line's own flags, so assigning through it changes what is recorded.
    // Two flags are written for a line with four labels, and the loader fills the missing two with
    // 0.
    line->GetDataAndLabelFlags(&data, &flags);
    *flags = LabelFlags{1, 1};
    auto copy = Load<KaLine>(Record(*line));
    EXPECT_EQ(copy->GetLabelFlags(), (LabelFlags{1, 1, 0, 0}));
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST(LineFactory, ClassTagsCreateTheLineClassesForLoading) {
    struct Case {
        int tag;
        int exactType;
    };
    // Tag 14 is accepted for loading but yields type 13, the same as tag 13; the other tags give
    // their own number back.
    for (Case c : {Case{10, 10}, Case{11, 11}, Case{12, 12}, Case{13, 13}, Case{14, 13}}) {
        SCOPED_TRACE(c.tag);
        // The caller owns the created element, hence the unique_ptr.
        std::unique_ptr<KaElement> e(CreateEmptyElement(c.tag));
        ASSERT_NE(e, nullptr);
        EXPECT_NE(dynamic_cast<KaLine*>(e.get()), nullptr);
        EXPECT_EQ(e->GetType(true), c.exactType);
        // No element is ever written with tag 14: an arrowed line is a free line.
        EXPECT_EQ(e->GetClassType(), c.exactType);
    }
}

}  // namespace
}  // namespace orv::test
