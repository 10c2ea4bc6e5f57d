// Reading graph data files: columns by name, rows of the wrong width left out, the closing
// line of the analyses' files, numbers whatever the locale, and the bounds on untrusted files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "platform/graph/core/ChartData.h"
#include "platform/graph/core/DataTable.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/TempFolder.h"

namespace orv::graph {
namespace {

// Feeds small texts to LoadText and checks what the table keeps, then hands the table to
// BuildChart to check which columns and points reach a chart. Table() serves texts that must load:
// a refusal is recorded as a test failure with the loader's message, yet the table is still
// returned and the test goes on. Inputs that must be refused go to LoadText or Load directly. Cell
// values are read back through NumericColumns, which gives one vector per requested column index.
DataTable Table(const std::string& text, const DataLimits& limits = {}) {
    DataTable t;
    std::string error;
    EXPECT_TRUE(t.LoadText(text, &error, limits)) << error;
    return t;
}

TEST(DataTable, SensitivityFileGivesNamedBarsWithoutItsClosingLine) {
    // The closing line "F 3 0.0" has three fields like the header, so its width alone would not
    // remove it. The header is split at blanks and the rows at tabs.
    const DataTable t = Table("Names x Sensitivity\nBus_3\t1\t100\nBus_14\t2\t-42.5\nF\t3\t0.0\n");
    ASSERT_EQ(t.ColumnCount(), 3u);
    EXPECT_EQ(t.FindColumn("Sensitivity"), 2);
    EXPECT_EQ(t.FindColumn("sensitivity"), -1);
    EXPECT_EQ(t.RowCount(), 2u);
    ChartData chart;
    std::string error;
    ASSERT_TRUE(BuildChart(t, ChartKind::Bars, "x", {"Sensitivity"}, chart, &error)) << error;
    EXPECT_EQ(chart.categories, (std::vector<std::string>{"Bus_3", "Bus_14"}));
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0].y, (std::vector<double>{100.0, -42.5}));
}

TEST(DataTable, EmptySensitivityFileHasNothingToDraw) {
    const DataTable t = Table("Names x Sensitivity\nF\t1\t0.0\n");
    EXPECT_EQ(t.RowCount(), 0u);
    ChartData chart;
    std::string error;
    // A header without rows still loads; it is the chart that refuses, and it must say why.
    EXPECT_FALSE(BuildChart(t, ChartKind::Bars, "x", {"Sensitivity"}, chart, &error));
    EXPECT_FALSE(error.empty());
}

TEST(DataTable, RowsOfTheWrongWidthAreLeftOutAndBlankLinesIgnored) {
    // The names come from the second line because the first is blank. "4 5" and "6 7 8 9" are the
    // two skipped rows; blank lines do not count as skipped. The carriage returns must not stick
    // to "c" or to the last number of a row.
    const DataTable t = Table("\n  a b  c\r\n1 2 3\n\n4 5\n6 7 8 9\n\t10\t11\t12\r\n");
    EXPECT_EQ(t.ColumnNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t.RowCount(), 2u);
    EXPECT_EQ(t.SkippedRows(), 2u);
    // The result follows the order of the request, so cols[0] is column c and cols[1] is column a.
    const auto cols = t.NumericColumns({2, 0});
    EXPECT_EQ(cols[0], (std::vector<double>{3, 12}));
    EXPECT_EQ(cols[1], (std::vector<double>{1, 10}));
}

TEST(DataTable, KeepsTheRowsAskedFor) {
    struct Case {
        int first, last;
        std::vector<double> kept;
    };
    // Rows count from 0 and both ends are kept: 1..2 leaves the values 2 and 3. A last of -1 means
    // up to the end, a last past the end is cut back, and a negative first starts at row 0. A
    // first past the end or after last leaves nothing.
    const Case cases[] = {
        {0, -1, {1, 2, 3, 4}}, {1, 2, {2, 3}}, {2, -1, {3, 4}}, {3, 99, {4}},
        {5, -1, {}}, {-3, 0, {1}}, {2, 1, {}},
    };
    for (const Case& c : cases) {
        DataTable t = Table("x\n1\n2\n3\n4\n");
        t.KeepRows(c.first, c.last);
        EXPECT_EQ(t.NumericColumns({0})[0], c.kept) << c.first << ".." << c.last;
    }
}

TEST(DataTable, NonFiniteAndNonNumericValuesAreSkippedPoints) {
    // -1e999 overflows a double, and "2.5x" starts like a number but has text behind it. A bad y
    // drops its x too, so the two vectors stay the same length: only rows 1 and 7 remain.
    const DataTable t = Table("x y\n1 1.5\n2 nan\n3 inf\n4 -1e999\n5 abc\n6 2.5x\n7 3\n");
    ChartData chart;
    ASSERT_TRUE(BuildChart(t, ChartKind::Curves, "x", {"y"}, chart, nullptr));
    EXPECT_EQ(chart.series[0].x, (std::vector<double>{1, 7}));
    EXPECT_EQ(chart.series[0].y, (std::vector<double>{1.5, 3}));
}

TEST(DataTable, NumbersAreReadWithADecimalPointWhateverTheLocale) {
    // Under this locale the C library's own number parsing expects a comma, so it would stop at
    // the point in "0.5" and accept "1,5".
    test::ScopedDecimalCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    const DataTable t = Table("x y\n0.5 1.25\n1,5 2\n");
    const auto cols = t.NumericColumns({0, 1});
    EXPECT_EQ(cols[0][0], 0.5);
    EXPECT_EQ(cols[1][0], 1.25);
    EXPECT_TRUE(std::isnan(cols[0][1]));  // "1,5" is no number here
}

TEST(DataTable, ChartTakesAtMostTwelveFoundColumnsAndNamesMissingOnes) {
    std::string header = "x", row = "0";
    std::vector<std::string> ys;
    for (int i = 1; i <= 14; ++i) {
        header += " v" + std::to_string(i);
        row += " " + std::to_string(i);
        ys.push_back("v" + std::to_string(i));
    }
    const DataTable t = Table(header + "\n" + row + "\n");
    ChartData chart;
    std::string error;
    // The unknown name comes first so that a slot wasted on it would show: the last series would
    // then be v11 instead of v12.
    ys.insert(ys.begin(), "missing");
    ASSERT_TRUE(BuildChart(t, ChartKind::Curves, "x", ys, chart, &error));
    ASSERT_EQ(chart.series.size(), kMaxSeries);
    EXPECT_EQ(chart.series.front().name, "v1");
    EXPECT_EQ(chart.series.back().name, "v12");
    // A missing x column is fatal and is named in the message, whereas a missing y column is
    // passed over as long as another one is found.
    EXPECT_FALSE(BuildChart(t, ChartKind::Curves, "nox", {"v1"}, chart, &error));
    EXPECT_NE(error.find("nox"), std::string::npos);
    EXPECT_FALSE(BuildChart(t, ChartKind::Curves, "x", {"nothing"}, chart, &error));
}

TEST(DataTable, LongLinesUpToTheBoundAreRead) {
    // a PV row of a 13 659-bus case is about 120 KB
    std::string header, row;
    // Both lines end in a blank, which must not count as one more, empty column.
    for (int i = 0; i < 13660; ++i) {
        header += "Bus_" + std::to_string(i) + " ";
        row += "0.987654 ";
    }
    const DataTable t = Table(header + "\n" + row + "\n" + row + "\n");
    EXPECT_EQ(t.ColumnCount(), 13660u);
    EXPECT_EQ(t.RowCount(), 2u);
    EXPECT_EQ(t.NumericColumns({13659})[0], (std::vector<double>{0.987654, 0.987654}));
}

TEST(DataTable, FilesBeyondTheBoundsAreRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::string text;
        DataLimits limits;
    };
    DataLimits line;
    line.maxLineBytes = 16;
    DataLimits columns;
    columns.maxColumns = 3;
    DataLimits rows;
    rows.maxRows = 2;
    DataLimits size;
    size.maxFileBytes = 10;
    // Each bound is exceeded by a small text: the long line has 19 bytes against 16, the size case
    // 12 against 10. The binary text gives its length, 10, because a string built from the bare
    // literal would end at the zero byte.
    const Case cases[] = {
        {"line", "a b\n1 2\n" + std::string(17, '1') + " 2\n", line},
        {"columns", "a b c d\n1 2 3 4\n", columns},
        {"rows", "a\n1\n2\n3\n", rows},
        {"size", "a b\n1 2\n3 4\n", size},
        {"binary", std::string("a b\n1 \0 2\n", 10), {}},
        {"no names", "\n \n\t\n", {}},
    };
    for (const Case& c : cases) {
        DataTable t;
        std::string error;
        EXPECT_FALSE(t.LoadText(c.text, &error, c.limits)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refusal leaves the table empty, even where good rows came before the bad one, as in
        // the "line" and "rows" cases.
        EXPECT_EQ(t.ColumnCount(), 0u) << c.what;
        EXPECT_EQ(t.RowCount(), 0u) << c.what;
    }
}

TEST(DataTable, FilesThatCannotBeReadGiveAMessage) {
    test::TempFolder dir;
    DataTable t;
    std::string error;
    EXPECT_FALSE(t.Load(dir / "none.txt", &error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
    EXPECT_FALSE(t.Load(dir.Path(), &error));  // a folder
    DataLimits small;
    small.maxFileBytes = 8;
    // The unnamed stream is destroyed at the end of this statement, so the 12 bytes are on file
    // before Load reads them.
    std::ofstream(dir / "big.txt") << "x y\n1 2\n3 4\n";
    EXPECT_FALSE(t.Load(dir / "big.txt", &error, small));
    EXPECT_NE(error.find("too large"), std::string::npos);
    // The same object loads the file under the default limits, so an earlier failure must not
    // stick to it.
    EXPECT_TRUE(t.Load(dir / "big.txt", &error));
    EXPECT_EQ(t.RowCount(), 2u);
}

}  // namespace
}  // namespace orv::graph
