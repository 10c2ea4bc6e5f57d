// The font dialog's round trip without windows: what it shows of a logical font and what
// a choice writes back.
#include <gtest/gtest.h>

#include "app/dialogs/FontChoice.h"

namespace orv::test {
namespace {

using namespace orv::app;

// A label font with every field away from the defaults.
LOGFONT StoredFont() {
    // The weight 600 is bold without being FW_BOLD (700), so a needless rewrite of the weight
    // shows up as a difference.
    LOGFONT lf = MakeLogFont(-13, "MS Sans Serif", 600);
    lf.lfWidth = 5;
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    lf.lfCharSet = 238;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 2;
    lf.lfPitchAndFamily = 0x22;
    return lf;
}

// At 96 pixels per inch points are height * 72 / 96, rounded: 13 gives 9.75, so 10. The result is
// at least 1, even for height 0. The sign matters: -16 gives 12 points but 16 gives 10, since a
// positive height measures the whole character cell.
TEST(FontChoice, SizesInPointsAtNinetySixPixelsPerInch) {
    struct Case {
        std::int32_t height;
        int points;
    } cases[] = {{-12, 9}, {-13, 10}, {-16, 12}, {-96, 72}, {16, 10}, {0, 1}, {-1, 1}};
    for (const Case& c : cases) EXPECT_EQ(PointsOfHeight(c.height), c.points) << "height " << c.height;
    EXPECT_EQ(HeightOfPoints(9), -12);
    // 10 points are 13.33 pixels, rounded to 13. Heights written back are negative.
    EXPECT_EQ(HeightOfPoints(10), -13);
    EXPECT_EQ(HeightOfPoints(72), -96);
}

TEST(FontChoice, WhatTheDialogShows) {
    const FontChoice c = ChoiceFromLogFont(StoredFont());
    EXPECT_EQ(c.face, "MS Sans Serif");
    EXPECT_EQ(c.style, kStyleBoldItalic) << "600 counts as bold";
    EXPECT_EQ(c.points, 10);
    EXPECT_TRUE(c.underline);
    EXPECT_TRUE(c.strikeOut);
    LOGFONT plain = MakeLogFont(-12, "DejaVu Sans", 0);
    EXPECT_EQ(ChoiceFromLogFont(plain).style, kStyleRegular) << "weight 0 is the default weight";
}

// The dialog's values cannot restore the font alone: a height of 16 shows as 10 points, which
// would come back as -13, and 600 would come back as 700. Fields are therefore kept unless the
// choice differs from the opened one.
TEST(FontChoice, AnUntouchedChoiceKeepsEveryField) {
    for (LOGFONT original : {StoredFont(), MakeLogFont(16, "Arial", 0)}) {
        LOGFONT lf = original;
        const FontChoice c = ChoiceFromLogFont(lf);
        ApplyFontChoice(lf, c, c);
        EXPECT_EQ(lf, original) << GetFaceName(original);
    }
}

TEST(FontChoice, OnlyTheChangedFieldsAreWritten) {
    const LOGFONT original = StoredFont();
    const FontChoice opened = ChoiceFromLogFont(original);
    // Each case pairs one edit of the choice with the one edit expected in the font. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*change)(FontChoice&);
        void (*expect)(LOGFONT&);
    } cases[] = {
        {"size", [](FontChoice& c) { c.points = 12; }, [](LOGFONT& lf) { lf.lfHeight = -16; }},
        {"italic off, bold kept", [](FontChoice& c) { c.style = kStyleBold; }, [](LOGFONT& lf) { lf.lfItalic = 0; }},
        {"bold off", [](FontChoice& c) { c.style = kStyleItalic; }, [](LOGFONT& lf) { lf.lfWeight = FW_NORMAL; }},
        {"underline off", [](FontChoice& c) { c.underline = false; }, [](LOGFONT& lf) { lf.lfUnderline = 0; }},
        {"strike-out off", [](FontChoice& c) { c.strikeOut = false; }, [](LOGFONT& lf) { lf.lfStrikeOut = 0; }},
        {"face",
         [](FontChoice& c) {
             c.face = "DejaVu Sans Mono";
             c.pitchAndFamily = FIXED_PITCH | FF_MODERN;
         },
         [](LOGFONT& lf) {
             SetFaceName(lf, "DejaVu Sans Mono");
             lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
         }},
        {"family alone is not a change", [](FontChoice& c) { c.pitchAndFamily = 0x31; }, [](LOGFONT&) {}},
    };
    // Expected starts as a full copy of the original and whole fonts are compared, so a stray
    // write to any other field fails too. With bold kept, for example, the weight must still be
    // 600.
    for (const Case& c : cases) {
        FontChoice chosen = opened;
        c.change(chosen);
        LOGFONT lf = original;
        ApplyFontChoice(lf, opened, chosen);
        LOGFONT expected = original;
        c.expect(expected);
        EXPECT_EQ(lf, expected) << c.what;
    }
}

// The face array of a logical font holds 32 characters including the terminator, so 31 of the 40
// remain. The size was not changed, so the height stays -12 although style and face are written.
TEST(FontChoice, RegularToBoldWritesTheBoldWeightAndALongFaceIsCut) {
    LOGFONT lf = MakeLogFont(-12, "Serif", FW_NORMAL);
    const FontChoice opened = ChoiceFromLogFont(lf);
    FontChoice chosen = opened;
    chosen.style = kStyleBoldItalic;
    chosen.face = std::string(40, 'x');
    ApplyFontChoice(lf, opened, chosen);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(GetFaceName(lf), std::string(31, 'x'));
    EXPECT_EQ(lf.lfHeight, -12);
}

}  // namespace
}  // namespace orv::test
