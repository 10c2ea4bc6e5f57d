// The PV graph chooser's reading of the PV-profile file: where the curve ends, when it is
// usable, and the order of the bus voltages by their drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/PvProfile.h"
#include "tests/support/LocaleGuard.h"
#include "tests/support/TempFolder.h"

namespace orv::analysis {
namespace {

std::vector<std::string> Ordered(const PvProfile& p) {
    std::vector<std::string> out;
    for (int i : p.order) out.push_back(p.names.at(i));
    return out;
}

TEST(PvProfile, CurveEndsWhereTheLoadTurns) {
    // B drops most at the nose (x = 2.0); after the turn C would drop most, and the bad row
    // after the turn is never read
    const PvProfile p = ReadPvProfileText(
        "A B C Total_Load\n"
        "1.00 1.00 1.00 1.0\n"
        "0.99 0.97 0.99 1.5\n"
        "0.98 0.90 0.97 2.0\n"
        "0.97 0.80 0.60 1.9\n"
        "1 2\n");
    ASSERT_TRUE(p.curveFound);
    EXPECT_EQ(p.columns, 4);
    EXPECT_EQ(p.xColumn, "Total_Load");
    EXPECT_EQ(Ordered(p), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_NEAR(p.drops[1], -0.10, 1e-12);
}

TEST(PvProfile, WhichFilesHoldAUsableCurve) {
    struct Case {
        const char* what;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"never turns: the last row serves", "A B x\n1 1 1\n0.9 0.95 2\n0.8 0.7 3\n", true},
        {"a header, the base and one point", "A B x\n1 1 1\n0.9 0.95 2\n", false},
        {"equal x is skipped, not a turn", "A B x\n1 1 1\n0.9 0.95 2\n0.5 0.5 2\n", true},
        {"wrong field count before the turn", "A B x\n1 1 1\n0.9 0.95 2\n0.8 0.7 3\n0.7 4\n0.6 0.5 2\n", false},
        {"an extra field in the base row", "A B x\n1 1 1 1\n0.9 0.95 2\n0.8 0.7 3\n", false},
        {"one column", "x\n1\n2\n3\n1\n", false},
        {"blank lines do not count", "\n\nA x\n\n1 1\n \t\n0.9 2\n\n0.8 3\n\n", true},
        {"empty file", "", false},
        {"header only", "A B x\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadPvProfileText(c.text).curveFound, c.found) << c.what;
}

TEST(PvProfile, EqualRowsDoNotMoveTheCurrentPoint) {
    // the row with equal x is skipped: the drops come from the row before it
    const PvProfile p = ReadPvProfileText("A B x\n1 1 1\n0.9 0.95 2\n0.5 0.1 2\n");
    ASSERT_TRUE(p.curveFound);
    EXPECT_NEAR(p.drops[0], -0.1, 1e-12);
    EXPECT_NEAR(p.drops[1], -0.05, 1e-12);
}

TEST(PvProfile, TiesKeepTheOrderTheSelectionSortGives) {
    EXPECT_EQ(OrderByDrop({-1, -1, -2}), (std::vector<int>{2, 1, 0}));  // not file order
    EXPECT_EQ(OrderByDrop({0, -1, -1, -2}), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(OrderByDrop({-3, -2, -1}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(OrderByDrop({}), (std::vector<int>{}));
    EXPECT_EQ(OrderByDrop({5}), (std::vector<int>{0}));
}

TEST(PvProfile, FieldsThatAreNoFiniteNumberReadAsZero) {
    // "nan" and "inf" would upset the ordering; they read as 0 like any non-number
    const PvProfile p = ReadPvProfileText("A B C D x\n1 1 1 1 1\n1 1 1 1 2\nnan -inf abc 0.5 3\n");
    ASSERT_TRUE(p.curveFound);
    EXPECT_EQ(p.drops, (std::vector<double>{-1, -1, -1, -0.5}));
    EXPECT_EQ(Ordered(p), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(PvProfile, NumbersIgnoreTheLocale) {
    test::ScopedDecimalCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    const PvProfile p = ReadPvProfileText("A x\n1.000000 1.5\n0.990000 1.75\n0.950000 2.0\n");
    ASSERT_TRUE(p.curveFound);
    EXPECT_NEAR(p.drops[0], -0.05, 1e-12);
}

TEST(PvProfile, LongLinesAreReadAndOversizedOnesRefused) {
    std::string header, base, point;
    for (int i = 0; i < 13659; ++i) {
        header += "Bus_" + std::to_string(i) + " ";
        base += "1.000000 ";
        point += i == 4321 ? "0.800000 " : "0.990000 ";
    }
    const std::string text = header + "Total_Load\n" + base + "1.0\n" + point + "1.5\n" + point + "2.0\n";
    const PvProfile p = ReadPvProfileText(text);
    ASSERT_TRUE(p.curveFound);
    EXPECT_EQ(p.columns, 13660);
    EXPECT_EQ(p.names.at(p.order.front()), "Bus_4321");

    std::string huge = "A x\n1 1\n0.9 2\n0.8 3 " + std::string(kPvProfileMaxLine, ' ') + "\n";
    EXPECT_FALSE(ReadPvProfileText(huge).curveFound);
}

TEST(PvProfile, AFileThatCannotBeReadHasNoCurve) {
    test::TempFolder dir;
    EXPECT_FALSE(ReadPvProfile(dir / "missing.txt").curveFound);
    EXPECT_FALSE(ReadPvProfile(dir.Path()).curveFound);
}

}  // namespace
}  // namespace orv::analysis
