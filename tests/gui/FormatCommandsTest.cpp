// The Format commands and the element's Format command in a running program: the
// defaults for new elements with "Set as default" kept for the next start, the
// background of every window of the document, and an element's own line colour.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>

#include "app/Resource.h"
#include "app/controls/ColourPicker.h"
#include "app/dialogs/DlgBackgroundColor.h"
#include "app/dialogs/DlgFont.h"
#include "app/dialogs/DlgLineFillFont.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "model/ElementList.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaElement.h"
#include "tests/gui/dialogs/DialogFixture.h"
#include "tests/gui/ModalActions.h"

namespace orv::test {
namespace {

using namespace orv::app;
using D = CDlgLineFillFont;

// The colour the screen shows at a point of a window.
COLORREF PixelAt(wxWindow* window, wxPoint client) {
    // Reads the real screen rather than the window's own buffer, so the window must be on top and
    // already painted. The result is packed as a COLORREF to compare directly with the model's
    // colours.
    const wxColour c = ScreenPixel(window->ClientToScreen(client));
    return RGB(c.Red(), c.Green(), c.Blue());
}

// Drives the views directly with commands and mouse calls, while m_actions holds the scripts that
// operate the modal dialogs those calls open.
class FormatCommandsTest : public DocumentTest {
protected:
    static PowerSystem* Model(CKavlinDoc* doc) { return dynamic_cast<PowerSystem*>(doc->GetModel()); }
    static void Command(CKavlinView* view, int id) {
        // The event is offered locally and does not climb to parent windows, so the test reaches
        // the chosen view whichever window is active. The short pump lets follow-up events run
        // before the next step.
        wxCommandEvent command(wxEVT_MENU, id);
        view->ProcessEventLocally(command);
        Pump(30);
    }
    // A vertical bus placed with the bus tool at a diagram point; the selection tool after.
    static KaElement* PlaceBus(CKavlinDoc* doc, CKavlinView* view, wxPoint at) {
        ElementList* buses = Model(doc)->FindElementList(1);
        // The model may have no list for this kind yet, which counts as zero; the list is
        // therefore fetched again after the click.
        const int before = buses ? buses->GetCount() : 0;
        Command(view, ID_TOOL_BUS_VERTICAL);
        view->OnLeftDown(at, MK_LBUTTON);
        view->OnLeftUp(at, 0);
        // Going back to the selection tool keeps the caller's next click from placing another bus.
        Command(view, ID_TOOL_SELECTION);
        buses = Model(doc)->FindElementList(1);
        // Exactly one new element must have appeared; otherwise the caller gets nullptr and its
        // assertion stops the test.
        if (!buses || buses->GetCount() != before + 1) return nullptr;
        KaElement* found = nullptr;
        for (const auto& [id, element] : *buses) {
            auto* e = dynamic_cast<KaElement*>(element);
            const RECT* r = e ? e->GetBoundingRect() : nullptr;
            // PtInRect leaves out the right and bottom edges, so a point 5 units lower is tried as
            // well as the point itself. If several elements match, the last one in the list wins.
            if (r && PtInRect(*r, POINT{at.x, at.y + 5})) found = e;
            if (r && PtInRect(*r, POINT{at.x, at.y})) found = e;
        }
        return found;
    }
    ModalActions m_actions;
};

// Gives the bus name a font with unusual attributes, then changes only colour and width in the
// dialog. The font must come back equal in every field the comparison covers, which shows that
// pressing OK does not rewrite fonts nobody touched.
TEST_F(FormatCommandsTest, ElementFormatRecoloursTheElementAndKeepsItsFontsOnAnUntouchedFont) {
    if (!ModelCanEdit()) GTEST_SKIP() << "the model's editing is not there yet";
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    KaElement* bus = PlaceBus(doc, view, {200, 150});
    ASSERT_NE(bus, nullptr);
    PrimitiveText* name = bus->GetLabel(0);
    ASSERT_NE(name, nullptr);
    // A copy is changed and handed back through SetFont, and it stays unchanged as the expected
    // value for the comparison at the end.
    LOGFONT special = *name->GetFont();
    special.lfItalic = 1;
    special.lfUnderline = 1;
    special.lfStrikeOut = 1;
    name->SetFont(&special);
    // Placing the bus may have marked the document, so the flag is cleared to let the later check
    // speak for the format command alone.
    doc->Modify(false);

    const COLORREF red = RGB(255, 0, 0);
    // The script has to be queued before the right click, because the dialog is modal and runs
    // inside that call. It captures by reference, so the locals it uses must outlive the dialog.
    m_actions.Queue([&](wxDialog* dialog) {
        ModalActions::Initialise(dialog);
        EXPECT_EQ(dialog->GetTitle(), "Line, Fill  And Font Properties");
        auto* items = Ctrl<wxChoice>(dialog, D::IDC_ITEM);
        EXPECT_EQ(items->GetCount(), 2u);
        EXPECT_EQ(items->GetString(0), "Bus Name");
        Ctrl<CColourPicker>(dialog, D::IDC_COLOUR)->SetColour(red);
        Ctrl<wxTextCtrl>(dialog, D::IDC_LINE_WIDTH)->ChangeValue("3");
        Click(dialog, wxID_OK);
        return ModalActions::ResultOf(dialog);
    });
    // Stands in for the user's choice in the context menu, returning the command to run.
    // DocumentTest::TearDown removes the hook.
    CKavlinView::SetPopupHook([](wxMenu&, const wxPoint&) { return int(ID_ELEMENT_FORMAT); });
    const RECT box = *bus->GetBoundingRect();
    const wxPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    view->OnLeftDown(centre, MK_LBUTTON);  // the menu is for the selected element
    view->OnLeftUp(centre, 0);
    view->OnRightUp(centre, view->GetWindow()->ClientToScreen(centre), 0);
    Pump(50);
    // Stops here if no dialog took the script, since the checks below would then look at an
    // unformatted bus.
    ASSERT_TRUE(m_actions.AllUsed()) << "the format dialog did not open";
    EXPECT_EQ(bus->GetColor(), red);
    EXPECT_EQ(bus->GetLineWidth(), 3);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(*bus->GetLabel(0)->GetFont(), special) << "italic, underline and strike-out survive";

    // deselected, the bar is drawn in its new colour
    view->OnLeftDown({900, 600}, MK_LBUTTON);
    view->OnLeftUp({900, 600}, 0);
    // The pixels are read from the screen, where a window lying on top would hide the bar.
    App().GetMainFrame()->Raise();
    Pump(300);
    bool sawRed = false;
    // Every column of every second row is scanned and the search ends at the first exact match, so
    // the bar's precise place in its box does not matter.
    for (int y = box.top; y < box.bottom && !sawRed; y += 2)
        for (int x = box.left; x < box.right && !sawRed; ++x)
            sawRed = PixelAt(view->GetWindow(), {x, y}) == red;
    EXPECT_TRUE(sawRed) << "no red on the screen inside the bus";
}

// Runs the dialog twice, first cancelled and then accepted with "Set as default", and follows the
// accepted values through the model, the stored settings, a new bus and a restarted program.
TEST_F(FormatCommandsTest, DefaultsReachNewElementsAndSetAsDefaultLastsToTheNextStart) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    CKavlinView* view = ViewOf(doc);
    IPowerSystem* model = doc->GetModel();
    const COLORREF green = RGB(0, 147, 0);
    const COLORREF plum = RGB(72, 0, 72);

    // Cancel changes nothing
    m_actions.Queue([](wxDialog* dialog) {
        ModalActions::Initialise(dialog);
        // RGB(1, 1, 1) differs from the expected starting colour 0, so a cancelled change that
        // still reached the model would show.
        Ctrl<CColourPicker>(dialog, D::IDC_COLOUR)->SetColour(RGB(1, 1, 1));
        return int(wxID_CANCEL);
    });
    Command(view, ID_FORMAT_FONT_AND_COLOR);
    EXPECT_EQ(model->GetLineColor(), 0u);
    EXPECT_FALSE(doc->IsModified());

    m_actions.Queue([&](wxDialog* dialog) {
        ModalActions::Initialise(dialog);
        auto* items = Ctrl<wxChoice>(dialog, D::IDC_ITEM);
        // With no element chosen there is a single entry for all fonts, unlike the dialog of a
        // bus, which also lists its name label.
        EXPECT_EQ(items->GetCount(), 1u);
        EXPECT_EQ(items->GetStringSelection(), "All Fonts");
        EXPECT_EQ(Ctrl<wxTextCtrl>(dialog, D::IDC_LINE_WIDTH)->GetValue(), "1") << "width 0 shows 1";
        Ctrl<CColourPicker>(dialog, D::IDC_COLOUR)->SetColour(green);
        Ctrl<wxTextCtrl>(dialog, D::IDC_LINE_WIDTH)->ChangeValue("3");
        Ctrl<wxCheckBox>(dialog, D::IDC_SET_DEFAULT)->SetValue(true);
        // This click opens the font dialog inside the current one. The second queued script
        // answers it before control comes back here for the OK click, so the two scripts must be
        // queued in this order.
        Click(dialog, D::IDC_SELECT_FONT);
        Click(dialog, wxID_OK);
        return ModalActions::ResultOf(dialog);
    });
    m_actions.Queue([&](wxDialog* dialog) {
        ModalActions::Initialise(dialog);
        Ctrl<wxTextCtrl>(dialog, CDlgFont::IDC_SIZE_EDIT)->ChangeValue("12");
        Ctrl<CColourPicker>(dialog, CDlgFont::IDC_COLOUR)->SetColour(plum);
        Click(dialog, wxID_OK);
        return ModalActions::ResultOf(dialog);
    });
    Command(view, ID_FORMAT_FONT_AND_COLOR);
    ASSERT_TRUE(m_actions.AllUsed());
    EXPECT_EQ(model->GetLineColor(), green);
    EXPECT_EQ(model->GetLineWidth(), 3);
    EXPECT_EQ(model->GetFontColor(), plum);
    ASSERT_NE(model->GetLabelLogFont(), nullptr);
    // A negative height is a character height in pixels: 12 points at 96 dots per inch is 12 * 96
    // / 72 = 16, hence -16.
    EXPECT_EQ(model->GetLabelLogFont()->lfHeight, -16);
    EXPECT_TRUE(doc->IsModified()) << "the defaults are stored in the document";

    // stored for the next start
    EXPECT_EQ(App().GetLineWidthSetting(), 3);
    COLORREF line = 0, font = 0, background = 0;
    App().GetColorSettings(line, font, background);
    EXPECT_EQ(line, green);
    EXPECT_EQ(font, plum);
    // The fallback values 0 and an empty string differ from what is expected, so a key that was
    // never written fails the check.
    EXPECT_EQ(App().GetProfile().Read("/VisualSettings/Height", 0L), -16);
    EXPECT_EQ(App().GetProfile().Read("/VisualSettings/FaceName", wxString()),
              wxString(GetFaceName(*model->GetLabelLogFont())));

    // Only this part needs the model's editing; the checks on settings and restart run without it.
    if (ModelCanEdit()) {
        KaElement* bus = PlaceBus(doc, view, {200, 150});
        ASSERT_NE(bus, nullptr);
        EXPECT_EQ(bus->GetColor(), green);
        EXPECT_EQ(bus->GetLineWidth(), 3);
        ASSERT_NE(bus->GetLabel(0), nullptr);
        EXPECT_EQ(bus->GetLabel(0)->GetColor(), plum);
        EXPECT_EQ(bus->GetLabel(0)->GetFont()->lfHeight, -16);
    }

    // Restarting inside the test keeps the settings file, which only SetUp deletes. The document,
    // view and model pointers from the first run must not be used after this.
    Stop();
    ASSERT_TRUE(Start());
    CKavlinDoc* next = NewDocument(200);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetModel()->GetLineColor(), green);
    EXPECT_EQ(next->GetModel()->GetFontColor(), plum);
    EXPECT_EQ(next->GetModel()->GetLineWidth(), 3);
}

// The command goes to the second window only, so the first window can change colour only if the
// new value is passed on to all views of the document.
TEST_F(FormatCommandsTest, BackgroundColourRepaintsEveryWindowOfTheDocument) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument(200);
    ASSERT_NE(doc, nullptr);
    CKavlinView* first = ViewOf(doc);
    Command(first, ID_WINDOW_NEW);
    Pump(200);
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    auto* second = dynamic_cast<CKavlinView*>(doc->GetViewsVector().back());
    ASSERT_NE(second, nullptr);
    // Clears the flag so that the later check proves the colour change itself marks the document.
    doc->Modify(false);

    const COLORREF navy = RGB(0, 0, 139);
    m_actions.Queue([&](wxDialog* dialog) {
        ModalActions::Initialise(dialog);
        EXPECT_EQ(dialog->GetTitle(), "Set Background Color");
        auto* picker = Ctrl<CColourPicker>(dialog, CDlgBackgroundColor::IDC_COLOUR);
        // The picker has to start at the present background, white, before the script replaces it.
        EXPECT_EQ(picker->GetColour(), 0xFFFFFFu);
        picker->SetColour(navy);
        Ctrl<wxCheckBox>(dialog, CDlgBackgroundColor::IDC_SET_DEFAULT)->SetValue(true);
        Click(dialog, wxID_OK);
        return ModalActions::ResultOf(dialog);
    });
    Command(second, ID_FORMAT_BACKGROUND_COLOR);
    ASSERT_TRUE(m_actions.AllUsed());
    EXPECT_EQ(first->GetBackgroundColor(), navy);
    EXPECT_EQ(second->GetBackgroundColor(), navy);
    EXPECT_EQ(doc->GetModel()->GetBackgroundColor(), navy);
    EXPECT_TRUE(doc->IsModified());
    COLORREF line = 0, font = 0, background = 0;
    App().GetColorSettings(line, font, background);
    EXPECT_EQ(background, navy);

    for (CKavlinView* view : {first, second}) {
        // Each window in turn is brought to the front and given time to paint, because the check
        // reads the screen and the two windows may cover each other.
        view->GetFrame()->Raise();
        if (auto* child = dynamic_cast<wxMDIChildFrame*>(view->GetFrame())) child->Activate();
        Pump(300);
        EXPECT_EQ(PixelAt(view->GetWindow(), {700, 450}), navy);  // clear of the floating palette
    }
}

}  // namespace
}  // namespace orv::test
