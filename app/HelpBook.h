// The help book of the program (Orvessa.htb, beside the program): contents, index and
// full-text search in the HTML help window.
#pragma once

#include <wx/string.h>

#include <memory>

class wxHtmlHelpController;
class wxWindow;

namespace orv::app {

class CHelpBook {
public:
    CHelpBook();
    ~CHelpBook();

    static constexpr const char* kBookName = "Orvessa.htb";
    // The book beside the program, or an empty string when it is not there.
    static wxString FindBook();

    // Each loads the book on first use; without a book they do nothing (false).
    bool DisplayContents(wxWindow* owner);
    bool DisplayIndex(wxWindow* owner);
    bool DisplaySearch(wxWindow* owner);

    // The help window's frame while it is open (tests), else null.
    wxWindow* GetHelpWindow() const;
    // Which page the help window's navigation shows: "Contents", "Index" or "Search".
    wxString GetNavigationPage() const;

private:
    bool Load(wxWindow* owner);
    bool SelectNavigationPage(const wxString& label);

    std::unique_ptr<wxHtmlHelpController> m_controller;
    bool m_loaded = false;
};

}  // namespace orv::app
