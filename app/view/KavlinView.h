// The diagram view: draws the diagram in a 2000 x 2000 scroll area, turns mouse and key
// input into the model's edit events, runs the tool commands with their cursors, answers
// the model's requests (properties, context menu, format, remote send) and solves.
#pragma once

#include <wx/cursor.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "model/IViewHost.h"
#include "model/picture/DiagramPicture.h"
#include "platform/gdi/PageGrid.h"
#include "platform/gdi/WinTypes.h"

class wxBitmap;
class wxDC;

namespace orv::app {

class CKavlinDoc;
class CKavlinView;
class CMyPreviewView;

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

    // ---- printing, picture files and the clipboard (KavlinViewPrint.cpp, KavlinViewPicture.cpp) ----
    // Lays the picture over the printer's pages at the fixed scale; the message for the
    // user when it cannot be printed, empty when it can.
    wxString OnPreparePrinting(const PrinterPage& printer);
    const PageGrid& GetPageGrid() const { return m_pageGrid; }
    // A printing context's scale: the page square across the paper's shorter side;
    // devicePerPrinterPixel scales further (a preview smaller than the paper).
    void OnPrepareDC(wxDC& dc, double devicePerPrinterPixel = 1.0);
    // Page p (from 1): the page in the background colour, then the part of the picture on it.
    void OnPrint(wxDC& dc, int page);
    // The picture recorded as a metafile; empty with the message in *message when it
    // cannot be made.
    std::vector<std::uint8_t> DrawToMetafile(COLORREF color, wxString* message);
    // The picture drawn into a bitmap of the picture area's size; false with the message in
    // *message when it cannot be made.
    bool DrawToBitmap(COLORREF color, wxBitmap* bitmap, RECT* area, wxString* message);
    // The print preview open in this view's frame, or null.
    CMyPreviewView* GetPreview() const { return m_preview; }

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
    void OnFilePrint(wxCommandEvent& event);
    void OnFilePrintPreview(wxCommandEvent& event);
    void OnExportPicture(wxCommandEvent& event);
    void OnEditCopy(wxCommandEvent& event);
    void OnUpdatePictureCommand(wxUpdateUIEvent& event);
    // The user's printer: the print dialog the first time after the program started.
    bool PreparePrinterNoPrompt() const;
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
    // printing: 1000 diagram units on 198 mm, the grid and area of the current job
    PrintScale m_printScale;
    PageGrid m_pageGrid;
    PictureArea m_printArea;
    CMyPreviewView* m_preview = nullptr;
    int m_previewPages = 1;  // pages the preview shows at a time

    wxDECLARE_DYNAMIC_CLASS(CKavlinView);
};

}  // namespace orv::app
