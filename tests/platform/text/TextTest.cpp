/*
 * Tests the text helpers: printf-style formatting and number parsing that must not depend on the C
 * locale, and conversion between CP-1252, UTF-8 and UTF-16. Each test calls the functions directly
 * with literal input. The one piece of shared state is the process locale, which a guard object
 * switches for the first test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "tests/support/LocaleGuard.h"

namespace {

TEST(Format, IgnoresDecimalCommaLocale) {
  orv::test::ScopedDecimalCommaLocale comma;
  ORV_REQUIRE_DECIMAL_COMMA(comma);
  char native[32];
  std::snprintf(native, sizeof native, "%.2f", 1.5);
  // If the C library still wrote a point here, the checks below would pass without proving
  // anything.
  ASSERT_STREQ(native, "1,50") << "the guard should have switched the C library";
  EXPECT_EQ(orv::Format("%.2f|%g|%8.3f", 1.5, 0.25, -2.0), "1.50|0.25|  -2.000");
  EXPECT_DOUBLE_EQ(orv::Atof("2.75"), 2.75);
  double v = 0;
  EXPECT_TRUE(orv::ParseDouble(" 3.5 ", v));
  EXPECT_DOUBLE_EQ(v, 3.5);
  EXPECT_FALSE(orv::ParseDouble("3,5", v));
}

TEST(Format, LongOutputIsNotCut) {
  std::string big(1000, 'x');
  std::string s = orv::Format("<%s>%d", big.c_str(), 42);
  // The 4 extra characters are "<", ">" and "42".
  EXPECT_EQ(s.size(), big.size() + 4);
  EXPECT_EQ(s.substr(s.size() - 3), ">42");
}

struct PrefixCase {
  const char* text;
  double atof;
  int atoi;
};

// Atof reads an exponent but Atoi stops at it: "-3e2x" gives -300.0 and -3, and "1e400" gives
// HUGE_VAL and 1.
TEST(Format, AtofAtoiTakeTheLongestPrefix) {
  const PrefixCase cases[] = {
      {"  12.5kV", 12.5, 12}, {"-3e2x", -300.0, -3}, {"abc", 0.0, 0}, {"", 0.0, 0},
      {"+7", 7.0, 7},         {".5", 0.5, 0},        {"1e400", HUGE_VAL, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(orv::Atof(c.text), c.atof) << c.text;
    EXPECT_EQ(orv::Atoi(c.text), c.atoi) << c.text;
  }
}

TEST(Format, AtoiClampsInsteadOfOverflowing) {
  EXPECT_EQ(orv::Atoi("99999999999999999999"), 2147483647);
  EXPECT_EQ(orv::Atoi("-99999999999"), -2147483647 - 1);
}

TEST(Format, WholeTextParsesRefuseJunkAndNonFinite) {
  double d = 1;
  for (const char* bad : {"", "  ", "1.0x", "nan", "inf", "-INF", "1e999", "1..2"})
    EXPECT_FALSE(orv::ParseDouble(bad, d)) << bad;
  EXPECT_DOUBLE_EQ(d, 1) << "a refused parse leaves the value alone";
  EXPECT_TRUE(orv::ParseDouble("inf", d, true));
  long long i = 0;
  // Without explicit bounds the range is that of a 32-bit int, although the result is a long long.
  EXPECT_TRUE(orv::ParseInt("-2147483648", i));
  EXPECT_FALSE(orv::ParseInt("2147483648", i));
  EXPECT_FALSE(orv::ParseInt("12 3", i));
  EXPECT_TRUE(orv::ParseInt("5", i, 0, 10));
  EXPECT_FALSE(orv::ParseInt("11", i, 0, 10));
}

TEST(Cp1252, RoundTripsEveryByteThroughUtf8) {
  std::string all;
  // Starts at 1, leaving out NUL. The bytes that CP-1252 leaves undefined, such as 0x81, are
  // included and must survive too.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(orv::Cp1252FromUtf8(orv::Utf8FromCp1252(all)), all);
}

TEST(Cp1252, MapsTheHighRangeAndReplacesWhatItCannotHold) {
  EXPECT_EQ(orv::Utf8FromCp1252("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(orv::Cp1252FromUtf8("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9");
  EXPECT_EQ(orv::Cp1252FromUtf8("\xE4\xB8\xAD"), "?");  // a CJK character
  // The literal is split because "b" would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(orv::Cp1252FromUtf8("a\xFF" "b"), "a?b");   // invalid UTF-8
  EXPECT_EQ(orv::Cp1252FromUtf8("\xC3"), "?");           // cut sequence
  // The last character is a surrogate pair in UTF-16, yet becomes a single question mark.
  EXPECT_EQ(orv::Cp1252FromUtf16(u"Bus \u00C5\u20AC\U0001F600"), "Bus \xC5\x80?");
}

}  // namespace
