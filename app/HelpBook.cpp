/*
 * Opens the program's HTML help and turns its navigation pane to a page. The three display methods
 * go through Load, which finds the book and sets up the wxWidgets help controller once, so they
 * can use m_controller after it succeeds. Pages are chosen in the live window: its frame is
 * searched for a book control, whose pages are matched by label.
 */
#include "app/HelpBook.h"

#include <wx/bookctrl.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace orv::app {
namespace {

// Depth-first search that tests a window before its children, so a control is found before one
// nested in it. Null is accepted, which lets callers pass GetHelpWindow's result unchecked.
wxBookCtrlBase* FindBookCtrl(wxWindow* window) {
    if (!window) return nullptr;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) return book;
    for (wxWindow* child : window->GetChildren())
        if (auto* found = FindBookCtrl(child)) return found;
    return nullptr;
}

}  // namespace

CHelpBook::CHelpBook() = default;
CHelpBook::~CHelpBook() = default;

wxString CHelpBook::FindBook() {
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    wxFileName book(exe.GetPath(), kBookName);
    if (book.FileExists()) return book.GetFullPath();
    return wxString();
}

bool CHelpBook::Load(wxWindow* owner) {
    if (m_loaded) {
        m_controller->SetParentWindow(owner);
        return true;
    }
    const wxString path = FindBook();
    if (path.empty()) return false;
    // wxFileSystem owns its handlers and keeps them for the whole process, hence one flag for all
    // CHelpBook objects. The handler must be in place before AddBook reads inside the archive.
    static bool handlerAdded = false;
    if (!handlerAdded) {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        handlerAdded = true;
    }
    m_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, owner);
    m_controller->SetTitleFormat("Orvessa Help: %s");
    wxLogNull quiet;  // a damaged book simply gives no help
    if (!m_controller->AddBook(wxFileName(path), false)) {
        // Without the controller GetHelpWindow stays null, and the next call tries the load again.
        m_controller.reset();
        return false;
    }
    m_loaded = true;
    return true;
}

bool CHelpBook::DisplayContents(wxWindow* owner) {
    if (!Load(owner)) return false;
    const bool shown = m_controller->DisplayContents();
    SelectNavigationPage("Contents");
    return shown;
}

bool CHelpBook::DisplayIndex(wxWindow* owner) {
    if (!Load(owner)) return false;
    return m_controller->DisplayIndex();
}

bool CHelpBook::DisplaySearch(wxWindow* owner) {
    if (!Load(owner)) return false;
    // This comes first because it creates the window whose pages are then searched.
    if (!m_controller->DisplayContents()) return false;
    return SelectNavigationPage("Search");
}

wxWindow* CHelpBook::GetHelpWindow() const {
    if (!m_controller) return nullptr;
    return m_controller->GetFrame();
}

bool CHelpBook::SelectNavigationPage(const wxString& label) {
    wxBookCtrlBase* book = FindBookCtrl(GetHelpWindow());
    if (!book) return false;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (book->GetPageText(i) == label) {
            book->SetSelection(i);
            return true;
        }
    }
    return false;
}

wxString CHelpBook::GetNavigationPage() const {
    wxBookCtrlBase* book = FindBookCtrl(GetHelpWindow());
    if (!book || book->GetSelection() == wxNOT_FOUND) return wxString();
    return book->GetPageText(book->GetSelection());
}

}  // namespace orv::app
