#include <gtest/gtest.h>

#include <uemf.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/DocumentFile.h"
#include "model/PowerSystem.h"
#include "model/picture/DiagramPicture.h"
#include "platform/gdi/EmfCanvas.h"
#include "tests/support/EmfFile.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

namespace orv::test {
namespace {

// A model with a recording view (the model draws only while a view is attached).
class PictureModel {
public:
    PictureModel() : m_model(static_cast<PowerSystem*>(CreatePowerSystemModel())) {
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
    }
    ~PictureModel() { m_model->Release(); }
    PowerSystem& operator*() { return *m_model; }
    PowerSystem* operator->() { return m_model; }

private:
    RecordingViewHost m_view;
    PowerSystem* m_model;
};

TEST(DiagramPicture, TheEmptyDiagramCoversOneHundredAndTenSquare) {
    PictureModel model;
    const PictureArea area = DiagramPictureArea(*model);
    EXPECT_EQ(area.width, 110);
    EXPECT_EQ(area.height, 110);

    RecordingCanvas dc;
    const CanvasState before = dc.GetState();
    DrawDiagramPicture(*model, dc, RGB(255, 255, 224), area);
    ASSERT_EQ(dc.Calls().size(), 1u);
    const CanvasCall& background = dc.Calls()[0];
    EXPECT_EQ(background.ToString(), "Rectangle 0,0,110,110");
    // a pen of the background colour: the rectangle shows no frame
    EXPECT_EQ(background.state.pen, Pen::Solid(0, RGB(255, 255, 224)));
    EXPECT_EQ(background.state.brush, Brush::Solid(RGB(255, 255, 224)));
    EXPECT_EQ(dc.GetState(), before);
}

TEST(DiagramPicture, TheAreaReachesTheElementsAndCutsWhatLiesBeforeTheOrigin) {
    ScopedRecordingNotifier notifier;
    PictureModel model;
    NetworkBuilder build(*model);
    build.AddBus(POINT{-300, -200});
    build.AddBus(POINT{600, 400});
    RECT extent{0, 0, 100, 100};
    model->GetExtent(&extent);
    const PictureArea area = DiagramPictureArea(*model);
    EXPECT_EQ(area.width, std::int64_t{extent.right} + 10);
    EXPECT_EQ(area.height, std::int64_t{extent.bottom} + 10);
    EXPECT_GT(area.width, 600);
    EXPECT_TRUE(PictureAreaFits(area));
}

TEST(DiagramPicture, AnElementAtTheEndOfTheCoordinatesIsTooLargeForAPicture) {
    ScopedRecordingNotifier notifier;
    PictureModel model;
    NetworkBuilder build(*model);
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max() - 4;
    build.AddFreeLine(13, {POINT{10, 10}, POINT{kFar, 20}});
    const PictureArea area = DiagramPictureArea(*model);
    EXPECT_GT(area.width, std::numeric_limits<std::int32_t>::max());  // computed without wrapping
    EXPECT_FALSE(PictureAreaFits(area));
    RecordingCanvas dc;
    DrawDiagramPicture(*model, dc, RGB(255, 255, 255), area);
    EXPECT_TRUE(dc.Calls().empty());  // nothing is drawn for a picture that cannot be made
    EXPECT_TRUE(PictureAreaFits(PictureArea{std::numeric_limits<std::int32_t>::max(), 1}));
    EXPECT_FALSE(PictureAreaFits(PictureArea{0, 10}));
}

// The shipped example as a metafile, read back record by record and compared with what the
// same drawing does on a recording canvas.
TEST(DiagramPicture, TheIeee14ExampleAsAMetafile) {
    const std::string path = std::string(ORVESSA_SOURCE_DIR) + "/examples/ieee14.kq";
    if (::access(path.c_str(), R_OK) != 0) GTEST_SKIP() << "no example document";
    ScopedRecordingNotifier notifier;
    PictureModel model;
    std::string error;
    ASSERT_TRUE(LoadDocument(*model, path, &error)) << error;
    const COLORREF background = model->GetBackgroundColor();
    const PictureArea area = DiagramPictureArea(*model);
    ASSERT_TRUE(PictureAreaFits(area));

    RecordingCanvas expected;
    DrawDiagramPicture(*model, expected, background, area);

    RecordingCanvas reference;
    EmfCanvas emf(reference);
    DrawDiagramPicture(*model, emf, background, area);
    const std::vector<std::uint8_t> bytes = emf.Finish();
    const EmfFile file = ParseEmf(bytes);
    ASSERT_TRUE(file.ok) << file.error;

    // header: its own size, every byte and record counted, the picture area as bounds
    EXPECT_EQ(file.header.size, 108u);
    EXPECT_EQ(file.header.bytes, bytes.size());
    EXPECT_EQ(file.header.records, file.records.size());
    // the bounds hold the background and every label (labels may reach past the elements)
    std::int64_t right = area.width - 1, bottom = area.height - 1;
    for (const CanvasCall& call : expected.CallsOf(CanvasCall::Kind::TextOut)) {
        if (call.text.empty()) continue;
        right = std::max<std::int64_t>(right, call.rect.right - 1);
        bottom = std::max<std::int64_t>(bottom, call.rect.bottom - 1);
    }
    EXPECT_EQ(file.header.bounds, (RECT{0, 0, std::int32_t(right), std::int32_t(bottom)}));
    EXPECT_EQ(file.header.handles, file.peakHandle + 1);
    EXPECT_GE(file.header.handles, 3);  // pens, brushes and a font at least

    // one record for every drawing call
    using Kind = CanvasCall::Kind;
    std::size_t texts = 0;
    for (const CanvasCall& call : expected.Calls()) texts += call.kind == Kind::TextOut && !call.text.empty();
    EXPECT_EQ(file.CountOf(U_EMR_RECTANGLE), expected.CallsOf(Kind::Rectangle).size());
    EXPECT_EQ(file.CountOf(U_EMR_ELLIPSE), expected.CallsOf(Kind::Ellipse).size());
    EXPECT_EQ(file.CountOf(U_EMR_ARC), expected.CallsOf(Kind::Arc).size());
    EXPECT_EQ(file.CountOf(U_EMR_POLYLINE), expected.CallsOf(Kind::Polyline).size());
    EXPECT_EQ(file.CountOf(U_EMR_POLYGON), expected.CallsOf(Kind::Polygon).size());
    EXPECT_EQ(file.CountOf(U_EMR_LINETO), expected.CallsOf(Kind::Line).size());
    EXPECT_EQ(file.CountOf(U_EMR_EXTTEXTOUTW), texts);
    EXPECT_GT(texts, 14u);  // at least the bus names

    // the labels, in drawing order, at their reference points
    std::vector<std::string> drawn, written;
    for (const CanvasCall& call : expected.CallsOf(Kind::TextOut))
        if (!call.text.empty()) drawn.push_back(call.text);
    for (const EmfText& t : file.texts) written.push_back(t.text);
    EXPECT_EQ(written, drawn);

    // the first drawing is the background with a pen of its colour
    std::size_t first = 0;
    while (first < file.records.size() && file.records[first].type != U_EMR_RECTANGLE) ++first;
    ASSERT_LT(first, file.records.size());
    U_EMRRECTANGLE rect;
    std::memcpy(&rect, bytes.data() + file.records[first].offset, sizeof rect);
    EXPECT_EQ(rect.rclBox.right, area.width);
    EXPECT_EQ(rect.rclBox.bottom, area.height);
    bool backgroundPen = false;
    for (std::size_t i = 0; i < first; ++i) {
        if (file.records[i].type != U_EMR_CREATEPEN) continue;
        U_EMRCREATEPEN pen;
        std::memcpy(&pen, bytes.data() + file.records[i].offset, sizeof pen);
        const COLORREF c = RGB(pen.lopn.lopnColor.Red, pen.lopn.lopnColor.Green, pen.lopn.lopnColor.Blue);
        backgroundPen = pen.lopn.lopnStyle == U_PS_SOLID && c == (background & 0xFFFFFF);
    }
    EXPECT_TRUE(backgroundPen);
}

}  // namespace
}  // namespace orv::test
