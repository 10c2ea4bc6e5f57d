// Switches the process to a locale with a decimal comma for the lifetime of the guard,
// so a test can show that number text does not follow the C locale.
#pragma once

#include <clocale>
#include <string>

namespace orv::test {

class ScopedDecimalCommaLocale {
 public:
  ScopedDecimalCommaLocale() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    m_previous = current ? current : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        m_active = *std::localeconv()->decimal_point == ',';
        if (m_active) break;
      }
    }
  }
  ~ScopedDecimalCommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
  ScopedDecimalCommaLocale(const ScopedDecimalCommaLocale&) = delete;
  ScopedDecimalCommaLocale& operator=(const ScopedDecimalCommaLocale&) = delete;

  // False when no decimal-comma locale is installed on this machine.
  bool Active() const { return m_active; }

 private:
  std::string m_previous;
  bool m_active = false;
};

}  // namespace orv::test

// Skips the calling test when no decimal-comma locale can be switched on.
#define ORV_REQUIRE_DECIMAL_COMMA(guard)                                  \
  do {                                                                    \
    if (!(guard).Active()) GTEST_SKIP() << "no decimal-comma locale here"; \
  } while (0)
