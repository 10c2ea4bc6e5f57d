// Data exchange between dialog fields and their values, with the classic range checks:
// numbers are shown with 15 significant digits and read back independently of the
// locale; a field that does not parse or lies outside its range shows the standard
// message, gets the focus, and stops the exchange.
#pragma once

#include "platform/text/Truncate.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;
class wxWindow;

namespace orv::app {

// ---- texts and checks without windows -------------------------------------------------
namespace dx {

// "%.15g"; a negative zero is shown as "0"
std::string FormatDouble(double value);
// "%.*f" with the given decimals; a value that rounds to zero never shows a minus sign
std::string FormatFixed(double value, int decimals);
// "%.*g" with the given significant digits, likewise without a negative zero
std::string FormatSignificant(double value, int digits);

// The checks return an empty text when the value passes, else the message to show.
// A number: blanks around it allowed, nothing else; nan and inf refused.
std::string ParseDouble(std::string_view text, double& value);
// A signed 32-bit integer.
std::string ParseInt(std::string_view text, std::int32_t& value);
// An unsigned 32-bit integer.
std::string ParseUInt(std::string_view text, std::uint32_t& value);
// "Please enter a number between %1 and %2." with the bounds in 15 significant digits.
std::string CheckRange(double value, double minValue, double maxValue);
// "Please enter an integer between %1 and %2."
std::string CheckRange(long long value, long long minValue, long long maxValue);
// "Please enter no more than %1 characters."
std::string CheckMaxChars(std::string_view text, std::size_t maxChars);
// Names go into remote command lines: no line breaks or other control characters.
std::string CheckName(std::string_view text);

// A stored double converted to an unsigned integer the way C truncates it, but defined for
// every input: nan gives 0, values beyond the range give the nearest bound, a negative value
// wraps as its TruncateToInt32 (platform/text/Truncate.h) does.
std::uint32_t TruncToUInt(double value);

// Message texts.
inline constexpr const char* kEnterNumber = "Please enter a number.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kEnterPositiveInteger = "Please enter a positive integer.";
inline constexpr const char* kNameControlCharacters =
    "A name may not contain line breaks or other control characters.";
inline constexpr const char* kNameNotWestern =
    "A name may only hold characters of the Western European (Windows-1252) character set.";

}  // namespace dx

// ---- the exchange with a dialog's fields ---------------------------------------------
// One pass over a dialog's fields, either showing the values (save = false) or reading
// them back (save = true). Reading stops at the first field that fails: its message is
// shown, the field gets the focus with its text selected, and every later call of the
// pass does nothing. A range-checked field whose text is still the one last shown is read
// without its range check; a changed one is checked.
class DataExchange {
public:
    DataExchange(wxWindow* dialog, bool save) : m_dialog(dialog), m_save(save) {}

    bool IsSaving() const { return m_save; }
    bool Failed() const { return m_failed; }
    // The field that failed (it was given the focus), null when none did.
    wxWindow* FailedField() const { return m_failedField; }

    // Text in the model's Windows-1252 bytes; maxChars 0 = no limit (also limits typing).
    void Text(wxTextCtrl* edit, std::string& value, std::size_t maxChars = 0);
    // An element name: as Text, and a changed name is refused when it holds control
    // characters.
    void Name(wxTextCtrl* edit, std::string& value, std::size_t maxChars = 0);
    // A text that is only shown.
    void Display(wxTextCtrl* edit, const std::string& value);
    void Double(wxTextCtrl* edit, double& value);
    void Double(wxTextCtrl* edit, double& value, double minValue, double maxValue);
    void Int(wxTextCtrl* edit, std::int32_t& value);
    void Int(wxTextCtrl* edit, std::int32_t& value, std::int32_t minValue, std::int32_t maxValue);
    void UInt(wxTextCtrl* edit, std::uint32_t& value);
    void UInt(wxTextCtrl* edit, std::uint32_t& value, std::uint32_t minValue, std::uint32_t maxValue);
    // A check box as 0 or 1.
    void Check(wxCheckBox* box, std::int32_t& value);
    // The selected index of a list, -1 for none.
    void Choice(wxChoice* list, std::int32_t& index);
    // The index of the selected button of a group, -1 for none.
    void Radio(std::initializer_list<wxRadioButton*> group, std::int32_t& index);

private:
    bool Skip() const { return m_failed; }
    void Fail(wxTextCtrl* edit, const std::string& message);
    std::string Read(wxTextCtrl* edit) const;

    wxWindow* m_dialog;
    bool m_save;
    bool m_failed = false;
    wxWindow* m_failedField = nullptr;
};

}  // namespace orv::app
