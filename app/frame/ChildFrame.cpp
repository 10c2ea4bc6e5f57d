/*
 * Gives a document window its own menu bar and the frame's accelerators, and enters its "Recent
 * Files" submenu in the document manager's file history for as long as the window lives.
 */
#include "app/frame/ChildFrame.h"

#include <wx/menu.h>

#include "app/frame/MainFrame.h"

namespace orv::app {

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent,
                         const wxString& title, wxMenuBar* menuBar)
    : wxDocMDIChildFrame(doc, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE) {
    if (menuBar) {
        SetMenuBar(menuBar);
        m_manager = doc ? doc->GetDocumentManager() : nullptr;
        m_historyMenu = CMainFrame::RecentFilesMenu(menuBar);
        if (m_manager && m_historyMenu) {
            m_manager->FileHistoryUseMenu(m_historyMenu);
            m_manager->FileHistoryAddFilesToMenu(m_historyMenu);
        }
    }
    SetAcceleratorTable(CMainFrame::CreateAccelerators());
}

CChildFrame::~CChildFrame() {
    // Compared with the current manager, because the stored pointer may outlive its object at
    // shutdown; it is used only when both match.
    if (m_manager && m_historyMenu && wxDocManager::GetDocumentManager() == m_manager)
        m_manager->FileHistoryRemoveMenu(m_historyMenu);
}

}  // namespace orv::app
