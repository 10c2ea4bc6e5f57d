/*
 * Exercises a text label's geometry, look, selection and stored record on a canvas that records
 * calls instead of painting. Setters supply the text, font and anchor, but the rectangle gets its
 * real size only when Draw measures the text, so tests draw before they compare a measured
 * rectangle. A dirty flag links the two steps: a change of look sets it and Draw clears it. The
 * later tests write records through an Archive, by Serialize or by hand, and read them back, also
 * when cut short.
 */
#include "model/PrimitiveText.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orv {
namespace {

using ::testing::ElementsAre;

// With the recording canvas's metrics a font of height 13 measures 6 x 13 per character.
const LOGFONT& Height13() {
    // Static because callers take the address of this font for SetFont and compare with it again
    // later.
    static const LOGFONT font = MakeLogFont(13, "Arial");
    return font;
}

TEST(PrimitiveText, ANewLabelSitsAtItsPointInBlackArial11) {
    const POINT p{12, 34};
    const PrimitiveText label(&p);
    // The constructor puts an empty rectangle on the point itself. The lift of 18 pixels comes
    // only with SetPosition.
    EXPECT_EQ(*label.GetRect(), (RECT{12, 34, 12, 34}));
    EXPECT_FALSE(label.IsRightAligned());
    EXPECT_FALSE(label.IsSelected());
    EXPECT_TRUE(label.IsExtentDirty());
    EXPECT_EQ(label.GetColor(), 0u);
    EXPECT_EQ(label.GetSelectedColor(), 0xFF0000u);
    EXPECT_EQ(label.GetText(), "");
    LOGFONT expected;  // every field 0 but the height and the face name
    expected.lfHeight = -11;
    SetFaceName(expected, "Arial");
    EXPECT_EQ(*label.GetFont(), expected);
}

// SetPosition puts the top 18 pixels above the point, so y = 50 gives 32, and the height of 13
// gives the bottom 45. The x coordinate is the left edge, or the right edge once the label is
// right-aligned: 100 - 30 = 70.
TEST(PrimitiveText, PositionAnchorsTopAndTheAlignedEdge) {
    PrimitiveText label;
    label.SetFont(&Height13());
    label.SetText("abcde");  // 30 x 13
    const POINT at{100, 50};

    test::RecordingCanvas dc;
    label.SetPosition(&at);
    label.Draw(&dc);
    EXPECT_EQ(*label.GetRect(), (RECT{100, 32, 130, 45}));

    label.SetRightAligned(true);
    // Set again after the change of alignment, so that 100 now stands for the right edge.
    label.SetPosition(&at);
    EXPECT_TRUE(label.IsExtentDirty());
    label.Draw(&dc);
    EXPECT_EQ(*label.GetRect(), (RECT{70, 32, 100, 45}));
    EXPECT_FALSE(label.IsExtentDirty());
}

TEST(PrimitiveText, EveryChangeOfLookMarksTheExtentDirty) {
    test::RecordingCanvas dc;
    PrimitiveText label;
    const std::vector<std::pair<const char*, std::function<void(PrimitiveText&)>>> changes = {
        {"text", [](PrimitiveText& l) { l.SetText("x"); }},
        {"colour", [](PrimitiveText& l) { l.SetColor(RGB(1, 2, 3)); }},
        {"font", [](PrimitiveText& l) { l.SetFont(&Height13()); }},
        {"position", [](PrimitiveText& l) { const POINT p{1, 1}; l.SetPosition(&p); }},
    };
    for (const auto& [name, change] : changes) {
        // Drawing first clears the flag, so each change has to set it by itself and cannot profit
        // from the one before.
        label.Draw(&dc);
        ASSERT_FALSE(label.IsExtentDirty());
        change(label);
        EXPECT_TRUE(label.IsExtentDirty()) << name;
    }
    // Moving keeps the measured size.
    label.Draw(&dc);
    const RECT before = *label.GetRect();
    // Without a model there is nothing to tell about a repaint, and the rectangle still moves. The
    // flag stays clear because a shift does not alter the size of the text.
    label.Offset(5, -7, nullptr);
    EXPECT_FALSE(label.IsExtentDirty());
    EXPECT_EQ(*label.GetRect(), (RECT{before.left + 5, before.top - 7, before.right + 5, before.bottom - 7}));
}

TEST(PrimitiveText, DrawsInItsOwnFontAndColourAndRestoresTheCanvas) {
    const POINT at{10, 40};
    PrimitiveText label(&at);
    // The constructor alone would leave the top at 40. This call lifts it to 40 - 18 = 22.
    label.SetPosition(&at);
    label.SetText("Bus1");
    label.SetColor(RGB(0, 128, 0));

    test::RecordingCanvas dc;
    dc.SelectFont(MakeLogFont(-30, "Courier New"));  // the label must not measure with this
    dc.SetTextColor(RGB(200, 200, 200));
    // An alignment the label must replace while drawing: under it, the point 10,22 would be the
    // right end of the baseline and not the top-left corner.
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    const CanvasState before = dc.GetState();

    label.Draw(&dc);
    ASSERT_EQ(dc.Calls().size(), 1u);
    const test::CanvasCall& call = dc.Calls()[0];
    EXPECT_EQ(call.ToString(), "TextOut 10,22 \"Bus1\"");
    EXPECT_EQ(call.state.font, *label.GetFont());
    EXPECT_EQ(call.state.textColor, RGB(0, 128, 0));
    // The text's top-left corner is the rectangle's.
    EXPECT_EQ(call.rect, *label.GetRect());
    // At height 11 a character is 5 wide, so four of them reach from 10 to 30, and the bottom is
    // 22 + 11 = 33.
    EXPECT_EQ(*label.GetRect(), (RECT{10, 22, 30, 33}));
    EXPECT_EQ(dc.GetState(), before);

    // Drops the first drawing's call, so that entry 0 below belongs to the selected label.
    dc.Clear();
    label.SetSelected(true);
    label.Draw(&dc);
    EXPECT_EQ(dc.Calls().at(0).state.textColor, 0xFF0000u);
}

TEST(PrimitiveText, OffsetRepaintsWhereTheLabelWasAndWhereItLands) {
    PowerSystem* model = new PowerSystem();
    // The test holds its own reference to the model and gives it up with Release at the end, while
    // the attached view still exists.
    model->AddRef();
    test::RecordingViewHost view;
    model->AttachView(&view, 0);
    PrimitiveText label;
    label.SetText("ab");
    const POINT at{10, 28};
    label.SetPosition(&at);
    test::RecordingCanvas dc;
    label.Draw(&dc);
    ASSERT_EQ(*label.GetRect(), (RECT{10, 10, 20, 21}));

    // The old rectangle (10, 10, 20, 21) and the new one (110, 15, 120, 26) grow by one pixel to
    // (9, 9, 21, 22) and (109, 14, 121, 27). Their union is the dirty rectangle expected below.
    label.Offset(100, 5, model);
    EXPECT_EQ(*label.GetRect(), (RECT{110, 15, 120, 26}));
    // Both rectangles, each grown by a pixel, are in the model's area to repaint.
    EXPECT_EQ(model->GetDirtyRect(), (RECT{9, 9, 121, 27}));
    EXPECT_TRUE(view.Invalidations().empty());  // collected, not yet flushed
    model->Release();
}

TEST(PrimitiveText, HitTestUsesTheWindowsRuleAndSetsTheSelection) {
    PrimitiveText label;
    label.SetText("abcd");  // 20 x 11 in the default font
    const POINT at{0, 18};
    label.SetPosition(&at);  // rectangle (0, 0, 20, 11) once measured
    test::RecordingCanvas dc;
    label.Draw(&dc);
    ASSERT_EQ(*label.GetRect(), (RECT{0, 0, 20, 11}));

    struct Probe {
        POINT p;
        bool inside;
    };
    // Left and top edges count as inside, right and bottom edges do not: in a rectangle 20 wide, x
    // = 19 hits and x = 20 misses.
    for (const Probe& probe : {Probe{{0, 0}, true}, Probe{{19, 10}, true}, Probe{{20, 5}, false},
                               Probe{{5, 11}, false}, Probe{{-1, 5}, false}, Probe{{5, -1}, false}}) {
        // Starts from the opposite state, so HitTest must both set the selection on a hit and
        // clear it on a miss.
        label.SetSelected(!probe.inside);
        EXPECT_EQ(label.HitTest(&probe.p), probe.inside) << probe.p.x << "," << probe.p.y;
        EXPECT_EQ(label.IsSelected(), probe.inside);
    }
}

TEST(PrimitiveText, NullFontIsRefusedWithAMessage) {
    test::ScopedRecordingNotifier notifier;
    PrimitiveText label;
    label.SetFont(&Height13());
    test::RecordingCanvas dc;
    // Clears the dirty flag, so the last check can show that the refused font did not mark the
    // label.
    label.Draw(&dc);

    label.SetFont(nullptr);
    EXPECT_THAT(notifier.Messages(),
                ElementsAre(test::RecordingNotifier::Message{"LogFont = NULL", "PrimitiveText::SetFont"}));
    EXPECT_EQ(*label.GetFont(), Height13());
    EXPECT_FALSE(label.IsExtentDirty());
}

// ---- the stored record ------------------------------------------------------------------------

TEST(PrimitiveText, RecordLayout) {
    // The label is never drawn here, so the record holds the dirty byte 1 and the empty rectangle
    // at the point.
    const POINT at{100, 50};
    PrimitiveText label(&at);
    label.SetRightAligned(true);
    label.SetSelected(true);
    label.SetColor(0x00010203);
    LOGFONT lf = MakeLogFont(-13, "Tahoma", 700);
    lf.lfItalic = 1;
    lf.lfCharSet = 238;
    lf.lfPitchAndFamily = 0x22;
    label.SetFont(&lf);
    label.SetText("not stored");

    Archive out;
    label.Serialize(out);
    // Integers are stored low byte first: -13 becomes F3 FF FF FF and 700, which is 0x02BC,
    // becomes BC 02 00 00. The face name follows its length byte, and the text is left out
    // altogether.
    const std::vector<std::uint8_t> expected = {
        1, 1, 1,                                                       // right-aligned, selected, dirty
        100, 0, 0, 0, 50, 0, 0, 0, 100, 0, 0, 0, 50, 0, 0, 0,            // rectangle
        0x03, 0x02, 0x01, 0x00,                                        // colour
        0x00, 0x00, 0xFF, 0x00,                                        // selected colour
        0xF3, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // height, width, escapement, orientation
        0xBC, 0x02, 0, 0,                                              // weight
        1, 0, 0, 238, 0, 0, 0, 0x22,                                   // italic .. pitch and family
        6, 'T', 'a', 'h', 'o', 'm', 'a'};                              // face name
    EXPECT_EQ(out.GetBuffer(), expected);
}

TEST(PrimitiveText, LoadingRestoresSelectionAndMeasuresAgain) {
    const POINT at{100, 50};
    PrimitiveText label(&at);
    label.SetFont(&Height13());
    label.SetText("abcde");
    label.SetRightAligned(true);
    label.SetPosition(&at);
    test::RecordingCanvas dc;
    label.Draw(&dc);  // measured: extent clean, stored as 0
    label.SetSelected(true);

    Archive out;
    label.Serialize(out);
    EXPECT_EQ(out.GetBuffer()[2], 0);

    Archive in(out.TakeBuffer());
    PrimitiveText loaded;
    loaded.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(loaded.IsSelected());
    EXPECT_TRUE(loaded.IsRightAligned());
    // The stored byte was 0, yet loading marks the extent dirty, because the text that was
    // measured is not in the record.
    EXPECT_TRUE(loaded.IsExtentDirty());
    EXPECT_EQ(*loaded.GetRect(), (RECT{70, 32, 100, 45}));
    EXPECT_EQ(*loaded.GetFont(), Height13());
    EXPECT_EQ(loaded.GetText(), "");  // the element sets it again

    // The element's new text is measured at the first draw, at the stored right edge.
    loaded.SetText("ab");
    loaded.Draw(&dc);
    // Two characters of width 6 end at the stored right edge: 100 - 12 = 88.
    EXPECT_EQ(*loaded.GetRect(), (RECT{88, 32, 100, 45}));
}

// Builds a record by hand in the order RecordLayout pins down, so tests can store flag bytes and
// face names that a label would not write itself. The five integers run from height to weight, the
// eight bytes from italic to pitch and family.
std::vector<std::uint8_t> RecordWithFlagsAndFace(std::uint8_t right, std::uint8_t selected, const std::string& face) {
    Archive out;
    out.WriteByte(right);
    out.WriteByte(selected);
    out.WriteByte(0);
    out.WriteRect({1, 2, 3, 4});
    out.WriteColor(0);
    out.WriteColor(0xFF0000);
    for (int i = 0; i < 5; ++i)
        out.WriteI32(i == 0 ? -11 : 0);
    for (int i = 0; i < 8; ++i)
        out.WriteByte(0);
    out.WriteString(face);
    return out.TakeBuffer();
}

TEST(PrimitiveText, FlagsAreSetOnlyByTheByteOneAndLongFaceNamesAreCut) {
    Archive in(RecordWithFlagsAndFace(2, 0xFF, std::string(40, 'F')));
    PrimitiveText label;
    // Selected beforehand, so the false below must come from the record. The bytes 2 and 0xFF both
    // read as not set.
    label.SetSelected(true);
    label.Serialize(in);
    EXPECT_FALSE(label.IsRightAligned());
    EXPECT_FALSE(label.IsSelected());
    // LOGFONT has room for 32 characters including the closing NUL, so 31 of the 40 remain.
    EXPECT_EQ(GetFaceName(*label.GetFont()), std::string(31, 'F'));
}

TEST(PrimitiveText, ShortRecordThrowsAndLeavesTheLabelAsItWas) {
    const std::vector<std::uint8_t> whole = RecordWithFlagsAndFace(1, 1, "Arial");
    // Tries every proper prefix, from no bytes up to all but the last, so the record breaks off
    // inside each field in turn. The rectangle, alignment and font in the record differ from the
    // label's, which would expose a field assigned before the whole record was read.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const POINT at{5, 5};
        PrimitiveText label(&at);
        label.SetFont(&Height13());
        Archive in(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(label.Serialize(in), ArchiveError) << "cut at " << cut;
        EXPECT_EQ(*label.GetRect(), (RECT{5, 5, 5, 5}));
        EXPECT_FALSE(label.IsRightAligned());
        EXPECT_EQ(*label.GetFont(), Height13());
    }
}

}  // namespace
}  // namespace orv
