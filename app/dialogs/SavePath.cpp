/*
 * Gets a path from the installed chooser or the toolkit's save dialog, completes it with an
 * extension and returns it, or an empty string when the user backs out. The chooser lives in a
 * function-local static that the setter replaces.
 */
#include "app/dialogs/SavePath.h"

#include <wx/filedlg.h>

#include <filesystem>
#include <utility>

#include "app/MessageBox.h"

namespace orv::app {

namespace {

SavePathChooser& ChooserSlot() {
    static SavePathChooser chooser;
    return chooser;
}

}  // namespace

std::string AppendMissingExtension(const std::string& path, const std::string& extension) {
    if (path.empty() || extension.empty()) return path;
    // Only the last path component counts: "run.1/out" with "TXT" becomes "run.1/out.TXT". A name
    // ending in a dot already counts as having an extension.
    const std::filesystem::path name = std::filesystem::path(path).filename();
    if (name.has_extension()) return path;
    return path + "." + extension;
}

void SetSavePathChooser(SavePathChooser chooser) { ChooserSlot() = std::move(chooser); }

wxString AskSavePath(wxWindow* parent, const wxString& wildcard, const std::string& extension,
                     const wxString& defaultFile) {
    wxString typed;
    if (ChooserSlot()) {
        typed = ChooserSlot()(wildcard);
    } else {
        wxFileDialog dialog(parent, "Save As", wxString(), defaultFile, wildcard,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) return wxString();
        typed = dialog.GetPath();
    }
    if (typed.empty()) return wxString();
    const std::string typedPath = typed.utf8_string();
    const std::string completed = AppendMissingExtension(typedPath, extension);
    // An unchanged name was already confirmed in the dialog; asking again would repeat the
    // question.
    if (completed == typedPath) return typed;
    const wxString path = wxString::FromUTF8(completed);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(completed), ec)) {
        if (ShowMessageBox(path + kReplaceQuestion, wxString(), wxYES_NO, parent) != wxYES) return wxString();
    }
    return path;
}

}  // namespace orv::app
