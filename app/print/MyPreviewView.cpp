/*
 * Shows a paged source inside a frame, in place of the frame's view window, with a tool bar above
 * a scrolling page area. Buttons, keys, clicks and the wheel change the current page, the page
 * count or the zoom state of the preview; SetCurrentPage then copies the zoom state to the layout
 * state and has the area lay itself out again. The area keeps only its scroll position and last
 * size and reads the rest from its owner. Closing restores the view window at once but leaves the
 * destruction of the panel to the event loop.
 */
#include "app/print/MyPreviewView.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/controls/MappedBitmapButton.h"
#include "app/controls/ScrollBars.h"
#include "app/print/PagedSource.h"
#include "app/art/PreviewArt.h"

namespace orv::app {

// Static, so the flag is shared by all previews and its value carries over from one to the next.
bool CMyPreviewView::s_bWheelSkip = false;

namespace {

constexpr int kMargin = 8;        // grey border around the pages
constexpr int kShadow = 3;        // the pages' shadow
constexpr int kNotch = 120;       // wheel delta of one notch
constexpr int kMaxScrollPages = 32767;
const wxColour kBackground(128, 128, 128);

// A button's place in kToolButtons is also its index in m_buttons, and UpdateControls takes index
// 3 to be the one / two pages button. Reordering the table means changing that index too.
struct ToolButton {
    int id;
    int x;  // dialog units
    unsigned bitmap;
};

// The tool bar's six picture buttons, in order; 14 dialog units high at y = 2.
constexpr ToolButton kToolButtons[] = {
    {CMyPreviewView::ID_PREVIEW_PRINT, 7, art::IDB_PREVIEW_PRINT},
    {CMyPreviewView::ID_PREVIEW_NEXT, 24, art::IDB_PREVIEW_NEXT},
    {CMyPreviewView::ID_PREVIEW_PREV, 41, art::IDB_PREVIEW_PREVIOUS},
    {CMyPreviewView::ID_PREVIEW_NUMPAGE, 58, art::IDB_PREVIEW_TWO_PAGES},
    {CMyPreviewView::ID_PREVIEW_ZOOM_IN, 75, art::IDB_PREVIEW_ZOOM_IN},
    {CMyPreviewView::ID_PREVIEW_ZOOM_OUT, 92, art::IDB_PREVIEW_ZOOM_OUT},
};

}  // namespace

// ---- the page area ---------------------------------------------------------------------

// The grey area with the pages; scrolls by itself (pixels when zoomed in, pages otherwise).
class CPreviewPageArea : public wxWindow {
public:
    explicit CPreviewPageArea(CMyPreviewView* owner)
        : wxWindow(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
          m_owner(owner) {
        // Draw covers the whole client area itself, so the toolkit need not erase the background
        // first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CPreviewPageArea::OnPaint, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            // Setting the scroll bars can change the client size and bring another size event.
            // Relayout notes the size it worked with, so the exchange ends as soon as the size
            // stays the same.
            if (GetClientSize() == m_laidOutSize) return;
            Relayout();
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            SetFocus();
            m_owner->OnLButtonDown(event.GetPosition());
        });
        Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
            if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL) m_owner->OnMouseWheel(event.GetWheelRotation());
        });
        CScrollBars::BindEvents(this, &CPreviewPageArea::OnScroll, this);
    }

    // Pages laid out side by side in the whole-page state, one page zoomed otherwise.
    int Slots() const { return m_owner->m_layoutState == CMyPreviewView::ZOOM_OUT ? m_owner->m_nPages : 1; }

    // The largest scale at which the given number of sheets fits, after margins and shadows are
    // taken off. With a client area of 800 x 600 and two pages of 794 x 1123, the width allows 770
    // / 1588 = 0.485 and the height 581 / 1123 = 0.517, so 0.485 is used. The floor of 0.01 keeps
    // the scale positive in a tiny window, where the differences go negative; SetZoomState divides
    // by it.
    double FitScale(int slots) const {
        const wxSize page = PageSize();
        const wxSize client = GetClientSize();
        const double sx = double(client.x - (slots + 1) * kMargin - slots * kShadow) / (double(slots) * page.x);
        const double sy = double(client.y - 2 * kMargin - kShadow) / page.y;
        return std::max(0.01, std::min(sx, sy));
    }

    double Scale() const {
        switch (m_owner->m_layoutState) {
        case CMyPreviewView::ZOOM_OUT: return FitScale(Slots());
        // Halfway between one fitted page and full size: a fit of 0.517 gives 0.759.
        case CMyPreviewView::ZOOM_MIDDLE: return (FitScale(1) + 1.0) / 2.0;
        default: return 1.0;
        }
    }

    wxSize PageSize() const {
        const wxSize s = m_owner->m_source->GetPageSize();
        // At least one unit each way, because FitScale divides by both sides.
        return wxSize(std::max(1, s.x), std::max(1, s.y));
    }

    wxSize ScaledPage() const {
        const wxSize page = PageSize();
        const double scale = Scale();
        return wxSize(std::max(1, int(std::lround(page.x * scale))), std::max(1, int(std::lround(page.y * scale))));
    }

    // Size of everything drawn, pages, gaps and margins.
    wxSize Extent() const {
        const wxSize page = ScaledPage();
        const int slots = Slots();
        // Each sheet brings its own shadow, and there is one margin more than there are sheets.
        // Two sheets 385 wide need 2 * 388 + 3 * 8 = 800. FitScale takes off the same amounts, so
        // the two must change together.
        return wxSize(slots * (page.x + kShadow) + (slots + 1) * kMargin, page.y + kShadow + 2 * kMargin);
    }

    // The sheet of slot i in window coordinates.
    wxRect PageRect(int slot) const {
        const wxSize page = ScaledPage();
        const wxSize extent = Extent();
        const wxSize client = GetClientSize();
        // Each axis is centred on its own while the content is smaller than the window, and
        // follows the scroll position otherwise. For the two sheets 385 wide in 800 pixels, left
        // is 0 and the sheets start at x = 8 and x = 404.
        const int left = extent.x < client.x ? (client.x - extent.x) / 2 : -m_pos.x;
        const int top = extent.y < client.y ? (client.y - extent.y) / 2 : -m_pos.y;
        return wxRect(left + kMargin + slot * (page.x + kShadow + kMargin), top + kMargin, page.x, page.y);
    }

    // The slot of the sheet under a point, -1 for none.
    int HitSlot(const wxPoint& p) const {
        // A slot past the last page shows no sheet, so a click there counts as a miss.
        for (int i = 0; i < Slots(); ++i)
            if (m_owner->m_nCurrentPage + i <= m_owner->GetMaxPage() && PageRect(i).Contains(p)) return i;
        return -1;
    }

    wxPoint GetPosition() const { return m_pos; }

    void ScrollTo(int x, int y) {
        const wxSize extent = Extent();
        const wxSize client = GetClientSize();
        // Callers may pass any position: it is cut to the scrollable range here, and content
        // smaller than the window stays at 0.
        x = std::clamp(x, 0, std::max(0, extent.x - client.x));
        y = std::clamp(y, 0, std::max(0, extent.y - client.y));
        if (wxPoint(x, y) == m_pos) return;
        m_pos = wxPoint(x, y);
        // In the whole-page state the vertical bar counts pages, so a pixel position must not be
        // written to it.
        if (m_owner->m_layoutState != CMyPreviewView::ZOOM_OUT) {
            m_bars.SetPos(wxHORIZONTAL, x);
            m_bars.SetPos(wxVERTICAL, y);
        }
        Refresh(false);
    }

    // Puts a point of the page (in page units) of slot 0 in the middle of the window.
    void CentreOn(double pageX, double pageY) {
        // Uses the scale of the new layout, so it must run after SetCurrentPage. A point near the
        // page's edge ends up only as close to the middle as ScrollTo allows.
        const double scale = Scale();
        const wxSize client = GetClientSize();
        const wxPoint origin(kMargin, kMargin);
        ScrollTo(int(std::lround(origin.x + pageX * scale - client.x / 2.0)),
                 int(std::lround(origin.y + pageY * scale - client.y / 2.0)));
    }

    // Scroll bars and position for the present state.
    void Relayout() {
        if (!m_owner->m_source) return;
        const wxSize client = GetClientSize();
        // a window not laid out yet gets its bars with its first real size
        if (client.x < 2 || client.y < 2) return;
        m_laidOutSize = client;
        if (m_owner->m_layoutState == CMyPreviewView::ZOOM_OUT) {
            m_pos = wxPoint(0, 0);
            m_bars.Set(wxHORIZONTAL, 0, 0, 0);
            int min = 0, max = 0;
            // The bar stands for the first page shown, counted from 0. Ten pages shown two at a
            // time give first pages 1 to 9, so the range is 9 with a thumb of 1, and page 4 sits
            // at position 3.
            if (m_owner->GetPageScrollRange(min, max))
                m_bars.Set(wxVERTICAL, m_owner->m_nCurrentPage - min, 1, max - min + 1);
            else
                m_bars.Set(wxVERTICAL, 0, 0, 0);
        } else {
            const wxSize extent = Extent();
            // A larger window or a smaller scale can leave the old position beyond the end, so it
            // is cut back before the bars are set.
            m_pos.x = std::clamp(m_pos.x, 0, std::max(0, extent.x - client.x));
            m_pos.y = std::clamp(m_pos.y, 0, std::max(0, extent.y - client.y));
            m_bars.Set(wxHORIZONTAL, m_pos.x, client.x, extent.x);
            m_bars.Set(wxVERTICAL, m_pos.y, client.y, extent.y);
        }
        Refresh(false);
    }


    // Draws the pages into a device context of the window's size.
    void Draw(wxDC& dc) {
        const wxSize client = GetClientSize();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kBackground));
        dc.DrawRectangle(0, 0, client.x, client.y);
        for (int i = 0; i < Slots(); ++i) {
            const int page = m_owner->m_nCurrentPage + i;
            if (page > m_owner->GetMaxPage()) break;
            const wxRect r = PageRect(i);
            // The pass for the previous sheet left the black pen set, which would outline the
            // shadow.
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(*wxBLACK_BRUSH);
            dc.DrawRectangle(r.x + kShadow, r.y + kShadow, r.width, r.height);
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(r);
            // Keeps the page's drawing on its sheet. The clipper ends with each pass of the loop,
            // so the next sheet's shadow and frame are not cut off.
            wxDCClipper clip(dc, r);
            m_owner->m_source->RenderPage(page, dc, r);
        }
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        Draw(dc);
    }

    void OnScroll(wxScrollWinEvent& event) {
        const wxEventType type = event.GetEventType();
        if (m_owner->m_layoutState == CMyPreviewView::ZOOM_OUT) {
            if (event.GetOrientation() != wxVERTICAL) return;
            int min = 0, max = 0;
            if (!m_owner->GetPageScrollRange(min, max)) return;
            int page = m_owner->m_nCurrentPage;
            if (type == wxEVT_SCROLLWIN_TOP) page = min;
            else if (type == wxEVT_SCROLLWIN_BOTTOM) page = max;
            else if (type == wxEVT_SCROLLWIN_LINEUP || type == wxEVT_SCROLLWIN_PAGEUP) page -= 1;
            else if (type == wxEVT_SCROLLWIN_LINEDOWN || type == wxEVT_SCROLLWIN_PAGEDOWN) page += 1;
            else page = min + event.GetPosition();
            // Stepping past either end, or dragging the thumb, comes out as a first page the bar
            // can show.
            page = std::clamp(page, min, max);
            if (page != m_owner->m_nCurrentPage) m_owner->SetCurrentPage(page);
            else m_bars.Reset(wxVERTICAL);
            return;
        }
        const bool vertical = event.GetOrientation() == wxVERTICAL;
        const wxSize client = GetClientSize();
        const wxSize extent = Extent();
        const int size = vertical ? client.y : client.x;
        int pos = vertical ? m_pos.y : m_pos.x;
        // Line steps are a tenth of the window and page steps a whole window, at least one pixel
        // each. The end is passed as the full extent, since ScrollTo cuts it to the last valid
        // position.
        if (type == wxEVT_SCROLLWIN_TOP) pos = 0;
        else if (type == wxEVT_SCROLLWIN_BOTTOM) pos = vertical ? extent.y : extent.x;
        else if (type == wxEVT_SCROLLWIN_LINEUP) pos -= std::max(1, size / 10);
        else if (type == wxEVT_SCROLLWIN_LINEDOWN) pos += std::max(1, size / 10);
        else if (type == wxEVT_SCROLLWIN_PAGEUP) pos -= std::max(1, size);
        else if (type == wxEVT_SCROLLWIN_PAGEDOWN) pos += std::max(1, size);
        else pos = event.GetPosition();
        if (vertical) ScrollTo(m_pos.x, pos);
        else ScrollTo(pos, m_pos.y);
    }

    CMyPreviewView* m_owner;
    CScrollBars m_bars{this};
    wxPoint m_pos{0, 0};  // scroll position in the zoomed states
    // Starts at a size no client area has, so the first size event gets past the comparison in the
    // handler.
    wxSize m_laidOutSize{-1, -1};
};

// ---- the preview ---------------------------------------------------------------------------

CMyPreviewView* CMyPreviewView::Open(wxWindow* frame, wxWindow* viewWindow, std::unique_ptr<IPagedSource> source,
                                     Options options) {
    // Without a frame or a source nothing is created, and a source handed over is destroyed with
    // the parameter. Otherwise the panel is a child of the frame, which owns it.
    if (!frame || !source) return nullptr;
    return new CMyPreviewView(frame, viewWindow, std::move(source), std::move(options));
}

CMyPreviewView::CMyPreviewView(wxWindow* frame, wxWindow* viewWindow, std::unique_ptr<IPagedSource> source,
                               Options options)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_source(std::move(source)),
      m_options(std::move(options)),
      m_viewWindow(viewWindow) {
    // The pointer is read here and written again by OnNumPageChange, so what it points to must
    // outlive the preview's use. A value other than 2 counts as 1, because the switch between the
    // two works by subtraction.
    const int remembered = m_options.numPreviewPages ? *m_options.numPreviewPages : 1;
    m_nPages = remembered == 2 ? 2 : 1;
    m_nCurrentPage = std::clamp(m_options.currentPage, 1, GetMaxPage());

    CreateToolBar();
    m_area = new CPreviewPageArea(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_toolBar, 0, wxEXPAND);
    sizer->Add(m_area, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_CHAR_HOOK, &CMyPreviewView::OnCharHook, this);

    // the frame shows the preview in place of the view window
    wxSizer* frameSizer = frame->GetSizer();
    if (!frameSizer) {
        // A frame without a sizer gets one that holds the view window too, so the layout after
        // closing gives that window its space back.
        frameSizer = new wxBoxSizer(wxVERTICAL);
        if (m_viewWindow) frameSizer->Add(m_viewWindow, 1, wxEXPAND);
        frame->SetSizer(frameSizer);
    }
    frameSizer->Add(this, 1, wxEXPAND);
    // Hidden before the layout, since a sizer gives no room to a hidden window and the preview is
    // to fill the frame.
    if (m_viewWindow) m_viewWindow->Hide();
    frame->Layout();

    // Follows the frame's layout, so that the page area can be laid out at the size it was given.
    SetCurrentPage(m_nCurrentPage);
    SetPageScrollRange();
    m_area->SetFocus();
}

// Defined where IPagedSource is a complete type, which unique_ptr needs in order to delete the
// source.
CMyPreviewView::~CMyPreviewView() = default;

void CMyPreviewView::CreateToolBar() {
    m_toolBar = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    const int height = m_toolBar->ConvertDialogToPixels(wxSize(234, 17)).y;
    // The bitmap source is shared by the button class, so one that is already set is kept.
    if (!CMappedBitmapButton::HasBitmapSource()) CMappedBitmapButton::SetBitmapSource(art::PreviewButtonBitmap);
    int right = 0;
    for (int i = 0; i < 6; ++i) {
        const ToolButton& b = kToolButtons[i];
        auto* button = new CMappedBitmapButton;
        if (!button->SubclassAndLoad(unsigned(b.id), m_toolBar, b.bitmap)) {
            // A button that failed to load but has a window is kept. One without a window is
            // dropped and gets no entry, which is why users of m_buttons test for null.
            if (!button->GetHandle()) {
                delete button;
                continue;
            }
        }
        const wxPoint at = m_toolBar->ConvertDialogToPixels(wxPoint(b.x, 2));
        const wxSize size = button->GetSize();
        button->Move(at.x, std::max(0, (height - size.y) / 2));
        button->SetToolTip(ToolTipText(b.id, false));
        right = std::max(right, at.x + size.x);
        m_buttons[i] = button;
    }
    const wxPoint closeAt = m_toolBar->ConvertDialogToPixels(wxPoint(116, 2));
    const wxSize closeSize = m_toolBar->ConvertDialogToPixels(wxSize(41, 14));
    m_closeButton = new wxButton(m_toolBar, ID_PREVIEW_CLOSE, "&Close");
    const wxSize best = m_closeButton->GetBestSize();
    const wxSize size(std::max(closeSize.x, best.x), std::max(closeSize.y, best.y));
    // Close goes to its place in dialog units, or 8 pixels past the last picture button if those
    // reach further. Its size grows to fit the label, and the bar below grows with it.
    m_closeButton->SetSize(std::max(closeAt.x, right + 8), std::max(0, (height - size.y) / 2), size.x, size.y);
    m_closeButton->SetToolTip(ToolTipText(ID_PREVIEW_CLOSE, false));
    const int barHeight = std::max(height, size.y + 4);
    m_toolBar->SetMinSize(wxSize(-1, barHeight));
    // Button events travel up to the parent window, so one binding on the bar serves all of them.
    m_toolBar->Bind(wxEVT_BUTTON, &CMyPreviewView::OnButton, this);
}

wxString CMyPreviewView::ToolTipText(int id, bool twoPageImage) {
    switch (id) {
    case ID_PREVIEW_PRINT: return "Print the report";
    case ID_PREVIEW_NEXT: return "Move to next page";
    case ID_PREVIEW_PREV: return "Move to previous page";
    case ID_PREVIEW_NUMPAGE: return twoPageImage ? "Preview 1 page at a time" : "Preview 2 pages at a time";
    case ID_PREVIEW_ZOOM_IN: return "Zoom in";
    case ID_PREVIEW_ZOOM_OUT: return "Zoom out";
    case ID_PREVIEW_CLOSE: return "Close report";
    default: return wxString();
    }
}

wxWindow* CMyPreviewView::GetButton(int id) const {
    if (id == ID_PREVIEW_CLOSE) return m_closeButton;
    for (int i = 0; i < 6; ++i)
        if (kToolButtons[i].id == id) return m_buttons[i];
    return nullptr;
}

wxWindow* CMyPreviewView::GetPageArea() const { return m_area; }

// Never below 1, so the page range given to std::clamp is valid even for a source without pages.
int CMyPreviewView::GetMaxPage() const { return std::max(1, m_source->GetPageCount()); }

// The highest first page that still fills every slot: 4 for five pages shown two at a time. One
// page shown in two slots gives 0, so callers have to guard the lower end.
int CMyPreviewView::LastFirstPage() const { return GetMaxPage() - m_nPages + 1; }

int CMyPreviewView::GetPagesDisplayed() const {
    const int slots = m_layoutState == ZOOM_OUT ? m_nPages : 1;
    // Two slots with the last page first show one page, and the zoomed states also show one.
    return std::max(1, std::min(slots, GetMaxPage() - m_nCurrentPage + 1));
}

bool CMyPreviewView::GetPageScrollRange(int& min, int& max) const {
    const int first = GetMinPage(), last = GetMaxPage();
    // With too many pages the answer is false, min and max stay untouched, and the whole-page
    // state goes without a page bar.
    if (last > kMaxScrollPages || last - first > kMaxScrollPages) return false;
    min = first;
    max = std::max(first, LastFirstPage());
    return true;
}

// Decides both whether a button is enabled and whether the next, previous and page-count handlers
// act, so the keys obey the same limits as the buttons.
bool CMyPreviewView::IsCommandEnabled(int id) const {
    switch (id) {
    case ID_PREVIEW_NEXT: {
        const int slots = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
        // Tests the last page on show: with five pages two at a time, Next works from page 3 (4 <
        // 5) but not from page 4 (5 < 5).
        return m_nCurrentPage + slots - 1 < GetMaxPage();
    }
    case ID_PREVIEW_PREV: return m_nCurrentPage > GetMinPage();
    // A one-page document can still be switched back if two pages were remembered.
    case ID_PREVIEW_NUMPAGE: return m_nZoomState == ZOOM_OUT && (GetMaxPage() > 1 || m_nPages == 2);
    case ID_PREVIEW_ZOOM_IN: return m_nZoomState != ZOOM_IN;
    case ID_PREVIEW_ZOOM_OUT: return m_nZoomState != ZOOM_OUT;
    case ID_PREVIEW_PRINT:
    case ID_PREVIEW_CLOSE: return !m_closing;
    default: return false;
    }
}

void CMyPreviewView::SetCurrentPage(int page) {
    m_nCurrentPage = std::clamp(page, GetMinPage(), GetMaxPage());
    // The page area draws by the layout state, so a new zoom state reaches the screen through this
    // copy, which has to come before Relayout.
    m_layoutState = m_nZoomState;
    if (m_area) m_area->Relayout();
    UpdatePageText();
    UpdateControls();
}

void CMyPreviewView::ClampFirstShownPage() {
    // One step back is enough, because at most two pages are shown: page 5 of 5 becomes 4, so that
    // 4 and 5 appear together. Page 1 stays.
    if (m_nCurrentPage > LastFirstPage() && m_nCurrentPage > 1) --m_nCurrentPage;
}

void CMyPreviewView::SetPageScrollRange() {
    if (m_area && m_layoutState == ZOOM_OUT) m_area->Relayout();
}

void CMyPreviewView::SetZoomState(ZoomState state, int slot, const wxPoint& point) {
    if (m_nZoomState == state) return;
    // the point on the page, in page units, before the display changes
    const wxRect before = m_area->PageRect(slot);
    const double scale = m_area->Scale();
    // Takes the sheet's corner and the old scale out of the point. A click at x = 500 on a sheet
    // starting at 404, at scale 0.485, is about 198 units into the page.
    const double pageX = (point.x - before.x) / scale, pageY = (point.y - before.y) / scale;
    m_nZoomState = state;
    if (state == ZOOM_OUT) {
        SetCurrentPage(m_nCurrentPage);
        return;
    }
    // The zoomed states draw one sheet, in slot 0, so the sheet that was clicked must become the
    // current page before the point on it is centred.
    SetCurrentPage(m_nCurrentPage + slot);
    m_area->CentreOn(pageX, pageY);
}

void CMyPreviewView::OnNextPage() {
    if (IsCommandEnabled(ID_PREVIEW_NEXT)) SetCurrentPage(m_nCurrentPage + 1);
}

void CMyPreviewView::OnPrevPage() {
    if (IsCommandEnabled(ID_PREVIEW_PREV)) SetCurrentPage(m_nCurrentPage - 1);
}

void CMyPreviewView::OnNumPageChange() {
    if (!IsCommandEnabled(ID_PREVIEW_NUMPAGE)) return;
    // Swaps 1 and 2.
    m_nPages = 3 - m_nPages;
    if (m_options.numPreviewPages) *m_options.numPreviewPages = m_nPages;
    ClampFirstShownPage();
    SetCurrentPage(m_nCurrentPage);
    SetPageScrollRange();
}

void CMyPreviewView::OnZoomOut() {
    // The cast moves one step along the enum and counts on whole page, middle and full size being
    // consecutive values, as the modulo in OnLButtonDown does.
    if (m_nZoomState != ZOOM_OUT) SetZoomState(ZoomState(m_nZoomState - 1), 0, wxPoint(0, 0));
    if (m_nZoomState == ZOOM_OUT) SetPageScrollRange();
    UpdateControls();
}

void CMyPreviewView::OnZoomIn() {
    // the zoom state follows the count of Zoom In commands of this preview; the display
    // follows only when the step below changes the state
    ++m_nZoomInCount;
    m_nZoomState = m_nZoomInCount == 1 ? ZOOM_OUT : (m_nZoomInCount <= 5 ? ZOOM_MIDDLE : ZOOM_IN);
    if (m_nZoomState != ZOOM_IN) SetZoomState(ZoomState(m_nZoomState + 1), 0, wxPoint(0, 0));
    UpdateControls();
}

void CMyPreviewView::OnLButtonDown(const wxPoint& point) {
    // Must be asked before the zoom changes, while the sheets are still where the user clicked.
    const int slot = m_area->HitSlot(point);
    if (slot < 0) return;
    SetZoomState(ZoomState((m_nZoomState + 1) % 3), slot, point);
    if (m_nZoomState == ZOOM_OUT) {
        // A page reached while zoomed in may be the last one; going back a page fills both slots
        // again.
        ClampFirstShownPage();
        SetCurrentPage(m_nCurrentPage);
        SetPageScrollRange();
    }
}

void CMyPreviewView::OnMouseWheel(int delta) {
    if (m_nZoomState != ZOOM_OUT) {
        const wxPoint pos = m_area->GetPosition();
        m_area->ScrollTo(pos.x, pos.y + delta);
        return;
    }
    // Fine-grained wheels send parts of a notch, which add up here: three deltas of 40 make one
    // notch of 120, and any remainder waits for the next event.
    m_wheelRest += delta;
    while (std::abs(m_wheelRest) >= kNotch) {
        const int notch = m_wheelRest > 0 ? 1 : -1;
        m_wheelRest -= notch * kNotch;
        // Every second notch is dropped: one notch acts and sets the flag, the next only clears
        // it. Starting with the flag clear, a delta of 240 therefore moves one page. The flag is
        // set even when the notch found no page to move to.
        if (s_bWheelSkip) {
            s_bWheelSkip = false;
            continue;
        }
        if (notch > 0 && m_nCurrentPage > GetMinPage()) SetCurrentPage(m_nCurrentPage - 1);
        else if (notch < 0 && m_nCurrentPage < LastFirstPage()) SetCurrentPage(m_nCurrentPage + 1);
        s_bWheelSkip = true;
    }
}

void CMyPreviewView::OnPrint() {
    if (m_closing) return;
    // Copied out of the options because the print call is queued behind the panel's destruction
    // and runs when the panel is gone.
    std::function<void()> print = m_options.onPrint;
    ClosePreview();
    if (print) wxTheApp->CallAfter(print);
}

void CMyPreviewView::ClosePreview() {
    if (m_closing) return;
    // Set before anything else, so that a second request during the steps below returns at once
    // and UpdatePageText leaves the status bar alone.
    m_closing = true;
    wxWindow* frame = GetParent();
    Hide();
    if (m_viewWindow) m_viewWindow->Show();
    // Taken out of the sizer before the layout, so that the view window gets the whole space
    // although the panel still exists.
    if (wxSizer* sizer = frame ? frame->GetSizer() : nullptr) sizer->Detach(this);
    if (frame) frame->Layout();
    if (auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(frame)))
        if (top->GetStatusBar()) top->SetStatusText("Ready", 0);
    if (m_viewWindow) m_viewWindow->SetFocus();
    // Moved to a local variable, so the callback is called at most once and does not depend on the
    // panel while it runs.
    std::function<void()> closed = std::move(m_options.onClosed);
    m_options.onClosed = nullptr;
    wxWeakRef<CMyPreviewView> self(this);
    // Closing often starts in an event handler of one of the panel's own children, so the panel
    // must outlast that handler. The weak reference turns null if the frame destroys the panel
    // first.
    wxTheApp->CallAfter([self] {
        if (self) self->Destroy();
    });
    if (closed) closed();
}

void CMyPreviewView::UpdateControls() {
    // the one / two pages picture shows what the button does next
    auto* numPage = m_buttons[3];
    if (numPage) {
        // The picture is loaded again only when the page count has changed sides. The value 0
        // matches the two-pages picture that CreateToolBar loads.
        if (m_bTwoPageImage == 1 && m_nPages == 1) {
            numPage->LoadBitmap(art::IDB_PREVIEW_TWO_PAGES);
            m_bTwoPageImage = 0;
            numPage->Refresh();
        } else if (m_bTwoPageImage == 0 && m_nPages != 1) {
            numPage->LoadBitmap(art::IDB_PREVIEW_ONE_PAGE);
            m_bTwoPageImage = 1;
            numPage->Refresh();
        }
        numPage->SetToolTip(ToolTipText(ID_PREVIEW_NUMPAGE, m_bTwoPageImage == 1));
    }
    for (int i = 0; i < 6; ++i)
        if (m_buttons[i]) m_buttons[i]->Enable(IsCommandEnabled(kToolButtons[i].id));
}

void CMyPreviewView::UpdatePageText() {
    const int shown = GetPagesDisplayed();
    m_pageText = shown == 1 ? wxString::Format("Page %u", unsigned(m_nCurrentPage))
                            : wxString::Format("Pages %u-%u", unsigned(m_nCurrentPage),
                                               unsigned(m_nCurrentPage + shown - 1));
    // The text itself is still brought up to date while closing; only the status bar, which by
    // then belongs to the view again, is left out.
    if (m_closing) return;
    if (auto* top = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this)))
        if (top->GetStatusBar()) top->SetStatusText(m_pageText, 0);
}

void CMyPreviewView::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
    case ID_PREVIEW_PRINT: OnPrint(); break;
    case ID_PREVIEW_NEXT: OnNextPage(); break;
    case ID_PREVIEW_PREV: OnPrevPage(); break;
    case ID_PREVIEW_NUMPAGE: OnNumPageChange(); break;
    case ID_PREVIEW_ZOOM_IN: OnZoomIn(); break;
    case ID_PREVIEW_ZOOM_OUT: OnZoomOut(); break;
    case ID_PREVIEW_CLOSE: ClosePreview(); break;
    default: event.Skip(); break;
    }
}

void CMyPreviewView::OnCharHook(wxKeyEvent& event) {
    // The hook sees keys before the focused child does. Combinations with modifiers are passed on,
    // and the plain keys handled below stop here, so the page area does not scroll on them as
    // well.
    if (event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: OnPrevPage(); break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: OnNextPage(); break;
    case WXK_ESCAPE: ClosePreview(); break;
    default: event.Skip(); break;
    }
}

}  // namespace orv::app
