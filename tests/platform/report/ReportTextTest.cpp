// What the report holds as text: line building, columns, indents, rules, numbers, markers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/report/IDBReport.h"
#include "platform/report/PagedReport.h"
#include "tests/support/LocaleGuard.h"

namespace orv {
namespace {

// The cast is unchecked: it holds only while createReport returns a PagedReport. The tests need it
// for Text, Lines and the option getters, which they reach through the implementation class.
PagedReport& Impl(const ReportPtr& report) { return *static_cast<PagedReport*>(report.get()); }

// One table row: the calls to make on an empty report and the whole text they must leave in it.
struct TextCase {
    const char* name;
    std::function<void(IDBReport&)> write;
    std::string expected;
};

// GoogleTest finds this by argument lookup and prints the case name in messages instead of a dump
// of the object's bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReportTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReportTextTest, WritesExpectedLines) {
    ReportPtr report(createReport());
    GetParam().write(*report);
    EXPECT_EQ(Impl(report).Text(), GetParam().expected);
}

const TextCase kTextCases[] = {
    {"TextAndNl", [](IDBReport& r) { r << "ab" << std::string("cd") << NL << "e" << NL; }, "abcd\ne\n"},
    {"EmptyLines", [](IDBReport& r) { r << NL << NL << "x" << NL; }, "\n\nx\n"},
    {"UnfinishedLastLineIsKept", [](IDBReport& r) { r << "a" << NL << "b"; }, "a\nb\n"},
    {"NullCString", [](IDBReport& r) { r << static_cast<const char*>(nullptr) << "a" << NL; }, "a\n"},
    {"ControlCharactersAreBlanks", [](IDBReport& r) { r << "a\tb\nc\rd" << std::string("e\0f", 3) << NL; },
     "a b c de f\n"},
    {"Cp1252BytesKept", [](IDBReport& r) { r << "Bus \xC4\xE9" << NL; }, "Bus \xC4\xE9\n"},
    {"WriteLeftPads", [](IDBReport& r) { r.WriteLeft("Bus", 6); r << "|" << NL; }, "Bus   |\n"},
    {"WriteLeftCutsLongText", [](IDBReport& r) { r.WriteLeft(std::string("ABCDEFGH"), 5); r << "|" << NL; }, "ABCDE|\n"},
    {"WriteRightPads", [](IDBReport& r) { r.WriteRight("V", 4); r << "|" << NL; }, "   V|\n"},
    {"WriteRightCutsLongText", [](IDBReport& r) { r.WriteRight("ABCDEFGH", 3); r << "|" << NL; }, "ABC|\n"},
    {"FieldOfWidthZeroOrLess", [](IDBReport& r) { r.WriteLeft("A", 0); r.WriteRight("B", -4); r << "|" << NL; }, "|\n"},
    {"IndentFillsToColumn", [](IDBReport& r) { r.SetIndent(4); r << "x" << NL; }, "    x\n"},
    {"IndentHoldsForOneLineOnly", [](IDBReport& r) { r.SetIndent(3); r << "a" << NL << "b" << NL; }, "   a\nb\n"},
    {"IndentNeverCoversText", [](IDBReport& r) { r << "abcdef"; r.SetIndent(3); r << "g" << NL; }, "abcdefg\n"},
    {"IndentMidLine", [](IDBReport& r) { r << "ab"; r.SetIndent(5); r << "c" << NL; }, "ab   c\n"},
    {"IndentAloneLeavesEmptyLine", [](IDBReport& r) { r.SetIndent(20); r << NL; }, "\n"},
    {"NegativeIndentIsZero", [](IDBReport& r) { r.SetIndent(-5); r << "a" << NL; }, "a\n"},
    {"IndentThenField", [](IDBReport& r) { r.SetIndent(2); r.WriteRight("7", 3); r << NL; }, "    7\n"},
    {"RuleIsItsOwnLine", [](IDBReport& r) { r.WriteRule('=', 5, 1); r << "a" << NL; }, "=====\na\n"},
    {"RuleEndsUnfinishedLine", [](IDBReport& r) { r << "a"; r.WriteRule('-', 3, 1); r << "b" << NL; }, "a\n---\nb\n"},
    {"RuleAfterNlLeavesNoBlankLine", [](IDBReport& r) { r << "a" << NL; r.WriteRule('-', 2, 1); }, "a\n--\n"},
    {"RuleOfWidthZeroIsEmptyLine", [](IDBReport& r) { r.WriteRule('=', 0, 1); }, "\n"},
    {"RuleKeepsIndent", [](IDBReport& r) { r.SetIndent(2); r.WriteRule('-', 2, 1); }, "  --\n"},
    {"HugeWidthsAreBounded", [](IDBReport& r) { r.WriteRule('=', 2000000000, 1); },
     std::string(ReportLines::kMaxColumns, '=') + "\n"},
    {"Number", [](IDBReport& r) { r.WriteNumber(3.14159, 8, 3); r << "|" << NL; }, "   3.142|\n"},
    {"NegativeNumber", [](IDBReport& r) { r.WriteNumber(-12.5, 7, 2); r << NL; }, " -12.50\n"},
    {"NumberWiderThanFieldWrittenWhole", [](IDBReport& r) { r.WriteNumber(123456.789, 4, 2); r << "|" << NL; },
     "123456.79|\n"},
    {"NumberPrecisionZero", [](IDBReport& r) { r.WriteNumber(2.5, 3, 0); r.WriteNumber(3.5, 3, 0); r << NL; },
     "  2  4\n"},
    {"NumberPrecisionBounded",
     [](IDBReport& r) {
         // Precision is held between 0 and 15: 99 yields fifteen decimals and -3 yields none.
         // Width 0 still prints the number, whereas a text field of width 0 prints nothing.
         r.WriteNumber(1.0, 0, 99);
         r << "|";
         r.WriteNumber(1.0, 0, -3);
         r << NL;
     },
     "1.000000000000000|1\n"},
    // The header and row shapes the transfer-capability report builds.
    {"TwoLineHeader",
     [](IDBReport& r) {
         // "Bus Name" leaves 12 of its 20 columns blank and "V(base)" 8 of its 15. On the second
         // line the indent stands in for the name column, so "V TC" ends in the same column as
         // "V(base)".
         r.WriteLeft("Bus Name", 20);
         r.WriteRight("V(base)", 15);
         r << NL;
         r.SetIndent(20);
         r.WriteRight("V TC", 15);
         r << NL;
     },
     "Bus Name" + std::string(12 + 8, ' ') + "V(base)\n" + std::string(20 + 11, ' ') + "V TC\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Returns a copy of the line's style bytes, one for each character of its text.
std::vector<std::uint8_t> Styles(const PagedReport& report, std::size_t line) {
    return report.Lines().Line(line).style;
}

TEST(ReportMarkers, BoldAndHighlightRunsAreMarkedPerCharacter) {
    ReportPtr report(createReport());
    *report << "a" << fmtBoldStart << "bc" << fmtBoldEnd << "d" << NL;
    *report << "  " << fmtHighStart << "Title" << NL;
    *report << "plain" << NL;
    // A reference into the object that report owns, so it is valid only while report lives.
    const PagedReport& r = Impl(report);
    EXPECT_EQ(r.Text(), "abcd\n  Title\nplain\n");
    // The markers take up no position: four characters give four styles, and only "bc" between the
    // markers is bold.
    EXPECT_EQ(Styles(r, 0), (std::vector<std::uint8_t>{kStylePlain, kStyleBold, kStyleBold, kStylePlain}));
    EXPECT_EQ(Styles(r, 1), (std::vector<std::uint8_t>{0, 0, kStyleHigh, kStyleHigh, kStyleHigh, kStyleHigh,
                                                        kStyleHigh}));
    // the highlight ends with its line
    EXPECT_EQ(Styles(r, 2), std::vector<std::uint8_t>(5, kStylePlain));
}

// Unlike highlight, bold carries over the line end. The rule falls between its start and end
// marker, yet must stay plain, and the bold must go on with "b" after it.
TEST(ReportMarkers, BoldLastsUntilItsEndAndRulesStayPlain) {
    ReportPtr report(createReport());
    *report << fmtBoldStart << "a" << NL;
    report->WriteRule('-', 2, 1);
    *report << "b" << fmtBoldEnd << "c" << NL;
    const PagedReport& r = Impl(report);
    EXPECT_EQ(r.Text(), "a\n--\nbc\n");
    EXPECT_EQ(Styles(r, 0), std::vector<std::uint8_t>{kStyleBold});
    EXPECT_EQ(Styles(r, 1), std::vector<std::uint8_t>(2, kStylePlain));
    EXPECT_EQ(Styles(r, 2), (std::vector<std::uint8_t>{kStyleBold, kStylePlain}));
}

TEST(ReportMarkers, NoTextCanForgeAMarker) {
    // Whatever a name read from a file holds, it is written as it is and styles nothing.
    const std::string names[] = {
        "fmtBoldStart", "<b>x</b>", "\x01\x02\x03", std::string("\0\x01", 2), "\x1B[1m", "{\\b bold}",
    };
    for (const std::string& name : names) {
        ReportPtr report(createReport());
        *report << name << "|";
        // The second copy goes through the padded path. Width 30 exceeds every name in the list,
        // so nothing is cut and the line length is the name's bytes plus 1 for the bar plus 30.
        report->WriteLeft(name, 30);
        *report << NL;
        const PagedReport& r = Impl(report);
        for (std::uint8_t s : Styles(r, 0)) EXPECT_EQ(s, kStylePlain) << name;
        // One line only: a name holding a control character must not break the line either.
        EXPECT_EQ(r.Lines().LineCount(), 1u) << name;
        EXPECT_EQ(r.Lines().Line(0).text.size(), name.size() + 1 + 30) << name;
    }
}

// The last two markers come after the line end without any text. They must not open a second line,
// whereas unfinished text such as "b" does count as one.
TEST(ReportMarkers, MarkersWriteNoCharacters) {
    ReportPtr report(createReport());
    *report << fmtHighStart << fmtBoldStart << fmtBoldEnd << NL;
    *report << fmtBoldStart << fmtBoldEnd;
    EXPECT_EQ(Impl(report).Text(), "\n");
    EXPECT_EQ(Impl(report).Lines().LineCount(), 1u);
}

TEST(ReportNumbers, IgnoreTheProcessLocale) {
    // Switches the process to a locale with a decimal comma; the numbers must still come out with
    // a point.
    test::ScopedDecimalCommaLocale locale;
    ORV_REQUIRE_DECIMAL_COMMA(locale);
    ReportPtr report(createReport());
    // "-1234.568" has 9 characters, so width 12 puts 3 blanks before it; "0.25" in width 6 gets 2.
    report->WriteNumber(-1234.5678, 12, 3);
    report->WriteNumber(0.25, 6, 2);
    *report << NL;
    EXPECT_EQ(Impl(report).Text(), "   -1234.568  0.25\n");
}

TEST(ReportProperties, TitleOrientationAndOptions) {
    ReportPtr report(createReport());
    EXPECT_EQ(report->GetTitle(), "");
    EXPECT_EQ(report->GetOrientation(), 1);
    report->SetTitle("Load Flow Results: case14.kq");
    EXPECT_EQ(report->GetTitle(), "Load Flow Results: case14.kq");
    report->SetOrientation(2);
    EXPECT_EQ(report->GetOrientation(), 2);
    // Orientation is 2 at this point, not the initial 1, so the loop shows that a bad value is
    // ignored rather than turned into the default.
    for (int bad : {0, 3, -1}) {
        report->SetOrientation(bad);
        EXPECT_EQ(report->GetOrientation(), 2) << bad;
    }
    report->SetOptionA(2);
    report->SetOptionB(2);
    report->SetOptionC(0);
    EXPECT_EQ(Impl(report).OptionA(), 2);
    EXPECT_EQ(Impl(report).OptionB(), 2);
    EXPECT_EQ(Impl(report).OptionC(), 0);
    EXPECT_EQ(Impl(report).Text(), "");  // options write nothing
}

}  // namespace
}  // namespace orv
