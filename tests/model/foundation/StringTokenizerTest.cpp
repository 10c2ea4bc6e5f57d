/*
 * Checks splitting text at delimiter characters, stepping through NUL-separated strings in a
 * bounded block, and reading lists of numbers. The tokenizer keeps its delimiters between calls,
 * and its ending flag describes the latest input. The block reader holds no position of its own:
 * the caller passes the returned pointer back in. Number lists follow the same rule for runs of
 * delimiters and replace what the output vector held.
 */
#include "model/StringTokenizer.h"

#include "tests/support/LocaleGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The input is a std::string and not a char pointer, so that a case can carry characters behind an
// embedded NUL.
struct TokenizeCase {
    const char* name;
    const char* delimiters;
    std::string input;
    std::vector<std::string> tokens;
    int endedOnDelimiter;
};
// GoogleTest finds this overload by argument lookup and shows the case name in failure messages.
void PrintTo(const TokenizeCase& c, std::ostream* os) { *os << c.name; }

class TokenizeTest : public ::testing::TestWithParam<TokenizeCase> {};

TEST_P(TokenizeTest, SplitsAndFlagsTheEnding) {
    const TokenizeCase& c = GetParam();
    CStringTokenizer tokenizer(c.delimiters);
    // The old entry must be gone afterwards: Tokenize replaces the contents and does not append.
    std::vector<std::string> tokens{"left over"};
    tokenizer.Tokenize(c.input, tokens);
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(tokenizer.EndedWithDelimiter(), c.endedOnDelimiter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizeTest,
    ::testing::Values(
        TokenizeCase{"RunsOfMixedDelimiters", " \r\n\t", " A  B\t", {"A", "B"}, 1},
        TokenizeCase{"NoTrailingDelimiter", "\n\r", "abc", {"abc"}, 0},
        TokenizeCase{"TrailingLineEnd", "\n\r", "abc\r\n", {"abc"}, 1},
        TokenizeCase{"DelimitersOnly", " \t", " \t \t", {}, 1},
        TokenizeCase{"EmptyInput", " ", "", {}, 0},
        TokenizeCase{"LeadingDelimitersProduceNothing", "\n", "\n\nx\ny", {"x", "y"}, 0},
        TokenizeCase{"NoDelimitersAtAll", "", "a b", {"a b"}, 0},
        // The input stops at its first NUL: nothing after it counts, not even for the flag.
        TokenizeCase{"StopsAtNul", "\n", std::string("ab\ncd\0ef\n", 9), {"ab", "cd"}, 0},
        TokenizeCase{"NulFirst", "\n", std::string("\0a\n", 3), {}, 0},
        TokenizeCase{"HighBytesAreOrdinaryCharacters", " ", "\xE9t\xE9 \x80", {"\xE9t\xE9", "\x80"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CStringTokenizer, FlagDescribesOnlyTheLastInputAndDelimitersCanChange) {
    CStringTokenizer tokenizer("\n");
    std::vector<std::string> tokens;
    tokenizer.Tokenize("a\n", tokens);
    EXPECT_EQ(tokenizer.EndedWithDelimiter(), 1);
    // Empty input has no last character, so the flag falls back to 0 although the previous call
    // left it at 1.
    tokenizer.Tokenize("", tokens);
    EXPECT_EQ(tokenizer.EndedWithDelimiter(), 0);

    tokenizer.SetDelimiters(",");
    // The newline is now an ordinary character and stays inside the first token.
    tokenizer.Tokenize("a\nb,c,", tokens);
    EXPECT_THAT(tokens, ElementsAre("a\nb", "c"));
    EXPECT_EQ(tokenizer.EndedWithDelimiter(), 1);

    // Null acts like an empty set of delimiters: the whole input becomes one token.
    tokenizer.SetDelimiters(nullptr);
    tokenizer.Tokenize("a,b", tokens);
    EXPECT_THAT(tokens, ElementsAre("a,b"));
}

TEST(CStringTokenizer, InterleavedTokenizersDoNotDisturbEachOther) {
    // Two splits in progress at once: a hidden shared position would mix them up.
    CStringTokenizer lines("\n");
    CStringTokenizer words(" ");
    std::vector<std::string> lineTokens;
    lines.Tokenize("one two\nthree four\n", lineTokens);
    std::vector<std::vector<std::string>> wordsPerLine;
    for (const std::string& line : lineTokens) {
        std::vector<std::string> w;
        words.Tokenize(line, w);
        wordsPerLine.push_back(w);
    }
    EXPECT_EQ(wordsPerLine, (std::vector<std::vector<std::string>>{{"one", "two"}, {"three", "four"}}));
    // The last line given to the other tokenizer had no trailing delimiter, so a shared flag would
    // now be 0.
    EXPECT_EQ(lines.EndedWithDelimiter(), 1);
}

TEST(NextString, StepsThroughABlockOfStrings) {
    // Spelled out as single characters because a string literal would add one more NUL and move
    // the end.
    const char block[] = {'a', 'b', '\0', 'c', '\0', '\0'};
    const char* end = block + sizeof block;

    // The returned pointer lies behind the NUL: two letters and their NUL make 3.
    NextStringResult r = NextString(block, end);
    EXPECT_EQ(r.text, "ab");
    EXPECT_EQ(r.next - block, 3);
    EXPECT_TRUE(r.terminated);
    r = NextString(r.next, end);
    EXPECT_EQ(r.text, "c");
    EXPECT_EQ(r.next - block, 5);
    r = NextString(r.next, end);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.next - block, 6);
    // An empty string inside the block still counts as terminated. That alone tells it from the
    // end of the block, where the text is empty too.
    EXPECT_TRUE(r.terminated);

    // At the end of the block there is nothing more to read.
    r = NextString(r.next, end);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.next, end);
    EXPECT_FALSE(r.terminated);
}

TEST(NextString, NeverReadsBeyondTheBound) {
    // Only the first three bytes belong to the block; the NUL after them must not be used.
    const char memory[] = {'x', 'y', 'z', '\0'};
    // Without a NUL before the bound, the remaining bytes are the text and the next position is
    // the bound itself.
    const NextStringResult r = NextString(memory, memory + 3);
    EXPECT_EQ(r.text, "xyz");
    EXPECT_EQ(r.next, memory + 3);
    EXPECT_FALSE(r.terminated);

    EXPECT_FALSE(NextString(nullptr, nullptr).terminated);
}

TEST(ParseNumberList, TakesAtofPrefixesAndConsumesTheText) {
    std::string text = "1.5 x 2";
    std::vector<double> values{9.0};
    ParseNumberList(" ", text, values);
    // A token that does not start with a number still takes its place in the list, as 0.
    EXPECT_THAT(values, ElementsAre(1.5, 0.0, 2.0));
    EXPECT_TRUE(text.empty());

    // The doubled tab yields no extra zero. Reading stops at the first character that does not
    // fit, so 12abc gives 12, while 0x10 is read as hexadecimal 16.
    text = "\t-3e2\t\t12abc\t+.5\t0x10";
    ParseNumberList("\t", text, values);
    EXPECT_THAT(values, ElementsAre(-300.0, 12.0, 0.5, 16.0));

    // Delimiters alone give an empty list, and the four earlier values are removed.
    text = "   ";
    ParseNumberList(" ", text, values);
    EXPECT_THAT(values, IsEmpty());
}

TEST(ParseNumberList, IgnoresADecimalCommaLocale) {
    test::ScopedDecimalCommaLocale locale;
    ORV_REQUIRE_DECIMAL_COMMA(locale);
    // Read by the rules of a decimal comma, these would come out as 1, 2.5 and -0.
    std::string text = "1.25;2,5;-0.125";
    std::vector<double> values;
    ParseNumberList(";", text, values);
    // "2,5" is read as 2 followed by text, exactly as in the "C" locale.
    EXPECT_THAT(values, ElementsAre(1.25, 2.0, -0.125));
}

}  // namespace
}  // namespace orv
