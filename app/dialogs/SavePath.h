// Choosing the path of a file to write: a save dialog that hides the read-only box and asks
// before overwriting, the extension appended to a name typed without one, and, because the
// dialog only asked about the name as typed, a question before overwriting the completed
// name.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

namespace orv::app {

// The path with "." and the extension appended when its file name has none.
std::string AppendMissingExtension(const std::string& path, const std::string& extension);

// The path chosen, completed and confirmed; empty when the user cancelled.
// wildcard: the dialog's filter pairs ("text|pattern|...").
wxString AskSavePath(wxWindow* parent, const wxString& wildcard, const std::string& extension,
                     const wxString& defaultFile = wxString());

// Replaces the save dialog (tests): receives the wildcard and returns the path as typed,
// empty for Cancel. An empty function restores the dialog.
using SavePathChooser = std::function<wxString(const wxString& wildcard)>;
void SetSavePathChooser(SavePathChooser chooser);

inline constexpr const char* kReplaceQuestion = " already exists.\nDo you want to replace it?";

}  // namespace orv::app
