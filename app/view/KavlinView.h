// The diagram view: draws the diagram in a 2000 x 2000 scroll area, turns mouse and key
// input into the model's edit events, runs the tool commands with their cursors, answers
// the model's requests (properties, context menu, format, remote send) and solves.
#pragma once

#include <wx/cursor.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>

#include <functional>

#include "model/IViewHost.h"
#include "platform/gdi/WinTypes.h"

namespace orv::app {

class CKavlinDoc;
class CKavlinView;

// The window of a diagram view.
class CDiagramWindow : public wxScrolledWindow {
public:
    CDiagramWindow(CKavlinView* view, wxWindow* parent);
    ~CDiagramWindow() override;
    void DetachView() { m_view = nullptr; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);

    CKavlinView* m_view;
};

class CKavlinView : public wxView, public IViewHost {
public:
    CKavlinView();
    ~CKavlinView() override;

    // ---- framework ----
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    // The scroll area: at least the standard size, and the drawing's extent plus a margin.
    void UpdateScrollArea();
    // Draws only the elements that may reach the box (diagram coordinates) of a repaint.
    void DrawArea(wxDC* dc, const RECT& box);
    // The window title: the document name, its window number when it has more than one,
    // and "*" while it is modified.
    void OnChangeFilename() override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The first update: attaches the view to the model and settles the colours.
    void OnInitialUpdate();

    CKavlinDoc* GetDiagramDocument() const;
    CDiagramWindow* GetWindow() const { return m_window; }
    bool IsClosing() const { return m_closing; }
    // The window is going away (with its frame): forget it.
    void OnWindowDestroyed() { m_window = nullptr; }

    // ---- IViewHost ----
    std::intptr_t Request(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;
    void InvalidateRect(const RECT& rect, bool eraseBackground) override;
    void InvalidateAll(bool eraseBackground) override;
    void UpdateNow() override;
    POINT GetScrollPosition() const override;

    // ---- input (window coordinates; the view adds the scroll position) ----
    void OnLeftDown(const wxPoint& client, unsigned flags);
    void OnLeftUp(const wxPoint& client, unsigned flags);
    void OnLeftDoubleClick(const wxPoint& client, unsigned flags);
    void OnMouseMove(const wxPoint& client, unsigned flags);
    void OnRightUp(const wxPoint& client, const wxPoint& screen, unsigned flags);
    void OnKeyUp(int virtualKey);

    // ---- request handlers ----
    std::intptr_t OnElementProperties(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnElementMenu(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnElementFormat(std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnRemoteSend(std::uintptr_t wParam, std::intptr_t lParam);

    // ---- tool state ----
    int GetCurrentToolCommand() const { return m_currentTool; }
    int GetCurrentCursorResource() const { return m_cursorResource; }
    const wxCursor& GetCurrentCursor() const { return m_cursor; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    // The tool mode (element kind) and cursors of a tool command; false for other ids.
    static bool ToolOfCommand(int commandId, int* mode, int* lightCursor, int* darkCursor);
    // Dark: red + green + blue below 128.
    static bool IsDarkColor(COLORREF color);

    // The context menu of an element, remote variant or not.
    static wxMenu* CreateElementMenu(bool remote);
    // Replaces the popup of the context menu (tests): receives the menu and the screen
    // point and returns the chosen command id, or wxID_NONE.
    using PopupHook = std::function<int(wxMenu& menu, const wxPoint& screen)>;
    static void SetPopupHook(PopupHook hook);

private:
    void DrawArea(wxDC* dc, const RECT* box);
    void OnToolCommand(wxCommandEvent& event);
    void OnUpdateTool(wxUpdateUIEvent& event);
    void OnElementCommand(wxCommandEvent& event);
    void OnUpdateElementCommand(wxUpdateUIEvent& event);
    void OnUpdateFileNewOpen(wxUpdateUIEvent& event);
    void OnToolsPalette(wxCommandEvent& event);
    void OnUpdateToolsPalette(wxUpdateUIEvent& event);
    void OnNewWindow(wxCommandEvent& event);
    void OnSolvePowerFlow(wxCommandEvent& event);
    void OnUpdateSolvePowerFlow(wxUpdateUIEvent& event);
    // ---- analysis commands (AnalysisCommands.cpp) ----
    void BindAnalysisCommands();
    void OnCalculateVoltageProfiles(wxCommandEvent& event);
    void OnCalculateTransferCapability(wxCommandEvent& event);
    void OnSupplementaryMotionSensitivity(wxCommandEvent& event);
    void OnBusSensitivityFactors(wxCommandEvent& event);
    void OnPowerTransferDistributionFactors(wxCommandEvent& event);
    void OnExportIeeeCdf(wxCommandEvent& event);
    void OnGenerateGraphFromFile(wxCommandEvent& event);
    // Format menu (FormatCommands.cpp)
    void OnFormatBackgroundColor(wxCommandEvent& event);
    void OnFormatFontAndColor(wxCommandEvent& event);
    void OnUpdateFormat(wxUpdateUIEvent& event);
    // Results > Preview Results and Show Results in Table... (KavlinViewResults.cpp)
    void OnResultsPreview(wxCommandEvent& event);
    void OnResultsTable(wxCommandEvent& event);

    bool SendEdit(int event, unsigned flags, const wxPoint& client);
    bool IsRemoteDocument() const;

    CDiagramWindow* m_window = nullptr;
    COLORREF m_backgroundColor = 0xFFFFFF;
    int m_currentTool;
    int m_cursorResource;
    wxCursor m_cursor;
    bool m_closing = false;

    wxDECLARE_DYNAMIC_CLASS(CKavlinView);
};

}  // namespace orv::app
