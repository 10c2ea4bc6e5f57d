/*
 * Shows a paged report in a scrolling child window and carries out its paging, saving, printing
 * and preview commands. The window keeps the scroll position and paints by shifting the origin and
 * calling the view's OnDraw; the view keeps the current page and the page size. Keys become menu
 * command ids, so they pass the same IsCommandEnabled test and handlers as the menu. While a
 * preview is open, that test refuses every command. View and window point at each other, so
 * whichever goes first has to tell the other. OnInitialUpdate needs both the report and the window
 * before it can set the scrolled size.
 */
#include "app/view/LedraView.h"

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/Resource.h"
#include "app/controls/ScrollBars.h"
#include "app/dialogs/DlgIdiNaStranu.h"
#include "app/document/LedraDoc.h"
#include "app/frame/ChildFrame.h"
#include "app/frame/MainFrame.h"
#include "app/gdi/WxCanvas.h"
#include "app/print/PagedPrintout.h"
#include "app/print/ReportPages.h"
#include "platform/report/IDBReport.h"
#include "app/art/Artwork.h"

namespace orv::app {

// Lets the document template create the view from its class information, which requires the
// default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CLedraView, wxView);

namespace {

constexpr COLORREF kBackground = 0x808080;
// Wheel rotation that makes one full notch; OnMouseWheel divides by it.
constexpr int kNotch = 120;

// Every command of the view with a state of its own.
constexpr int kCommands[] = {
    ID_VIEW_PREVIOUS_PAGE, ID_VIEW_NEXT_PAGE, ID_VIEW_FIRST_PAGE, ID_VIEW_LAST_PAGE, ID_VIEW_GO_TO_PAGE,
    ID_VIEW_PAGE_TOP, ID_VIEW_PAGE_BOTTOM, ID_VIEW_PAGE_LEFT_END, ID_VIEW_PAGE_RIGHT_END, ID_VIEW_MOVE_UP,
    ID_VIEW_MOVE_DOWN, ID_VIEW_MOVE_LEFT, ID_VIEW_MOVE_RIGHT, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT,
    ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_WINDOW_NEW,
};

// One hook serves all views. It is created on first use, and while it is empty ChooseSavePath
// shows the real dialog.
CLedraView::SaveDialogHook& SaveHookSlot() {
    static CLedraView::SaveDialogHook hook;
    return hook;
}

}  // namespace

// ---- window ---------------------------------------------------------------------------

CReportWindow::CReportWindow(CLedraView* view, wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      m_view(view),
      m_bars(std::make_unique<CScrollBars>(this)) {
    // With this style no background is erased before painting, so OnPaint has to cover the whole
    // client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CReportWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &CReportWindow::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &CReportWindow::OnKeyDown, this);
    Bind(wxEVT_MOUSEWHEEL, &CReportWindow::OnMouseWheel, this);
    // A click takes the keyboard focus, without which the paging keys would not arrive here; Skip
    // leaves the click to the default handling too.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        SetFocus();
        event.Skip();
    });
    CScrollBars::BindEvents(this, &CReportWindow::OnScroll, this);
}

// Tells a view that is still attached that its window is gone, so that it does not go on using the
// pointer.
CReportWindow::~CReportWindow() {
    if (m_view) m_view->OnWindowDestroyed();
}

// Sets the size of the scrolled content, with negative sides taken as 0. UpdateScrollBars then
// pulls the position back if the content has shrunk.
void CReportWindow::SetTotalSize(const wxSize& total) {
    m_total = wxSize(std::max(0, total.x), std::max(0, total.y));
    UpdateScrollBars();
    Refresh();
}

// A page step is a tenth of the content, not of the window, and a line step a tenth of that: a
// height of 1234 gives 123 and 12. Content under 100 pixels has a line step of 0.
wxSize CReportWindow::GetPageStep() const { return wxSize(m_total.x / 10, m_total.y / 10); }

wxSize CReportWindow::GetLineStep() const {
    const wxSize page = GetPageStep();
    return wxSize(page.x / 10, page.y / 10);
}

// Every scroll ends here, so callers may pass positions out of range. With a height of 1000 and a
// client height of 300, y is held to 0..700; content smaller than the window gives 0..0. An
// unchanged position causes no repaint.
void CReportWindow::ScrollToPosition(const wxPoint& pos) {
    const wxSize client = GetClientSize();
    const wxPoint clamped(std::clamp(pos.x, 0, std::max(0, m_total.x - client.x)),
                          std::clamp(pos.y, 0, std::max(0, m_total.y - client.y)));
    if (clamped == m_pos) return;
    m_pos = clamped;
    m_bars->SetPos(wxHORIZONTAL, m_pos.x);
    m_bars->SetPos(wxVERTICAL, m_pos.y);
    Refresh(false);
}

// Negative counts scroll up or left.
void CReportWindow::ScrollLines(int orientation, int lines) {
    const wxSize line = GetLineStep();
    if (orientation == wxVERTICAL) ScrollToPosition(wxPoint(m_pos.x, m_pos.y + lines * line.y));
    else ScrollToPosition(wxPoint(m_pos.x + lines * line.x, m_pos.y));
}

void CReportWindow::UpdateScrollBars() {
    const wxSize client = GetClientSize();
    // a window not laid out yet gets its bars with its first real size
    if (client.x < 2 || client.y < 2) return;
    // Remembered so that the deferred part of OnSize can tell whether the bars already fit this
    // size.
    m_laidOutSize = client;
    // Clamped directly rather than through ScrollToPosition, because the bars need setting even
    // when the position stays the same. Repainting is left to the caller.
    m_pos.x = std::clamp(m_pos.x, 0, std::max(0, m_total.x - client.x));
    m_pos.y = std::clamp(m_pos.y, 0, std::max(0, m_total.y - client.y));
    m_bars->Set(wxHORIZONTAL, m_pos.x, client.x, m_total.x);
    m_bars->Set(wxVERTICAL, m_pos.y, client.y, m_total.y);
}

void CReportWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    // The background is filled before the origin is shifted, so the rectangle covers the visible
    // area at any scroll position.
    CLedraView::EraseBackground(dc, wxRect(wxPoint(0, 0), client));
    if (!m_view) return;
    // From here on the view draws in content coordinates: with a position of 200, a line at y 250
    // lands at 50 in the window.
    dc.SetDeviceOrigin(-m_pos.x, -m_pos.y);
    m_view->OnDraw(&dc);
}

void CReportWindow::OnSize(wxSizeEvent& event) {
    event.Skip();
    // GTK first sizes the window as if it had no bars, then with them; the bars follow the
    // size it settles on, else that first size would clamp the position for good
    if (m_sizePending) return;
    // Only one deferred call is queued at a time; further size events before it runs are folded
    // into it.
    m_sizePending = true;
    CallAfter([this] {
        m_sizePending = false;
        // Setting the bars can itself change the client size, and this test ends the round once
        // the size has settled.
        if (GetClientSize() == m_laidOutSize) return;
        UpdateScrollBars();
        Refresh(false);
    });
}

void CReportWindow::OnScroll(wxScrollWinEvent& event) {
    const bool vertical = event.GetOrientation() == wxVERTICAL;
    const wxSize page = GetPageStep(), line = GetLineStep();
    int pos = vertical ? m_pos.y : m_pos.x;
    const int pageStep = vertical ? page.y : page.x, lineStep = vertical ? line.y : line.x;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP) pos = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM) pos = vertical ? m_total.y : m_total.x;
    else if (type == wxEVT_SCROLLWIN_LINEUP) pos -= lineStep;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN) pos += lineStep;
    else if (type == wxEVT_SCROLLWIN_PAGEUP) pos -= pageStep;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN) pos += pageStep;
    else pos = event.GetPosition();
    // Only the axis that was scrolled changes. A dragged thumb comes through the same way, with
    // the position its event reports.
    ScrollToPosition(vertical ? wxPoint(m_pos.x, pos) : wxPoint(pos, m_pos.y));
}

// Maps a key to a menu command id, or to 0 when the key is not used here. Only a bare key or Ctrl
// alone counts, so Ctrl+Shift+Home gives 0. Home goes to the top of the page and Ctrl+Home to the
// first page, while Ctrl+Up does the same as Home.
int CReportWindow::CommandForKey(int keyCode, int modifiers) {
    const bool ctrl = modifiers == wxMOD_CONTROL;
    if (modifiers != wxMOD_NONE && !ctrl) return 0;
    switch (keyCode) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return ctrl ? ID_VIEW_FIRST_PAGE : ID_VIEW_PREVIOUS_PAGE;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return ctrl ? ID_VIEW_LAST_PAGE : ID_VIEW_NEXT_PAGE;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return ctrl ? ID_VIEW_FIRST_PAGE : ID_VIEW_PAGE_TOP;
    case WXK_END:
    case WXK_NUMPAD_END: return ctrl ? ID_VIEW_LAST_PAGE : ID_VIEW_PAGE_BOTTOM;
    case WXK_UP:
    case WXK_NUMPAD_UP: return ctrl ? ID_VIEW_PAGE_TOP : ID_VIEW_MOVE_UP;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return ctrl ? ID_VIEW_PAGE_BOTTOM : ID_VIEW_MOVE_DOWN;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return ctrl ? ID_VIEW_PAGE_LEFT_END : ID_VIEW_MOVE_LEFT;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return ctrl ? ID_VIEW_PAGE_RIGHT_END : ID_VIEW_MOVE_RIGHT;
    case 'I':
    case 'i': return ctrl ? ID_VIEW_GO_TO_PAGE : 0;
    default: return 0;
    }
}

void CReportWindow::OnKeyDown(wxKeyEvent& event) {
    const int id = CommandForKey(event.GetKeyCode(), event.GetModifiers());
    // Skipped keys go on to the default handling.
    if (id == 0 || !m_view) {
        event.Skip();
        return;
    }
    // the key is the window's own, also when its command is disabled now
    if (!m_view->IsCommandEnabled(id)) return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(this);
    // Runs the handlers bound in the view without passing the event on to parent windows.
    m_view->ProcessEventLocally(command);
}

void CReportWindow::OnMouseWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    // lines per notch times the line step; parts of a notch add up
    const int perNotch = std::max(1, event.GetLinesPerAction()) * std::max(1, GetLineStep().y);
    // Example: 3 lines of 12 pixels make 36 a notch. A rotation of 60 adds 60 * 36 = 2160, which
    // is 18 pixels. A rotation of 1 adds 36 and moves nothing yet; the fourth brings 144, so 1
    // pixel is scrolled and 24 stay. Division truncates toward zero, so the rest keeps its sign
    // when scrolling down.
    m_wheelRest += event.GetWheelRotation() * perNotch;
    const int pixels = m_wheelRest / kNotch;
    m_wheelRest -= pixels * kNotch;
    // Positive rotation means up, hence the subtraction.
    if (pixels != 0) ScrollToPosition(wxPoint(m_pos.x, m_pos.y - pixels));
}

// ---- view ---------------------------------------------------------------------------------

CLedraView::CLedraView() {
    // Binds a whole range of ids, so it depends on their numeric order in the resource header;
    // OnPageCommand ignores ids it does not know.
    Bind(wxEVT_MENU, &CLedraView::OnPageCommand, this, ID_VIEW_PREVIOUS_PAGE, ID_VIEW_PAGE_RIGHT_END);
    Bind(wxEVT_MENU, &CLedraView::OnFileSave, this, ID_FILE_SAVE);
    // Save and Save As share a handler, and both ask for a name.
    Bind(wxEVT_MENU, &CLedraView::OnFileSave, this, ID_FILE_SAVE_AS);
    Bind(wxEVT_MENU, &CLedraView::OnFilePrint, this, ID_FILE_PRINT);
    Bind(wxEVT_MENU, &CLedraView::OnFilePrint, this, ID_FILE_PRINT_DIRECT);
    Bind(wxEVT_MENU, &CLedraView::OnFilePrintPreview, this, ID_FILE_PRINT_PREVIEW);
    Bind(wxEVT_MENU, &CLedraView::OnNewWindow, this, ID_WINDOW_NEW);
    // A command added to the list also needs a case in IsCommandEnabled, whose default keeps it
    // disabled.
    for (int id : kCommands) Bind(wxEVT_UPDATE_UI, &CLedraView::OnUpdateCommand, this, id);
}

CLedraView::~CLedraView() {
    if (m_window) m_window->DetachView();
}

void CLedraView::SetSaveDialogHook(SaveDialogHook hook) { SaveHookSlot() = std::move(hook); }

// Null without a document, and also when the document is of another type.
CLedraDoc* CLedraView::GetReportDocument() const { return dynamic_cast<CLedraDoc*>(GetDocument()); }

IDBReport* CLedraView::GetReport() const {
    CLedraDoc* doc = GetReportDocument();
    return doc ? doc->GetReport() : nullptr;
}

// Without a report the count is 1, which together with current page 1 leaves the paging commands
// disabled.
int CLedraView::GetPageCount() const {
    IDBReport* report = GetReport();
    return report ? report->GetPageCount() : 1;
}

bool CLedraView::OnCreate(wxDocument* doc, long flags) {
    if (!wxView::OnCreate(doc, flags)) return false;
    CKavlinApp* app = CKavlinApp::Get();
    CMainFrame* main = app ? app->GetMainFrame() : nullptr;
    if (!main) return false;
    auto* frame = new CChildFrame(doc, this, main, doc->GetUserReadableName(), CMainFrame::CreateReportMenuBar());
    frame->SetIcons(art::ProgramIcons());
    m_window = new CReportWindow(this, frame);
    // The frame has to be set before OnInitialUpdate, because OnChangeFilename puts the title on
    // the view's frame.
    SetFrame(frame);
    // A further window on an open report finds it here and is laid out at once. Without a report
    // yet, OnInitialUpdate has to be called once there is one.
    if (GetReport()) OnInitialUpdate();
    frame->Show(true);
    m_window->SetFocus();
    return true;
}

void CLedraView::OnInitialUpdate() {
    IDBReport* report = GetReport();
    CLedraDoc* doc = GetReportDocument();
    if (!report || !doc) return;
    // 1. the report's title names the document and the window
    const wxString title = FromModelText(report->GetTitle());
    doc->SetTitle(title.empty() ? wxString("Report") : title);
    OnChangeFilename();
    // 3, 4. the page and its margins scroll
    SIZE size;
    report->GetPageSize(size);
    m_nPageWidth = size.cx;
    m_nPageHeight = size.cy;
    // The margin is added on both sides: a page 800 wide with a margin of 20 scrolls over 840.
    if (m_window) m_window->SetTotalSize(wxSize(m_nPageWidth + 2 * m_nMargin, m_nPageHeight + 2 * m_nMargin));
    // 5. the page shown
    RefreshPage();
}

bool CLedraView::OnClose(bool deleteWindow) {
    // The preview goes first, while the view its callbacks refer to still exists.
    if (m_preview) m_preview->ClosePreview();
    CLedraDoc* doc = GetReportDocument();
    // the document closes with its last window; another window just goes
    bool otherViews = false;
    if (doc)
        for (wxView* v : doc->GetViewsVector())
            if (v != this) otherViews = true;
    // The base class closes the document, which can be refused; then the view and its window stay.
    // With other views open the document is not asked at all.
    if (!otherViews && !wxView::OnClose(deleteWindow)) return false;
    Activate(false);
    if (m_window) {
        // Detached before the frame is destroyed: a frame's destruction can be delayed, and the
        // window must not call a view that has gone by then.
        m_window->DetachView();
        m_window = nullptr;
    }
    if (deleteWindow && GetFrame()) {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}

void CLedraView::OnUpdate(wxView*, wxObject*) {
    if (m_window) m_window->Refresh();
}

void CLedraView::EraseBackground(wxDC& dc, const wxRect& area) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColourFromColorref(kBackground)));
    dc.DrawRectangle(area);
}

// Centres the page only when the window is wider than the page and both margins. With 800 and
// margins of 20, a client width of 1000 gives (1000 - 800) / 2 = 100, while 840 or less gives 0.
int CLedraView::PageOffsetFor(int clientWidth) const {
    return clientWidth > m_nPageWidth + 2 * m_nMargin ? (clientWidth - m_nPageWidth) / 2 : 0;
}

void CLedraView::OnDraw(wxDC* dc) {
    if (!dc || !GetDocument() || !m_window) return;
    DrawPage(*dc, m_window->GetClientSize().x);
}

void CLedraView::DrawPage(wxDC& dc, int clientWidth) {
    WxCanvas canvas(dc, kBackground);
    const Brush oldBrush = canvas.SelectBrush(Brush::Solid(0xFFFFFF));
    const Pen oldPen = canvas.SelectPen(Pen::Solid(2, 0x000000));
    const int offset = PageOffsetFor(clientWidth);
    // In content coordinates; the sheet, its shadow and the report all use this one rectangle.
    const RECT page{offset, m_nMargin, offset + m_nPageWidth, m_nMargin + m_nPageHeight};
    canvas.Rectangle(page);
    // A shadow along the right and bottom edges, set off by 2, the width of the pen.
    canvas.MoveTo(page.right + 2, page.top + 2);
    canvas.LineTo(page.right + 2, page.bottom + 2);
    canvas.LineTo(page.left + 2, page.bottom + 2);
    // Without a report the empty sheet is still drawn.
    if (IDBReport* report = GetReport()) report->RenderPage(m_nCurrentPage, canvas, page);
    canvas.SelectPen(oldPen);
    canvas.SelectBrush(oldBrush);
}

void CLedraView::RefreshPage() {
    if (!m_window) return;
    m_window->Refresh(true);
    // Paints now instead of waiting for the next paint event, so a page change is seen at once.
    m_window->Update();
}

// The single test behind both the menu state and the keys. Pages count from 1. The scroll commands
// compare the visible part with the content: with a height of 1240 and a client height of 500,
// moving down is enabled until the position reaches 740.
bool CLedraView::IsCommandEnabled(int id) const {
    if (m_preview) return false;  // the preview has the window now
    const int pages = GetPageCount();
    const wxPoint pos = m_window ? m_window->GetScrollPosition() : wxPoint();
    const wxSize client = m_window ? m_window->GetClientSize() : wxSize();
    const wxSize total = m_window ? m_window->GetTotalSize() : wxSize();
    switch (id) {
    case ID_VIEW_PREVIOUS_PAGE:
    case ID_VIEW_FIRST_PAGE: return m_nCurrentPage != 1;
    case ID_VIEW_NEXT_PAGE: return m_nCurrentPage < pages;
    case ID_VIEW_LAST_PAGE: return m_nCurrentPage != pages;
    case ID_VIEW_GO_TO_PAGE: return pages > 1;
    case ID_VIEW_PAGE_TOP:
    case ID_VIEW_MOVE_UP: return pos.y > 0;
    case ID_VIEW_PAGE_BOTTOM:
    case ID_VIEW_MOVE_DOWN: return pos.y + client.y < total.y;
    case ID_VIEW_PAGE_LEFT_END:
    case ID_VIEW_MOVE_LEFT: return pos.x > 0;
    case ID_VIEW_PAGE_RIGHT_END:
    case ID_VIEW_MOVE_RIGHT: return pos.x + client.x < total.x;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_WINDOW_NEW: return true;
    default: return false;
    }
}

void CLedraView::OnUpdateCommand(wxUpdateUIEvent& event) { event.Enable(IsCommandEnabled(event.GetId())); }

void CLedraView::OnPageCommand(wxCommandEvent& event) {
    // Checked again here, since a command can arrive without having gone through IsCommandEnabled.
    if (m_preview || !m_window) return;
    const int pages = GetPageCount();
    const wxPoint pos = m_window->GetScrollPosition();
    const wxSize client = m_window->GetClientSize();
    const wxSize total = m_window->GetTotalSize();
    int page = m_nCurrentPage;
    switch (event.GetId()) {
    case ID_VIEW_PREVIOUS_PAGE:
        if (page > 1) --page;
        break;
    case ID_VIEW_NEXT_PAGE:
        if (page < pages) ++page;
        break;
    case ID_VIEW_FIRST_PAGE:
        if (page > 1) page = 1;
        break;
    case ID_VIEW_LAST_PAGE:
        if (page < pages) page = pages;
        break;
    case ID_VIEW_GO_TO_PAGE: OnGoToPage(); return;
    case ID_VIEW_PAGE_TOP:
        if (pos.y > 0) m_window->ScrollToPosition(wxPoint(pos.x, 0));
        return;
    case ID_VIEW_PAGE_BOTTOM:
        if (pos.y + client.y < total.y) m_window->ScrollToPosition(wxPoint(pos.x, total.y - client.y));
        return;
    case ID_VIEW_PAGE_LEFT_END:
        if (pos.x > 0) m_window->ScrollToPosition(wxPoint(0, pos.y));
        return;
    case ID_VIEW_PAGE_RIGHT_END:
        if (pos.x + client.x < total.x) m_window->ScrollToPosition(wxPoint(total.x - client.x, pos.y));
        return;
    case ID_VIEW_MOVE_UP:
        if (pos.y > 0) m_window->ScrollLines(wxVERTICAL, -1);
        return;
    case ID_VIEW_MOVE_DOWN:
        if (pos.y + client.y < total.y) m_window->ScrollLines(wxVERTICAL, 1);
        return;
    case ID_VIEW_MOVE_LEFT:
        if (pos.x > 0) m_window->ScrollLines(wxHORIZONTAL, -1);
        return;
    // No test is needed, as ScrollToPosition stops at the right edge.
    case ID_VIEW_MOVE_RIGHT: m_window->ScrollLines(wxHORIZONTAL, 1); return;
    default: return;
    }
    // a page change leaves the scroll position as it is
    if (page != m_nCurrentPage) {
        m_nCurrentPage = page;
        RefreshPage();
    }
}

void CLedraView::OnGoToPage() {
    CDlgIdiNaStranu dialog(GetFrame());
    dialog.m_nCurrentPage = m_nCurrentPage;
    dialog.m_nPageCount = GetPageCount();
    if (dialog.ShowModal() != wxID_OK) return;
    // The answer is checked against the report's range again, and choosing the page already shown
    // does not redraw it.
    if (dialog.m_nPage != m_nCurrentPage && dialog.m_nPage >= 1 && dialog.m_nPage <= GetPageCount()) {
        m_nCurrentPage = dialog.m_nPage;
        RefreshPage();
    }
}

// Adds the extension only where the name has none: "flow" and "flow." both become "flow.txt",
// while "flow.dat" stays. Only the file name is searched, so a dot in a folder name does not
// count, and a path without a file name is returned unchanged.
wxString CLedraView::CompleteTextFileName(const wxString& path) {
    const wxString name = wxFileName(path).GetFullName();
    if (name.empty()) return path;
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND) return path + ".txt";
    if (size_t(dot) + 1 == name.length()) return path + "txt";
    return path;
}

bool CLedraView::ChooseSavePath(wxString& path) {
    // A hook that is set replaces the dialog entirely, and its result is taken as the user's
    // answer.
    if (SaveHookSlot()) return SaveHookSlot()(path);
    wxFileDialog dialog(GetFrame(), "Save As", wxString(), wxString(),
                        "Load Flow Results (*.txt) |*.TXT|All Files (*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.GetPath();
    return !path.empty();
}

void CLedraView::OnFileSave(wxCommandEvent&) {
    IDBReport* report = GetReport();
    if (!report || m_preview) return;
    // Goes round again only when the user declines to replace an existing file; cancelling the
    // dialog leaves.
    for (;;) {
        wxString chosen;
        if (!ChooseSavePath(chosen)) return;
        const wxString path = CompleteTextFileName(chosen);
        // the dialog asked about the name typed; the completed name is asked about here
        if (path != chosen && wxFileName::Exists(path) &&
            ShowMessageBox(wxString::Format("%s already exists.\nDo you want to replace it?", path), "Save As",
                           wxYES_NO | wxICON_EXCLAMATION, GetFrame()) != wxYES)
            continue;
        bool saved = false;
        {
            // The inner block restores the normal cursor before an error message can appear.
            wxBusyCursor wait;
            saved = report->SaveAsText(std::string(path.fn_str()), 1);
        }
        if (!saved)
            ShowMessageBox(wxString::Format("Cannot create file: %s", path), "File Creation Error", wxICON_EXCLAMATION,
                           GetFrame());
        return;
    }
}

void CLedraView::Print(bool prompt) {
    IDBReport* report = GetReport();
    if (!report) return;
    CKavlinApp* app = CKavlinApp::Get();
    if (!app) return;
    // The orientation is set before the print data is fetched below, so the job gets the report's
    // own orientation.
    app->SetPrinterPage(report->GetOrientation() == IDBReport::kLandscape);
    const CReportPages pages(*report);
    PrintPages(GetFrame(), pages, app->GetPrintData(), prompt);
}

void CLedraView::OnFilePrint(wxCommandEvent& event) {
    if (m_preview) return;
    // The direct command prints without the printer dialog.
    Print(event.GetId() == ID_FILE_PRINT);
}

void CLedraView::OnFilePrintPreview(wxCommandEvent&) {
    IDBReport* report = GetReport();
    if (m_preview || !report || !GetFrame()) return;
    CKavlinApp* app = CKavlinApp::Get();
    if (app) app->SetPrinterPage(report->GetOrientation() == IDBReport::kLandscape);
    CMyPreviewView::Options options;
    options.currentPage = m_nCurrentPage;
    // The preview gets the address of the program's own count, not that of a copy in the view.
    options.numPreviewPages = app ? &app->m_nNumPreviewPages : nullptr;
    // The callbacks hold a weak reference, which turns null if the view is destroyed first, so
    // each tests it before use.
    wxWeakRef<CLedraView> self(this);
    options.onPrint = [self] {
        if (self) self->Print(true);
    };
    options.onClosed = [self] {
        if (!self) return;
        // Clearing this enables the view's commands again.
        self->m_preview = nullptr;
        if (self->m_window) self->m_window->Refresh();
    };
    // If opening fails the pointer stays null, so the commands are not blocked by a preview that
    // does not exist.
    m_preview = CMyPreviewView::Open(GetFrame(), m_window, std::make_unique<CReportPages>(*report), std::move(options));
    if (!m_preview) ShowMessageBox("Command failed.", wxString(), 0, GetFrame());
}

void CLedraView::OnNewWindow(wxCommandEvent&) {
    // a further view of the same report, with a page of its own
    if (wxDocument* doc = GetDocument())
        if (wxDocTemplate* docTemplate = doc->GetDocumentTemplate()) docTemplate->CreateView(doc, 0);
}

}  // namespace orv::app
