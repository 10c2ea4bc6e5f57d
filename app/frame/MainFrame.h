// The main frame: menus, the "Standard" toolbar, the floating "Tools" palette, the
// four-pane status bar, the accelerators and the document windows.
#pragma once

#include <wx/docmdi.h>
#include <wx/toolbar.h>

#include <memory>
#include <string>

class wxMenuBar;
class wxSocketEvent;
class wxView;

namespace orv::app {

class CRemoteClient;
class CToolPaletteBar;

class CMainFrame : public wxDocMDIParentFrame {
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // The menus of the frame alone (no document open) and of a diagram window.
    static wxMenuBar* CreateMainMenuBar();
    static wxMenuBar* CreateDiagramMenuBar();
    // The menus of a report window: no Remote, no Analysis; the View menu pages and scrolls.
    static wxMenuBar* CreateReportMenuBar();
    // The accelerators that belong to the frame and act in every window of it.
    static wxAcceleratorTable CreateAccelerators();
    // The "Recent Files" submenu of a menu bar's File menu, or null.
    static wxMenu* RecentFilesMenu(wxMenuBar* bar);

    // The floating palette and the splash window, once the frame itself is shown.
    void ShowFloatingWindows();
    // Puts a shown palette back above the frame (a document window that opens may cover it
    // where no window manager keeps it on top).
    void RaiseToolPalette();

    CToolPaletteBar* GetToolPalette() const { return m_palette; }
    wxToolBar* GetStandardToolBar() const { return m_toolBar; }

    // The view of the active document window, or null.
    wxView* GetActiveView() const;
    // Sends a command to the active view (the palette's buttons); false when nobody took it.
    bool RouteToActiveView(int commandId);
    // Asks the active view for the state of a command.
    void RouteUpdateToActiveView(wxUpdateUIEvent& event);

    // Where the palette floats at start: x 10, y screen height / 8.
    static wxPoint PalettePosition(int screenHeight) { return wxPoint(10, screenHeight / 8); }

    // Commands that have no handler in this program yet: always greyed.
    static bool IsUnhandledCommand(int id);

    // Lock-key indicators of the status bar, refreshed when idle.
    void UpdateIndicators();
    // The title names the active document.
    void UpdateTitle();

    // The remote-solver client: Remote > Connect, the socket events and what arrives.
    CRemoteClient& GetRemoteClient() { return *m_remoteClient; }
    void OnRemoteConnect(wxCommandEvent& event);
    void OnSocketEvent(wxSocketEvent& event);
    // The application closed the remote connection.
    void OnRemoteConnectionClosed();

private:
    void CreateStandardToolBar();
    void CreateStatusBarPanes();
    void OnToggleToolBar(wxCommandEvent& event);
    void OnToggleStatusBar(wxCommandEvent& event);
    void OnUpdateToggleToolBar(wxUpdateUIEvent& event);
    void OnUpdateToggleStatusBar(wxUpdateUIEvent& event);
    void OnUpdateUnhandled(wxUpdateUIEvent& event);
    void OnIdle(wxIdleEvent& event);

    void OnUpdateRemoteConnect(wxUpdateUIEvent& event);

    CToolPaletteBar* m_palette = nullptr;
    wxToolBar* m_toolBar = nullptr;
    std::unique_ptr<CRemoteClient> m_remoteClient;
};

}  // namespace orv::app
