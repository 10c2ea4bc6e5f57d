/*
 * Connects an on-screen diagram window to the power system model held by the document. The window
 * forwards paint, mouse and cursor events to its view; the view turns positions into diagram
 * coordinates, passes edits to the document and has it draw on a canvas. Calls also come back
 * through Request, the Invalidate methods and UpdateNow, which open dialogs and menus, send text
 * to the server and repaint. View and window hold plain pointers to each other, so whichever goes
 * first has to clear the other's pointer. OnCreate builds the frame and window, and
 * OnInitialUpdate needs a document that already has its model.
 */
#include "app/view/KavlinView.h"

#include <wx/dcclient.h>
#include <wx/socket.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/ChildFrame.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/gdi/WxCanvas.h"
#include "app/remote/RemoteClient.h"
#include "app/view/ElementDialogs.h"
#include "app/view/KeyCodes.h"
#include "model/IPowerSystem.h"
#include "model/PowerSystem.h"
#include "model/elements/IKaElement.h"
#include "app/art/Artwork.h"

namespace orv::app {

// Gives the class wx run-time type information, through which a view can be created from its class
// alone; this is why the constructor takes no arguments.
wxIMPLEMENT_DYNAMIC_CLASS(CKavlinView, wxView);

namespace {

// Light and dark refer to the diagram background, not to the cursor: OnToolCommand takes the dark
// entry when the background is dark.
struct ToolEntry {
    int command;
    int mode;
    int light;
    int dark;
};

// Looked up by command id, so the order of rows is free. Each mode from 0 to 17 appears once, and
// mode 0, the selection tool, has the same cursor in both columns.
constexpr ToolEntry kTools[] = {
    {ID_TOOL_BUS_VERTICAL, 1, IDC_BUS_VERTICAL, IDC_BUS_VERTICAL_DARK},
    {ID_TOOL_LINE, 10, IDC_LINE, IDC_LINE_DARK},
    {ID_TOOL_GENERATOR, 4, IDC_GENERATOR, IDC_GENERATOR_DARK},
    {ID_TOOL_LOAD, 3, IDC_LOAD, IDC_LOAD_DARK},
    {ID_TOOL_SHUNT, 7, IDC_SHUNT, IDC_SHUNT_DARK},
    {ID_TOOL_SELECTION, 0, IDC_SELECTION, IDC_SELECTION},
    {ID_TOOL_FIXED_TAP, 11, IDC_FIXED_TAP, IDC_FIXED_TAP_DARK},
    {ID_TOOL_SVC, 6, IDC_SVC, IDC_SVC_DARK},
    {ID_TOOL_REGULATING, 12, IDC_REGULATING, IDC_REGULATING_DARK},
    {ID_TOOL_CAPACITOR, 8, IDC_CAPACITOR, IDC_CAPACITOR_DARK},
    {ID_TOOL_SYNC_COMPENSATOR, 5, IDC_SYNC_COMPENSATOR, IDC_SYNC_COMPENSATOR_DARK},
    {ID_TOOL_REACTOR, 9, IDC_REACTOR, IDC_REACTOR_DARK},
    {ID_TOOL_FREE_DASHED_LINE, 13, IDC_FREE_DASHED_LINE, IDC_FREE_DASHED_LINE_DARK},
    {ID_TOOL_FREE_TEXT, 15, IDC_FREE_TEXT, IDC_FREE_TEXT_DARK},
    {ID_TOOL_ARROWED_LINE, 14, IDC_ARROWED_LINE, IDC_ARROWED_LINE_DARK},
    {ID_TOOL_BUS_HORIZONTAL, 2, IDC_BUS_HORIZONTAL, IDC_BUS_HORIZONTAL_DARK},
    {ID_TOOL_VAR_CAPACITOR_BANK, 16, IDC_VAR_CAPACITOR_BANK, IDC_VAR_CAPACITOR_BANK_DARK},
    {ID_TOOL_VAR_REACTOR_BANK, 17, IDC_VAR_REACTOR_BANK, IDC_VAR_REACTOR_BANK_DARK},
};

// A function-local static is built on first use, so the hook exists however early it is set. One
// hook serves all views.
CKavlinView::PopupHook& PopupHookSlot() {
    static CKavlinView::PopupHook hook;
    return hook;
}

// Keeps the drawing of the window and of the model on the same cursor while the
// window is being created.
constexpr int kScrollStep = kDiagramWidth / 100;

}  // namespace

// ---- window ---------------------------------------------------------------------------

CDiagramWindow::CDiagramWindow(CKavlinView* view, wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_view(view) {
    // With this style wx leaves the background alone, so OnPaint has to fill the whole update area
    // itself before it draws.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetVirtualSize(kDiagramWidth, kDiagramHeight);
    // One scroll unit is a hundredth of the diagram width, 20 pixels for a width of 2000.
    SetScrollRate(kScrollStep, kScrollStep);
    Bind(wxEVT_PAINT, &CDiagramWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CDiagramWindow::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CDiagramWindow::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &CDiagramWindow::OnMouse, this);
    Bind(wxEVT_MOTION, &CDiagramWindow::OnMouse, this);
    Bind(wxEVT_RIGHT_UP, &CDiagramWindow::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &CDiagramWindow::OnMouse, this);
    Bind(wxEVT_KEY_UP, &CDiagramWindow::OnKeyUp, this);
    Bind(wxEVT_KEY_DOWN, &CDiagramWindow::OnKeyDown, this);
    Bind(wxEVT_SET_CURSOR, &CDiagramWindow::OnSetCursor, this);
}

// The window can go before the view when its frame is destroyed; the view must then drop its
// pointer. After DetachView there is no view left to tell.
CDiagramWindow::~CDiagramWindow() {
    if (m_view) m_view->OnWindowDestroyed();
}

void CDiagramWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Shifts the device context by the scroll position, so everything below draws in diagram
    // coordinates.
    DoPrepareDC(dc);
    const COLORREF background = m_view ? m_view->GetBackgroundColor() : 0xFFFFFF;
    // background erase: the update area in the background colour
    wxRegionIterator area(GetUpdateRegion());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColourFromColorref(background)));
    while (area) {
        const wxRect r = area.GetRect();
        // Update rectangles are in window coordinates while the context is already shifted. With
        // the window scrolled 40 to the right, a rectangle at x 10 must be filled at x 50.
        const wxPoint p = CalcUnscrolledPosition(r.GetTopLeft());
        dc.DrawRectangle(p.x, p.y, r.width, r.height);
        ++area;
    }
    // the elements that may reach the update area, in diagram coordinates
    const wxRect box = GetUpdateRegion().GetBox();
    const wxPoint origin = CalcUnscrolledPosition(box.GetTopLeft());
    // Right and bottom are left plus width and top plus height. The box encloses all update
    // rectangles and may be larger than the region, but the paint context clips to the region.
    if (m_view) m_view->DrawArea(&dc, RECT{origin.x, origin.y, origin.x + box.width, origin.y + box.height});
}

void CDiagramWindow::OnMouse(wxMouseEvent& event) {
    event.Skip();  // default handling (focus) follows
    if (!m_view) return;
    const unsigned flags = MouseKeyFlags(event);
    const wxPoint p = event.GetPosition();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        // a window manager raises the frame on a click in it: the palette goes back on top
        if (CKavlinApp* app = CKavlinApp::Get())
            if (CMainFrame* main = app->GetMainFrame()) main->CallAfter([main] { main->RaiseToolPalette(); });
    }
    if (type == wxEVT_LEFT_DOWN) {
        // Key events go to the focused window, so a click in the diagram is what makes OnKeyUp
        // work here.
        SetFocus();
        m_view->OnLeftDown(p, flags);
    } else if (type == wxEVT_LEFT_UP) {
        m_view->OnLeftUp(p, flags);
    } else if (type == wxEVT_LEFT_DCLICK) {
        // wx delivers the first press and release of a double click as ordinary events, so the
        // view has handled a press before this call.
        m_view->OnLeftDoubleClick(p, flags);
    } else if (type == wxEVT_MOTION) {
        m_view->OnMouseMove(p, flags);
    } else if (type == wxEVT_RIGHT_UP) {
        m_view->OnRightUp(p, ClientToScreen(p), flags);
    }
}

void CDiagramWindow::OnKeyUp(wxKeyEvent& event) {
    event.Skip();
    if (m_view) m_view->OnKeyUp(VirtualKeyCode(event.GetKeyCode()));
}

// Skipping lets wx go on to generate the character event, which the scrolled window uses for
// scrolling by keys.
void CDiagramWindow::OnKeyDown(wxKeyEvent& event) { event.Skip(); }

void CDiagramWindow::OnSetCursor(wxSetCursorEvent& event) {
    if (m_view) event.SetCursor(m_view->GetCurrentCursor());
}

// ---- view -------------------------------------------------------------------------------

CKavlinView::CKavlinView()
    : m_currentTool(ID_TOOL_SELECTION), m_cursorResource(IDC_SELECTION), m_cursor(art::ToolCursor(IDC_SELECTION)) {
    // The tool commands lie in three id ranges. An id inside a range but without a row in kTools
    // is ignored by OnToolCommand and disabled by OnUpdateTool.
    Bind(wxEVT_MENU, &CKavlinView::OnToolCommand, this, ID_TOOL_RANGE1_FIRST, ID_TOOL_RANGE1_LAST);
    Bind(wxEVT_MENU, &CKavlinView::OnToolCommand, this, ID_TOOL_RANGE2_FIRST, ID_TOOL_RANGE2_LAST);
    Bind(wxEVT_MENU, &CKavlinView::OnToolCommand, this, ID_TOOL_RANGE3_FIRST, ID_TOOL_RANGE3_LAST);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateTool, this, ID_TOOL_RANGE1_FIRST, ID_TOOL_RANGE1_LAST);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateTool, this, ID_TOOL_RANGE2_FIRST, ID_TOOL_RANGE2_LAST);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateTool, this, ID_TOOL_RANGE3_FIRST, ID_TOOL_RANGE3_LAST);
    // Relies on the element commands being numbered from Disconnect to Format without foreign ids
    // between them; OnElementMenu tests the same range.
    Bind(wxEVT_MENU, &CKavlinView::OnElementCommand, this, ID_ELEMENT_DISCONNECT, ID_ELEMENT_FORMAT);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateElementCommand, this, ID_ELEMENT_DISCONNECT, ID_ELEMENT_FORMAT);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateFileNewOpen, this, ID_FILE_NEW);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateFileNewOpen, this, ID_FILE_OPEN);
    Bind(wxEVT_MENU, &CKavlinView::OnToolsPalette, this, ID_VIEW_TOOLS_PALETTE);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateToolsPalette, this, ID_VIEW_TOOLS_PALETTE);
    Bind(wxEVT_MENU, &CKavlinView::OnNewWindow, this, ID_WINDOW_NEW);
    Bind(wxEVT_MENU, &CKavlinView::OnSolvePowerFlow, this, ID_SOLVE_POWER_FLOW);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateSolvePowerFlow, this, ID_SOLVE_POWER_FLOW);
    Bind(wxEVT_MENU, &CKavlinView::OnFilePrint, this, ID_FILE_PRINT);
    Bind(wxEVT_MENU, &CKavlinView::OnFilePrintPreview, this, ID_FILE_PRINT_PREVIEW);
    Bind(wxEVT_MENU, &CKavlinView::OnExportPicture, this, ID_EXPORT_PICTURE);
    Bind(wxEVT_MENU, &CKavlinView::OnEditCopy, this, ID_EDIT_COPY);
    for (int id : {int(ID_FILE_PRINT), int(ID_FILE_PRINT_PREVIEW), int(ID_EXPORT_PICTURE), int(ID_EDIT_COPY)})
        Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdatePictureCommand, this, id);
    BindAnalysisCommands();
    Bind(wxEVT_MENU, &CKavlinView::OnGenerateGraphFromFile, this, ID_GENERATE_GRAPH_FROM_FILE);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_GENERATE_GRAPH_FROM_FILE);
    Bind(wxEVT_MENU, &CKavlinView::OnFormatBackgroundColor, this, ID_FORMAT_BACKGROUND_COLOR);
    Bind(wxEVT_MENU, &CKavlinView::OnFormatFontAndColor, this, ID_FORMAT_FONT_AND_COLOR);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateFormat, this, ID_FORMAT_BACKGROUND_COLOR);
    Bind(wxEVT_UPDATE_UI, &CKavlinView::OnUpdateFormat, this, ID_FORMAT_FONT_AND_COLOR);
    Bind(wxEVT_MENU, &CKavlinView::OnResultsPreview, this, ID_RESULTS_PREVIEW);
    Bind(wxEVT_MENU, &CKavlinView::OnResultsTable, this, ID_RESULTS_TABLE);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_RESULTS_PREVIEW);
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ID_RESULTS_TABLE);
}

CKavlinView::~CKavlinView() {
    // Done first, so that the window, if it outlives the view, no longer calls into it.
    if (m_window) m_window->DetachView();
    // OnClose reports the closing too, so the document can hear of the same view twice.
    if (auto* doc = GetDiagramDocument()) doc->OnViewClosing(this);
    // closing any diagram window ends the remote connection
    if (CKavlinApp* app = CKavlinApp::Get()) {
        if (app->m_remoteSocket) app->CloseRemoteSocket();
    }
}

// Null when there is no document or it is of another class; callers have to test the result.
CKavlinDoc* CKavlinView::GetDiagramDocument() const { return dynamic_cast<CKavlinDoc*>(GetDocument()); }

bool CKavlinView::IsRemoteDocument() const {
    const CKavlinDoc* doc = GetDiagramDocument();
    return doc && doc->IsRemote();
}

bool CKavlinView::OnCreate(wxDocument* doc, long flags) {
    if (!wxView::OnCreate(doc, flags)) return false;
    CKavlinApp* app = CKavlinApp::Get();
    CMainFrame* main = app ? app->GetMainFrame() : nullptr;
    // A false result makes the document template give up the new view.
    if (!main) return false;
    auto* frame = new CChildFrame(doc, this, main, doc->GetUserReadableName(), CMainFrame::CreateDiagramMenuBar());
    frame->SetIcons(art::ProgramIcons());
    // The window is a child of the frame, which destroys it; m_window does not own it.
    m_window = new CDiagramWindow(this, frame);
    SetFrame(frame);
    // Has to follow SetFrame, because without a frame OnChangeFilename returns without setting a
    // title.
    OnChangeFilename();
    frame->Show(true);
    main->CallAfter([main] { main->RaiseToolPalette(); });  // once the new window has settled
    m_window->SetFocus();
    auto* diagram = GetDiagramDocument();
    if (diagram && diagram->IsInitialised()) OnInitialUpdate();  // a further window of an open document
    return true;
}

void CKavlinView::OnInitialUpdate() {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel()) return;
    if (m_window) m_window->SetScrollRate(kScrollStep, kScrollStep);
    IPowerSystem* model = doc->GetModel();
    doc->AttachView(this);
    model->SetMessageBase(kRequestMessageBase);
    // For a new document the colours and line width go from the application settings into the
    // model. Otherwise the model's own background is taken over and the settings are not
    // consulted. The view keeps a copy of the background for painting.
    if (doc->IsNewDocument()) {
        COLORREF line = 0, font = 0, background = 0xFFFFFF;
        CKavlinApp* app = CKavlinApp::Get();
        if (app) app->GetColorSettings(line, font, background);
        m_backgroundColor = background;
        model->SetBackgroundColor(background);
        model->SetFontColor(font);
        model->SetLineColor(line);
        model->SetLineWidth(app ? app->GetLineWidthSetting() : 0);
    } else {
        m_backgroundColor = model->GetBackgroundColor();
    }
    UpdateScrollArea();
    if (m_window) m_window->Refresh();
}

void CKavlinView::UpdateScrollArea() {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!m_window || !doc || !doc->GetModel()) return;
    // at least the standard area, and the whole drawing with a margin beyond it
    constexpr int kMargin = 200;
    RECT extent{0, 0, 0, 0};
    doc->GetModel()->GetExtent(&extent);
    // The sum is made in 64 bits, so an edge near the integer limit cannot overflow before it is
    // capped at 2 to the power 30. With a least size of 2000, an edge at 2300 gives 2500, while
    // one at 1500 gives 1700 and is raised to 2000.
    const auto reach = [](std::int64_t edge, int least) {
        return int(std::clamp<std::int64_t>(edge + kMargin, least, 1 << 30));
    };
    const wxSize size(reach(extent.right, kDiagramWidth), reach(extent.bottom, kDiagramHeight));
    // The area also shrinks again when the drawing does. The comparison spares the window a
    // scrollbar update when nothing changed, as this runs after each left button release.
    if (m_window->GetVirtualSize() != size) m_window->SetVirtualSize(size);
}

bool CKavlinView::OnClose(bool deleteWindow) {
    CKavlinDoc* doc = GetDiagramDocument();
    // the document closes with its last window; another window just goes
    bool otherViews = false;
    if (doc)
        for (wxView* v : doc->GetViewsVector())
            if (v != this) otherViews = true;
    // The base class closes the document, which may ask about unsaved changes. A refusal returns
    // here before any state of the view has changed.
    if (!otherViews && !wxView::OnClose(deleteWindow)) return false;
    // Set before the document is told, so that repaint requests arriving during the rest of the
    // closing are dropped.
    m_closing = true;
    if (doc) doc->OnViewClosing(this);
    Activate(false);
    if (m_window) {
        // Cuts the link before the frame is destroyed, so the window's destructor does not call
        // back into this view.
        m_window->DetachView();
        m_window = nullptr;
    }
    // Without deleteWindow the frame is left to the caller. Destroy may put off the actual
    // deletion, so the view forgets the frame at once.
    if (deleteWindow && GetFrame()) {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}

// A null box sets no clip box, so the whole diagram is drawn.
void CKavlinView::OnDraw(wxDC* dc) { DrawArea(dc, nullptr); }

void CKavlinView::DrawArea(wxDC* dc, const RECT& box) { DrawArea(dc, &box); }

void CKavlinView::DrawArea(wxDC* dc, const RECT* box) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !dc) return;
    // The canvas only wraps the given context and lasts for this call. Its background is the
    // view's copy of the colour, not one read from the model.
    WxCanvas canvas(*dc, m_backgroundColor);
    canvas.SetBkMode(TRANSPARENT);
    if (box) canvas.SetClipBox(*box);
    doc->Draw(&canvas);
}

void CKavlinView::OnChangeFilename() {
    wxWindow* frame = GetFrame();
    wxDocument* doc = GetDocument();
    if (!frame || !doc) return;
    // "name.kq:1", "name.kq:2" while the document has more than one window
    wxString label = doc->GetUserReadableName();
    const wxList& views = doc->GetViews();
    // The number is the position in the document's view list, counted from 1. When the first of
    // three windows closes, the second becomes number 1 the next time its title is set.
    if (views.GetCount() > 1) label << ':' << (views.IndexOf(this) + 1);
    if (doc->IsModified()) label += "*";
    frame->SetLabel(label);
}

void CKavlinView::OnUpdate(wxView*, wxObject*) {
    // the model repaints the view itself
}

// ---- IViewHost ------------------------------------------------------------------------------

std::intptr_t CKavlinView::Request(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) {
    // The meaning of wParam depends on the code: an element pointer for properties and format, a
    // packed screen point for the menu, a text pointer for a remote send. Unknown codes answer 0.
    switch (code) {
    case UM_ELEMENT_PROPERTIES: return OnElementProperties(wParam, lParam);
    case UM_ELEMENT_MENU: return OnElementMenu(wParam, lParam);
    case UM_ELEMENT_FORMAT: return OnElementFormat(wParam, lParam);
    case UM_REMOTE_SEND: return OnRemoteSend(wParam, lParam);
    default: return 0;
    }
}

// The erase flag is ignored, since OnPaint fills the background of every update area anyway.
void CKavlinView::InvalidateRect(const RECT& rect, bool) {
    if (!m_window || m_closing) return;
    // The corners may come in either order; normalising keeps width and height from being
    // negative.
    const RECT r = NormalizedRect(rect);
    // RefreshRect expects window coordinates and no scroll position is taken off here, so the
    // caller must already have done that.
    m_window->RefreshRect(wxRect(r.left, r.top, int(r.Width()), int(r.Height())), false);
}

void CKavlinView::InvalidateAll(bool) {
    if (m_window && !m_closing) m_window->Refresh(false);
}

void CKavlinView::UpdateNow() {
    // Paints what has been invalidated so far at once, without waiting for the next paint event.
    if (m_window && !m_closing) m_window->Update();
}

POINT CKavlinView::GetScrollPosition() const {
    if (!m_window) return POINT{};
    // The diagram point shown in the window's top left corner: three scroll steps of 20 to the
    // right give x 60.
    const wxPoint p = m_window->CalcUnscrolledPosition(wxPoint(0, 0));
    return POINT{p.x, p.y};
}

// ---- input ------------------------------------------------------------------------------------

bool CKavlinView::SendEdit(int event, unsigned flags, const wxPoint& client) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc) return false;
    const POINT scroll = GetScrollPosition();
    // A click at (30, 40) in a window scrolled by (100, 60) is sent as (130, 100). The point is a
    // local copy, so a change made to it by the document is lost.
    POINT point{client.x + scroll.x, client.y + scroll.y};
    return doc->OnEditEvent(event, flags, &point, this);
}

// Presses are sent for a remote document too, unlike releases, moves and keys. The double click
// relies on the selection a press leaves.
void CKavlinView::OnLeftDown(const wxPoint& client, unsigned flags) { SendEdit(kEventPress, flags, client); }

void CKavlinView::OnLeftUp(const wxPoint& client, unsigned flags) {
    if (!IsRemoteDocument()) SendEdit(kEventRelease, flags, client);
    UpdateScrollArea();  // an element placed or dragged may reach further
}

void CKavlinView::OnLeftDoubleClick(const wxPoint& client, unsigned flags) {
    // For a remote document the model is not offered the double click, and control goes straight
    // on to the Properties step.
    if (!IsRemoteDocument() && SendEdit(kEventDoubleClick, flags, client)) return UpdateScrollArea();
    // a double click the model does not use (it only ends a placement) opens the
    // Properties of the element its press selected
    CKavlinDoc* doc = GetDiagramDocument();
    const auto* model = doc ? dynamic_cast<const PowerSystem*>(doc->GetModel()) : nullptr;
    // Only in mode 0, the selection tool; with another tool active an unused double click does
    // nothing more.
    if (model && doc->GetToolMode() == 0 && model->HasSelectedElement()) SendEdit(kEventProperties, 0, client);
}

void CKavlinView::OnMouseMove(const wxPoint& client, unsigned flags) {
    if (!IsRemoteDocument()) SendEdit(kEventMove, flags, client);
}

void CKavlinView::OnRightUp(const wxPoint& client, const wxPoint& screen, unsigned flags) {
    // A right release counts only on its own: with the left or middle button, Shift or Ctrl held
    // it is dropped.
    if ((flags & (MK_LBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON)) != 0) return;
    // For this event the flags argument carries the packed screen point instead of key flags.
    SendEdit(kEventRightRelease, PackScreenPoint(screen.x, screen.y), client);
}

void CKavlinView::OnKeyUp(int virtualKey) {
    CKavlinDoc* doc = GetDiagramDocument();
    // Keys act only with the selection tool and on a local document.
    if (!doc || doc->IsRemote() || doc->GetToolMode() != 0) return;
    // A key has no position, so this bypasses SendEdit, which would add the scroll position to the
    // point.
    POINT origin{0, 0};
    doc->OnEditEvent(kEventKey, unsigned(virtualKey), &origin, this);
}

// ---- requests -----------------------------------------------------------------------------------

std::intptr_t CKavlinView::OnElementProperties(std::uintptr_t wParam, std::intptr_t lParam) {
    auto* element = reinterpret_cast<IKaElement*>(wParam);
    if (!element) return 0;
    const int kind = element->GetType(false);
    const int exact = element->GetType(true);
    bool known = false;
    const int result = ShowElementPropertiesDialog(GetFrame(), element, kind, exact, lParam, &known);
    // The result counts only if the dialog function set known; otherwise the user gets a message
    // and the request answers 0.
    if (!known) {
        ShowMessageBox("Something wrong with properties", wxString(), 0, GetFrame());
        return 0;
    }
    return result == 1 ? 1 : 0;
}

// The caller owns the returned menu. The remote variant has no Disconnect or Delete.
wxMenu* CKavlinView::CreateElementMenu(bool remote) {
    auto* menu = new wxMenu;
    if (remote) {
        menu->Append(ID_ELEMENT_ON_OFF, "ON / OFF");
        menu->Append(ID_ELEMENT_FORMAT, "Font and  Color Fill ...");
        menu->Append(ID_ELEMENT_PROPERTIES, "Properties ...");
    } else {
        menu->Append(ID_ELEMENT_ON_OFF, "ON/OFF");
        menu->Append(ID_ELEMENT_DISCONNECT, "Disconnect");
        menu->Append(ID_ELEMENT_DELETE, "Delete");
        menu->Append(ID_ELEMENT_FORMAT, "Font, Line and Color Fill ...");
        menu->Append(ID_ELEMENT_PROPERTIES, "Properties ...");
    }
    return menu;
}

// Passing an empty function brings back the real popup menu.
void CKavlinView::SetPopupHook(PopupHook hook) { PopupHookSlot() = std::move(hook); }

std::intptr_t CKavlinView::OnElementMenu(std::uintptr_t wParam, std::intptr_t lParam) {
    // The upper 16 bits hold x and the lower 16 hold y: 0x01F40064 is the point (500, 100).
    const int x = int((wParam >> 16) & 0xFFFF);
    const int y = int(wParam & 0xFFFF);
    std::unique_ptr<wxMenu> menu(CreateElementMenu(lParam == 1));
    const wxPoint screen(x, y);
    int chosen = wxID_NONE;
    if (PopupHookSlot()) {
        chosen = PopupHookSlot()(*menu, screen);
    } else if (m_window) {
        // Waits until the user has chosen or dismissed the menu, so the command below runs before
        // the request returns. A dismissed menu yields wxID_NONE.
        chosen = m_window->GetPopupMenuSelectionFromUser(*menu, m_window->ScreenToClient(screen));
    }
    if (chosen != wxID_NONE && chosen >= ID_ELEMENT_DISCONNECT && chosen <= ID_ELEMENT_FORMAT) {
        // The handler is called directly with a made-up event whose id is the chosen command,
        // taking the same path as a command from the menu bar.
        wxCommandEvent command(wxEVT_MENU, chosen);
        OnElementCommand(command);
    }
    // The answer is 1 even if nothing was chosen.
    return 1;
}

std::intptr_t CKavlinView::OnElementFormat(std::uintptr_t wParam, std::intptr_t lParam) {
    auto* element = reinterpret_cast<IKaElement*>(wParam);
    auto* fonts = reinterpret_cast<FontSettingList*>(lParam);
    // Here -1 stands for failure or cancel. Zero could not, because it is the colour black.
    if (!element || !fonts) return -1;
    CKavlinApp* app = CKavlinApp::Get();
    if (!app) return -1;
    const wxArrayString* items = nullptr;
    // The exact type selects the label texts offered in the dialog. Related types share a list: 4,
    // 5 and 6 use the generator labels, while 7, 8, 9, 16 and 17 use the shunt labels.
    switch (element->GetType(true)) {
    case 1: items = &app->m_busLabelItems; break;
    case 3: items = &app->m_loadLabelItems; break;
    case 4: case 5: case 6: items = &app->m_generatorLabelItems; break;
    case 7: case 8: case 9: case 16: case 17: items = &app->m_shuntLabelItems; break;
    case 10: items = &app->m_lineLabelItems; break;
    case 11: case 12: items = &app->m_transformerLabelItems; break;
    case 13: items = &app->m_freeLineLabelItems; break;
    case 15: items = &app->m_freeTextLabelItems; break;
    default:
        ShowMessageBox("Unknown element type obtained", "FillAndFontProperties", 0, nullptr);
        return -1;
    }
    // The dialog edits a local copy, and the width reaches the element only after the cancel test
    // below.
    int width = element->GetLineWidth();
    const std::intptr_t colour = ShowLineFillFontDialog(GetFrame(), element, fonts, *items, &width);
    if (colour == -1) return -1;
    element->SetLineWidth(width);
    return colour;
}

std::intptr_t CKavlinView::OnRemoteSend(std::uintptr_t wParam, std::intptr_t lParam) {
    CKavlinApp* app = CKavlinApp::Get();
    if (!app || !app->m_remoteSocket) return -1;
    const char* text = reinterpret_cast<const char*>(wParam);
    // The length must be positive before the cast, as a negative value would become a huge size.
    // Empty text is not sent but still answers 0; -1 means there is no connection.
    if (text && lParam > 0) CRemoteClient::SendToServer(text, std::size_t(lParam));
    return 0;
}

// ---- tools -----------------------------------------------------------------------------------------

bool CKavlinView::ToolOfCommand(int commandId, int* mode, int* lightCursor, int* darkCursor) {
    for (const auto& t : kTools) {
        if (t.command != commandId) continue;
        if (mode) *mode = t.mode;
        if (lightCursor) *lightCursor = t.light;
        if (darkCursor) *darkCursor = t.dark;
        return true;
    }
    return false;
}

bool CKavlinView::IsDarkColor(COLORREF c) {
    // The channels are added unweighted: (60, 40, 27) sums to 127 and is dark, while pure blue
    // with 255 is not.
    return int(GetRValue(c)) + int(GetGValue(c)) + int(GetBValue(c)) < 128;
}

void CKavlinView::OnToolCommand(wxCommandEvent& event) {
    int mode = 0, light = 0, dark = 0;
    if (!ToolOfCommand(event.GetId(), &mode, &light, &dark)) return;  // 22791, 22793
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc) return;
    doc->SetToolMode(mode);
    m_currentTool = event.GetId();
    // The model's colour decides when there is a model; the view's copy is only a fallback.
    const COLORREF background = doc->GetModel() ? doc->GetModel()->GetBackgroundColor() : m_backgroundColor;
    m_cursorResource = (mode != 0 && IsDarkColor(background)) ? dark : light;
    // Kept in a member because OnSetCursor hands it out whenever wx asks for the window's cursor.
    m_cursor = art::ToolCursor(m_cursorResource);
    if (m_window) m_window->SetCursor(m_cursor);
}

void CKavlinView::OnUpdateTool(wxUpdateUIEvent& event) {
    // Called with null outputs merely to learn whether the id belongs to a tool.
    if (!ToolOfCommand(event.GetId(), nullptr, nullptr, nullptr)) {
        event.Enable(false);
        return;
    }
    event.Check(event.GetId() == m_currentTool);
    event.Enable(!IsRemoteDocument());
}

// Serves the menu bar and the context menu alike. The edits carry no position, so the point sent
// is the origin.
void CKavlinView::OnElementCommand(wxCommandEvent& event) {
    int edit = -1;
    switch (event.GetId()) {
    case ID_ELEMENT_DISCONNECT: edit = kEventDisconnect; break;
    case ID_ELEMENT_ON_OFF: edit = kEventSwitch; break;
    case ID_ELEMENT_DELETE: edit = kEventDelete; break;
    case ID_ELEMENT_PROPERTIES: edit = kEventProperties; break;
    case ID_ELEMENT_FORMAT: edit = kEventFormat; break;
    default: return;
    }
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc) return;
    POINT origin{0, 0};
    doc->OnEditEvent(edit, 0, &origin, this);
}

void CKavlinView::OnUpdateElementCommand(wxUpdateUIEvent& event) { event.Enable(true); }

void CKavlinView::OnUpdateFileNewOpen(wxUpdateUIEvent& event) {
    if (IsRemoteDocument()) event.Enable(false);
    else event.Skip();
}

void CKavlinView::OnToolsPalette(wxCommandEvent&) {
    CKavlinApp* app = CKavlinApp::Get();
    CMainFrame* main = app ? app->GetMainFrame() : nullptr;
    if (!main || !main->GetToolPalette()) return;
    CToolPaletteBar* palette = main->GetToolPalette();
    palette->Show(!palette->IsShown());
}

void CKavlinView::OnUpdateToolsPalette(wxUpdateUIEvent& event) {
    CKavlinApp* app = CKavlinApp::Get();
    CMainFrame* main = app ? app->GetMainFrame() : nullptr;
    event.Check(main && main->GetToolPalette() && main->GetToolPalette()->IsShown());
    event.Enable(!IsRemoteDocument());
}

void CKavlinView::OnNewWindow(wxCommandEvent&) {
    // a further view of the same document and model; it attaches itself at its first update
    if (wxDocument* doc = GetDocument())
        if (wxDocTemplate* docTemplate = doc->GetDocumentTemplate()) docTemplate->CreateView(doc, 0);
}

// ---- solve ----------------------------------------------------------------------------------------

void CKavlinView::OnSolvePowerFlow(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel()) return;
    // A remote document is not solved here: only the five characters of the command are sent, and
    // neither the modified mark nor the window is touched.
    if (doc->IsRemote()) {
        CKavlinApp* app = CKavlinApp::Get();
        if (app && app->m_remoteSocket) CRemoteClient::SendToServer("SOLVE", 5);
        return;
    }
    int solved = 0;
    {
        // The inner block ends the busy cursor as soon as Solve returns.
        wxBusyCursor wait;
        solved = doc->GetModel()->Solve(nullptr, nullptr, 0);
    }
    // Only a nonzero result marks the document as modified, but the window is repainted either
    // way.
    if (solved) doc->Modify(true);
    if (m_window) m_window->Refresh(false);
}

// Enabled without a model as well; OnSolvePowerFlow then returns without doing anything.
void CKavlinView::OnUpdateSolvePowerFlow(wxUpdateUIEvent& event) { event.Enable(true); }

// ---- graphs -------------------------------------------------------------------------------------

void CKavlinView::OnGenerateGraphFromFile(wxCommandEvent&) {
    if (CKavlinDoc* doc = GetDiagramDocument()) doc->OnGenerateGraphFromFile(m_window);
}

}  // namespace orv::app
