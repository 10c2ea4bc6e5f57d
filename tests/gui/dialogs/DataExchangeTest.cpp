// The data exchange's texts and checks without windows, and its locale independence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/dialogs/DataExchange.h"
#include "tests/support/LocaleGuard.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Checks the dx text functions directly on strings and numbers, with no dialog open. The parse and
// check functions share one convention: an empty string means success, anything else is the
// message for the user. A parsed value comes back through the reference argument, separately from
// that message. The last test repeats formatting, parsing and a range message under a
// decimal-comma locale, where the texts must stay the same.
TEST(DataExchangeText, NumbersAreShownWithFifteenSignificantDigits) {
    EXPECT_EQ(dx::FormatDouble(0.30000000000000004), "0.3");
    EXPECT_EQ(dx::FormatDouble(132.0), "132");
    EXPECT_EQ(dx::FormatDouble(1.0 / 3.0), "0.333333333333333");
    // Thirteen digits fit within fifteen and are written out, while 1e22 would need 23 and so
    // switches to exponent form.
    EXPECT_EQ(dx::FormatDouble(9999999999999.0), "9999999999999");
    EXPECT_EQ(dx::FormatDouble(1e22), "1e+22");
    EXPECT_EQ(dx::FormatDouble(-1e-06), "-1e-06");
}

TEST(DataExchangeText, NumbersParseAsWholeTextsAndRefuseNonFinite) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Blanks around a number are accepted, but trailing text such as "1.5abc" refuses the whole
    // entry. "1e999" is well formed yet too large for a double, so it is refused along with nan
    // and inf.
    const Case cases[] = {
        {"12.5", true, 12.5},  {"-5.5", true, -5.5}, {"  -3e2 ", true, -300},  {"0", true, 0},          {"1e-06", true, 1e-06},
        {"", false, 0},        {"abc", false, 0},        {"1.5abc", false, 0},    {"1,5", false, 0},
        {"nan", false, 0},     {"inf", false, 0},        {"-Infinity", false, 0}, {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 77 is the expected value of no case, so it reveals whether ParseDouble wrote to v.
        double v = 77;
        const std::string error = dx::ParseDouble(c.text, v);
        if (c.ok) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_EQ(error, "Please enter a number.");
            EXPECT_EQ(v, 77) << "a refused text leaves the value alone";
        }
    }
}

TEST(DataExchangeText, IntegersSignedAndUnsigned) {
    std::int32_t i = 0;
    EXPECT_EQ(dx::ParseInt(" -42 ", i), "");
    EXPECT_EQ(i, -42);
    EXPECT_EQ(dx::ParseInt("3.5", i), "Please enter an integer.");
    // One above the largest 32-bit signed value: it must be refused, not wrapped to a negative
    // number.
    EXPECT_EQ(dx::ParseInt("2147483648", i), "Please enter an integer.");
    std::uint32_t u = 0;
    EXPECT_EQ(dx::ParseUInt("4294967295", u), "");
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(dx::ParseUInt("-1", u), "Please enter a positive integer.");
    EXPECT_EQ(dx::ParseUInt("x", u), "Please enter a positive integer.");
}

TEST(DataExchangeText, RangeMessagesNameTheirBounds) {
    EXPECT_EQ(dx::CheckRange(150.0, -100.0, 100.0), "Please enter a number between -100 and 100.");
    EXPECT_EQ(dx::CheckRange(0.0, 1e-06, 99999999.0), "Please enter a number between 1e-06 and 99999999.");
    EXPECT_EQ(dx::CheckRange(0.0, 0.0, 1e22), "");
    EXPECT_EQ(dx::CheckRange(1e22, 0.0, 1e22), "") << "bounds are inclusive";
    // NaN compares false with both bounds, so a plain "below or above" test would let it pass.
    EXPECT_NE(dx::CheckRange(std::nan(""), 0.0, 1.0), "");
    EXPECT_EQ(dx::CheckRange(4LL, 1LL, 3LL), "Please enter an integer between 1 and 3.");
    EXPECT_EQ(dx::CheckRange(3LL, 1LL, 3LL), "");
    EXPECT_EQ(dx::CheckMaxChars(std::string(301, 'a'), 300), "Please enter no more than 300 characters.");
    EXPECT_EQ(dx::CheckMaxChars(std::string(300, 'a'), 300), "");
}

TEST(DataExchangeText, NamesRefuseControlCharacters) {
    EXPECT_EQ(dx::CheckName("Bus 1 \xE9t\xE9"), "") << "Windows-1252 letters are fine";
    for (const char* bad : {"a\nb", "a\rb", "tab\there", "bell\a", "del\x7F"})
        EXPECT_EQ(dx::CheckName(bad), dx::kNameControlCharacters) << bad;
}

TEST(DataExchangeText, StoredValuesTruncateSafely) {
    // Truncation goes toward zero, so -1.5 gives -1 and not -2. NaN and 1e300 need handling of
    // their own, because a bare cast of a value the integer type can't hold is undefined in C++.
    EXPECT_EQ(TruncateToInt32(8.9), 8);
    EXPECT_EQ(TruncateToInt32(-1.5), -1);
    EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt32(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(dx::TruncToUInt(50.0), 50u);
    EXPECT_EQ(dx::TruncToUInt(1e300), std::numeric_limits<std::uint32_t>::max());
}

TEST(DataExchangeText, DecimalCommaLocaleChangesNothing) {
    // The guard needs a name: an unnamed temporary would be gone before the first check ran.
    ScopedDecimalCommaLocale locale;
    EXPECT_EQ(dx::FormatDouble(1.25), "1.25");
    double v = 0;
    EXPECT_EQ(dx::ParseDouble("1.25", v), "");
    EXPECT_EQ(v, 1.25);
    EXPECT_EQ(dx::ParseDouble("1,25", v), "Please enter a number.");
    EXPECT_EQ(dx::CheckRange(2.5, 0.5, 1.5), "Please enter a number between 0.5 and 1.5.");
}

}  // namespace
}  // namespace orv::test
