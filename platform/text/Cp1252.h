// Windows-1252, the single-byte text encoding of the model, its files and its protocol.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// UTF-8 to Windows-1252; a character with no Windows-1252 form becomes '?'.
// Invalid UTF-8 bytes become '?' as well.
std::string Cp1252FromUtf8(std::string_view utf8);
std::string Utf8FromCp1252(std::string_view cp1252);

// One UTF-16 code unit sequence (the wide strings of the document archive) to Windows-1252.
std::string Cp1252FromUtf16(std::u16string_view utf16);

// The Unicode code point of one Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t CodePointOfCp1252(unsigned char byte);
// The Windows-1252 byte of a code point, or -1 when it has none.
int Cp1252OfCodePoint(char32_t cp);

}  // namespace orv
