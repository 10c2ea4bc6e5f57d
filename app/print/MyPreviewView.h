// The print preview: the pages of a paged source as they will print, one or two whole
// pages at a time or one page zoomed in two steps, with its own tool bar (print, next,
// previous, one / two pages, zoom in, zoom out, Close). It opens inside the window frame
// of the document being previewed, in place of that document's view window, and gives
// the frame back when it closes.
//
//   auto* preview = CMyPreviewView::Open(frame, viewWindow, std::move(source), options);
//
// Keys: PgUp previous page, PgDn next page, Esc closes. In the whole-page state the
// vertical scroll bar chooses the first page shown and the mouse wheel turns a page on
// every second notch; zoomed in, the scroll bars and the wheel move the page.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>

class wxButton;

namespace orv::app {

class CMappedBitmapButton;
class IPagedSource;
class CPreviewPageArea;

class CMyPreviewView : public wxPanel {
public:
    // Tool bar commands (the framework's preview commands, 30000 below their numbers).
    enum Command : int {
        ID_PREVIEW_CLOSE = 28112,
        ID_PREVIEW_NUMPAGE = 28113,
        ID_PREVIEW_NEXT = 28114,
        ID_PREVIEW_PREV = 28115,
        ID_PREVIEW_PRINT = 28116,
        ID_PREVIEW_ZOOM_IN = 28117,
        ID_PREVIEW_ZOOM_OUT = 28118,
    };
    enum ZoomState : int { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    struct Options {
        int currentPage = 1;  // the first page shown
        // The program's remembered number of preview pages (0 counts as 1): read when the
        // preview opens, written by the one / two pages button. Null: 1 page, nothing kept.
        int* numPreviewPages = nullptr;
        // Runs once the preview has closed for its print button.
        std::function<void()> onPrint;
        // Runs once the preview has closed, whichever way.
        std::function<void()> onClosed;
    };

    // Opens the preview in `frame` in place of `viewWindow`, which is hidden until the
    // preview closes. Null when the source is missing.
    static CMyPreviewView* Open(wxWindow* frame, wxWindow* viewWindow, std::unique_ptr<IPagedSource> source,
                                Options options);
    ~CMyPreviewView() override;

    // ---- commands ----
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPrint();
    // Gives the frame back to the view window; the preview is deleted soon after.
    void ClosePreview();
    // A left click at a point of the page area (its window coordinates).
    void OnLButtonDown(const wxPoint& point);
    // A wheel turn of `delta` (120 a notch; smooth scrolling sends parts of one).
    void OnMouseWheel(int delta);

    // ---- state ----
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetPagesShown() const { return m_nPages; }
    // Pages actually on the screen (fewer than shown at the end of the document).
    int GetPagesDisplayed() const;
    ZoomState GetZoomState() const { return m_nZoomState; }
    int GetMinPage() const { return 1; }
    int GetMaxPage() const;
    // The range of the vertical scroll bar in the whole-page state: the first shown page
    // from `min` to `max`; false when the bar is hidden.
    bool GetPageScrollRange(int& min, int& max) const;
    // The page indicator ("Page %u" / "Pages %u-%u") shown in the status bar.
    const wxString& GetPageText() const { return m_pageText; }
    bool IsClosing() const { return m_closing; }
    const IPagedSource& GetSource() const { return *m_source; }
    wxWindow* GetPageArea() const;
    wxWindow* GetToolBar() const { return m_toolBar; }
    // The tool bar button of a command; null for others.
    wxWindow* GetButton(int id) const;
    // Whether a command is enabled now.
    bool IsCommandEnabled(int id) const;
    // The tooltip text of a tool bar button; empty for other ids.
    static wxString ToolTipText(int id, bool twoPageImage);

    // 0 while the one / two pages button shows the two-pages picture, 1 for the one-page one.
    int m_bTwoPageImage = 0;
    int m_nZoomInCount = 0;  // Zoom In commands since this preview opened
    // Every second wheel notch in the whole-page state turns a page; kept across previews.
    static bool s_bWheelSkip;

private:
    CMyPreviewView(wxWindow* frame, wxWindow* viewWindow, std::unique_ptr<IPagedSource> source, Options options);
    void CreateToolBar();
    // Pages from the first shown to the end of a full display.
    int LastFirstPage() const;
    void SetCurrentPage(int page);
    void SetZoomState(ZoomState state, int slot, const wxPoint& point);
    void ClampFirstShownPage();
    void SetPageScrollRange();
    void UpdateControls();
    void UpdatePageText();
    void OnCharHook(wxKeyEvent& event);
    void OnButton(wxCommandEvent& event);

    friend class CPreviewPageArea;

    std::unique_ptr<IPagedSource> m_source;
    Options m_options;
    wxWindow* m_viewWindow;
    wxPanel* m_toolBar = nullptr;
    CPreviewPageArea* m_area = nullptr;
    CMappedBitmapButton* m_buttons[6] = {};
    wxButton* m_closeButton = nullptr;
    int m_nCurrentPage = 1;
    int m_nPages = 1;  // pages shown in the whole-page state
    ZoomState m_nZoomState = ZOOM_OUT;
    ZoomState m_layoutState = ZOOM_OUT;  // the state the display was last laid out in
    int m_wheelRest = 0;                 // wheel delta short of a whole notch
    wxString m_pageText;
    bool m_closing = false;
};

}  // namespace orv::app
