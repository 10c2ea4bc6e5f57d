/*
 * Asks for a path and file type, through the installed hook or else the toolkit's dialog, then
 * completes the name and confirms replacing an existing file. Both sources feed the same steps,
 * and the caller's choice is written only once all of them have succeeded.
 */
#include "app/dialogs/SaveFileDialog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <utility>

#include "app/MessageBox.h"

namespace orv::app {
namespace {

SaveFileDialogHook& HookSlot() {
    static SaveFileDialogHook hook;
    return hook;
}

}  // namespace

void SetSaveFileDialogHook(SaveFileDialogHook hook) { HookSlot() = std::move(hook); }

bool AskSaveFile(wxWindow* parent, const wxString& title, const wxString& filter,
                 const std::vector<wxString>& extensions, SaveFileChoice* choice) {
    wxString path;
    int index = 0;
    if (HookSlot()) {
        if (!HookSlot()(filter, &path, &index)) return false;
    } else {
        // no overwrite prompt here: the name may still be completed
        wxFileDialog dialog(parent, title, wxString(), wxString(), filter, wxFD_SAVE);
        if (dialog.ShowModal() != wxID_OK) return false;
        path = dialog.GetPath();
        index = dialog.GetFilterIndex();
    }
    if (path.empty()) return false;
    // An index outside the extension list falls back to the first type, so the lookup below stays
    // in range.
    if (index < 0 || std::size_t(index) >= extensions.size()) index = 0;
    // With "EMF" chosen, "plot" becomes "plot.EMF"; "plot.x" stays.
    if (!wxFileName(path).HasExt() && !extensions.empty()) path += "." + extensions[std::size_t(index)];
    if (wxFileName::Exists(path) &&
        ShowMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?", wxFileName(path).GetFullName()),
                       wxString(), wxYES_NO, parent) != wxYES)
        return false;
    choice->path = path;
    choice->filter = index;
    return true;
}

}  // namespace orv::app
