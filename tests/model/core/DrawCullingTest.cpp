// Drawing only what reaches the area being repainted: nothing that crosses the area is
// left out (also before the labels were ever measured), and little else is drawn.
#include "tests/model/TestNetwork.h"
#include "model/DocumentFile.h"
#include "tests/support/GridDiagram.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace orv::test {
namespace {

RECT BoundsOf(const CanvasCall& call) {
    RECT r = call.rect;
    bool any = call.rect.right != call.rect.left || call.rect.bottom != call.rect.top;
    for (const POINT& p : call.points) {
        if (!any) r = RECT{p.x, p.y, p.x, p.y};
        any = true;
        r = RECT{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    }
    return NormalizedRect(r);
}

bool Touches(const RECT& a, const RECT& box) {
    return a.left <= box.right && box.left <= a.right && a.top <= box.bottom && box.top <= a.bottom;
}

// Each call of the full drawing that touches the box, with how often it was made.
std::map<std::string, int> CallsTouching(const RecordingCanvas& canvas, const RECT& box) {
    std::map<std::string, int> calls;
    for (const CanvasCall& call : canvas.Calls())
        if (Touches(BoundsOf(call), box)) ++calls[call.ToStringWithState()];
    return calls;
}

std::map<std::string, int> AllCalls(const RecordingCanvas& canvas) {
    std::map<std::string, int> calls;
    for (const CanvasCall& call : canvas.Calls()) ++calls[call.ToStringWithState()];
    return calls;
}

void ExpectContains(const std::map<std::string, int>& drawn, const std::map<std::string, int>& needed) {
    for (const auto& [call, count] : needed) {
        const auto it = drawn.find(call);
        EXPECT_TRUE(it != drawn.end() && it->second >= count) << "left out: " << call;
    }
}

class DrawCulling : public ModelFixture {
protected:
    DrawCulling() { BuildGridDiagram(*model, 1600); }
};

const RECT kBoxes[] = {
    {100, 100, 320, 280},   // the first cell of the grid
    {545, 390, 555, 400},   // 10 x 10 pixels between bars
    {1200, 700, 1900, 1400},
};

TEST_F(DrawCulling, EverythingThatCrossesTheBoxIsDrawnAndLittleElse) {
    RecordingCanvas all;
    model->Draw(&all);
    ASSERT_GT(all.Calls().size(), 5000u);
    for (const RECT& box : kBoxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top);
        RecordingCanvas part;
        part.SetClipBox(box);
        model->Draw(&part);
        ExpectContains(AllCalls(part), CallsTouching(all, box));
        EXPECT_LT(part.Calls().size(), all.Calls().size() / 10);
    }
    RecordingCanvas beyond;
    beyond.SetClipBox(RECT{-5000, -5000, -4000, -4000});
    model->Draw(&beyond);
    EXPECT_TRUE(beyond.Calls().empty());
}

TEST_F(DrawCulling, LabelsNotYetMeasuredAreNotLeftOut) {
    const std::vector<std::uint8_t> bytes = WriteDocument(*model);
    const auto load = [&](PowerSystem& into) {
        std::string error;
        ASSERT_TRUE(LoadDocument(into, bytes.data(), bytes.size(), &error)) << error;
        into.AttachView(&view, 0);
    };
    for (const RECT& box : kBoxes) {
        SCOPED_TRACE(testing::Message() << box.left << "," << box.top);
        auto* fresh = new PowerSystem;
        fresh->AddRef();
        auto* reference = new PowerSystem;
        reference->AddRef();
        load(*fresh);
        load(*reference);
        RecordingCanvas part;  // the first drawing of the loaded document: a part only
        part.SetClipBox(box);
        fresh->Draw(&part);
        RecordingCanvas all;
        reference->Draw(&all);
        ExpectContains(AllCalls(part), CallsTouching(all, box));
        fresh->Release();
        reference->Release();
    }
}

}  // namespace
}  // namespace orv::test
