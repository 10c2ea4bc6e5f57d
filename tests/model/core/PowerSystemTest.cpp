/*
 * Checks the model as the container of the elements: its settings, the ids it hands out, filing
 * and removal, searches, the extent and the repaint area. An id is a number shifted left by 8 with
 * the kind in the low byte, and that byte leads every lookup to its list. All but the last test
 * run on the fixture's fresh model, where the recording view and notifier tell a silent refusal
 * from a reported one. Elements still filed are deleted with the model; refused or removed ones
 * have to be deleted by the test.
 */
#include "tests/model/TestNetwork.h"
#include "model/elements/KaFreeText.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

// A scripted source of id numbers; when the script runs out it counts upward.
std::function<int()> Script(std::vector<int> numbers) {
    // The queue and the counter are held by shared pointers because std::function copies its
    // target: every copy then draws from the same script, and the state outlives this function.
    auto queue = std::make_shared<std::deque<int>>(numbers.begin(), numbers.end());
    auto next = std::make_shared<int>(1000);
    return [queue, next]() {
        // Counting up from 1000 keeps a caller that draws until it finds a free id from running
        // dry.
        if (queue->empty()) return (*next)++;
        const int n = queue->front();
        queue->pop_front();
        return n;
    };
}

// ---- construction and settings ----

TEST_F(ModelFixture, FreshModelHasTheDefaultSettings) {
    EXPECT_TRUE(model->IsAvailable());
    EXPECT_EQ(model->GetBackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(model->GetLineColor(), 0u);
    EXPECT_EQ(model->GetFontColor(), 0u);
    EXPECT_EQ(model->GetLineWidth(), 0);
    EXPECT_EQ(model->GetBaseMVA(), 100.0);
    EXPECT_STREQ(model->GetPVOutputFile(), "");
    EXPECT_STREQ(model->GetRuntimeClass()->className, "PowerSystem");
    EXPECT_EQ(model->GetRuntimeClass()->schema, 0u);

    // There are two fonts: this one, height -11, goes to the labels of new elements, while
    // GetLabelFont, height -14, is the one Draw selects for the symbols.
    const LOGFONT& lf = *model->GetLabelLogFont();
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfQuality, 2);
    EXPECT_EQ(lf.lfPitchAndFamily, 18);
    EXPECT_EQ(GetFaceName(lf), "Arial");
    EXPECT_EQ(model->GetLabelFont()->lfHeight, -14);
    EXPECT_EQ(GetFaceName(*model->GetLabelFont()), "Arial");
    EXPECT_EQ(model->GetEditState(), 1);
}

TEST_F(ModelFixture, PlacingConstructorTakesTheSettingsOfItsTime) {
    model->SetLineColor(0x123456);
    model->SetLineWidth(3);
    model->SetBackgroundColor(0x00AA00);
    model->SetFontColor(0x0000BB);
    LOGFONT lf = MakeLogFont(-20, "Courier New", 700);
    model->SetLabelLogFont(&lf);

    ProbeElement* bus = AddProbe(1, 1, {0, 0}, {4, 40}, 1);
    ProbeElement* load = AddProbe(3, 1, {0, 0}, {4, 40}, 1);
    model->SetLineColor(0x999999);  // later elements only

    EXPECT_EQ(bus->GetPen(), Pen::Solid(3, 0x123456));
    EXPECT_EQ(bus->GetBrush(), Brush::Solid(0x123456));  // a bus is filled with its line colour
    EXPECT_EQ(load->GetBrush(), Brush::Solid(0x00AA00));
    EXPECT_EQ(load->GetLabel(0)->GetColor(), 0x0000BBu);
    EXPECT_EQ(*load->GetLabel(0)->GetFont(), lf);
    EXPECT_EQ(load->GetColor(), 0x123456u);
}

TEST_F(ModelFixture, PvOutputPathNullEmptiesIt) {
    model->SetPVOutputFile("/tmp/pv.txt");
    EXPECT_STREQ(model->GetPVOutputFile(), "/tmp/pv.txt");
    // Null stands for no path and reads back as an empty string, so the result can be used as a C
    // string either way.
    model->SetPVOutputFile(nullptr);
    EXPECT_STREQ(model->GetPVOutputFile(), "");
}

// ---- element ids ----

TEST_F(ModelFixture, IdCarriesTheListKindInItsLowByteAndAZeroDrawCountsAsOne) {
    // Number 0 becomes 1, which gives 0x101; 32767, the largest number, gives 0x7FFF10.
    model->SetElementIdSource(Script({0}));
    EXPECT_EQ(model->MakeUniqueElementId(1), 0x101);
    model->SetElementIdSource(Script({32767}));
    EXPECT_EQ(model->MakeUniqueElementId(16), (32767 << 8) | 16);

    model->SetElementIdSource({});  // the model's own generator
    for (int kind : {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16, 17}) {
        const int id = model->MakeUniqueElementId(kind);
        EXPECT_EQ(id & 0xFF, kind);
        EXPECT_GE(id >> 8, 1);
        EXPECT_LE(id >> 8, 32767);
    }
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(ModelFixture, IdIsDrawnAgainWhileTheListHoldsIt) {
    AddProbe(10, 5);
    AddProbe(10, 6);
    // 5 and 6 are taken, so the first three draws are rejected and 9 gives 0x90A.
    model->SetElementIdSource(Script({5, 6, 5, 9}));
    EXPECT_EQ(model->MakeUniqueElementId(10), MakeId(9, 10));
    // An id of another list does not block this one.
    model->SetElementIdSource(Script({5}));
    EXPECT_EQ(model->MakeUniqueElementId(3), MakeId(5, 3));
}

TEST_F(ModelFixture, IdOfAKindWithoutAListIsRefused) {
    model->SetElementIdSource(Script({4, 4}));
    // Kinds 14 and 12 are mapped to 13 and 10. The low byte is that of the list, so a later lookup
    // by this id reaches the right one.
    EXPECT_EQ(model->MakeUniqueElementId(14), MakeId(4, 13));  // an arrowed line is a free line
    EXPECT_EQ(model->MakeUniqueElementId(12), MakeId(4, 10));
    EXPECT_TRUE(notifier.Empty());
    // 0 is the failure result; GetElementById finds nothing under it.
    EXPECT_EQ(model->MakeUniqueElementId(18), 0);
    EXPECT_THAT(notifier.Texts(), ElementsAre("PowerSystem::GetElementList nije zavrsen"));
}

TEST_F(ModelFixture, FullListRefusesANewIdInsteadOfLooping) {
    // Every number of kind 16 is taken; kind 17 shares the list but not the low byte.
    model->SetElementIdSource(Script({7}));
    // Filing straight into the list skips what AddElement adds for each of these thousands of
    // elements, namely a name and a repaint of the whole view.
    for (int n = 1; n <= PowerSystem::kMaxIdNumber; ++n) {
        if (n == 12345) continue;
        model->GetElementList(16)->Add(MakeId(n, 16),
                                       new ProbeElement(model, MakeId(n, 16), {}, {}, 16));
    }
    // The script gives 7 and then counts from 1000 upward, so every draw before 12345 meets a
    // taken id.
    EXPECT_EQ(model->MakeUniqueElementId(16), MakeId(12345, 16));  // the one gap is found
    model->GetElementList(16)->Add(MakeId(12345, 16),
                                   new ProbeElement(model, MakeId(12345, 16), {}, {}, 16));
    EXPECT_TRUE(notifier.Empty());

    EXPECT_EQ(model->MakeUniqueElementId(16), 0);
    EXPECT_EQ(notifier.Messages().size(), 1u);
    // An id of kind 17 ends in 0x11 instead of 0x10, so none of the filed ids can equal it.
    EXPECT_NE(model->MakeUniqueElementId(17), 0);
}

// ---- adding, naming, lookups, removal ----

TEST_F(ModelFixture, AddElementNamesAndCountsByListKind) {
    // Four of these kinds get a name with a running number; the other four are filed with an empty
    // one. Names are compared exactly, so the space before the number, which buses and lines lack,
    // counts too.
    struct Case {
        int kind;
        const char* firstName;
        const char* secondName;
    };
    const Case cases[] = {
        {1, "Bus1", "Bus2"},           {10, "Line1", "Line2"},
        {13, "Coridoe Line 1", "Coridoe Line 2"},
        {15, "Free Text 1", "Free Text 2"},
        {3, "", ""},                   {4, "", ""},  {9, "", ""}, {16, "", ""},
    };
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProbeElement* a = AddProbe(c.kind, 1);
        ProbeElement* b = AddProbe(c.kind, 2);
        total += 2;
        EXPECT_EQ(a->GetName(), c.firstName);
        EXPECT_EQ(b->GetName(), c.secondName);
        EXPECT_EQ(model->GetElementList(c.kind)->GetCount(), 2);
    }
    EXPECT_EQ(model->GetElementCount(), total);
    EXPECT_EQ(model->GetBusCount(), 2);
    EXPECT_EQ(model->GetLineCount(), 2);
    AddProbe(1, 3);
    EXPECT_EQ(model->GetElementById(MakeId(3, 1))->GetName(), "Bus3");
    // Every placing repaints the whole view.
    EXPECT_EQ(view.WholeInvalidations(), total + 1);
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(ModelFixture, AddElementRefusesAnUnknownListKindAndATakenId) {
    auto* stray = new ProbeElement(model, MakeId(1, 2), {}, {}, 2);
    EXPECT_FALSE(model->AddElement(stray));
    EXPECT_THAT(notifier.Texts(), ElementsAre("PowerSystem::AddElement nije zavrsen"));
    stray->Delete();

    AddProbe(3, 4);
    auto* twin = new ProbeElement(model, MakeId(4, 3), {}, {}, 3);
    // Id 0x403 is already filed in list 3. A refused element stays with the caller, which is why
    // both the stray and the twin are deleted by hand.
    EXPECT_FALSE(model->AddElement(twin));
    EXPECT_EQ(model->GetElementList(3)->GetCount(), 1);
    EXPECT_EQ(model->GetElementCount(), 1);
    twin->Delete();
}

TEST_F(ModelFixture, GetElementByIdFindsEveryListAndNothingForZeroMinusOneOrStrangers) {
    std::vector<IKaElement*> placed;
    for (int kind : {1, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16, 17})
        placed.push_back(AddProbe(kind, 77));
    for (IKaElement* e : placed)
        EXPECT_EQ(model->GetElementById(e->GetID()), e);
    EXPECT_EQ(model->GetElementById(0), nullptr);
    EXPECT_EQ(model->GetElementById(-1), nullptr);
    EXPECT_EQ(model->GetElementById(MakeId(78, 1)), nullptr);
    // An id whose low byte names no list (e.g. read from a file) finds nothing, silently.
    EXPECT_EQ(model->GetElementById(MakeId(77, 2)), nullptr);
    // The low byte of 0x4DC8 is 200. A lookup passes over an unknown kind in silence, while
    // AddElement and MakeUniqueElementId report it.
    EXPECT_EQ(model->GetElementById(MakeId(77, 200)), nullptr);
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(ModelFixture, RemoveElementByIdTakesTheEntryButLeavesTheElement) {
    ProbeElement* text = AddProbe(15, 3);
    bool deleted = false;
    text->onDeath = [&](ProbeElement&) { deleted = true; };
    model->RemoveElementById(text->GetID());
    EXPECT_EQ(model->GetElementById(text->GetID()), nullptr);
    EXPECT_EQ(model->GetElementList(15)->GetCount(), 0);
    EXPECT_FALSE(deleted);
    // With the removal the probe belongs to the test; without this call nothing would delete it.
    text->Delete();
    EXPECT_TRUE(deleted);
    model->RemoveElementById(MakeId(3, 2));  // no list: nothing
    model->RemoveElementById(0);
    EXPECT_TRUE(notifier.Empty());
}

TEST_F(ModelFixture, ConnectToElementTellsTheTarget) {
    ProbeElement* line = AddProbe(10, 1, {5, 5}, {50, 5});
    const POINT end1{50, 5};
    // The given point picks the end: (50, 5) is end 1, so slot 1 takes the id. Only the target is
    // looked up; bus 0x901 does not exist in this model.
    EXPECT_TRUE(model->ConnectToElement(line->GetID(), MakeId(9, 1), &end1));
    EXPECT_EQ(line->GetConnectionIds()[1], MakeId(9, 1));
    EXPECT_FALSE(model->ConnectToElement(MakeId(2, 10), MakeId(9, 1), &end1));
}

TEST_F(ModelFixture, SelectElementListRemembersTheEnumeration) {
    AddProbe(16, 1);
    ElementList* banks = model->SelectElementList(17);
    EXPECT_EQ(banks, model->GetElementList(16));
    EXPECT_EQ(banks->GetCount(), 1);
    EXPECT_EQ(model->SelectElementList(14), nullptr);
}

// ---- searches ----

TEST_F(ModelFixture, NearestSearchStopsAtTheFirstElementWithinReach) {
    // Squared distances from (0, 0): 40 for the lower id, 10 for the higher one.
    ProbeElement* first = AddProbe(1, 10, {2, 6}, {2, 6});
    AddProbe(1, 20, {1, 3}, {1, 3});
    const POINT p{0, 0};
    POINT nearest{};
    int id = 0;
    // The reach for buses is a squared distance of 50. The lower id is tried first and its 40 is
    // enough, so the nearer bus with 10 is never considered.
    ASSERT_TRUE(model->FindNearestElement(&p, 1, &nearest, &id));
    EXPECT_EQ(id, first->GetID());
    EXPECT_EQ(nearest, (POINT{2, 6}));
}

TEST_F(ModelFixture, NearestSearchReachDependsOnTheKind) {
    struct Case {
        int kind;
        POINT at;  // single-point element; distance from the origin
        bool found;
    };
    const Case cases[] = {
        {4, {15, 0}, true},   // 225 < 226
        {4, {15, 1}, false},  // 226
        {1, {7, 1}, true},    // 50 <= 50
        {1, {7, 2}, false},   // 53
        {3, {5, 5}, true},    // 50
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.at.x << "," << c.at.y);
        ProbeElement* e = AddProbe(c.kind, number++, c.at, c.at);
        const POINT origin{0, 0};
        int id = 0;
        // The point may be null when only the id is wanted.
        EXPECT_EQ(model->FindNearestElement(&origin, c.kind, nullptr, &id), c.found);
        model->RemoveElementById(e->GetID());
        e->Delete();
    }
}

TEST_F(ModelFixture, NearestSearchTakesTheLaterOfEqualDistancesBeforeReach) {
    // 100 and 100: both beyond reach, the later one (equal counts) is the running result;
    // the search still fails.
    AddProbe(1, 1, {10, 0}, {10, 0});
    AddProbe(1, 2, {0, 10}, {0, 10});
    const POINT origin{0, 0};
    int id = 0;
    EXPECT_FALSE(model->FindNearestElement(&origin, 1, nullptr, &id));
    // The id is written even though the search failed, so a caller must test the return value
    // before using it.
    EXPECT_EQ(id, MakeId(2, 1));
}

TEST_F(ModelFixture, FindElementAtTakesTheFirstHitInIdOrder) {
    // Both boxes cover (15, 15). Number 9 is filed first, but number 2 has the lower id and wins.
    AddProbe(3, 9, {0, 0}, {20, 20});
    ProbeElement* low = AddProbe(3, 2, {10, 10}, {30, 30});
    const POINT p{15, 15};
    IKaElement* hit = nullptr;
    ASSERT_TRUE(model->FindElementAt(&p, 3, &hit));
    EXPECT_EQ(hit, low);
    const POINT outside{100, 100};
    EXPECT_FALSE(model->FindElementAt(&outside, 3, &hit));
    // A miss overwrites the earlier hit with null.
    EXPECT_EQ(hit, nullptr);
}

TEST_F(ModelFixture, FindElementEndAtResumesAfterEachHit) {
    const RECT bar{98, 100, 102, 140};
    ProbeElement* a = AddProbe(10, 3, {95, 120}, {300, 120});   // end 0 at the left edge
    AddProbe(10, 5, {200, 120}, {300, 120});                    // nowhere near
    ProbeElement* c = AddProbe(10, 8, {300, 130}, {104, 138});  // end 1 at the right edge
    ProbeElement* taken = AddProbe(10, 9, {99, 110}, {300, 110});
    taken->SetConnectedId(0, MakeId(1, 1));  // an attached end is never free

    // The position is a cursor kept by the caller: it starts at 0, each hit leaves it where the
    // next call resumes, and a search that finds no more sets it back to 0.
    int position = 0;
    IKaElement* found = nullptr;
    int end = 99;
    ASSERT_TRUE(model->FindElementEndAt(&position, 10, &bar, &found, &end));
    EXPECT_EQ(found, a);
    EXPECT_EQ(end, 0);
    ASSERT_TRUE(model->FindElementEndAt(&position, 10, &bar, &found, &end));
    EXPECT_EQ(found, c);
    // End 0 is reported as 0 and end 1 as -1, so the result cannot be used directly as an index
    // into the ends.
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(model->FindElementEndAt(&position, 10, &bar, &found, &end));
    EXPECT_EQ(position, 0);

    // An empty list ends at once.
    position = 0;
    EXPECT_FALSE(model->FindElementEndAt(&position, 13, &bar, &found, &end));
    EXPECT_EQ(position, 0);
}

TEST_F(ModelFixture, FindElementByNameIsExact) {
    AddProbe(13, 4);
    ProbeElement* second = AddProbe(13, 6);
    EXPECT_EQ(model->FindElementByName("Coridoe Line 2", 13), second);
    EXPECT_EQ(model->FindElementByName("coridoe line 2", 13), nullptr);
    EXPECT_EQ(model->FindElementByName("Coridoe Line 2", 10), nullptr);
}

// ---- extent ----

TEST_F(ModelFixture, ExtentOfAnEmptyModelLeavesTheRectangle) {
    RECT r{0, 0, 100, 100};
    model->GetExtent(&r);
    EXPECT_EQ(r, (RECT{0, 0, 100, 100}));
}

TEST_F(ModelFixture, ExtentUnitesEveryElementByTheWindowsRule) {
    AddProbe(3, 1, {50, 50}, {60, 60});      // inside: nothing changes
    AddProbe(16, 1, {400, 20}, {420, 300});  // a bank beyond everything widens it
    ProbeElement* flat = AddProbe(10, 1, {-500, -500}, {-400, -500});
    (void)flat;  // no area: adds nothing
    RECT r{0, 0, 100, 100};
    model->GetExtent(&r);
    // The flat element is 100 wide but 0 high, so its -500 moves neither left nor top. The bank
    // takes right to 420 and bottom to 300.
    EXPECT_EQ(r, (RECT{0, 0, 420, 300}));
}

TEST_F(ModelFixture, ExtentIncludesLabelsShownOrHidden) {
    ProbeElement* e = AddProbe(7, 1, {10, 10}, {20, 20}, 1);
    e->GetLabel(0)->SetText("Q=1");
    RecordingCanvas canvas;
    e->Draw(&canvas);  // measures the label
    // The hidden label, pushed 900 to the right, must still widen the extent.
    e->SetLabelFlag(0, 0);
    e->GetLabel(0)->Offset(900, 0, nullptr);
    RECT r{0, 0, 100, 100};
    model->GetExtent(&r);
    EXPECT_GT(r.right, 900);
}

// ---- repaint area ----

TEST_F(ModelFixture, DirtyRectangleIsNormalisedInflatedAndUnited) {
    const RECT backwards{30, 40, 10, 20};
    model->InvalidateElementRect(&backwards, nullptr);
    // Normalised to 10,20..30,40, then grown by the default of one pixel.
    EXPECT_EQ(model->GetDirtyRect(), (RECT{9, 19, 31, 41}));

    const RECT other{100, 100, 110, 110};
    const SIZE margin{15, 5};
    model->InvalidateElementRect(&other, &margin);
    // A given margin replaces that pixel: the second area grows to 85,95..125,115, and the union
    // keeps the left and top of the first.
    EXPECT_EQ(model->GetDirtyRect(), (RECT{9, 19, 125, 115}));
    EXPECT_TRUE(view.Invalidations().empty());  // nothing is painted until the flush
}

TEST_F(ModelFixture, TwoFlushesRepaintTheAreaThenTheWholeView) {
    view.SetScrollPosition({5, 10});
    const RECT r{20, 30, 40, 50};
    model->InvalidateElementRect(&r, nullptr);
    // Null asks for the flush. The collected area 19,29..41,51 minus the scroll position 5,10
    // gives 14,19..36,41. The second null finds nothing collected and repaints the whole view.
    model->InvalidateElementRect(nullptr, nullptr);
    model->InvalidateElementRect(nullptr, nullptr);
    using Inv = RecordingViewHost::Invalidation;
    EXPECT_THAT(view.Invalidations(),
                ElementsAre(Inv{false, RECT{14, 19, 36, 41}, true}, Inv{true, RECT{}, true}));
    EXPECT_EQ(model->GetDirtyRect(), RECT{});
}

TEST_F(ModelFixture, DirtyRectangleNearTheCoordinateLimitsDoesNotWrap) {
    const RECT huge{2147483640, 0, 2147483647, 10};
    const SIZE margin{100, 0};
    model->InvalidateElementRect(&huge, &margin);
    // The left edge moves by the full 100, to 2147483540; the right edge is held at the largest
    // 32-bit value.
    EXPECT_EQ(model->GetDirtyRect(), (RECT{2147483540, 0, 2147483647, 10}));
}

TEST(PowerSystemWithoutView, DrawsAndRepaintsNothing) {
    ScopedRecordingNotifier notifier;
    auto* model = static_cast<PowerSystem*>(CreatePowerSystemModel());
    model->AddRef();
    const POINT p{5, 5};
    ASSERT_TRUE(model->AddElement(new KaFreeText(model, MakeId(1, 15), &p)));
    const RECT r{0, 0, 10, 10};
    model->InvalidateElementRect(&r, nullptr);
    // With no view attached nothing is collected, and the two requests below answer with 0 and -1.
    EXPECT_EQ(model->GetDirtyRect(), RECT{});
    RecordingCanvas canvas;
    model->Draw(&canvas);
    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_EQ(model->RequestElementProperties(nullptr, 0), 0);
    EXPECT_EQ(model->RequestElementFormat(nullptr, nullptr), -1);
    model->Release();
    EXPECT_TRUE(notifier.Empty());
}

}  // namespace
}  // namespace orv::test
