// Locale-free number text: formatting and parsing always use the "C" conventions
// (decimal point, no grouping), whatever locale the process runs under.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace orv {

// printf-style formatting into a string of any length.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* fmt, va_list args);

// The C library's strtod in the "C" locale; end receives the first unparsed character.
double StrToD(const char* text, const char** end);

// atof/atoi prefix semantics: leading blanks skipped, the longest valid prefix parsed,
// 0 when there is none. Atoi clamps to the int range instead of overflowing.
double Atof(std::string_view text);
int Atoi(std::string_view text);
long long Atoll(std::string_view text);

// Whole-text parses: optional blanks around one number and nothing else.
// Non-finite values (nan, inf) are refused unless allowNonFinite.
bool ParseDouble(std::string_view text, double& value, bool allowNonFinite = false);
// Decimal integer within [minValue, maxValue].
bool ParseInt(std::string_view text, long long& value,
              long long minValue = -2147483648LL, long long maxValue = 2147483647LL);

}  // namespace orv
