/*
 * Formats and parses numbers under a private "C" locale object, leaving the process locale alone.
 * Formatting switches the calling thread for the length of one call, while parsing passes the
 * locale straight to the strto*_l functions. The prefix parsers accept whatever number begins the
 * text; the Parse functions trim blanks, demand that the number fills the rest, and write their
 * output only on success.
 */
#include "platform/text/Format.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>
#include <vector>

namespace orv {
namespace {

locale_t CLocale() {
  // Created once on first use and kept for the life of the process, so threads can share it.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Runs the calling thread under the C locale while alive.
class ScopedCLocale {
 public:
  // uselocale changes the calling thread only and returns the locale it replaces, which the
  // destructor puts back, also when VFormat throws.
  ScopedCLocale() : m_previous(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(m_previous); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t m_previous;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string VFormat(const char* fmt, va_list args) {
  ScopedCLocale c;
  va_list copy;
  // vsnprintf uses up the list it is given, so the first try works on a copy and args stays fresh
  // for a second pass.
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) throw std::runtime_error("bad format string");
  // n leaves out the terminating zero: 255 characters fit in the array, 256 take the second pass.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), fmt, args);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = VFormat(fmt, args);
  va_end(args);
  return s;
}

double StrToD(const char* text, const char** end) {
  char* e = nullptr;
  double v = strtod_l(text, &e, CLocale());
  if (end) *end = e;
  return v;
}

double Atof(std::string_view text) {
  std::string s(text);  // strtod needs a terminated string
  return StrToD(s.c_str(), nullptr);
}

long long Atoll(std::string_view text) {
  std::string s(text);
  errno = 0;
  long long v = strtoll_l(s.c_str(), nullptr, 10, CLocale());
  return v;  // strtoll saturates at LLONG_MIN/LLONG_MAX
}

int Atoi(std::string_view text) {
  long long v = Atoll(text);
  // "3000000000" fits in long long but not in int, so it gives INT_MAX.
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

bool ParseDouble(std::string_view text, double& value, bool allowNonFinite) {
  std::string s(TrimBlanks(text));
  if (s.empty()) return false;
  const char* end = nullptr;
  errno = 0;
  double v = StrToD(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  if (!allowNonFinite && !std::isfinite(v)) return false;
  // ERANGE also reports underflow, which is accepted. "1e999" overflows and is refused even with
  // allowNonFinite, while a literal "inf" raises no ERANGE and passes.
  if (errno == ERANGE && std::isinf(v)) return false;
  value = v;
  return true;
}

bool ParseInt(std::string_view text, long long& value, long long minValue, long long maxValue) {
  std::string s(TrimBlanks(text));
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = strtoll_l(s.c_str(), &end, 10, CLocale());
  // On overflow strtoll returns a saturated value that could lie within a caller's wide limits, so
  // errno has to be checked too.
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  if (v < minValue || v > maxValue) return false;
  value = v;
  return true;
}

}  // namespace orv
