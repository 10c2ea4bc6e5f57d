// Pages of a report: how many, how large, which lines each holds and how a page is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/Canvas.h"
#include "platform/report/IDBReport.h"
#include "platform/report/PagedReport.h"
#include "platform/text/Format.h"
#include "tests/support/RecordingCanvas.h"

namespace orv {
namespace {

using test::CanvasCall;
using test::RecordingCanvas;

// The cast is unchecked and holds only while createReport() returns a PagedReport. The reference
// is valid as long as the report lives.
PagedReport& Impl(const ReportPtr& report) { return *static_cast<PagedReport*>(report.get()); }

// A report of `count` numbered lines "L0001", "L0002", ...
ReportPtr NumberedLines(int count, int orientation) {
    ReportPtr report(createReport());
    report->SetOrientation(orientation);
    // NL ends each line, so the report has exactly count finished lines and no open one. Each line
    // is a single word, which lets the tests expect one text call per line.
    for (int i = 1; i <= count; ++i) *report << Format("L%04d", i) << NL;
    return report;
}

// The target that draws a page at its natural size: the origin at (0, 0) and a scale of 1.
RECT PageRect(const IDBReport& report) {
    SIZE size;
    report.GetPageSize(size);
    return RECT{0, 0, size.cx, size.cy};
}

std::vector<CanvasCall> TextCalls(const RecordingCanvas& canvas) {
    return canvas.CallsOf(CanvasCall::Kind::TextOut);
}

TEST(ReportPages, SizeIsA4InViewPixels) {
    ReportPtr report(createReport());
    SIZE size{};
    const SIZE returned = report->GetPageSize(size);
    EXPECT_EQ(returned, size);
    // The figures match A4 at 100 pixels per inch: 210 mm / 25.4 * 100 = 826.8 and 297 mm / 25.4 *
    // 100 = 1169.3, rounded. Landscape exchanges the two.
    EXPECT_EQ(size, (SIZE{827, 1169}));
    report->SetOrientation(2);
    report->GetPageSize(size);
    EXPECT_EQ(size, (SIZE{1169, 827}));
}

TEST(ReportPages, WidestReportLinesFitTheirOrientation) {
    // The transfer-capability report is 110 columns wide in portrait, the load-flow report
    // 154 in landscape.
    EXPECT_GE(LayoutFor(1).columns, 110);
    EXPECT_GE(LayoutFor(2).columns, 154);
    for (int orientation : {1, 2}) {
        const PageLayout l = LayoutFor(orientation);
        // The columns and lines, with a margin on both sides, have to fit the page. A change to
        // the font cell, margin or counts in the layout must keep these bounds.
        EXPECT_LE(2 * l.margin + l.columns * l.cellWidth, l.width);
        EXPECT_LE(2 * l.margin + l.linesPerPage * l.lineHeight, l.height);
        EXPECT_LE(l.fontHeight, l.lineHeight);
    }
}

TEST(ReportPages, CountFollowsLinesAndOrientation) {
    struct Case {
        int lines;
        int portrait;
        int landscape;
    };
    const int p = LayoutFor(1).linesPerPage;
    const int l = LayoutFor(2).linesPerPage;
    // The table needs portrait pages to hold more lines than landscape ones: the case of l + 1
    // lines expects one portrait page but two landscape pages.
    ASSERT_GT(p, l);
    // The expected count is lines / linesPerPage rounded up, written as (n + l - 1) / l, with at
    // least one page for an empty report. For p + 1 lines this shortens to (p + l) / l.
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 1}, {l, 1, 1}, {l + 1, 1, 2}, {p, 1, (p + l - 1) / l},
        {p + 1, 2, (p + l) / l}, {150, (150 + p - 1) / p, (150 + l - 1) / l}, {2 * p, 2, (2 * p + l - 1) / l},
    };
    for (const Case& c : cases) {
        ReportPtr report = NumberedLines(c.lines, 1);
        EXPECT_EQ(report->GetPageCount(), c.portrait) << c.lines;
        // The same report is switched after its pages were counted, so the count must follow the
        // current orientation and not a remembered result.
        report->SetOrientation(2);
        EXPECT_EQ(report->GetPageCount(), c.landscape) << c.lines;
    }
    // the figures the docs give
    EXPECT_EQ(NumberedLines(150, 1)->GetPageCount(), 2);
    EXPECT_EQ(NumberedLines(150, 2)->GetPageCount(), 3);
}

TEST(ReportPages, UnfinishedLastLineCountsAsALine) {
    const int p = LayoutFor(1).linesPerPage;
    ReportPtr report = NumberedLines(p, 1);
    EXPECT_EQ(report->GetPageCount(), 1);
    *report << "tail";
    // The p finished lines fill page 1 exactly. Text without a closing NL opens line p + 1 and so
    // needs a second page.
    EXPECT_EQ(report->GetPageCount(), 2);
}

TEST(ReportPages, EachPageDrawsItsOwnLines) {
    const int p = LayoutFor(1).linesPerPage;
    ReportPtr report = NumberedLines(p + 51, 1);
    ASSERT_EQ(report->GetPageCount(), 2);
    const PageLayout layout = Impl(report).Layout();

    struct Case {
        int page;
        int firstLine;
        int lineCount;
    };
    for (const Case c : {Case{1, 1, p}, Case{2, p + 1, 51}}) {
        RecordingCanvas canvas;
        ASSERT_TRUE(report->RenderPage(c.page, canvas, PageRect(*report)));
        const auto texts = TextCalls(canvas);
        // Must stop the test on a mismatch, since the loop below indexes texts by row.
        ASSERT_EQ(static_cast<int>(texts.size()), c.lineCount) << c.page;
        for (int row = 0; row < c.lineCount; ++row) {
            EXPECT_EQ(texts[row].text, Format("L%04d", c.firstLine + row));
            EXPECT_EQ(texts[row].points[0].x, layout.margin);
            // The row restarts at 0 on each page. The text is moved down by lineHeight -
            // fontHeight, so it stands at the bottom of its row and the spare space lies above it.
            EXPECT_EQ(texts[row].points[0].y,
                      layout.margin + row * layout.lineHeight + layout.lineHeight - layout.fontHeight);
        }
    }
}

TEST(ReportPages, MissingPageOrEmptyTargetDrawsNothing) {
    ReportPtr report = NumberedLines(3, 1);
    RecordingCanvas canvas;
    // Page numbers start at 1, and three lines make one page, so 2 is already past the end.
    for (int page : {0, -1, 2, 1000}) EXPECT_FALSE(report->RenderPage(page, canvas, PageRect(*report))) << page;
    // The first target has no width and the second has its bottom above its top; neither has an
    // area to draw into.
    EXPECT_FALSE(report->RenderPage(1, canvas, RECT{10, 10, 10, 500}));
    EXPECT_FALSE(report->RenderPage(1, canvas, RECT{10, 500, 300, 10}));
    EXPECT_TRUE(canvas.Calls().empty());
    // A refused page must leave no trace in the selected font, colours or modes either.
    EXPECT_EQ(canvas.GetState(), CanvasState{});

    // an empty report still has its one (blank) page
    ReportPtr empty(createReport());
    EXPECT_TRUE(empty->RenderPage(1, canvas, PageRect(*empty)));
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(ReportRender, RunsGetTheirFontsAndColumns) {
    ReportPtr report(createReport());
    *report << "ab  " << fmtBoldStart << "Bus 7" << fmtBoldEnd << "x" << NL;
    *report << fmtHighStart << "Title" << NL;
    RecordingCanvas canvas;
    ASSERT_TRUE(report->RenderPage(1, canvas, PageRect(*report)));
    const PageLayout l = Impl(report).Layout();

    struct Expected {
        std::string text;
        int column;
        int row;
        int weight;
        COLORREF color;
    };
    // Text is drawn word by word, split at blanks and at format changes, and blanks are not drawn
    // but still take columns. "ab" and two blanks fill columns 0 to 3, "Bus" starts at 4, the
    // blank is 7, "7" is at 8 and "x" at 9.
    const Expected expected[] = {
        {"ab", 0, 0, FW_NORMAL, RGB(0, 0, 0)},    {"Bus", 4, 0, FW_BOLD, RGB(0, 0, 0)},
        {"7", 8, 0, FW_BOLD, RGB(0, 0, 0)},       {"x", 9, 0, FW_NORMAL, RGB(0, 0, 0)},
        {"Title", 0, 1, FW_BOLD, RGB(0, 0, 128)},
    };
    const auto texts = TextCalls(canvas);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const CanvasCall& call = texts[i];
        const Expected& e = expected[i];
        EXPECT_EQ(call.text, e.text);
        EXPECT_EQ(call.points[0].x, l.margin + e.column * l.cellWidth) << e.text;
        EXPECT_EQ(call.points[0].y, l.margin + e.row * l.lineHeight + l.lineHeight - l.fontHeight) << e.text;
        EXPECT_EQ(call.state.font.lfWeight, e.weight) << e.text;
        EXPECT_EQ(call.state.textColor, e.color) << e.text;
        // A negative lfHeight asks for a character height instead of a cell height. With lfWidth
        // set to the cell width, the glyphs follow the column grid that the positions are computed
        // from.
        EXPECT_EQ(call.state.font.lfHeight, -l.fontHeight);
        EXPECT_EQ(call.state.font.lfWidth, l.cellWidth);
        // The two low bits of lfPitchAndFamily hold the pitch; the higher bits hold the font
        // family and are ignored here.
        EXPECT_EQ(call.state.font.lfPitchAndFamily & 0x03, FIXED_PITCH);
        EXPECT_EQ(call.state.bkMode, TRANSPARENT);
        EXPECT_EQ(call.state.textAlign, TA_LEFT | TA_TOP);
    }
}

TEST(ReportRender, LongTextIsPlacedOnItsColumnsAndCutAtThePageEdge) {
    ReportPtr report(createReport());
    const PageLayout l = Impl(report).Layout();
    std::string longText;
    // The text is 40 characters wider than the page and has no blanks to split at. The repeating
    // alphabet makes a lost, doubled or misplaced piece show up in the comparison.
    for (int i = 0; i < l.columns + 40; ++i) longText += static_cast<char>('A' + i % 26);
    *report << longText << NL;
    RecordingCanvas canvas;
    ASSERT_TRUE(report->RenderPage(1, canvas, PageRect(*report)));
    std::string drawn;
    for (const CanvasCall& call : TextCalls(canvas)) {
        // The characters drawn so far give the column of the next piece: after 16 characters it
        // must start at margin + 16 * cellWidth. Placing each piece anew keeps differences in
        // glyph width from adding up along the line.
        EXPECT_EQ(call.points[0].x, l.margin + static_cast<int>(drawn.size()) * l.cellWidth);
        EXPECT_LE(call.text.size(), 16u);
        drawn += call.text;
    }
    EXPECT_EQ(drawn, longText.substr(0, l.columns));
    // the saved text keeps the whole line
    EXPECT_EQ(Impl(report).Text(), longText + "\n");
}

TEST(ReportRender, RulesOfDashesAndEqualsAreDrawnAsLines) {
    ReportPtr report(createReport());
    const PageLayout l = Impl(report).Layout();
    report->WriteRule('-', 10, 1);
    // The indent applies to the next line only: the '=' rule covers columns 4 to 9, and the long
    // rule after it starts at column 0 again.
    report->SetIndent(4);
    report->WriteRule('=', 6, 1);
    // Longer than the page is wide, so the drawn line must end at the last column while the saved
    // text keeps its full length.
    report->WriteRule('-', l.columns + 50, 1);
    report->WriteRule('*', 3, 1);
    *report << "----" << NL;  // dashes written as text stay text
    RecordingCanvas canvas;
    ASSERT_TRUE(report->RenderPage(1, canvas, PageRect(*report)));

    auto x = [&](int column) { return l.margin + column * l.cellWidth; };
    auto rowTop = [&](int row) { return l.margin + row * l.lineHeight; };
    std::vector<std::string> lines;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCall::Kind::Polyline)) {
        ASSERT_EQ(call.points.size(), 2u);
        EXPECT_EQ(call.points[0].y, call.points[1].y);
        EXPECT_EQ(call.state.pen.color, RGB(0, 0, 0));
        // Each line is noted as "x1-x2@y" with y counted from the top of the first row, so one
        // comparison covers position, length and order.
        lines.push_back(Format("%d-%d@%d", call.points[0].x, call.points[1].x, call.points[0].y - rowTop(0)));
    }
    const std::vector<std::string> expected = {
        Format("%d-%d@%d", x(0), x(10), static_cast<int>(std::lround(l.lineHeight / 2.0))),
        Format("%d-%d@%d", x(4), x(10), l.lineHeight + static_cast<int>(std::lround(l.lineHeight / 2.0 - 1.5))),
        Format("%d-%d@%d", x(4), x(10), l.lineHeight + static_cast<int>(std::lround(l.lineHeight / 2.0 + 1.5))),
        Format("%d-%d@%d", x(0), x(l.columns), 2 * l.lineHeight + static_cast<int>(std::lround(l.lineHeight / 2.0))),
    };
    EXPECT_EQ(lines, expected);
    const auto texts = TextCalls(canvas);
    // Only '-' and '=' rules become lines. The '*' rule is drawn as text, like the dashes that
    // were streamed in.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "***");
    EXPECT_EQ(texts[1].text, "----");
    EXPECT_EQ(Impl(report).Text(),
              "----------\n    ======\n" + std::string(l.columns + 50, '-') + "\n***\n----\n");
}

TEST(ReportRender, ScalesIntoTheTargetAndRestoresTheCanvas) {
    ReportPtr report(createReport());
    report->SetOrientation(2);
    *report << NL << "   " << fmtBoldStart << "V" << NL;
    const PageLayout l = Impl(report).Layout();

    RecordingCanvas canvas;
    // Font, colour, background mode and alignment are all set to values that page drawing does not
    // use, so a setting that is not put back shows up in the comparison with before.
    canvas.SelectFont(MakeLogFont(-30, "Arial", FW_BOLD));
    canvas.SetTextColor(RGB(1, 2, 3));
    canvas.SetBkMode(OPAQUE);
    canvas.SetTextAlign(TA_BASELINE | TA_RIGHT);
    const CanvasState before = canvas.GetState();

    // Exactly twice the page size, moved to (100, 50), so the scale is 2 in both directions and
    // the expected values need no rounding.
    const RECT target{100, 50, 100 + 2 * l.width, 50 + 2 * l.height};
    ASSERT_TRUE(report->RenderPage(1, canvas, target));
    EXPECT_EQ(canvas.GetState(), before);
    const auto texts = TextCalls(canvas);
    ASSERT_EQ(texts.size(), 1u);
    // The "V" stands behind three blanks in the second row, since the leading NL leaves the first
    // one empty. Page coordinates are scaled first and then moved by the target's corner.
    EXPECT_EQ(texts[0].points[0].x, 100 + 2 * (l.margin + 3 * l.cellWidth));
    EXPECT_EQ(texts[0].points[0].y, 50 + 2 * (l.margin + l.lineHeight + l.lineHeight - l.fontHeight));
    // The font has to grow with the page; otherwise the text would no longer fill the scaled
    // columns and rows.
    EXPECT_EQ(texts[0].state.font.lfHeight, -2 * l.fontHeight);
    EXPECT_EQ(texts[0].state.font.lfWidth, 2 * l.cellWidth);
    EXPECT_EQ(texts[0].state.font.lfWeight, FW_BOLD);
}

}  // namespace
}  // namespace orv
