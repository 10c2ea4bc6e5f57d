// The save dialog of commands that write a file of a chosen type: the chosen filter decides
// the type, a name typed without extension gets the filter's, and a completed name that
// exists is replaced only when the user says so.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

namespace orv::app {

struct SaveFileChoice {
    wxString path;    // completed with the filter's extension when it had none
    int filter = 0;   // index of the chosen filter
};

// filter: "Name (*.EXT)|*.EXT|..." pairs; extensions: the extension of each filter, without
// the dot ("EMF"). False when the user cancelled or declined replacing the file.
bool AskSaveFile(wxWindow* parent, const wxString& title, const wxString& filter,
                 const std::vector<wxString>& extensions, SaveFileChoice* choice);

// Replaces the dialog itself (tests): gets the filter, gives the typed path and the chosen
// filter index, false for Cancel. The completion and the question stay.
using SaveFileDialogHook = std::function<bool(const wxString& filter, wxString* path, int* filterIndex)>;
void SetSaveFileDialogHook(SaveFileDialogHook hook);

}  // namespace orv::app
