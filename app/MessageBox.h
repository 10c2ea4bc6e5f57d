// Message boxes of the program: OK button, no icon, the application title as caption
// unless another is given. Text from the model is Windows-1252.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "model/INotifier.h"

class wxWindow;

namespace orv::app {

inline constexpr const char* kAppTitle = "Orvessa";

// Windows-1252 bytes of the model to a wx string and back.
wxString FromModelText(std::string_view text);
std::string ToModelText(const wxString& text);

// Shows a modal message box; returns the button chosen (wxOK, wxYES, wxNO, wxCANCEL).
int ShowMessageBox(const wxString& text, const wxString& caption = wxString(), long style = 0,
                   wxWindow* parent = nullptr);

// The model's and the analyses' messages as message boxes.
class CMessageBoxNotifier final : public INotifier {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override;
};

}  // namespace orv::app
