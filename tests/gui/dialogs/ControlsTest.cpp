// The custom controls: focus-coloured edit, hyperlink text, four-image bitmap button and
// report list.
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "app/controls/EditEx.h"
#include "app/controls/MappedBitmapButton.h"
#include "app/controls/ReportListCtrl.h"
#include "app/controls/StaticEx.h"
#include "app/gdi/WxCanvas.h"

namespace orv::test {
namespace {

using namespace orv::app;

// A frame holding the control under test.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests do not go through Open, which would clear the record, so messages left by an
        // earlier test are dropped here.
        ModalHook().Clear();
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(400, 300));
        m_frame->Show();
        Pump(20);
    }
    void TearDown() override {
        // Destroy only schedules a top-level window for deletion, and pumping events lets it
        // happen. The frame deletes its child controls, so the tests never delete them.
        m_frame->Destroy();
        Pump(20);
    }
    wxFrame* m_frame = nullptr;
};

TEST_F(ControlTest, EditExTurnsYellowWhileFocusedAndKeepsItsFontOnNull) {
    auto* edit = new CEditEx(m_frame, wxID_ANY);
    EXPECT_EQ(ColorrefFromColour(edit->GetBackgroundColour()), edit->m_crBack);
    // The focus events are sent straight to the control, so the result does not depend on the
    // display really giving it the focus.
    wxFocusEvent gained(wxEVT_SET_FOCUS, edit->GetId());
    gained.SetEventObject(edit);
    edit->ProcessWindowEvent(gained);
    // A COLORREF holds red in its lowest byte, then green, then blue, so 0x0000FFFF is full red
    // and green: yellow.
    EXPECT_EQ(ColorrefFromColour(edit->GetBackgroundColour()), 0x0000FFFFu);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, edit->GetId());
    lost.SetEventObject(edit);
    edit->ProcessWindowEvent(lost);
    EXPECT_EQ(ColorrefFromColour(edit->GetBackgroundColour()), edit->m_crBack);

    EXPECT_EQ(edit->SetTextColor(0x000000FF), edit->m_crFocusText) << "previous colour returned";
    EXPECT_EQ(ColorrefFromColour(edit->GetForegroundColour()), 0x000000FFu);
    // Each call returns the colour it replaces, so the second one restores the old colour and
    // hands back the blue set here.
    const COLORREF old = edit->SetFocusTextColor(0x00FF0000);
    EXPECT_EQ(edit->SetFocusTextColor(old), 0x00FF0000u);

    const wxFont before = edit->GetFont();
    // The cast picks the LOGFONT overload. A null pointer must leave the current font in place.
    edit->SetFont(static_cast<const LOGFONT*>(nullptr));
    EXPECT_EQ(edit->GetFont(), before);
    LOGFONT lf = MakeLogFont(-20, "Serif", FW_BOLD);
    edit->SetFont(&lf);
    ASSERT_TRUE(edit->m_pFont);
    EXPECT_EQ(edit->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(ControlTest, StaticExOpensItsTargetWithoutAShell) {
    std::vector<wxString> opened;
    // The opener captures this flag by reference, so one opener can first fail and later succeed.
    bool answer = false;
    CStaticEx::SetOpener([&](const wxString& target) {
        opened.push_back(target);
        return answer;
    });
    auto* link = new CStaticEx(m_frame, wxID_ANY, "home page");
    // empty target: a plain text
    link->OnClicked();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(link->CurrentTextColor(), link->m_crText);

    link->SetTarget("https://example.org/a b;rm -rf ~");
    link->OnClicked();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/a b;rm -rf ~") << "the target is handed over as it is";
    // A failed opening shows one message and leaves the link unvisited, so its colour stays as it
    // was.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to open https://example.org/a b;rm -rf ~."});
    EXPECT_EQ(link->m_bVisited, 0);
    EXPECT_EQ(link->CurrentTextColor(), link->m_crText);

    answer = true;
    link->OnClicked();
    EXPECT_EQ(link->m_bVisited, 1);
    EXPECT_EQ(link->CurrentTextColor(), 0x00C08000u);
    EXPECT_EQ(ColorrefFromColour(link->GetForegroundColour()), 0x00C08000u);
    // The setter returns the previous link colour, which is the one the visited link has just
    // shown.
    EXPECT_EQ(link->SetLinkColor(0x00112233), 0x00C08000u);
    // The opener is static and refers to local variables of this test, so it must be removed
    // before they go out of scope.
    CStaticEx::SetOpener(nullptr);
}

TEST_F(ControlTest, MappedBitmapButtonCutsFourImagesAndMapsTheColours) {
    // Both widths give images 23 pixels wide: 92 / 4 is exactly 23, and 94 / 4 leaves 2 pixels
    // that are dropped.
    for (const int width : {92, 94}) {
        SCOPED_TRACE(width);
        CMappedBitmapButton::SetBitmapSource([width](unsigned id) {
            if (id != 7) return wxBitmap();
            wxImage image(width, 22);
            // The grey area must turn into the system's button face colour and the black corner
            // into its button text colour. Pixels (5, 5) and (0, 0) of the first image are read
            // below to check this.
            image.SetRGB(wxRect(0, 0, width, 22), 192, 192, 192);
            image.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 0);
            return wxBitmap(image);
        });
        auto* button = new CMappedBitmapButton;
        ASSERT_TRUE(button->SubclassAndLoad(4001, m_frame, 7));
        EXPECT_EQ(button->m_imageList.GetImageCount(), 4);
        int w = 0, h = 0;
        button->m_imageList.GetSize(0, w, h);
        EXPECT_EQ(w, 23);
        EXPECT_EQ(h, 22);
        EXPECT_EQ(button->GetSize(), wxSize(23, 22));
        const wxImage first = button->m_imageList.GetBitmap(0).ConvertToImage();
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
        EXPECT_EQ(wxColour(first.GetRed(5, 5), first.GetGreen(5, 5), first.GetBlue(5, 5)), face);
        EXPECT_EQ(wxColour(first.GetRed(0, 0), first.GetGreen(0, 0), first.GetBlue(0, 0)), text);
        // A failed load also empties the image list, so the four images of the earlier bitmap do
        // not remain.
        EXPECT_FALSE(button->LoadBitmap(8)) << "an unknown bitmap";
        EXPECT_EQ(button->m_imageList.GetImageCount(), 0);
    }
    CMappedBitmapButton::SetBitmapSource(nullptr);
    // The first true argument decides: it gives image 1, the second gives 2, the third 3, and none
    // gives 0.
    EXPECT_EQ(CMappedBitmapButton::ImageForState(true, true, true), 1);
    EXPECT_EQ(CMappedBitmapButton::ImageForState(false, true, true), 2);
    EXPECT_EQ(CMappedBitmapButton::ImageForState(false, false, true), 3);
    EXPECT_EQ(CMappedBitmapButton::ImageForState(false, false, false), 0);
}

std::vector<wxString> Column0(CReportListCtrl* list) {
    std::vector<wxString> out;
    for (int i = 0; i < list->GetItemCount(); ++i) out.push_back(list->GetItemText(i, 0));
    return out;
}

TEST_F(ControlTest, ReportListSelectsAllDeletesSelectedAndNumbersRows) {
    auto* list = new CReportListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    list->InsertColumn(0, "No");
    list->InsertColumn(1, "Text");
    // The return value is the row index counted from 0, while the text in column 0 counts from 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->AddNumberedRow(), i);
    EXPECT_EQ(Column0(list), (std::vector<wxString>{"1", "2", "3", "4", "5"}));

    list->SelectRow(1);
    list->SelectRow(2);
    // Rows 1 and 2 hold the texts 2 and 3. Once row 1 is gone the other selected row moves up, so
    // the deletion has to allow for shifting indexes. The remaining rows keep their numbers.
    list->DeleteSelectedItems();
    EXPECT_EQ(Column0(list), (std::vector<wxString>{"1", "4", "5"}));
    // numbering goes on from the rows appended so far
    EXPECT_EQ(list->AddNumberedRow(), 3);
    EXPECT_EQ(list->GetItemText(3, 0), "6");

    // The key alone changes nothing; with the second argument true it selects all four rows.
    list->HandleKeyUp('A', false);
    EXPECT_EQ(list->GetSelectedCount(), 0);
    list->HandleKeyUp('A', true);
    EXPECT_EQ(list->GetSelectedCount(), 4);

    // The result is true whether or not the text had to be written.
    EXPECT_TRUE(list->SetItemTextIfChanged(0, 1, "")) << "already empty";
    EXPECT_TRUE(list->SetItemTextIfChanged(0, 1, "x"));
    EXPECT_EQ(list->GetItemText(0, 1), "x");
    EXPECT_TRUE(list->SetItemTextIfChanged(0, 1, "x"));
}

}  // namespace
}  // namespace orv::test
