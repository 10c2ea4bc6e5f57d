// The line, fill and font dialog, the background colour dialog and the font dialog:
// what they show, what OK and Cancel leave in the caller's values, the range check of
// the line width and the round trip of a font through the font dialog.
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

#include "app/controls/ColourPicker.h"
#include "app/controls/EditEx.h"
#include "app/dialogs/DlgBackgroundColor.h"
#include "app/dialogs/DlgFont.h"
#include "app/dialogs/DlgLineFillFont.h"
#include "app/gdi/WxCanvas.h"
#include "tests/gui/ModalActions.h"

namespace orv::test {
namespace {

using namespace orv::app;
using D = CDlgLineFillFont;

// Two label fonts: an italic, underlined, struck-out one in an odd weight and height
// with a face this machine lacks, and a plain one.
FontSettingList LabelFonts() {
    // Weight 600 lies between FW_NORMAL and FW_BOLD, so a dialog that rebuilt the weight from its
    // "bold" style as 700 would be noticed.
    LOGFONT special = MakeLogFont(-13, "MS Sans Serif", 600);
    special.lfItalic = 1;
    special.lfUnderline = 1;
    special.lfStrikeOut = 1;
    special.lfCharSet = 238;
    special.lfQuality = 2;
    special.lfPitchAndFamily = 18;
    LOGFONT plain = MakeLogFont(-16, "DejaVu Sans", FW_NORMAL);
    // The tests rely on this order: index 0 is the special font in green, index 1 the plain one in
    // blue. The different colours also show which entry the sample is drawing.
    return {FontSetting(special, RGB(0, 128, 0)), FontSetting(plain, RGB(0, 0, 255))};
}

// The order matters, since the dialog pairs each name with the font at the same index.
wxArrayString Names(std::initializer_list<const char*> names) {
    wxArrayString out;
    for (const char* n : names) out.Add(n);
    return out;
}

// Gives each test a shown owner frame and an empty list of recorded message boxes. The dialogs are
// locals of the test bodies, so they are deleted before TearDown destroys the frame that is their
// parent.
class FormatDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModalHook().Clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(200, 100));
        m_frame->Show();
        Pump(20);
    }
    void TearDown() override {
        // Destroy only schedules a top-level window for deletion, and pumping the events lets it
        // happen before the next test.
        m_frame->Destroy();
        Pump(20);
    }
    // The dialog gets a pointer to the caller's list and writes to it on OK, so the list has to
    // outlive the returned dialog.
    std::unique_ptr<D> OpenLineFillFont(FontSettingList& fonts, const wxArrayString& names, int width,
                                        COLORREF line = RGB(255, 0, 0)) {
        auto* dialog = new D(&fonts, names, line, m_frame);
        // The width is a member and not a constructor argument. It must be set before Open,
        // because showing the dialog is what carries the values into the controls.
        dialog->m_nLineWidth = width;
        return Open(dialog);
    }
    wxFrame* m_frame = nullptr;
};

TEST_F(FormatDialogTest, OpensOnTheFirstItemWithItsFontInTheSample) {
    FontSettingList fonts = LabelFonts();
    auto d = OpenLineFillFont(fonts, Names({"Bus Name", "Bus Voltage and Angle values"}), 0);
    EXPECT_EQ(d->GetTitle(), "Line, Fill  And Font Properties");
    auto* items = Ctrl<wxChoice>(d.get(), D::IDC_ITEM);
    ASSERT_EQ(items->GetCount(), 2u);
    EXPECT_EQ(items->GetStringSelection(), "Bus Name");
    EXPECT_EQ(Text(d.get(), D::IDC_SAMPLE), "MS Sans Serif");
    EXPECT_EQ(d->m_sample->m_crText, RGB(0, 128, 0));
    // The focused colour has to match too, or the sample would change its look when clicked.
    EXPECT_EQ(d->m_sample->m_crFocusText, RGB(0, 128, 0));
    EXPECT_TRUE(d->m_sample->GetFont().GetUnderlined());
    EXPECT_EQ(Text(d.get(), D::IDC_LINE_WIDTH), "1") << "width 0 shows 1";
    EXPECT_EQ(d->m_spinWidth->GetMin(), 1);
    EXPECT_EQ(d->m_spinWidth->GetMax(), 4);
    EXPECT_EQ(d->m_colourPicker->GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(d->m_colourPicker->GetLabel(), "Select Color ");
    EXPECT_FALSE(Ctrl<wxCheckBox>(d.get(), D::IDC_SET_DEFAULT)->GetValue());

    // Choose sends the selection event itself, as wxWidgets sends none for a selection made by
    // code.
    Choose(d.get(), D::IDC_ITEM, 1);
    EXPECT_EQ(Text(d.get(), D::IDC_SAMPLE), "DejaVu Sans");
    EXPECT_EQ(d->m_sample->m_crText, RGB(0, 0, 255));
}

TEST_F(FormatDialogTest, AnUntouchedOkKeepsEveryFontField) {
    FontSettingList fonts = LabelFonts();
    // A copy is needed for comparison because the dialog edits the list through its pointer.
    const FontSettingList before = fonts;
    auto d = OpenLineFillFont(fonts, Names({"Bus Name", "Bus Voltage and Angle values"}), 3);
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(fonts, before) << "italic, underline, strike-out, weight 600, height -13 and the face as stored";
    EXPECT_EQ(d->m_nLineWidth, 3);
    EXPECT_EQ(d->m_lineColour, RGB(255, 0, 0));
    EXPECT_EQ(d->m_bSetDefault, 0);
}

TEST_F(FormatDialogTest, AChosenFontReachesTheCallerOnlyOnOk) {
    // The same edits are made twice, ended first with Cancel and then with OK.
    for (const bool ok : {false, true}) {
        FontSettingList fonts = LabelFonts();
        const FontSettingList before = fonts;
        ModalActions actions;
        // The action has to be queued before the click on the font button: it runs inside that
        // click, when the modal font dialog opens.
        actions.Queue([](wxDialog* dialog) {
            ModalActions::Initialise(dialog);
            auto* font = dynamic_cast<CDlgFont*>(dialog);
            // ASSERT_NE can't be used here, since it returns without a value and this lambda
            // returns an int. The check below leaves by hand instead.
            EXPECT_NE(font, nullptr);
            if (!font) return int(wxID_CANCEL);
            // bold without italic, no underline, 12 points, purple
            auto* styles = Ctrl<wxListBox>(dialog, CDlgFont::IDC_STYLE_LIST);
            styles->SetSelection(kStyleBold);
            SetCheck(dialog, CDlgFont::IDC_UNDERLINE, false);
            Type(dialog, CDlgFont::IDC_SIZE_EDIT, "12");
            Ctrl<CColourPicker>(dialog, CDlgFont::IDC_COLOUR)->SetColour(RGB(128, 0, 128));
            Click(dialog, wxID_OK);
            return ModalActions::ResultOf(dialog);
        });
        auto d = OpenLineFillFont(fonts, Names({"Bus Name", "Bus Voltage and Angle values"}), 2);
        Click(d.get(), D::IDC_SELECT_FONT);
        // Without this, a click that opened no font dialog would surface only as puzzling
        // mismatches further down.
        ASSERT_TRUE(actions.AllUsed());
        EXPECT_EQ(d->m_sample->m_crText, RGB(128, 0, 128)) << "the sample follows the working copy";
        EXPECT_FALSE(d->m_sample->GetFont().GetUnderlined());
        if (!ok) {
            PressCancel(d.get());
            EXPECT_EQ(fonts, before) << "Cancel changes nothing";
            continue;
        }
        ASSERT_TRUE(PressOk(d.get()));
        // Starting from the stored font means that the fields not changed below must come through
        // the dialog unaltered.
        LOGFONT expected = before[0].logFont;
        expected.lfItalic = 0;
        expected.lfUnderline = 0;
        // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, and the minus sign marks a
        // character height in LOGFONT.
        expected.lfHeight = -16;
        EXPECT_EQ(fonts[0].logFont, expected) << "weight 600 is bold already and stays";
        EXPECT_EQ(fonts[0].color, RGB(128, 0, 128));
        EXPECT_EQ(fonts[1], before[1]) << "the other label is untouched";
    }
}

TEST_F(FormatDialogTest, LineWidthOutsideOneToFourIsRefused) {
    FontSettingList fonts = LabelFonts();
    const FontSettingList before = fonts;
    auto d = OpenLineFillFont(fonts, Names({"Line Name"}), 2);
    Type(d.get(), D::IDC_LINE_WIDTH, "5");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Please enter an integer between 1 and 4."}));
    // A refused OK leaves the dialog open, so the rest of the test goes on correcting the same
    // one.
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(fonts, before);
    EXPECT_TRUE(HasFocus(d.get(), D::IDC_LINE_WIDTH));

    // Messages returns everything recorded since the last Clear, so the first refusal has to go
    // before the second is checked.
    ModalHook().Clear();
    // Text that isn't a number fails in parsing, before the range is looked at, so the message
    // names no bounds.
    Type(d.get(), D::IDC_LINE_WIDTH, "x");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Please enter an integer."}));

    // the spin button steps from what the field holds
    Type(d.get(), D::IDC_LINE_WIDTH, "3");
    // Type uses ChangeValue, which sends no text event. The event is sent by hand so that the spin
    // button takes over the 3.
    wxCommandEvent typed(wxEVT_TEXT, D::IDC_LINE_WIDTH);
    d->m_editWidth->ProcessWindowEvent(typed);
    EXPECT_EQ(d->m_spinWidth->GetValue(), 3);
    d->m_spinWidth->SetValue(4);
    // This is the other direction: a spin event carrying 4 must put "4" in the field, and OK then
    // returns it as the width.
    wxSpinEvent spin(wxEVT_SPIN, D::IDC_WIDTH_SPIN);
    spin.SetPosition(4);
    d->m_spinWidth->ProcessWindowEvent(spin);
    EXPECT_EQ(Text(d.get(), D::IDC_LINE_WIDTH), "4");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(d->m_nLineWidth, 4);
}

TEST_F(FormatDialogTest, TheSingleDefaultEntryAndTheAutomaticColour) {
    FontSettingList fonts(1);
    fonts[0].color = RGB(10, 20, 30);
    auto d = OpenLineFillFont(fonts, Names({"All Fonts"}), 1, 0);
    ASSERT_EQ(Ctrl<wxChoice>(d.get(), D::IDC_ITEM)->GetCount(), 1u);
    // The automatic colour is a marker and not a drawable colour, so OK has to hand back the real
    // one it stands for, here the button face.
    d->m_colourPicker->SetColour(kAutomaticColour);
    SetCheck(d.get(), D::IDC_SET_DEFAULT, true);
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(d->m_lineColour, ColorrefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)))
        << "the colour the picker showed, never the automatic marker";
    EXPECT_EQ(d->m_bSetDefault, 1);
    EXPECT_EQ(fonts[0].color, RGB(10, 20, 30));
}

TEST_F(FormatDialogTest, MoreNamesThanFontsEditsOnlyTheFontsThereAre) {
    FontSettingList fonts = {LabelFonts()[1]};
    auto d = OpenLineFillFont(fonts, Names({"Line Name", "PQ injected at FROM line side"}), 1);
    // Two names but one font: the count follows the shorter list, and an item past it must never
    // be used as an index into the fonts.
    EXPECT_EQ(d->m_nCount, 1);
    // Item 1 has no font, so the sample keeps the face of item 0.
    Choose(d.get(), D::IDC_ITEM, 1);
    EXPECT_EQ(Text(d.get(), D::IDC_SAMPLE), "DejaVu Sans") << "an item without a font shows nothing new";
    Click(d.get(), D::IDC_SELECT_FONT);
    EXPECT_TRUE(ModalHook().Records().empty()) << "and opens no font dialog";
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(fonts.size(), 1u);
}

TEST_F(FormatDialogTest, BackgroundDialogReadsThePickerAndTheCheckBox) {
    using B = CDlgBackgroundColor;
    auto d = Open(new B(RGB(0, 0, 0), m_frame));
    EXPECT_EQ(d->GetTitle(), "Set Background Color");
    EXPECT_EQ(d->m_picker->GetColour(), RGB(0, 0, 0));
    EXPECT_EQ(d->m_picker->GetLabel(), "Background Color");
    d->m_picker->SetColour(RGB(192, 255, 255));
    SetCheck(d.get(), B::IDC_SET_DEFAULT, true);
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(d->m_colour, RGB(192, 255, 255));
    EXPECT_EQ(d->m_bSetDefault, 1);

    // The second dialog covers Cancel: the picker holds a new colour, but m_colour keeps the one
    // given to the constructor.
    auto cancelled = Open(new B(RGB(1, 2, 3), m_frame));
    cancelled->m_picker->SetColour(RGB(9, 9, 9));
    PressCancel(cancelled.get());
    EXPECT_EQ(cancelled->m_colour, RGB(1, 2, 3));
}

TEST_F(FormatDialogTest, FontDialogShowsTheStoredFontAndRefusesAnUnknownFace) {
    const LOGFONT stored = LabelFonts()[0].logFont;
    auto d = Open(new CDlgFont(m_frame, stored, RGB(0, 128, 0)));
    EXPECT_EQ(d->GetTitle(), "Font");
    EXPECT_EQ(Text(d.get(), CDlgFont::IDC_FACE_EDIT), "MS Sans Serif");
    EXPECT_EQ(Ctrl<wxListBox>(d.get(), CDlgFont::IDC_FACE_LIST)->GetStringSelection(), "MS Sans Serif")
        << "the stored face is offered even where another one draws it";
    EXPECT_EQ(Ctrl<wxListBox>(d.get(), CDlgFont::IDC_STYLE_LIST)->GetStringSelection(), "Bold Italic");
    // The stored height of -13 gives 13 * 72 / 96 = 9.75 points, shown rounded as 10. Going back,
    // 10 points give 13.33 pixels and so -13 again.
    EXPECT_EQ(Text(d.get(), CDlgFont::IDC_SIZE_EDIT), "10");
    EXPECT_TRUE(Ctrl<wxCheckBox>(d.get(), CDlgFont::IDC_UNDERLINE)->GetValue());
    EXPECT_TRUE(Ctrl<wxCheckBox>(d.get(), CDlgFont::IDC_STRIKEOUT)->GetValue());
    auto* picker = Ctrl<CColourPicker>(d.get(), CDlgFont::IDC_COLOUR);
    EXPECT_EQ(picker->GetColour(), RGB(0, 128, 0));
    EXPECT_TRUE(picker->m_strAutoText.empty()) << "a font colour is never automatic";

    Type(d.get(), CDlgFont::IDC_SIZE_EDIT, "0");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Please enter an integer between 1 and 720."}));
    ModalHook().Clear();
    Type(d.get(), CDlgFont::IDC_SIZE_EDIT, "10");
    Type(d.get(), CDlgFont::IDC_FACE_EDIT, "No Such Face");
    EXPECT_FALSE(PressOk(d.get()));
    EXPECT_EQ(Messages(), (std::vector<std::string>{CDlgFont::kNoSuchFace}));
    // The name is matched without regard to case, and the listed spelling is what gets stored. The
    // comparison with the whole stored font below would fail on "ms sans serif".
    Type(d.get(), CDlgFont::IDC_FACE_EDIT, "ms sans serif");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(d->GetLogFont(), stored) << "a face typed in another case is the listed face";
    EXPECT_EQ(d->GetColour(), RGB(0, 128, 0));
}

TEST_F(FormatDialogTest, FontDialogFaceChangeWritesTheFaceAndItsFamily) {
    LOGFONT stored = MakeLogFont(-12, "MS Sans Serif", FW_NORMAL);
    stored.lfPitchAndFamily = 18;
    auto d = Open(new CDlgFont(m_frame, stored, 0));
    auto* faces = Ctrl<wxListBox>(d.get(), CDlgFont::IDC_FACE_LIST);
    const int mono = faces->FindString("DejaVu Sans Mono");
    // The face list depends on the installed fonts, so the test is skipped where this one is
    // missing. TearDown still runs after a skip.
    if (mono == wxNOT_FOUND) GTEST_SKIP() << "no DejaVu Sans Mono on this machine";
    faces->SetSelection(mono);
    // SetSelection sends no event, so the list event is sent by hand for the face field to follow.
    wxCommandEvent picked(wxEVT_LISTBOX, CDlgFont::IDC_FACE_LIST);
    picked.SetInt(mono);
    faces->ProcessWindowEvent(picked);
    EXPECT_EQ(Text(d.get(), CDlgFont::IDC_FACE_EDIT), "DejaVu Sans Mono");
    ASSERT_TRUE(PressOk(d.get()));
    EXPECT_EQ(GetFaceName(d->GetLogFont()), "DejaVu Sans Mono");
    // Pitch and family describe the face, so they must change with it and not keep the old 18. The
    // height is independent of the face and stays at -12.
    EXPECT_EQ(d->GetLogFont().lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(d->GetLogFont().lfHeight, -12);
}

}  // namespace
}  // namespace orv::test
