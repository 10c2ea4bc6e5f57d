// The go-to-page dialog of the report window: shows the page count and the page shown,
// and takes the number of the page to go to.
#pragma once

#include <wx/dialog.h>

#include <memory>

class wxFont;
class wxStaticText;
class wxTextCtrl;

namespace orv::app {

class CDlgIdiNaStranu : public wxDialog {
public:
    enum ControlId : int {
        IDC_PAGE_NUMBER = 1127,   // the page to go to
        IDC_PAGE_COUNT = 1128,    // number of pages
        IDC_CURRENT_PAGE = 1129,  // page shown
    };

    explicit CDlgIdiNaStranu(wxWindow* parent);
    ~CDlgIdiNaStranu() override;

    // Fills the fields from m_nCurrentPage and m_nPageCount (run when the dialog opens).
    void OnInitDialog();
    // Reads the entry; closes with OK only for a page from 1 to the count, else shows the
    // message and stays open. True when it closed.
    bool OnOK();

    wxTextCtrl* GetPageEdit() const { return m_edit; }
    wxStaticText* GetPageCountText() const { return m_countText; }
    wxStaticText* GetCurrentPageText() const { return m_currentText; }

    int m_nPage = 1;         // the page typed
    int m_nCurrentPage = 1;  // the page the view shows
    int m_nPageCount = 1;
    std::unique_ptr<wxFont> m_pBoldFont;  // the two number fields

private:
    void OnChar(wxKeyEvent& event);
    void EndDialog(int code);

    wxTextCtrl* m_edit = nullptr;
    wxStaticText* m_countText = nullptr;
    wxStaticText* m_currentText = nullptr;
    bool m_initialised = false;
};

}  // namespace orv::app
