// Property dialogs opened from the diagram: an element placed in a document is selected
// with the mouse, "Properties ..." is chosen from its context menu, the dialog runs
// modally and a script fills it in.
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/menu.h>

#include <functional>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "app/dialogs/BranchDialogFields.h"
#include "app/dialogs/DlgBusProperties.h"
#include "app/dialogs/DlgFreeElement.h"
#include "app/dialogs/DlgGeneratorProperties.h"
#include "app/dialogs/DlgVarCondenserProperties.h"
#include "tests/gui/ModalScript.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Holds the two helpers that stand in for a user at the diagram. OpenProperties plays the whole
// mouse sequence, and Centre gives a point to click for elements whose drawn size the test does
// not compute itself.
class FromDiagramTest : public DocumentTest {
protected:
    // Selects the element under p and chooses "Properties ..." from its context menu.
    static void OpenProperties(CKavlinView* view, const wxPoint& p) {
        // The hook answers for the user: it gets the menu the view has built and returns the
        // chosen command id. Looking the label up first means that a menu without this entry gives
        // wxID_NONE, no dialog opens and the check of the script's titles fails. The lambda
        // captures nothing, so it may stay installed after this call returns.
        CKavlinView::SetPopupHook([](wxMenu& menu, const wxPoint&) {
            return menu.FindItem("Properties ...") != wxNOT_FOUND ? int(ID_ELEMENT_PROPERTIES) : int(wxID_NONE);
        });
        // Down and up at the same point make a plain click, not a drag, so the element is selected
        // before the right button asks for its menu. OnRightUp takes the point twice, in window
        // and in screen coordinates.
        view->OnLeftDown(p, MK_LBUTTON);
        view->OnLeftUp(p, 0);
        view->OnRightUp(p, view->GetWindow()->ClientToScreen(p), 0);
        Pump(50);
    }
    // Integer midpoint of the bounding rectangle: left 190 and right 201 give 391 / 2 = 195.
    static wxPoint Centre(IKaElement* e) {
        const RECT* r = e->GetBoundingRect();
        return wxPoint((r->left + r->right) / 2, (r->top + r->bottom) / 2);
    }
};

// Runs each element through the same two rounds, first Cancel and then OK, on one shared document.
// Because the elements stay in place between cases, the click points must each hit just the
// intended element.
TEST_F(FromDiagramTest, EachFamilyOpensFromTheContextMenuAndOkMarksTheDocument) {
    ASSERT_TRUE(Start());
    CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CKavlinView*>(doc->GetFirstView());
    auto* model = static_cast<PowerSystem*>(doc->GetModel());
    ASSERT_NE(model, nullptr);

    // a bus with a generator and a switched bank, and a line to a second bus
    POINT p{200, 100};
    auto* bus = new KaBus(model, model->MakeUniqueElementId(1), &p);
    ASSERT_TRUE(model->AddElement(bus));
    bus->GetData()[0] = 100;
    p = {400, 100};
    auto* other = new KaBus(model, model->MakeUniqueElementId(1), &p);
    ASSERT_TRUE(model->AddElement(other));
    p = {195, 110};
    auto* gen = new KaGenerator(model, model->MakeUniqueElementId(4), &p, 4);
    ASSERT_TRUE(model->AddElement(gen));
    p = {205, 125};
    auto* bank = new KaVarCapacitorBank(model, model->MakeUniqueElementId(16), &p, 16);
    ASSERT_TRUE(model->AddElement(bank));
    bank->GetSteps() = {{0, 4}};
    // Adds a branch and finishes it the way the mouse would, with a placement event at x 396, near
    // the second bus at 400. The event with first argument 3 is sent only if the first one left
    // the polyline unfinished. The end point has the same y as the start, so the branch runs
    // level, and the auto parameter keeps the concrete element type for the caller.
    const auto branch = [&](auto* made, int y) {
        POINT b{396, y};
        model->AddElement(made);
        made->OnPlacementEvent(0, 0, &b);
        if (!made->GetPolyline().IsFinished()) made->OnPlacementEvent(3, 0, &b);
        return made;
    };
    POINT start{204, 135};
    // The three branches run at y 135, 115 and 125. The 10 pixels between them let a click at x
    // 300, halfway between 204 and 396, pick one branch without touching its neighbours.
    auto* line = branch(new KaLine(model, model->MakeUniqueElementId(10), &start), 135);
    start = {204, 115};
    auto* fixed = branch(new KaFixedTapTransformer(model, model->MakeUniqueElementId(10), &start), 115);
    start = {204, 125};
    auto* reg = branch(new KaRegulatingTransformer(model, model->MakeUniqueElementId(10), &start), 125);
    p = {300, 300};
    auto* text = new KaFreeText(model, model->MakeUniqueElementId(15), &p);
    ASSERT_TRUE(model->AddElement(text));
    // Clears the modified flag after the network is built, since the first Cancel round expects an
    // unmodified document.
    doc->Modify(false);

    // One dialog to try: where to click, the caption expected, what to type, and a test on the
    // model that tells whether the typed value has arrived.
    struct Case {
        IKaElement* element;
        wxPoint at;
        const char* title;
        std::function<void(CPropertyDialog*)> fill;
        std::function<bool()> stored;
    };
    // The stored lambdas hold the local element pointers by reference and read the model, not the
    // dialog. Each typed value must differ from what the element holds beforehand; the bank, for
    // example, starts with the step {0, 4} and gets 7.
    const Case cases[] = {
        {bus, wxPoint(200, 130), "Bus Properties",
         [](CPropertyDialog* d) { Type(d, CDlgBusProperties::IDC_NAME, "Main"); },
         [&] { return bus->GetName() == "Main"; }},
        {gen, Centre(gen), "Generator Properties",
         [](CPropertyDialog* d) { Type(d, CDlgGeneratorProperties::IDC_PG, "123"); },
         [&] { return gen->GetData()[0] == 123.0; }},
        {line, wxPoint(300, 135), "Power Line Properties",
         [](CPropertyDialog* d) { Type(d, BranchDialogFields::IDC_R, "0.02"); },
         [&] { return line->GetData()[4] == 0.02; }},
        {fixed, wxPoint(300, 115), "Fixed Tap Transformer - Properties",
         [](CPropertyDialog* d) { Type(d, BranchDialogFields::IDC_X, "0.15"); },
         [&] { return fixed->GetData()[5] == 0.15; }},
        {reg, wxPoint(300, 125), "Regulating Transformer Properties",
         [](CPropertyDialog* d) { Type(d, BranchDialogFields::IDC_X, "0.25"); },
         [&] { return reg->GetData()[5] == 0.25; }},
        {text, Centre(text), "Free Element",
         [](CPropertyDialog* d) { Type(d, CDlgFreeElement::IDC_NAME, "Note"); },
         [&] { return text->GetName() == "Note" && LabelText(text, 0) == "Note"; }},
        {bank, Centre(bank), "Variable Condenser Properties",
         [](CPropertyDialog* d) { Type(d, CDlgVarCondenserProperties::IDC_VALUE_AT_0, "7"); },
         [&] { return bank->GetSteps().at(0).value == 7.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Cancel first: nothing stored, the document stays unmodified
        {
            ModalScript<CPropertyDialog> script([&](CPropertyDialog* d) {
                c.fill(d);
                PressCancel(d);
            });
            ModalHook().Clear();
            OpenProperties(view, c.at);
            // Comparing the whole list demands exactly one dialog with this caption, so a second
            // dialog or a wrong element fails here.
            ASSERT_EQ(script.titles, std::vector<wxString>{c.title});
            // Also shows that the value was not there from the start, which gives the same test
            // after OK its meaning.
            EXPECT_FALSE(c.stored());
            EXPECT_FALSE(doc->IsModified());
        }
        {
            // Stays false if the script does not run or if OK is refused, so a dialog that rejects
            // the typed value is told apart from one that fails to store it.
            bool ended = false;
            ModalScript<CPropertyDialog> script([&](CPropertyDialog* d) {
                c.fill(d);
                ended = PressOk(d);
            });
            ModalHook().Clear();
            OpenProperties(view, c.at);
            ASSERT_EQ(script.titles, std::vector<wxString>{c.title});
            EXPECT_TRUE(ended);
            EXPECT_TRUE(c.stored());
            EXPECT_TRUE(doc->IsModified());
            // The next case begins with Cancel and needs an unmodified document again.
            doc->Modify(false);
        }
    }
}

}  // namespace
}  // namespace orv::test
