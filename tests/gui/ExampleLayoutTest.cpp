// The shipped example, solved in the program: the flows show on every branch, every line has
// a current rating, and no shown label covers another label, a bus bar or a device symbol.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "model/ElementList.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaElement.h"
#include "model/elements/KaLine.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Adds nothing to the fixture; it gives this test its suite name while DocumentTest starts and
// stops the program.
class ExampleLayout : public DocumentTest {};

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(ExampleLayout, SolvedFlowsShowRatingsExistAndNoLabelCoversAnother) {
    const std::string example = ExamplePath();
    if (!std::filesystem::exists(example) || !ModelCanSolve(example)) GTEST_SKIP() << "no example or no solve";
    ASSERT_TRUE(Start({"--no-splash", example}));
    auto docs = App().GetDocManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    auto* doc = dynamic_cast<CKavlinDoc*>(docs[0]);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(App().GetMainFrame()->RouteToActiveView(ID_SOLVE_POWER_FLOW));
    ViewOf(doc)->GetWindow()->Refresh();
    ViewOf(doc)->GetWindow()->Update();  // the labels measured in the program's fonts
    Pump(200);
    auto* model = dynamic_cast<PowerSystem*>(doc->GetModel());
    ASSERT_NE(model, nullptr);

    std::vector<std::pair<std::string, RECT>> labels;
    std::vector<RECT> shapes;
    // A kind the model has no list for is passed over. Kinds 13 and 15 add labels to the
    // comparison but no shape of their own.
    for (int kind : {1, 10, 4, 5, 6, 3, 7, 8, 16, 9, 13, 15}) {
        ElementList* list = model->FindElementList(kind);
        if (!list) continue;
        for (const auto& entry : *list) {
            auto* element = dynamic_cast<KaElement*>(entry.second);
            ASSERT_NE(element, nullptr);
            if (kind == 10) {
                const LabelFlags& shown = element->GetLabelFlags();
                EXPECT_TRUE(shown.at(KaLine::kFromFlowLabel) && shown.at(KaLine::kToFlowLabel))
                    << element->GetName() << ": flows hidden";
                // Elements in this list that report another type are checked for visible flows
                // only, not for a rating.
                if (element->GetType(true) == 10) {
                    // A loading current of 130 gives 130 * 1.5 / 10 = 19.5, rounded up to 20, so a
                    // rating of 200. A current of 0 would give a rating of 0 and fail the first
                    // check.
                    const double* d = element->GetData();
                    EXPECT_GT(d[KaLine::kRating], 0.0) << element->GetName() << ": no current rating";
                    // the rule of examples/README.md: base-case current times 1.5, up to 10 A
                    EXPECT_EQ(d[KaLine::kRating], std::ceil(d[KaLine::kLoadingCurrent] * 1.5 / 10.0) * 10.0)
                        << element->GetName();
                }
            } else if (kind != 13 && kind != 15) {
                shapes.push_back(NormalizedRect(*element->GetBoundingRect()));
            }
            const LabelFlags& shown = element->GetLabelFlags();
            // Bounded by both counts, as the flag list may be shorter than the number of labels.
            for (std::size_t i = 0; i < element->GetLabelTotal() && i < shown.size(); ++i) {
                PrimitiveText* label = element->GetLabel(i);
                if (!shown[i] || !label || label->GetText().empty()) continue;
                // A dirty extent means the rectangle was not measured since the label last
                // changed, and the overlap checks below would compare stale positions.
                EXPECT_FALSE(label->IsExtentDirty()) << label->GetText();
                labels.emplace_back(label->GetText(), NormalizedRect(*label->GetRect()));
            }
        }
    }
    // Without this minimum the loops below would pass on an empty list.
    ASSERT_GT(labels.size(), 60u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a label with itself, which would
        // count as an overlap.
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlap(labels[i].second, labels[j].second))
                << "\"" << labels[i].first << "\" covers \"" << labels[j].first << "\"";
        for (const RECT& shape : shapes)
            EXPECT_FALSE(Overlap(labels[i].second, shape)) << "\"" << labels[i].first << "\" covers a bar or symbol";
    }
    SaveScreenshot(App().GetMainFrame(), "example-solved");
}

}  // namespace
}  // namespace orv::test
