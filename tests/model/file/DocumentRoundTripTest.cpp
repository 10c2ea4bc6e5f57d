// The document file: the exact empty file, the length prefixes, and a network of every
// element kind saved and loaded back.
#include "EveryKindNetwork.h"

#include "model/Archive.h"
#include "model/DocumentFile.h"
#include "model/PrimitiveLine.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaVarCapacitorBank.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orv::test {
namespace {

// The cast keeps just the low byte of a value, so callers pass numbers from 0 to 255.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The empty document of a new model, spelled out byte by byte.
std::vector<std::uint8_t> EmptyDocument() {
    // These eight bytes and the forty zero bytes after them put the PV path at offset 48, a
    // position several tests index directly. Integers are stored low byte first, so 0x0D, 0, 0, 0
    // reads as 13.
    std::vector<std::uint8_t> doc = Bytes({0x0D, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
    doc.resize(doc.size() + 10 * 4, 0);           // line and font colour, eight counts
    doc.push_back(0);                             // empty PV path
    // As a 32-bit two's complement number -11 is 0xFFFFFFF5, which gives F5 FF FF FF with the low
    // byte first.
    Append(doc, Bytes({0xF5, 0xFF, 0xFF, 0xFF}));  // height -11
    doc.resize(doc.size() + 3 * 4, 0);            // width, escapement, orientation
    // 400 is 0x190, hence 0x90 followed by 0x01.
    Append(doc, Bytes({0x90, 0x01, 0, 0}));        // weight 400
    // Eight one-byte font fields fill offsets 69 to 76, the length prefix 5 sits at 77 and the
    // five letters at 78 to 82. The element lists therefore start at 83 when the path is empty and
    // the face is Arial.
    Append(doc, Bytes({0, 0, 0, 0, 0, 0, 2, 0x12, 5, 'A', 'r', 'i', 'a', 'l'}));
    // Each empty list is a four-byte zero count, so the file ends at 83 + 12 * 4 = 131.
    doc.resize(doc.size() + 12 * 4, 0);  // twelve empty lists
    return doc;
}

TEST(DocumentFile, EmptyModelWritesTheExact131ByteFile) {
    OwnedModel model;
    const std::vector<std::uint8_t> doc = DocumentOf(*model);
    // The size is asserted first so that a layout change shows up as a plain number before the
    // byte comparison.
    ASSERT_EQ(doc.size(), 131u);
    EXPECT_EQ(doc, EmptyDocument());
}

TEST(DocumentFile, EmptyFileLoadsIntoAnEmptyModelAndWritesItselfAgain) {
    OwnedModel model;
    // The model starts with content, so an empty result proves that loading cleared it and did not
    // merely add nothing.
    BuildSmallNetwork(*model);
    const std::vector<std::uint8_t> empty = EmptyDocument();
    std::string error;
    ASSERT_TRUE(LoadDocument(*model, empty.data(), empty.size(), &error)) << error;
    EXPECT_TRUE(ElementsOf(*model).empty());
    EXPECT_EQ(DocumentOf(*model), empty);
}

// Prefix of a string of the length, as the PV path at byte 48 carries it.
struct PrefixCase {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
};

// The path is the first variable-length field, so its prefix always starts at byte 48 and
// everything behind it shifts by the prefix and the text. Checking both the raw prefix and a
// reload proves that writer and reader agree on where one form ends and the next begins.
TEST(DocumentFile, StringLengthPrefixesSwitchAtTheirThresholds) {
    // Lengths up to 254 take one byte. From 255 on, 0xFF announces a 16-bit length, and from
    // 0xFFFE on, a further 0xFFFF announces a 32-bit one. The pairs 254 and 255, and 0xFFFD and
    // 0xFFFE, stand on either side of the two switches; 0x10000 is the first length that no longer
    // fits in 16 bits.
    const PrefixCase cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.length);
        OwnedModel model;
        const std::string path(c.length, 'p');
        model->SetPVOutputFile(path.c_str());
        const std::vector<std::uint8_t> doc = DocumentOf(*model);
        // The 131 bytes of the empty file already count one byte for the empty path's prefix, so
        // that byte is taken off first. For length 255 this gives 130 + 3 + 255 = 388.
        ASSERT_EQ(doc.size(), 131u - 1 + c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<std::uint8_t>(doc.begin() + 48, doc.begin() + 48 + c.prefix.size()),
                  c.prefix);

        OwnedModel loaded;
        std::string error;
        ASSERT_TRUE(LoadDocument(*loaded, doc.data(), doc.size(), &error)) << error;
        EXPECT_EQ(std::string(loaded->GetPVOutputFile()), path);
    }
}

TEST(DocumentFile, ElementNamesOfEveryPrefixLengthSurvive) {
    // 254 uses the one-byte prefix, 255 and 300 the 16-bit one and 0xFFFE the 32-bit one. Here the
    // string lies inside an element record, so a prefix read wrongly would also misplace the
    // fields after it.
    for (std::size_t length : {254u, 255u, 300u, 0xFFFEu}) {
        SCOPED_TRACE(length);
        OwnedModel model;
        NetworkBuilder b(*model);
        KaBus* bus = b.AddBus({10, 10}, 5);
        bus->SetName(std::string(length, 'n'));
        OwnedModel loaded;
        const std::vector<std::uint8_t> doc = DocumentOf(*model);
        std::string error;
        ASSERT_TRUE(LoadDocument(*loaded, doc.data(), doc.size(), &error)) << error;
        // The id is stored in the file, so the loaded bus is found under the id of the original.
        ASSERT_NE(loaded->GetElementById(bus->GetID()), nullptr);
        EXPECT_EQ(loaded->GetElementById(bus->GetID())->GetName(), std::string(length, 'n'));
    }
}

TEST(DocumentFile, LabelFontFaceLongerThan31IsCut) {
    // The file is patched by hand because the long face name has to reach the reader from the
    // bytes and not through a model's font.
    std::vector<std::uint8_t> doc = EmptyDocument();
    // Face name at 49 + 28: replace "Arial" by 40 characters.
    const std::size_t face = 49 + 28;
    // Confirms that the offset really lands on the length prefix of "Arial" before bytes are cut
    // out there.
    ASSERT_EQ(doc[face], 5);
    // One element with the value 40, which is the length prefix, and not forty elements.
    std::vector<std::uint8_t> longFace(1, 40);
    longFace.insert(longFace.end(), 40, 'F');
    // Six bytes go, the prefix and the five letters, and 41 come in. The file grows by 35 bytes,
    // and the lists behind the face must still be read from their new position.
    doc.erase(doc.begin() + face, doc.begin() + face + 6);
    doc.insert(doc.begin() + face, longFace.begin(), longFace.end());

    OwnedModel model;
    std::string error;
    ASSERT_TRUE(LoadDocument(*model, doc.data(), doc.size(), &error)) << error;
    // LOGFONT holds 32 characters including the terminator, so 31 remain. The reader still has to
    // consume all 40 from the file, or the list counts after them would be read from the middle of
    // the name.
    EXPECT_EQ(GetFaceName(*model->GetLabelLogFont()), std::string(31, 'F'));
}

TEST(DocumentFile, LabelFontSizesOutsideTheLabelBoundsAreBroughtWithin) {
    std::vector<std::uint8_t> doc = EmptyDocument();
    // Writes a 32-bit value low byte first, as the file stores it. The value is made unsigned
    // before shifting so that negative numbers give their two's complement bytes. 99999 is
    // 0x0001869F and becomes 9F 86 01 00.
    auto put = [&doc](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            doc[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    // The label font follows the empty PV path at 48.
    put(49, -100000);     // height
    put(53, 99999);       // width
    put(57, 99999);       // escapement
    put(61, -99999);      // orientation
    put(65, 0x7FFFFFFF);  // weight
    doc[69] = 1;          // italic stays as it is

    OwnedModel model;
    std::string error;
    ASSERT_TRUE(LoadDocument(*model, doc.data(), doc.size(), &error)) << error;
    const LOGFONT& font = *model->GetLabelLogFont();
    // Height and width keep their sign and are limited in magnitude, so -100000 ends at the
    // negative bound and 99999 at the positive one.
    EXPECT_EQ(font.lfHeight, -KaElement::kMaxFontHeight);
    EXPECT_EQ(font.lfWidth, KaElement::kMaxFontHeight);
    // Angles are in tenths of a degree, so 3600 is a full turn. They are clamped and not wrapped:
    // 99999 modulo 3600 would give 2799.
    EXPECT_EQ(font.lfEscapement, 3600);
    EXPECT_EQ(font.lfOrientation, -3600);
    EXPECT_EQ(font.lfWeight, KaElement::kMaxFontWeight);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(GetFaceName(font), "Arial");

    // A font within the bounds comes back as it was.
    OwnedModel again;
    // The clamped values are themselves within the bounds, so a second load must leave them
    // unchanged.
    const std::vector<std::uint8_t> saved = DocumentOf(*model);
    ASSERT_TRUE(LoadDocument(*again, saved.data(), saved.size(), &error)) << error;
    EXPECT_EQ(*again->GetLabelLogFont(), font);
}

// ---------------------------------------------------------------- every element kind

std::vector<int> StoredEntries(int tag) {
    // Both ends are included, so range(0, 9) gives ten indexes.
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    };
    // Lists, for each class tag, the data indexes that must survive a save. Indexes left out, such
    // as 10 and 12 to 15 for tag 10, are not compared, so a new stored entry has to be added here
    // to be covered. Tag 15 falls to the default and has none.
    switch (tag) {
    case 1:
    case 2: return range(0, 9);
    case 3: return range(0, 10);
    case 4:
    case 5:
    case 6: return range(0, 13);
    case 7:
    case 8:
    case 9:
    case 16:
    case 17: return range(0, 1);
    case 10:
    case 13: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 19, 20, 21, 22, 23};
    case 11: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23};
    case 12: return range(0, 25);
    default: return {};
    }
}

// Compares what the two elements report and not their bytes, so a failure names the field. The
// ASSERT checks return from this function alone; the caller goes on with its next element.
void ExpectSameElement(KaElement* a, KaElement* b) {
    SCOPED_TRACE(a->GetName());
    ASSERT_NE(b, nullptr);
    // The tag is taken from the original and steers all the casts below. The loaded element is
    // cast by it too, so a wrong tag on that side is reported by the next check before any cast is
    // made.
    const int tag = a->GetClassType();
    EXPECT_EQ(b->GetClassType(), tag);
    EXPECT_EQ(b->GetID(), a->GetID());
    EXPECT_EQ(b->GetName(), a->GetName());
    EXPECT_EQ(b->GetConnectionIds()[0], a->GetConnectionIds()[0]);
    EXPECT_EQ(b->GetConnectionIds()[1], a->GetConnectionIds()[1]);
    EXPECT_EQ(*b->GetBoundingRect(), *a->GetBoundingRect());
    EXPECT_EQ(b->GetEnd(0), a->GetEnd(0));
    EXPECT_EQ(b->GetEnd(1), a->GetEnd(1));
    EXPECT_EQ(b->IsInService(), a->IsInService());
    EXPECT_EQ(b->IsSelected(), a->IsSelected());
    EXPECT_EQ(b->GetSelectedLabel(), a->GetSelectedLabel());
    EXPECT_EQ(b->GetUserFlag(), a->GetUserFlag());
    EXPECT_EQ(b->GetColor(), a->GetColor());
    EXPECT_EQ(b->GetPen(), a->GetPen());
    EXPECT_EQ(b->GetBrush(), a->GetBrush());
    EXPECT_EQ(b->GetLabelFlags(), a->GetLabelFlags());
    // The loop below indexes both label lists by the original's total, so unequal totals must stop
    // here.
    ASSERT_EQ(b->GetLabelTotal(), a->GetLabelTotal());
    for (std::size_t i = 0; i < a->GetLabelTotal(); ++i) {
        EXPECT_EQ(*b->GetLabel(i)->GetRect(), *a->GetLabel(i)->GetRect()) << "label " << i;
        EXPECT_EQ(*b->GetLabel(i)->GetFont(), *a->GetLabel(i)->GetFont()) << "label " << i;
        EXPECT_EQ(b->GetLabel(i)->GetColor(), a->GetLabel(i)->GetColor()) << "label " << i;
    }
    // Elements without a data array return null and skip this block. If the original has one, the
    // copy must have one as well.
    if (const double* da = a->GetData()) {
        const double* db = b->GetData();
        ASSERT_NE(db, nullptr);
        for (int i : StoredEntries(tag))
            EXPECT_EQ(db[i], da[i]) << "entry " << i;
    }
    if (tag == kKindVerticalBus || tag == kKindHorizontalBus) {
        // The ids are compared as a sequence, so the order in which elements were attached to the
        // bus has to survive too.
        EXPECT_EQ(static_cast<KaBus*>(b)->GetConnectedIds(), static_cast<KaBus*>(a)->GetConnectedIds());
        EXPECT_EQ(b->GetBarLength(), a->GetBarLength());
        EXPECT_EQ(static_cast<KaBus*>(b)->IsVertical(), static_cast<KaBus*>(a)->IsVertical());
    }
    // Both bank kinds are handled as KaVarCapacitorBank, which holds the steps for either of them.
    if (tag == kKindVarCapacitorBank || tag == kKindVarReactorBank) {
        const auto& sa = static_cast<KaVarCapacitorBank*>(a)->GetSteps();
        const auto& sb = static_cast<KaVarCapacitorBank*>(b)->GetSteps();
        ASSERT_EQ(sb.size(), sa.size());
        for (std::size_t i = 0; i < sa.size(); ++i) {
            EXPECT_EQ(sb[i].count, sa[i].count);
            EXPECT_EQ(sb[i].value, sa[i].value);
        }
    }
    // Relies on the tags from kKindLine to kKindFreeLine being consecutive and all belonging to
    // classes derived from KaLine. A new kind numbered in between would be cast here as well.
    if (tag >= kKindLine && tag <= kKindFreeLine) {
        EXPECT_EQ(static_cast<KaLine*>(b)->GetPolyline().GetNodes(),
                  static_cast<KaLine*>(a)->GetPolyline().GetNodes());
    }
    if (tag == kKindFreeLine) {
        EXPECT_EQ(static_cast<KaFreeLine*>(b)->GetMode(), static_cast<KaFreeLine*>(a)->GetMode());
    }
}

class EveryKindRoundTrip : public ::testing::Test {
protected:
    // Runs before each test, so every test gets freshly built models and may change them. A failed
    // load here is fatal and keeps the test body from running.
    void SetUp() override {
        BuildEveryKindNetwork(*original);
        saved = DocumentOf(*original);
        std::string error;
        ASSERT_TRUE(LoadDocument(*loaded, saved.data(), saved.size(), &error)) << error;
    }

    // Declared before the models, so it is in place while they are built and loaded and is
    // destroyed after them.
    ScopedRecordingNotifier notifier;
    OwnedModel original;
    OwnedModel loaded;
    std::vector<std::uint8_t> saved;
};

TEST_F(EveryKindRoundTrip, HoldsEveryClassTag) {
    std::set<int> tags;
    for (KaElement* e : ElementsOf(*original))
        tags.insert(e->GetClassType());
    // Tag 14 is absent although the network contains an arrowed line, because such a line reports
    // 13. Tags 2, 11, 12 and 17 have no list of their own in ElementsOf and are found in the lists
    // of related kinds.
    EXPECT_EQ(tags, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17}));
    // The message is evaluated only when the check fails, that is when there is at least one text
    // for front() to return.
    EXPECT_TRUE(notifier.Empty()) << notifier.Texts().front();
}

TEST_F(EveryKindRoundTrip, EveryElementComesBackWithItsFieldsIdsAndConnections) {
    const std::vector<KaElement*> before = ElementsOf(*original);
    const std::vector<KaElement*> after = ElementsOf(*loaded);
    ASSERT_EQ(after.size(), before.size());
    // Pairing by index works because both vectors are collected in the same list order; a changed
    // order within a list would show up as differing ids.
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A loaded element must point to the model that holds it and not to the one it was saved
        // from.
        EXPECT_EQ(after[i]->GetOwner(), &*loaded);
        ExpectSameElement(before[i], after[i]);
    }
}

TEST_F(EveryKindRoundTrip, TheLoadedModelWritesTheSameBytes) {
    // Only the measured label differs: a loaded label is measured again ("extent dirty").
    const std::vector<std::uint8_t> again = DocumentOf(*loaded);
    ASSERT_EQ(again.size(), saved.size());
    // Positions are collected instead of comparing the vectors at once, so the test can demand
    // that exactly one byte differs and then look at its two values.
    std::vector<std::size_t> differ;
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (saved[i] != again[i])
            differ.push_back(i);
    // BuildEveryKindNetwork measures one label, the name of the line. Its flag is saved as 0 and
    // comes back as 1, while the other labels were never measured.
    ASSERT_EQ(differ.size(), 1u);
    EXPECT_EQ(saved[differ[0]], 0);
    EXPECT_EQ(again[differ[0]], 1);

    OwnedModel third;
    std::string error;
    ASSERT_TRUE(LoadDocument(*third, again.data(), again.size(), &error)) << error;
    // In the second file the flag is already 1, so from here on saving and loading changes no
    // byte.
    EXPECT_EQ(FirstDifference(DocumentOf(*third), again), "");
}

TEST_F(EveryKindRoundTrip, SettingsAndCountsComeBackAndNamesGoOn) {
    // The expected values are those BuildEveryKindNetwork sets. It also sets a line width of 2,
    // which makes the 0 checked further down meaningful.
    EXPECT_EQ(loaded->GetBackgroundColor(), 0x00E0F0FFu);
    EXPECT_EQ(loaded->GetLineColor(), 0x00336699u);
    EXPECT_EQ(loaded->GetFontColor(), 0x00102030u);
    EXPECT_STREQ(loaded->GetPVOutputFile(), "/tmp/pv profile.txt");
    EXPECT_EQ(*loaded->GetLabelLogFont(), *original->GetLabelLogFont());
    EXPECT_EQ(loaded->GetBusCount(), 3);
    EXPECT_EQ(loaded->GetLineCount(), 3);
    EXPECT_EQ(loaded->GetElementCount(), original->GetElementCount());
    // The line width is no document setting.
    EXPECT_EQ(loaded->GetLineWidth(), 0);

    // Bus names go on from the stored count; free texts start again from 1.
    NetworkBuilder b(*loaded);
    // Three buses were stored, so the next default name takes number 4, even though one of the
    // three carries a name of its own.
    EXPECT_EQ(b.AddBus({900, 900})->GetName(), "Bus4");
    EXPECT_EQ(b.AddFreeText({900, 1100})->GetName(), "Free Text 1");
}

TEST_F(EveryKindRoundTrip, LoadingReplacesWhatTheModelHeld) {
    OwnedModel target;
    BuildSmallNetwork(*target);
    std::string error;
    ASSERT_TRUE(LoadDocument(*target, saved.data(), saved.size(), &error)) << error;
    // The comparison is with the document of the other loaded model and not with the saved bytes,
    // which differ in the flag of the measured label.
    EXPECT_EQ(FirstDifference(DocumentOf(*target), DocumentOf(*loaded)), "");
    EXPECT_EQ(target->GetCurrentElement(), nullptr);
}

TEST(DocumentFile, FreeTextsComeAfterTheFreeLinesAndBeforeTheBanks) {
    OwnedModel model;
    NetworkBuilder b(*model);
    KaBus* bus = b.AddBus({100, 100}, 1);
    b.AddDevice(bus, kKindVarReactorBank);
    b.AddFreeText({300, 300});
    const std::vector<std::uint8_t> doc = DocumentOf(*model);
    // After the bus list: nine empty lists, then the free texts, then the banks.
    const std::size_t busEntry = 83 + 4;
    // The mapped length includes the tag byte, so adding it to the start of the entry gives the
    // first byte after the bus.
    const std::size_t afterBus = busEntry + MapDocument(*model).entries[0].length;
    for (int list = 1; list <= 9; ++list)
        EXPECT_EQ(doc[afterBus + 4 * (list - 1)], 0) << list;
    const std::size_t texts = afterBus + 9 * 4;
    EXPECT_EQ(doc[texts], 1);
    EXPECT_EQ(doc[texts + 4], 15);
    // Nothing lies in the nine lists between them, so entry 1 of the map is the free text. A
    // reactor bank has tag 17 but is written in the list that MapDocument looks up as kind 16.
    const std::size_t banks = texts + 4 + MapDocument(*model).entries[1].length;
    EXPECT_EQ(doc[banks], 1);
    EXPECT_EQ(doc[banks + 4], 17);
}

TEST(DocumentFile, ReferencesEditingCannotMakeAreDropped) {
    OwnedModel model;
    NetworkBuilder b(*model);
    KaBus* a = b.AddBus({100, 100}, 1);
    KaBus* c = b.AddBus({300, 100}, 2);
    KaLine* line = b.AddBranch(kKindLine, a, c);
    KaLine* other = b.AddBranch(kKindLine, a, c);
    IKaElement* load = b.AddDevice(c, kKindLoad);
    // An id carries the class tag in its low byte and a number above it, so this is 77 * 256 + 4 =
    // 19716, a well-formed id that no element has.
    a->GetConnectedIds().push_back((77 << 8) | 4);  // a generator the document does not hold
    a->GetConnectedIds().push_back(c->GetID());     // a bus attached to a bus
    line->GetConnectionIds()[1] = (78 << 8) | 1;    // a bus the document does not hold
    // Two lines holding each other: dragging one would drag the other for ever.
    line->GetConnectionIds()[0] = other->GetID();
    other->GetConnectionIds()[1] = line->GetID();
    load->GetConnectionIds()[0] = line->GetID();  // a device hanging off a line
    const std::vector<std::uint8_t> doc = DocumentOf(*model);

    OwnedModel loaded;
    std::string error;
    ASSERT_TRUE(LoadDocument(*loaded, doc.data(), doc.size(), &error)) << error;
    auto* la = static_cast<KaBus*>(loaded->GetElementById(a->GetID()));
    ASSERT_NE(la, nullptr);
    // The bus still lists the first line, although that line loses its own reference to the bus.
    // References are dropped one by one, without asking that both sides agree.
    EXPECT_EQ(la->GetConnectedIds(), (std::vector<std::int32_t>{line->GetID(), other->GetID()}));
    IKaElement* ll = loaded->GetElementById(line->GetID());
    IKaElement* lo = loaded->GetElementById(other->GetID());
    ASSERT_NE(ll, nullptr);
    ASSERT_NE(lo, nullptr);
    // A dropped end becomes 0. The end of the other line that still names bus a was valid and is
    // kept.
    EXPECT_EQ(ll->GetConnectionIds()[0], 0);
    EXPECT_EQ(ll->GetConnectionIds()[1], 0);
    EXPECT_EQ(lo->GetConnectionIds()[0], a->GetID());
    EXPECT_EQ(lo->GetConnectionIds()[1], 0);
    EXPECT_EQ(loaded->GetElementById(load->GetID())->GetConnectionIds()[0], 0);
    // The second slot of a device holds -1 and must not be turned into 0 by the clean-up.
    EXPECT_EQ(loaded->GetElementById(load->GetID())->GetConnectionIds()[1], -1);
    // Dragging what is left moves it without running round.
    ll->Move(5, 5);
    lo->Move(5, 5);
}

TEST(DocumentFile, ArrowedLineTagIsAcceptedOnReadingAndWrittenAs13) {
    OwnedModel model;
    NetworkBuilder b(*model);
    KaFreeLine* arrow = b.AddFreeLine(kKindArrowedLine, {{10, 10}, {80, 10}});
    std::vector<std::uint8_t> doc = DocumentOf(*model);
    // The one element entry of the free-line list: its tag follows the count.
    const std::size_t tagAt = 83 + 9 * 4 + 4;
    ASSERT_EQ(doc[tagAt], 13);
    doc[tagAt] = 14;

    OwnedModel loaded;
    std::string error;
    ASSERT_TRUE(LoadDocument(*loaded, doc.data(), doc.size(), &error)) << error;
    auto* back = dynamic_cast<KaFreeLine*>(loaded->GetElementById(arrow->GetID()));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsCorridor());
    // Putting the tag back makes the buffer the expected output; every other byte must be the same
    // as what was read.
    doc[tagAt] = 13;
    EXPECT_EQ(DocumentOf(*loaded), doc);
}

}  // namespace
}  // namespace orv::test
