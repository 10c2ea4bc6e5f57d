/*
 * Checks the free-text element, which draws no symbol and consists of a single label showing its
 * name. The fixture's Place files a new text in the model; the tests then draw it on a recording
 * canvas, hit-test, move, rename and reload it. Drawing also measures the label, so tests that
 * check a size, corner marks or a repaint area draw first. A text left in the model is deleted
 * with it, while one taken out by id has to be deleted by the test.
 */
#include "tests/model/TestNetwork.h"
#include "model/Archive.h"
#include "model/elements/KaFreeText.h"
#include "tests/support/RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

using ::testing::ElementsAre;

class FreeTextFixture : public ModelFixture {
protected:
    // The id comes from the model because its low byte decides which list files the text. A failed
    // AddElement is only recorded, since gtest's ASSERT macros need a function returning void and
    // this one returns the text.
    KaFreeText* Place(POINT p) {
        const int id = model->MakeUniqueElementId(kKindFreeText);
        auto* text = new KaFreeText(model, id, &p);
        EXPECT_TRUE(model->AddElement(text));
        return text;
    }
};

TEST_F(FreeTextFixture, PlacedTextShowsItsNameAtThePressedPoint) {
    model->SetFontColor(0x0000FF);
    KaFreeText* text = Place({200, 150});
    EXPECT_EQ(text->GetClassType(), 15);
    EXPECT_EQ(text->GetType(true), 15);
    EXPECT_EQ(text->GetName(), "Free Text 1");
    ASSERT_EQ(text->GetLabelTotal(), 1u);
    EXPECT_EQ(text->GetLabelFlags(), LabelFlags{1});
    EXPECT_EQ(text->GetLabel(0)->GetRect()->left, 200);
    EXPECT_EQ(text->GetLabel(0)->GetRect()->top, 150);
    EXPECT_EQ(text->GetLabel(0)->GetText(), "Free Text 1");
    EXPECT_EQ(text->GetLabel(0)->GetColor(), 0x0000FFu);
    EXPECT_EQ(*text->GetCenter(), (POINT{200, 150}));
    EXPECT_EQ(text->GetConnectionIds()[0], 0);
    EXPECT_EQ(text->GetData(), nullptr);
    double* data = nullptr;
    LabelFlags* flags = nullptr;
    text->GetDataAndLabelFlags(&data, &flags);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(flags, nullptr);
    EXPECT_FALSE(text->AutoConnect());
    EXPECT_EQ(Place({0, 0})->GetName(), "Free Text 2");
}

TEST_F(FreeTextFixture, SelectionMarksFollowARenamedTextInTheSameDrawing) {
    KaFreeText* text = Place({200, 150});
    text->SetSelected(true);
    RecordingCanvas first;
    model->Draw(&first);
    text->SetName("A much longer text");  // 18 characters of 5 x 11
    RecordingCanvas canvas;
    model->Draw(&canvas);
    // The new name measures 90 x 11, so the label spans 200,150 to 290,161 and each mark reaches
    // one pixel either side of a corner. Marks based on the first drawing would sit around x 255,
    // because the old name is 55 wide.
    EXPECT_THAT(canvas.Log(), ElementsAre("TextOut 200,150 \"A much longer text\"", "Rectangle 199,149,201,151",
                                          "Rectangle 289,149,291,151", "Rectangle 199,160,201,162",
                                          "Rectangle 289,160,291,162"));
}

TEST_F(FreeTextFixture, DrawnWithTheFreeTextsAndFoundAsAWhole) {
    KaFreeText* text = Place({200, 150});
    RecordingCanvas canvas;
    model->Draw(&canvas);
    // Only its label; no symbol.
    EXPECT_THAT(canvas.Log(), ElementsAre("TextOut 200,150 \"Free Text 1\""));

    // Drawing measured the label (11 characters of 5 x 11), and the text covers it.
    EXPECT_EQ(*text->GetBoundingRect(), (RECT{200, 150, 255, 161}));
    const POINT inside{230, 155};
    IKaElement* hit = nullptr;
    // The hit test also selects what it finds, which is why the text counts as selected below
    // without a SetSelected call.
    ASSERT_TRUE(model->FindElementAt(&inside, 15, &hit));
    EXPECT_EQ(hit, text);
    EXPECT_TRUE(text->IsSelected());
    EXPECT_TRUE(text->DeleteSelectedLabel()) << "the whole text is to be deleted";

    // Removal only takes the entry out of the list. The object stays alive, so its id can still be
    // read on the next line, and Delete has to follow.
    model->RemoveElementById(text->GetID());
    EXPECT_EQ(model->GetElementById(text->GetID()), nullptr);
    text->Delete();
}

TEST_F(FreeTextFixture, SelectedTextShowsItsCornerHandles) {
    KaFreeText* text = Place({10, 10});
    RecordingCanvas canvas;
    // The first drawing gives the label its size; its calls are cleared so that the rectangles
    // counted below are the handles alone.
    model->Draw(&canvas);
    text->SetSelected(true);
    canvas.Clear();
    model->Draw(&canvas);
    EXPECT_EQ(canvas.CallsOf(CanvasCall::Kind::Rectangle).size(), 4u);
    EXPECT_EQ(canvas.CallsOf(CanvasCall::Kind::Rectangle)[0].state.pen.color, 0xFF0000u);
}

TEST_F(FreeTextFixture, RenamingChangesTheDrawnText) {
    KaFreeText* text = Place({0, 0});
    text->SetName("Substation A");
    RecordingCanvas canvas;
    model->Draw(&canvas);
    EXPECT_THAT(canvas.Log(), ElementsAre("TextOut 0,0 \"Substation A\""));
}

TEST_F(FreeTextFixture, MovingDragsTheLabelAndRepaintsBothPlaces) {
    KaFreeText* text = Place({100, 100});
    RecordingCanvas canvas;
    model->Draw(&canvas);
    text->Move(10, 20);
    EXPECT_EQ(text->GetLabel(0)->GetRect()->left, 110);
    EXPECT_EQ(text->GetLabel(0)->GetRect()->top, 120);
    // The label goes from 100,100..155,111 to 110,120..165,131. The union is 100,100..165,131, and
    // one pixel on each side gives the expected area.
    EXPECT_EQ(model->GetDirtyRect(), (RECT{99, 99, 166, 132}));
}

TEST_F(FreeTextFixture, PropertiesAskTheViewAndFollowItsAnswer) {
    KaFreeText* text = Place({0, 0});
    view.QueueAnswer(UM_ELEMENT_PROPERTIES, 1);
    view.QueueAnswer(UM_ELEMENT_PROPERTIES, 2);
    EXPECT_TRUE(text->EditProperties());
    EXPECT_FALSE(text->EditProperties());
    const auto calls = view.RequestsWithCode(UM_ELEMENT_PROPERTIES);
    ASSERT_EQ(calls.size(), 2u);
    // The message carries the address of the IKaElement part, which need not equal that of the
    // KaFreeText, so the static_cast has to come before the conversion to an integer.
    EXPECT_EQ(calls[0].wParam, reinterpret_cast<std::uintptr_t>(static_cast<IKaElement*>(text)));
    EXPECT_EQ(calls[0].lParam, 0);
}

TEST_F(FreeTextFixture, SavedAndReadBackThroughTheBaseRecord) {
    KaFreeText* text = Place({200, 150});
    LOGFONT big = MakeLogFont(-20, "Georgia", 700);
    text->GetLabel(0)->SetFont(&big);
    text->GetLabel(0)->SetColor(0x00AA00);
    RecordingCanvas canvas;
    model->Draw(&canvas);
    text->Move(5, 5);

    Archive out;
    text->Serialize(out);
    KaFreeText loaded;
    Archive in(out.TakeBuffer());
    loaded.Serialize(in);
    EXPECT_TRUE(in.AtEnd());

    EXPECT_EQ(loaded.GetID(), text->GetID());
    EXPECT_EQ(loaded.GetName(), "Free Text 1");
    EXPECT_EQ(loaded.GetLabel(0)->GetText(), "Free Text 1") << "the text comes back from the name";
    EXPECT_EQ(*loaded.GetLabel(0)->GetRect(), *text->GetLabel(0)->GetRect());
    EXPECT_EQ(*loaded.GetLabel(0)->GetFont(), big);
    EXPECT_EQ(loaded.GetLabel(0)->GetColor(), 0x00AA00u);
    EXPECT_EQ(loaded.GetLabelFlags(), LabelFlags{1});
    EXPECT_EQ(*loaded.GetBoundingRect(), *text->GetBoundingRect());
}

TEST_F(FreeTextFixture, LoadedTextJoinsItsModel) {
    KaFreeText* text = Place({40, 40});
    Archive out;
    text->Serialize(out);
    model->RemoveElementById(text->GetID());
    text->Delete();

    // A label font far too large for any screen, as a document may carry it.
    std::vector<std::uint8_t> bytes = out.TakeBuffer();
    // The terms add up to byte 123, the lowest byte of the font height in this record. -11 is
    // stored as F5 FF FF FF; the check below stops the test if the layout shifts, before the patch
    // could hit another field.
    const std::size_t height = 20 + 1 + 11 + 61 + 2 + 1 + 27;
    ASSERT_EQ(bytes[height], 0xF5);  // -11
    bytes[height] = 0x00;
    // The four bytes now read 00 FF FF 80, which is 0x80FFFF00, a huge negative height that must
    // end up limited to kMaxFontHeight.
    bytes[height + 3] = 0x80;        // INT32_MIN + ...

    auto* loaded = new KaFreeText();
    Archive in(bytes);
    loaded->Serialize(in);
    // The stored id is free again only because the first text was removed. Filing goes straight to
    // the list, and AttachListAfterLoad then ties the text to the model.
    ASSERT_TRUE(model->GetElementList(15)->Add(loaded->GetID(), loaded));
    model->AttachListAfterLoad(*model->GetElementList(15));
    EXPECT_EQ(loaded->GetOwner(), model);
    EXPECT_EQ(loaded->GetLabel(0)->GetFont()->lfHeight, -KaElement::kMaxFontHeight);
    EXPECT_EQ(model->GetElementById(loaded->GetID()), loaded);
    RecordingCanvas canvas;
    model->Draw(&canvas);
    EXPECT_THAT(canvas.Log(), ElementsAre("TextOut 40,40 \"Free Text 1\""));
}

}  // namespace
}  // namespace orv::test
