/*
 * Converts text between the model's Windows-1252 and wx strings, with UTF-8 as the step between,
 * and shows modal message boxes. A message from the model enters at the notifier, is converted
 * there and then takes the same path as a direct call of ShowMessageBox.
 */
#include "app/MessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/strconv.h>
#include <wx/window.h>

#include "platform/text/Cp1252.h"

namespace orv::app {

wxString FromModelText(std::string_view text) {
    return wxString::FromUTF8(Utf8FromCp1252(text).c_str());
}

std::string ToModelText(const wxString& text) {
    // The view passed on below points into this buffer, so it must live until the conversion is
    // done.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Cp1252FromUtf8(std::string_view(utf8.data(), utf8.length()));
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    if (!parent && wxTheApp) parent = wxTheApp->GetTopWindow();
    // A style without Yes/No or Cancel gets an OK button: style 0 ends up as wxOK with
    // wxICON_NONE.
    const long buttons = (style & (wxYES_NO | wxCANCEL)) ? (style & (wxYES_NO | wxCANCEL)) : wxOK;
    const long icon = style & (wxICON_WARNING | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION);
    wxMessageDialog dialog(parent, text, caption.empty() ? wxString(kAppTitle) : caption,
                           buttons | (icon ? icon : wxICON_NONE) | wxCENTRE);
    switch (dialog.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}

void CMessageBoxNotifier::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessageBox(FromModelText(text), FromModelText(caption));
}

}  // namespace orv::app
