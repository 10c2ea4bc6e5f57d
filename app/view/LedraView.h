// The view of a report window: one page of the report at a time on a grey background,
// paged and scrolled with the commands of the View menu and their keys, printed,
// previewed and saved as text.
#pragma once

#include <wx/docview.h>
#include <wx/window.h>

#include <functional>
#include <memory>

#include "app/print/MyPreviewView.h"

namespace orv {
class IDBReport;
}

namespace orv::app {

class CLedraDoc;
class CLedraView;
class CScrollBars;

// The window of a report view: a scroll view of the page and its margins whose line step
// is a tenth of its page step and whose page step a tenth of its size.
class CReportWindow : public wxWindow {
public:
    CReportWindow(CLedraView* view, wxWindow* parent);
    ~CReportWindow() override;
    void DetachView() { m_view = nullptr; }

    // The size of everything that scrolls; the steps follow from it.
    void SetTotalSize(const wxSize& total);
    wxSize GetTotalSize() const { return m_total; }
    wxSize GetPageStep() const;
    wxSize GetLineStep() const;
    wxPoint GetScrollPosition() const { return m_pos; }
    // Moves the scroll position (held within the total size) and repaints.
    void ScrollToPosition(const wxPoint& pos);
    // One line up, down (vertical) or left, right (horizontal): lines < 0 goes up or left.
    void ScrollLines(int orientation, int lines);

    // The report command of a key (wx key code and modifiers), 0 for none.
    static int CommandForKey(int keyCode, int modifiers);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void UpdateScrollBars();

    CLedraView* m_view;
    std::unique_ptr<CScrollBars> m_bars;
    wxSize m_laidOutSize{-1, -1};
    bool m_sizePending = false;
    wxSize m_total{0, 0};
    wxPoint m_pos{0, 0};
    int m_wheelRest = 0;
};

class CLedraView : public wxView {
public:
    CLedraView();
    ~CLedraView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Title, page size, scroll sizes and the first page, once the report is in place.
    void OnInitialUpdate();

    CLedraDoc* GetReportDocument() const;
    IDBReport* GetReport() const;
    CReportWindow* GetWindow() const { return m_window; }
    void OnWindowDestroyed() { m_window = nullptr; }
    CMyPreviewView* GetPreview() const { return m_preview; }

    // Where the page starts for a client width: centred when the window is wider than the
    // page and both margins, else at 0.
    int PageOffsetFor(int clientWidth) const;
    // Draws the page as the window shows it at a client width: grey around, the white page
    // with its frame and shadow, the report's page on it (logical coordinates).
    void DrawPage(wxDC& dc, int clientWidth);
    // Background: the area in grey.
    static void EraseBackground(wxDC& dc, const wxRect& area);

    // A command's state as the menus show it.
    bool IsCommandEnabled(int id) const;
    // Fetches the current page again and repaints at once.
    void RefreshPage();
    // The completed name that is saved for a chosen path: "txt" after a final point, ".txt"
    // after a name without extension; others unchanged.
    static wxString CompleteTextFileName(const wxString& path);

    // Replaces the file dialog of Save (tests): receives the path to fill in and returns
    // false for Cancel.
    using SaveDialogHook = std::function<bool(wxString& path)>;
    static void SetSaveDialogHook(SaveDialogHook hook);

    int m_nPageWidth = 1160;
    int m_nPageHeight = 845;
    int m_nMargin = 10;
    int m_nCurrentPage = 1;

private:
    void OnPageCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnGoToPage();
    void OnFileSave(wxCommandEvent& event);
    void OnFilePrint(wxCommandEvent& event);
    void OnFilePrintPreview(wxCommandEvent& event);
    void OnNewWindow(wxCommandEvent& event);
    // Prints the report, with the print dialog or straight to the default printer.
    void Print(bool prompt);
    bool ChooseSavePath(wxString& path);
    int GetPageCount() const;

    CReportWindow* m_window = nullptr;
    CMyPreviewView* m_preview = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CLedraView);
};

}  // namespace orv::app
