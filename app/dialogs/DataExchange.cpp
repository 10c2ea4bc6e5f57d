/*
 * Moves values between dialog controls and variables, in the direction given by m_save, and holds
 * the parsing, formatting and checking behind it. The dx functions that parse or check return an
 * empty string on success and otherwise the message for the user. A DataExchange method hands that
 * message to Fail, which records the failure and leads the user to the field. Skip is asked before
 * a value is moved and again after a nested exchange, before its result is used.
 */
#include "app/dialogs/DataExchange.h"

#include <wx/checkbox.h>
#include <wx/clntdata.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/MessageBox.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"

namespace orv::app {
namespace dx {

// a negative zero, or a small negative value rounded to zero, is shown without its sign
static std::string WithoutNegativeZero(std::string text) {
    // With three decimals -0.0004 is first printed as -0.000; it has no digit from 1 to 9, so it
    // becomes 0.000. A text such as -1e-05 keeps its sign.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    return text;
}

// Fifteen significant digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001.
std::string FormatDouble(double value) { return FormatSignificant(value, 15); }

std::string FormatSignificant(double value, int digits) { return WithoutNegativeZero(Format("%.*g", digits, value)); }

std::string FormatFixed(double value, int decimals) { return WithoutNegativeZero(Format("%.*f", decimals, value)); }

// The result is parsed into a local first, so a refused text leaves the caller's value as it was.
// The integer versions below work the same way.
std::string ParseDouble(std::string_view text, double& value) {
    double parsed = 0.0;
    if (!orv::ParseDouble(text, parsed, false)) return kEnterNumber;
    value = parsed;
    return {};
}

std::string ParseInt(std::string_view text, std::int32_t& value) {
    long long parsed = 0;
    if (!orv::ParseInt(text, parsed, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max()))
        return kEnterInteger;
    value = static_cast<std::int32_t>(parsed);
    return {};
}

std::string ParseUInt(std::string_view text, std::uint32_t& value) {
    long long parsed = 0;
    // Parsing goes through long long, which holds the whole unsigned range up to 4294967295, so a
    // negative entry is refused by the lower bound instead of wrapping.
    if (!orv::ParseInt(text, parsed, 0, std::numeric_limits<std::uint32_t>::max()))
        return kEnterPositiveInteger;
    value = static_cast<std::uint32_t>(parsed);
    return {};
}

std::string CheckRange(double value, double minValue, double maxValue) {
    // Both limits are allowed values. NaN compares false with each of them and would pass without
    // its own test.
    if (value < minValue || value > maxValue || std::isnan(value))
        return "Please enter a number between " + FormatDouble(minValue) + " and " + FormatDouble(maxValue) + ".";
    return {};
}

std::string CheckRange(long long value, long long minValue, long long maxValue) {
    if (value < minValue || value > maxValue)
        return Format("Please enter an integer between %lld and %lld.", minValue, maxValue);
    return {};
}

std::string CheckMaxChars(std::string_view text, std::size_t maxChars) {
    // Counts bytes, not characters as displayed, so it is meant for text already converted to the
    // model's character set.
    if (text.size() > maxChars) return Format("Please enter no more than %zu characters.", maxChars);
    return {};
}

std::string CheckName(std::string_view text) {
    // The bytes are taken as unsigned: where char is signed, those from 0x80 up would be negative,
    // fall below 0x20 and make accented letters look like control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return kNameControlCharacters;
    return {};
}

// Drops the fraction, so 3.9 gives 3, while -1.0 becomes 4294967295 through the signed step.
std::uint32_t TruncToUInt(double value) {
    if (std::isnan(value) || value <= 0.0) {
        // a negative stored count wraps like the C conversion of its integer
        const std::int32_t i = TruncateToInt32(value);
        return static_cast<std::uint32_t>(i);
    }
    // Converting a double beyond the target's range is undefined in C++, so large values stop at
    // the maximum before the cast.
    if (value >= double(std::numeric_limits<std::uint32_t>::max())) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

}  // namespace dx

// ---- DataExchange ---------------------------------------------------------------------

namespace {

// The text a range-checked field showed when the dialog last filled it: a field the user
// did not change is read without its range check (a value the program wrote itself, a
// solved Qg above the range or a default, never locks the dialog).
struct ShownText : wxClientData {
    explicit ShownText(const wxString& t) : text(t) {}
    wxString text;
};

// The control owns its client object and deletes the former one when a new one is set, so filling
// a field repeatedly is fine.
void RememberShown(wxTextCtrl* edit) { edit->SetClientObject(new ShownText(edit->GetValue())); }

// A field that was never remembered counts as changed and gets its range check. Only the texts are
// compared, so typing the shown text again counts as unchanged.
bool Untouched(wxTextCtrl* edit) {
    const auto* shown = dynamic_cast<const ShownText*>(edit->GetClientObject());
    return shown && shown->text == edit->GetValue();
}

}  // namespace

std::string DataExchange::Read(wxTextCtrl* edit) const {
    const wxString value = edit->GetValue();  // the buffer below may point into it
    const wxScopedCharBuffer utf8 = value.utf8_str();
    const std::string text(utf8.data(), utf8.length());
    return text;
}

// The failure is recorded before the message box opens, because the box runs its own event loop. A
// null edit gives the message without moving the focus.
void DataExchange::Fail(wxTextCtrl* edit, const std::string& message) {
    m_failed = true;
    m_failedField = edit;
    ShowMessageBox(wxString::FromUTF8(message.c_str()), wxString(), 0, m_dialog);
    if (edit) {
        edit->SetFocus();
        edit->SelectAll();
    }
}

void DataExchange::Text(wxTextCtrl* edit, std::string& value, std::size_t maxChars) {
    if (Skip()) return;
    if (!m_save) {
        const wxString shown = FromModelText(value);
        // the limit stops typing; a longer stored text is shown whole (the toolkit would
        // cut it) and refused when read back
        if (maxChars) edit->SetMaxLength(static_cast<unsigned long>(std::max<std::size_t>(maxChars, shown.length())));
        // ChangeValue, unlike SetValue, sends no text event, so filling the dialog does not look
        // like typing to its handlers.
        edit->ChangeValue(shown);
        return;
    }
    const wxString shown = edit->GetValue();
    std::string text = value;  // unchanged: keep the bytes as they are
    if (shown != FromModelText(value)) {
        text = ToModelText(shown);
        // characters the model's character set cannot hold would be lost
        if (FromModelText(text) != shown) return Fail(edit, dx::kNameNotWestern);
    }
    if (maxChars) {
        const std::string error = dx::CheckMaxChars(text, maxChars);
        if (!error.empty()) return Fail(edit, error);
    }
    // Reached only when the conversion and the length check have passed; a refused text leaves
    // value alone.
    value = text;
}

void DataExchange::Name(wxTextCtrl* edit, std::string& value, std::size_t maxChars) {
    if (Skip()) return;
    if (!m_save) return Text(edit, value, maxChars);
    // Text works on a copy, so value keeps the old name until the control character check has
    // passed too. The length limit applies even to an unchanged name.
    std::string entered = value;
    Text(edit, entered, maxChars);
    if (Skip()) return;
    // an unchanged name passes: a name that came with a document never locks the dialog
    if (entered == value) return;
    const std::string error = dx::CheckName(entered);
    if (!error.empty()) return Fail(edit, error);
    value = entered;
}

// One way only: when saving, the field is ignored and value stays as it is.
void DataExchange::Display(wxTextCtrl* edit, const std::string& value) {
    if (Skip() || m_save) return;
    edit->ChangeValue(FromModelText(value));
}

void DataExchange::Double(wxTextCtrl* edit, double& value) {
    if (Skip()) return;
    if (!m_save) {
        edit->ChangeValue(wxString::FromUTF8(dx::FormatDouble(value).c_str()));
        return;
    }
    const std::string error = dx::ParseDouble(Read(edit), value);
    if (!error.empty()) Fail(edit, error);
}

// An untouched field is still parsed; only its range check is left out. With limits 0 and 100 a
// stored 120 passes if left alone, but an edit to 130 is refused. The text is remembered after the
// inner call has written it, since that is what the next save compares with.
void DataExchange::Double(wxTextCtrl* edit, double& value, double minValue, double maxValue) {
    const bool untouched = m_save && Untouched(edit);
    Double(edit, value);
    if (Skip()) return;
    if (!m_save) return RememberShown(edit);
    if (untouched) return;
    const std::string error = dx::CheckRange(value, minValue, maxValue);
    if (!error.empty()) Fail(edit, error);
}

void DataExchange::Int(wxTextCtrl* edit, std::int32_t& value) {
    if (Skip()) return;
    if (!m_save) {
        edit->ChangeValue(wxString::Format("%d", value));
        return;
    }
    const std::string error = dx::ParseInt(Read(edit), value);
    if (!error.empty()) Fail(edit, error);
}

void DataExchange::Int(wxTextCtrl* edit, std::int32_t& value, std::int32_t minValue, std::int32_t maxValue) {
    const bool untouched = m_save && Untouched(edit);
    Int(edit, value);
    if (Skip()) return;
    if (!m_save) return RememberShown(edit);
    if (untouched) return;
    // The casts choose the integer CheckRange; plain 32-bit arguments would convert equally well
    // to double or long long, and the call would be ambiguous.
    const std::string error = dx::CheckRange((long long)value, (long long)minValue, (long long)maxValue);
    if (!error.empty()) Fail(edit, error);
}

void DataExchange::UInt(wxTextCtrl* edit, std::uint32_t& value) {
    if (Skip()) return;
    if (!m_save) {
        edit->ChangeValue(wxString::Format("%u", value));
        return;
    }
    const std::string error = dx::ParseUInt(Read(edit), value);
    if (!error.empty()) Fail(edit, error);
}

void DataExchange::UInt(wxTextCtrl* edit, std::uint32_t& value, std::uint32_t minValue, std::uint32_t maxValue) {
    const bool untouched = m_save && Untouched(edit);
    UInt(edit, value);
    if (Skip()) return;
    if (!m_save) return RememberShown(edit);
    if (untouched) return;
    // Widening to long long keeps unsigned values above 2147483647 positive for the comparison.
    const std::string error = dx::CheckRange((long long)value, (long long)minValue, (long long)maxValue);
    if (!error.empty()) Fail(edit, error);
}

// Any value other than 0 ticks the box, but saving writes only 0 or 1, so a stored 2 comes back as
// 1.
void DataExchange::Check(wxCheckBox* box, std::int32_t& value) {
    if (Skip()) return;
    if (m_save)
        value = box->GetValue() ? 1 : 0;
    else
        box->SetValue(value != 0);
}

void DataExchange::Choice(wxChoice* list, std::int32_t& index) {
    if (Skip()) return;
    if (m_save) {
        index = list->GetSelection();
        return;
    }
    // An index outside the list clears the selection; saving then gives -1, the value of
    // wxNOT_FOUND.
    if (index >= 0 && index < int(list->GetCount()))
        list->SetSelection(index);
    else
        list->SetSelection(wxNOT_FOUND);
}

// The index is the button's place in the list passed in, so the order of that list defines the
// stored values.
void DataExchange::Radio(std::initializer_list<wxRadioButton*> group, std::int32_t& index) {
    if (Skip()) return;
    int i = 0;
    if (m_save) {
        // Stays -1 when no button of the group is set.
        index = -1;
        for (wxRadioButton* b : group) {
            if (b->GetValue()) {
                index = i;
                break;
            }
            ++i;
        }
        return;
    }
    // An index that matches no button leaves the group as it stands.
    for (wxRadioButton* b : group)
        if (i++ == index) b->SetValue(true);  // a group cannot be left without a choice
}

}  // namespace orv::app
