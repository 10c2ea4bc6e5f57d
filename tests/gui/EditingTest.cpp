// Editing a diagram with simulated mouse and keys, saving and reopening it, and solving
// the example. These need the model's editing, document file and solve; each test skips
// while that part of the model is not there yet.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "model/ElementList.h"
#include "model/IPowerSystem.h"
#include "model/PowerSystem.h"
#include "model/elements/IKaElement.h"
#include "model/elements/KaBus.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;

// The element lists the helpers walk, by kind number: the bus tools fill 1, and the line, fixed
// tap and regulating tools all fill 10. An element in a list missing here goes unnoticed by
// Describe and by the Properties test.
constexpr int kListKinds[] = {1, 10, 4, 5, 6, 3, 7, 8, 16, 9, 13, 15};

// Fixture for tests that edit through the diagram window and then check the model behind it. Input
// goes in through m_sim in window coordinates; results are read back from the element lists.
class EditingTest : public DocumentTest {
protected:
    static PowerSystem* Model(CKavlinDoc* doc) { return dynamic_cast<PowerSystem*>(doc->GetModel()); }
    // Returns -1 for a list that does not exist, which keeps it apart from an empty list with 0.
    static int Count(CKavlinDoc* doc, int kind) {
        ElementList* list = Model(doc)->FindElementList(kind);
        return list ? list->GetCount() : -1;
    }
    static std::map<int, int> Counts(CKavlinDoc* doc) {
        std::map<int, int> counts;
        for (int kind : kListKinds) counts[kind] = Count(doc, kind);
        return counts;
    }
    // Every element of the network: id, class tag, name, connections and data block.
    struct ElementFacts {
        int classTag;
        std::string name;
        int end0, end1;
        std::vector<double> data;
        // Compares every field, the doubles exactly, so a value that changes in its last digit on
        // the way through a file makes two networks differ.
        bool operator==(const ElementFacts&) const = default;
    };
    // Collects the facts by element id across all kinds. This relies on ids being unique in the
    // whole network: a second element with the same id would replace the first. Positions are not
    // recorded.
    static std::map<int, ElementFacts> Describe(CKavlinDoc* doc) {
        std::map<int, ElementFacts> facts;
        for (int kind : kListKinds) {
            ElementList* list = Model(doc)->FindElementList(kind);
            if (!list) continue;
            for (const auto& [id, element] : *list) {
                ElementFacts f{element->GetClassType(), element->GetName(), 0, 0, {}};
                // Elements without connections keep 0 and 0 as their ends.
                if (const int* ends = element->GetConnectionIds()) f.end0 = ends[0], f.end1 = ends[1];
                double* data = nullptr;
                LabelFlags* flags = nullptr;
                element->GetDataAndLabelFlags(&data, &flags);
                // The data pointer carries no length, so the number of values to copy is chosen by
                // kind: 10 for kind 1, 26 for kind 10, 11 for kind 3. Kinds 13 and 15 get 0 and
                // compare by their other fields. A count must not exceed the element's real block,
                // or the copy reads past its end.
                const int count = kind == 1 ? 10 : kind == 10 ? 26 : (kind == 4 || kind == 5 || kind == 6) ? 14
                                 : kind == 3 ? 11 : (kind == 7 || kind == 8 || kind == 9 || kind == 16) ? 2 : 0;
                if (data) f.data.assign(data, data + count);
                facts[id] = f;
            }
        }
        return facts;
    }
    // Clicks at a point of the diagram window (client coordinates).
    void ClickAt(CKavlinView* view, wxPoint client, bool twice = false) {
        // The simulator works in screen coordinates. Events are pumped before the click so that
        // the window has seen the pointer arrive.
        m_sim.MouseMove(view->GetWindow()->ClientToScreen(client));
        Pump(30);
        if (twice) m_sim.MouseDblClick();
        else m_sim.MouseClick();
        Pump(60);
    }
    void Choose(int tool) {
        // The command goes to whichever view is active, so the view under test must be the active
        // one when a tool is chosen.
        ASSERT_TRUE(App().GetMainFrame()->RouteToActiveView(tool));
    }
    // Starts the program and makes a new document; fails the test when either is missing.
    void StartWithNewDocument(CKavlinDoc*& doc, CKavlinView*& view) {
        // A failed ASSERT returns from this helper only. Callers therefore wrap it in
        // ASSERT_NO_FATAL_FAILURE, which keeps them from going on with null pointers.
        ASSERT_TRUE(Start());
        doc = NewDocument(200);
        ASSERT_NE(doc, nullptr);
        view = ViewOf(doc);
    }
    // Two vertical buses side by side, placed with the bus tool.
    void PlaceTwoBuses(CKavlinView* view) {
        // The bus tool stays chosen afterwards; a caller has to pick its next tool before clicking
        // again.
        Choose(ID_TOOL_BUS_VERTICAL);
        ClickAt(view, {200, 150});
        ClickAt(view, {500, 150});
    }

    wxUIActionSimulator m_sim;
};

TEST_F(EditingTest, EachToolPlacesItsElementWithTheMouse) {
    if (!ModelCanEdit()) GTEST_SKIP() << "the model's editing is not there yet";
    CKavlinDoc* doc = nullptr;
    CKavlinView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithNewDocument(doc, view));
    Pump(200);

    struct Placement {
        int tool;
        // Kind of the list that must grow by one when the tool is used.
        int list;
        std::vector<wxPoint> clicks;  // the last one a double click for the line tools
        // False for the arrowed line although it has two clicks: it is complete at its second
        // single click, while the other line tools take points until a double click.
        bool finishWithDoubleClick;
    };
    // The points lie apart so that a click meets empty diagram and not an element placed earlier.
    const Placement placements[] = {
        {ID_TOOL_BUS_VERTICAL, 1, {{100, 100}}, false},
        {ID_TOOL_BUS_VERTICAL, 1, {{400, 100}}, false},
        {ID_TOOL_BUS_HORIZONTAL, 1, {{600, 100}}, false},
        {ID_TOOL_LINE, 10, {{150, 300}, {300, 300}}, true},
        {ID_TOOL_FIXED_TAP, 10, {{150, 340}, {300, 340}}, true},
        {ID_TOOL_REGULATING, 10, {{150, 380}, {300, 380}}, true},
        {ID_TOOL_GENERATOR, 4, {{60, 450}}, false},
        {ID_TOOL_SYNC_COMPENSATOR, 5, {{160, 450}}, false},
        {ID_TOOL_SVC, 6, {{260, 450}}, false},
        {ID_TOOL_LOAD, 3, {{360, 450}}, false},
        {ID_TOOL_SHUNT, 7, {{460, 450}}, false},
        {ID_TOOL_CAPACITOR, 8, {{560, 450}}, false},
        {ID_TOOL_REACTOR, 9, {{660, 450}}, false},
        {ID_TOOL_VAR_CAPACITOR_BANK, 16, {{760, 450}}, false},
        {ID_TOOL_VAR_REACTOR_BANK, 16, {{860, 450}}, false},
        {ID_TOOL_FREE_DASHED_LINE, 13, {{100, 560}, {250, 600}}, true},
        {ID_TOOL_ARROWED_LINE, 13, {{300, 560}, {450, 600}}, false},
        {ID_TOOL_FREE_TEXT, 15, {{600, 600}}, false},
    };
    for (const Placement& p : placements) {
        Choose(p.tool);
        // Read anew for each tool because several share a list: the three tools of list 10 take it
        // from 0 to 1, 2 and 3.
        const int before = Count(doc, p.list);
        for (size_t i = 0; i < p.clicks.size(); ++i) {
            const bool last = i + 1 == p.clicks.size();
            ClickAt(view, p.clicks[i], last && p.finishWithDoubleClick);
        }
        // Exactly one more is required, so a tool that places two elements with one gesture fails
        // as well.
        EXPECT_TRUE(PumpUntil([&] { return Count(doc, p.list) == before + 1; }, 1000))
            << "tool " << p.tool << " placed nothing in list " << p.list;
    }
    EXPECT_TRUE(doc->IsModified());
    Choose(ID_TOOL_SELECTION);
}

TEST_F(EditingTest, ADoubleClickWithTheSelectionToolOpensThePropertiesOfEachElement) {
    if (!ModelCanEdit()) GTEST_SKIP() << "the model's editing is not there yet";
    CKavlinDoc* doc = nullptr;
    CKavlinView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithNewDocument(doc, view));
    Pump(200);
    const struct {
        int tool;
        std::vector<wxPoint> clicks;  // a line tool ends with a double click
    } placements[] = {
        {ID_TOOL_BUS_VERTICAL, {{200, 100}}},       {ID_TOOL_BUS_HORIZONTAL, {{500, 100}}},
        {ID_TOOL_LINE, {{150, 300}, {300, 300}}},    {ID_TOOL_FIXED_TAP, {{150, 340}, {300, 340}}},
        {ID_TOOL_REGULATING, {{150, 380}, {300, 380}}}, {ID_TOOL_GENERATOR, {{60, 450}}},
        {ID_TOOL_SYNC_COMPENSATOR, {{160, 450}}},    {ID_TOOL_SVC, {{260, 450}}},
        {ID_TOOL_LOAD, {{360, 450}}},                {ID_TOOL_SHUNT, {{460, 450}}},
        {ID_TOOL_CAPACITOR, {{560, 450}}},           {ID_TOOL_REACTOR, {{660, 450}}},
        {ID_TOOL_VAR_CAPACITOR_BANK, {{760, 450}}},  {ID_TOOL_VAR_REACTOR_BANK, {{860, 450}}},
        {ID_TOOL_FREE_DASHED_LINE, {{100, 560}, {250, 560}}}, {ID_TOOL_FREE_TEXT, {{600, 600}}},
    };
    for (const auto& p : placements) {
        Choose(p.tool);
        // With one point, the size test makes it a single click. With two, the first is a single
        // click and the second, where i + 1 equals 2, a double click that ends the line.
        for (size_t i = 0; i < p.clicks.size(); ++i) ClickAt(view, p.clicks[i], p.clicks.size() > 1 && i + 1 == p.clicks.size());
    }
    Choose(ID_TOOL_SELECTION);
    // a double click beside every element opens nothing
    ModalHook().Clear();
    // This point is clear of all the placements above. It shows that the dialogs below come from
    // the element that was hit and not from the double click as such.
    ClickAt(view, {1000, 700}, true);
    EXPECT_TRUE(ModalHook().Records().empty());

    // Bounding rectangles are in diagram coordinates and clicks in window coordinates, so the
    // scroll position is subtracted. It is read once, which holds as long as the diagram does not
    // scroll during the loop.
    const POINT scroll = view->GetScrollPosition();
    int elements = 0;
    for (int kind : kListKinds) {
        ElementList* list = Model(doc)->FindElementList(kind);
        if (!list || !list->MoveFirst()) continue;
        // Starts at 1 to enter the loop; GetNext then reports through it whether to go on.
        int more = 1, id = 0;
        while (more) {
            IKaElement* element = nullptr;
            list->GetNext(&more, &id, &element);
            if (!element) break;
            ++elements;
            const RECT r = *element->GetBoundingRect();
            SCOPED_TRACE(testing::Message() << "kind " << element->GetType(true) << " id " << id);
            // Cleared for each element, so the first record found below belongs to this double
            // click and not to the previous one.
            ModalHook().Clear();
            // Aims at the middle of the element: edges at 180 and 220 with the diagram scrolled by
            // 20 give a click at 180.
            ClickAt(view, wxPoint((r.left + r.right) / 2 - scroll.x, (r.top + r.bottom) / 2 - scroll.y), true);
            ASSERT_TRUE(PumpUntil([] { return !ModalHook().Records().empty(); }, 1000)) << "no Properties";
            const ModalRecord& shown = ModalHook().Records().front();
            // A record with a message would be a message box, such as an error; the Properties
            // dialog has a title and no message.
            EXPECT_TRUE(shown.message.empty()) << shown.message;
            EXPECT_FALSE(shown.title.empty());
        }
    }
    // Matches the 16 placements. Without this count, an element that was never placed or never
    // walked would go unnoticed, since the loop checks only what it finds.
    EXPECT_EQ(elements, 16);
}

TEST_F(EditingTest, ChoosingAnotherToolCancelsAHalfPlacedLineButTheSameToolDoesNot) {
    if (!ModelCanEdit()) GTEST_SKIP() << "the model's editing is not there yet";
    CKavlinDoc* doc = nullptr;
    CKavlinView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithNewDocument(doc, view));
    // Calls the view's mouse handlers directly, so the points reach the tool exactly as given,
    // with no pointer movement in between.
    auto press = [&](int x, int y) {
        view->OnLeftDown(wxPoint(x, y), MK_LBUTTON);
        view->OnLeftUp(wxPoint(x, y), 0);
    };
    Choose(ID_TOOL_LINE);
    press(100, 300);
    Choose(ID_TOOL_LINE);  // the same tool: the line goes on
    press(200, 300);
    view->OnLeftDoubleClick(wxPoint(300, 300), MK_LBUTTON);
    // One line through all three points. Had choosing the same tool ended it, the part begun at
    // 100 would count as a line of its own.
    EXPECT_EQ(Count(doc, 10), 1);

    press(100, 400);
    Choose(ID_TOOL_LOAD);  // another tool: the line ends where it is
    Choose(ID_TOOL_LINE);
    press(200, 400);
    view->OnLeftDoubleClick(wxPoint(300, 400), MK_LBUTTON);
    // The count goes from 1 to 3: the line begun at (100, 400) stays in the network when the load
    // tool ends it, and the points at 200 and 300 form a separate new line. Had the old line gone
    // on, there would be only 2.
    EXPECT_EQ(Count(doc, 10), 3);
}

TEST_F(EditingTest, DragContextMenuAndDelete) {
    if (!ModelCanEdit()) GTEST_SKIP() << "the model's editing is not there yet";
    CKavlinDoc* doc = nullptr;
    CKavlinView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithNewDocument(doc, view));
    Pump(200);
    PlaceTwoBuses(view);
    ASSERT_EQ(Count(doc, 1), 2);
    Choose(ID_TOOL_SELECTION);

    // find the first bus and grab it in its middle
    ElementList* buses = Model(doc)->FindElementList(1);
    ASSERT_NE(buses, nullptr);
    IKaElement* bus = nullptr;
    int id = 0, more = 0;
    ASSERT_TRUE(buses->MoveFirst());
    buses->GetNext(&more, &id, &bus);
    ASSERT_NE(bus, nullptr);
    // A copy and not the pointer, because the drag changes the element's rectangle and the old
    // values are needed for the comparison.
    const RECT before = *bus->GetBoundingRect();
    const POINT scroll = view->GetScrollPosition();
    const wxPoint grab((before.left + before.right) / 2 - scroll.x, (before.top + before.bottom) / 2 - scroll.y);

    // Placing the buses has already modified the document. Resetting the flag makes the later
    // check speak for the drag alone.
    doc->Modify(false);
    const wxPoint screen = view->GetWindow()->ClientToScreen(grab);
    m_sim.MouseMove(screen);
    Pump(50);
    m_sim.MouseDown();
    Pump(50);
    // Moves in five steps of 10 by 6 with events pumped between them, as a real drag would arrive.
    // The last step ends at (50, 30), which is the shift expected of the bus, with no snapping to
    // a grid.
    for (int step = 1; step <= 5; ++step) {
        m_sim.MouseMove(screen + wxPoint(10 * step, 6 * step));
        Pump(30);
    }
    m_sim.MouseUp();
    Pump(100);
    const RECT after = *bus->GetBoundingRect();
    EXPECT_EQ(after.left - before.left, 50);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_TRUE(doc->IsModified());

    // right click on the selected bus: the menu comes at the pointer; Delete removes it
    std::vector<wxString> items;
    // Stands in for the user at the context menu: it notes the labels and returns the id of the
    // chosen command, here Delete.
    CKavlinView::SetPopupHook([&](wxMenu& menu, const wxPoint&) {
        for (wxMenuItem* item : menu.GetMenuItems()) items.push_back(item->GetItemLabelText());
        return int(ID_ELEMENT_DELETE);
    });
    // The grab point plus the drag offset, so the pointer is over the bus at its new place.
    m_sim.MouseMove(screen + wxPoint(50, 30));
    Pump(50);
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return !items.empty(); }, 1000)) << "no context menu";
    EXPECT_EQ(items.size(), 5u);
    EXPECT_TRUE(PumpUntil([&] { return Count(doc, 1) == 1; }, 1000));

    // the Delete key deletes the selected element
    ASSERT_TRUE(buses->MoveFirst());
    // The bus that was held before has been deleted, so its pointer is replaced with the remaining
    // element before anything is read from it.
    buses->GetNext(&more, &id, &bus);
    ASSERT_NE(bus, nullptr);
    const RECT r = *bus->GetBoundingRect();
    // The click selects the bus, which the Delete key needs, and the selection tool is still the
    // chosen one from before the drag.
    ClickAt(view, wxPoint((r.left + r.right) / 2 - scroll.x, (r.top + r.bottom) / 2 - scroll.y));
    m_sim.Char(WXK_DELETE);
    EXPECT_TRUE(PumpUntil([&] { return Count(doc, 1) == 0; }, 1000));
}

TEST_F(EditingTest, SavingAndReopeningGivesTheSameNetwork) {
    if (!ModelCanEdit() || !ModelCanSaveDocuments()) GTEST_SKIP() << "the model's editing or file is not there yet";
    CKavlinDoc* doc = nullptr;
    CKavlinView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithNewDocument(doc, view));
    Pump(200);
    PlaceTwoBuses(view);
    Choose(ID_TOOL_LOAD);
    ClickAt(view, {230, 170});
    Choose(ID_TOOL_FREE_TEXT);
    ClickAt(view, {300, 400});
    Choose(ID_TOOL_SELECTION);
    ASSERT_EQ(Count(doc, 1), 2);
    // Taken before the save, as the document and its elements are gone by the time of the
    // comparison.
    const auto network = Describe(doc);

    const std::string path = TempDir() + "/edited.kq";
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path.c_str())));
    // An unmodified document also lets Close below go through without asking whether to save.
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(doc->Close());
    // Removing the last view deletes the document too, so doc and view must not be used from here
    // on. The reopened network then has to come from the file.
    doc->DeleteAllViews();
    Pump(100);

    auto* again = dynamic_cast<CKavlinDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path.c_str())));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Describe(again), network);
}

TEST_F(EditingTest, FunctionKeyFiveSolvesTheExample) {
    const std::string example = ExamplePath();
    if (!std::filesystem::exists(example) || !ModelCanSaveDocuments()) GTEST_SKIP() << "no example network yet";
    if (!ModelCanSolve(example)) GTEST_SKIP() << "the model's solve is not there yet";
    // The test changes the network, so it works on a copy and leaves the example itself untouched.
    const std::string copy = CopyOfExample(TempDir());
    ASSERT_TRUE(Start({"--no-splash", copy}));
    auto docs = App().GetDocManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    auto* doc = dynamic_cast<CKavlinDoc*>(docs[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Count(doc, 1), 14);
    std::vector<unsigned char> before, after;
    wxString error;
    // Taken before the solve, so that the comparison below shows whether results reached the
    // network and not only the modified flag.
    ASSERT_TRUE(doc->WriteToBytes(before, &error));

    CKavlinView* view = ViewOf(doc);
    // The key goes to the window with the focus, so the diagram must have it before F5 is sent.
    view->GetWindow()->SetFocus();
    Pump(100);
    m_sim.Char(WXK_F5);
    // The modified flag serves as the sign that the solve is done; the example was just opened and
    // has not been changed before.
    ASSERT_TRUE(PumpUntil([&] { return doc->IsModified(); }, 5000)) << "F5 did not solve the example";
    ASSERT_TRUE(doc->WriteToBytes(after, &error));
    EXPECT_NE(before, after) << "the solve wrote no results into the network";
    // the published solution of the case: bus 2 at 1.045 p.u. and -4.98 degrees, bus 14 at -16.04
    IKaElement* bus2 = Model(doc)->FindElementByName("Bus 2 HV", 1);
    IKaElement* bus14 = Model(doc)->FindElementByName("Bus 14 LV", 1);
    ASSERT_NE(bus2, nullptr);
    ASSERT_NE(bus14, nullptr);
    // The tolerances allow for rounding in the reference values: the voltage may lie between 1.043
    // and 1.047, and the angle of bus 2 between -5.03 and -4.93.
    EXPECT_NEAR(bus2->GetData()[KaBus::kVoltage], 1.045, 0.002);
    EXPECT_NEAR(bus2->GetData()[KaBus::kAngle], -4.98, 0.05);
    EXPECT_NEAR(bus14->GetData()[KaBus::kAngle], -16.04, 0.1);
}

}  // namespace
}  // namespace orv::test
