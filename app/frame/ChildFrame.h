// The document window of both document templates.
#pragma once

#include <wx/docmdi.h>

namespace orv::app {

class CChildFrame : public wxDocMDIChildFrame {
public:
    CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title,
                wxMenuBar* menuBar);
    ~CChildFrame() override;

private:
    wxDocManager* m_manager = nullptr;
    wxMenu* m_historyMenu = nullptr;
};

}  // namespace orv::app
