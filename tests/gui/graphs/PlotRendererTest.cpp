// The plot's layout drawn into a bitmap: names of many bars turned upright and thinned, axes
// of bar charts through zero, long titles kept inside the window, and the look of 12 series.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <memory>
#include <set>
#include <string>

#include "platform/graph/PlotRenderer.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::graph {
namespace {

class PlotRendererTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        ASSERT_TRUE(Start());
    }
    // Draws the chart into a bitmap of that size; the renderer keeps the layout.
    void Draw(const ChartData& chart, const PlotLabels& labels, int width = 780, int height = 520) {
        wxBitmap bitmap(width, height, 24);
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        ASSERT_TRUE(gc);
        m_renderer.Draw(*gc, wxRect2DDouble(0, 0, width, height), chart, labels);
    }
    static ChartData Bars(std::size_t n, double value) {
        ChartData c;
        c.kind = ChartKind::Bars;
        Series s;
        s.name = "Sensitivity";
        for (std::size_t i = 0; i < n; ++i) {
            c.categories.push_back("Bus_" + std::to_string(i + 1) + "_Substation");
            s.x.push_back(i + 1.0);
            s.y.push_back(i % 2 ? value : value / 2);
        }
        c.series.push_back(s);
        return c;
    }
    PlotRenderer m_renderer;
};

TEST_F(PlotRendererTest, ManyBarsGetUprightThinnedNamesAndAnAxisFromZero) {
    Draw(Bars(4, 3.0), {"few", "", "y"});
    EXPECT_FALSE(m_renderer.Layout().labelsUpright);
    EXPECT_EQ(m_renderer.Layout().labelStep, 1u);
    EXPECT_EQ(m_renderer.Layout().y.min, 0.0);  // bars stand on zero
    EXPECT_FALSE(m_renderer.Layout().legend);    // one series of bars needs none

    Draw(Bars(14, 3.0), {"fourteen", "", "y"});
    EXPECT_TRUE(m_renderer.Layout().labelsUpright);
    EXPECT_EQ(m_renderer.Layout().labelStep, 1u);  // every bus named

    Draw(Bars(300, -5.0), {"three hundred", "", "y"});
    EXPECT_TRUE(m_renderer.Layout().labelsUpright);
    EXPECT_GT(m_renderer.Layout().labelStep, 1u);
    EXPECT_EQ(m_renderer.Layout().y.max, 0.0);  // all negative: the axis ends at zero
    EXPECT_LE(m_renderer.Layout().y.min, -5.0);
    // the upright names take no more than about a third of the height
    EXPECT_GT(m_renderer.Layout().plot.m_height, 520 * 0.45);
}

TEST_F(PlotRendererTest, LongTitlesAndLabelsStayInsideTheWindow) {
    const PlotLabels labels{wxString('T', 400), wxString('X', 300), wxString('Y', 300)};
    ChartData c;
    Series s;
    s.name = std::string(200, 'n');
    s.x = {0, 1, 2};
    s.y = {1.0, 0.98, 0.9};
    c.series.push_back(s);
    Draw(c, labels, 400, 300);
    const wxRect2DDouble plot = m_renderer.Layout().plot;
    EXPECT_GT(plot.m_x, 0);
    EXPECT_GT(plot.m_y, 0);
    EXPECT_LE(plot.GetRight(), 400);
    EXPECT_LE(plot.GetBottom(), 300);
    EXPECT_GT(plot.m_width, 100);  // the legend's long name is cut, not the plot
    EXPECT_TRUE(m_renderer.Layout().legend);
}

TEST_F(PlotRendererTest, TwelveSeriesLookDifferentAndFlatCurvesGetAnAxis) {
    std::set<std::tuple<unsigned long, int, bool, bool>> looks;
    for (std::size_t i = 0; i < 12; ++i) {
        const SeriesStyle st = StyleOfSeries(i);
        looks.insert({st.colour.GetRGB(), static_cast<int>(st.marker), st.filled, st.dashed});
    }
    EXPECT_EQ(looks.size(), 12u);
    std::set<std::pair<int, bool>> shapes;  // also apart without colour
    for (std::size_t i = 0; i < 12; ++i) shapes.insert({static_cast<int>(StyleOfSeries(i).marker), StyleOfSeries(i).filled});
    EXPECT_EQ(shapes.size(), 12u);

    ChartData c;
    Series s;
    s.name = "flat";
    s.x = {2, 2, 2};
    s.y = {1, 1, 1};
    c.series.push_back(s);
    Draw(c, {}, 300, 200);
    EXPECT_LT(m_renderer.Layout().x.min, 2.0);
    EXPECT_GT(m_renderer.Layout().x.max, 2.0);
    EXPECT_LT(m_renderer.Layout().y.min, 1.0);
    EXPECT_GT(m_renderer.Layout().y.max, 1.0);
    // a window too small to draw in is only cleared
    Draw(c, {}, 20, 20);
}

}  // namespace
}  // namespace orv::graph
