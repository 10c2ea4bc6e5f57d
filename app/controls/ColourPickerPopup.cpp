#include "app/controls/ColourPickerPopup.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

#include "app/controls/ColourPicker.h"
#include "app/controls/Edge3D.h"
#include "app/gdi/WxCanvas.h"

namespace orv::app {
namespace {

wxRect ToWx(const RECT& r) { return wxRect(r.left, r.top, int(r.Width()), int(r.Height())); }

wxColour Sys(wxSystemColour c) { return wxSystemSettings::GetColour(c); }

int EdgeMetric(const wxWindow* window) {
    return MetricOr(wxSystemSettings::GetMetric(wxSYS_EDGE_X, window), kDefaultEdge);
}

// The display area the picker lies on.
RECT ScreenOf(const wxWindow* window) {
    int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (index == wxNOT_FOUND) index = 0;
    const wxRect r = wxDisplay(unsigned(index)).GetGeometry();
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

// A modal dialog keeps the toolkit's input for the windows of its group, which the popup
// joins as a child of the dialog; a group of its own lets the popup's mouse events
// through (reached without the GTK headers).
void GiveOwnInputGroup(wxWindow* window) {
#if defined(__WXGTK__)
    using NewGroup = void* (*)();
    using AddWindow = void (*)(void*, void*);
    using Unref = void (*)(void*);
    static const auto newGroup = reinterpret_cast<NewGroup>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
    static const auto addWindow = reinterpret_cast<AddWindow>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
    static const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    void* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !newGroup || !addWindow || !unref) return;
    void* group = newGroup();
    addWindow(group, widget);  // the window keeps the group alive
    unref(group);
#else
    (void)window;
#endif
}

CColourPickerPopup::ColourDialogHook& DialogHook() {
    static CColourPickerPopup::ColourDialogHook hook;
    return hook;
}

}  // namespace

void CColourPickerPopup::SetColourDialogHook(ColourDialogHook hook) { DialogHook() = std::move(hook); }

CColourPickerPopup::CColourPickerPopup(const wxPoint& at, COLORREF initial, CColourPicker* picker,
                                       const wxString& autoText, const wxString& moreText)
    : CColourPopupGrid(initial, autoText.utf8_string(), moreText.utf8_string(), EdgeMetric(picker)),
      m_pPicker(picker) {
    m_open = Create(at);
}

bool CColourPickerPopup::Create(const wxPoint& at) {
    if (!wxPopupWindow::Create(m_pPicker, wxBORDER_NONE)) return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SetFont(m_font);

    SIZE autoText{}, moreText{};
    if (HasAutoBox()) {
        const wxSize s = GetTextExtent(wxString::FromUTF8(m_strAutoText));
        autoText = SIZE{s.x, s.y};
    }
    if (HasMoreBox()) {
        const wxSize s = GetTextExtent(wxString::FromUTF8(m_strMoreText));
        moreText = SIZE{s.x, s.y};
    }
    const int pickerHeight = m_pPicker ? m_pPicker->GetSize().y : 0;
    SetWindowSize(POINT{at.x, at.y}, autoText, moreText, ScreenOf(m_pPicker), pickerHeight);
    SetSize(ToWx(m_rcWindow));

    Bind(wxEVT_PAINT, &CColourPickerPopup::OnPaint, this);
    Bind(wxEVT_MOTION, &CColourPickerPopup::OnMouseMove, this);
    Bind(wxEVT_LEFT_UP, &CColourPickerPopup::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CColourPickerPopup::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &CColourPickerPopup::OnKey, this);
    if (wxTheApp) wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CColourPickerPopup::OnActivateApp, this);

    GiveOwnInputGroup(this);
    Show();
    CaptureMouse();
    return true;
}

CColourPickerPopup::~CColourPickerPopup() {
    if (wxTheApp) wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CColourPickerPopup::OnActivateApp, this);
    if (HasCapture()) ReleaseMouse();
    if (m_pPicker) m_pPicker->OnPopupDestroyed(this);
}

wxRect CColourPickerPopup::GetCellScreenRect(int cell) const {
    wxRect r = ToWx(GetCellRect(cell));
    r.SetPosition(ClientToScreen(r.GetPosition()));
    return r;
}

// ---- drawing ---------------------------------------------------------------------------

void CColourPickerPopup::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (HasAutoBox()) DrawCell(dc, kAutoCell);
    for (int i = 0; i < m_nColourCount; ++i) DrawCell(dc, i);
    if (HasMoreBox()) DrawCell(dc, kMoreCell);
    DrawEdge3D(dc, GetClientRect(), Edge3D::Raised);
}

void CColourPickerPopup::DrawCell(wxDC& dc, int cell) {
    const bool hot = cell == m_nHotCell;
    const bool chosen = cell == m_nChosenCell;
    const wxColour face = Sys(wxSYS_COLOUR_3DFACE);
    const auto fill = [&dc](const wxRect& r, const wxColour& c) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(c));
        dc.DrawRectangle(r);
    };
    // the button of a box: background, edge and text
    const auto boxButton = [&](wxRect button, const wxString& text) {
        fill(button, chosen && !hot ? Sys(wxSYS_COLOUR_3DLIGHT) : face);
        if (hot) DrawEdge3D(dc, button, Edge3D::Hot);
        else if (chosen) DrawEdge3D(dc, button, Edge3D::SunkenOuter);
        dc.SetFont(m_font);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNTEXT));
        dc.DrawLabel(text, button, wxALIGN_CENTER);
    };

    if (cell == kMoreCell) {
        if (!HasMoreBox()) return;
        const wxRect box = ToWx(m_rcMoreBox);
        wxRect button = box;
        button.y += 2 * m_nEdge;
        button.height -= 2 * m_nEdge;
        fill(button, face);
        // an etched line across the top of the box
        const int x0 = box.x + 2 * m_nEdge;
        const int x1 = box.x + box.width - 2 * m_nEdge;
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_3DSHADOW)));
        dc.DrawLine(x0, box.y, x1, box.y);
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_3DHIGHLIGHT)));
        dc.DrawLine(x0, box.y + 1, x1, box.y + 1);
        boxButton(button.Deflate(1, 1), wxString::FromUTF8(m_strMoreText));
        return;
    }
    if (cell == kAutoCell) {
        if (!HasAutoBox()) return;
        const wxRect box = ToWx(m_rcAutoBox);
        fill(box, face);
        const wxRect button = box.Deflate(1, 1);
        boxButton(button, wxString::FromUTF8(m_strAutoText));
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_3DSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(button.Deflate(2 * m_nEdge, 2 * m_nEdge));
        return;
    }
    if (cell < 0 || cell >= m_nColourCount) return;
    const wxRect r = ToWx(GetCellRect(cell));
    fill(r, chosen && !hot ? Sys(wxSYS_COLOUR_3DHIGHLIGHT) : face);
    if (hot) DrawEdge3D(dc, r, Edge3D::Hot);
    else if (chosen) DrawEdge3D(dc, r, Edge3D::SunkenOuter);
    dc.SetPen(wxPen(Sys(wxSYS_COLOUR_3DSHADOW)));
    dc.SetBrush(wxBrush(ColourFromColorref(kPickerColours[cell].colour)));
    dc.DrawRectangle(ToWx(GetSwatchRect(cell)));
}

void CColourPickerPopup::RefreshCell(int cell) {
    if (CellExists(cell)) RefreshRect(ToWx(GetCellRect(cell)), false);
}

// ---- choosing ----------------------------------------------------------------------------

void CColourPickerPopup::ChangeSelection(int cell) {
    if (CellExists(m_nHotCell)) {
        const int old = m_nHotCell;
        m_nHotCell = kNoCell;
        RefreshCell(old);
    }
    const COLORREF colour = ChangeHotCell(cell);
    RefreshCell(cell);
    Update();  // at once, also while keys arrive through a modal dialog
    if (m_pPicker) m_pPicker->OnPickerChanged(colour);
}

void CColourPickerPopup::UpdateToolTip(int cell) {
    const int tip = (cell >= 0 && cell < m_nColourCount) ? cell : kNoCell;
    if (tip == m_tipCell) return;
    m_tipCell = tip;
    if (tip == kNoCell) UnsetToolTip();
    else SetToolTip(wxString::FromUTF8(kPickerColours[tip].name));
}

void CColourPickerPopup::OnMouseMove(wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    const int cell = CellAt(POINT{p.x, p.y});
    UpdateToolTip(cell);
    if (cell != kNoCell && cell != m_nHotCell) ChangeSelection(cell);
}

void CColourPickerPopup::OnLeftUp(wxMouseEvent& event) {
    const wxPoint screen = ClientToScreen(event.GetPosition());
    EndSelection(PtInRect(m_rcWindow, POINT{screen.x, screen.y}) ? UM_PICKER_OK : UM_PICKER_CANCEL);
}

void CColourPickerPopup::OnCaptureLost(wxMouseCaptureLostEvent&) { EndSelection(UM_PICKER_CANCEL); }

void CColourPickerPopup::OnActivateApp(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive()) EndSelection(UM_PICKER_CANCEL);
}

void CColourPickerPopup::OnKey(wxKeyEvent& event) {
    if (!OnKeyDown(event.GetKeyCode())) event.Skip();
}

bool CColourPickerPopup::OnKeyDown(int keyCode) {
    if (m_ending) return true;
    switch (keyCode) {
    case WXK_ESCAPE:
        m_crResult = m_crInitial;
        EndSelection(UM_PICKER_CANCEL);
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        EndSelection(UM_PICKER_OK);
        return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: ChangeSelection(TargetOfKey(PickerKey::Down)); return true;
    case WXK_UP:
    case WXK_NUMPAD_UP: ChangeSelection(TargetOfKey(PickerKey::Up)); return true;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: ChangeSelection(TargetOfKey(PickerKey::Right)); return true;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: ChangeSelection(TargetOfKey(PickerKey::Left)); return true;
    default: return false;
    }
}

bool CColourPickerPopup::RunColourDialog() {
    if (DialogHook()) return DialogHook()(m_crInitial, &m_crResult);
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(m_crInitial == kAutomaticColour ? Sys(wxSYS_COLOUR_BTNFACE) : ColourFromColorref(m_crInitial));
    wxWindow* owner = m_pPicker ? wxGetTopLevelParent(m_pPicker) : nullptr;
    wxColourDialog dialog(owner, &data);
    if (dialog.ShowModal() != wxID_OK) return false;
    m_crResult = ColorrefFromColour(dialog.GetColourData().GetColour());
    return true;
}

void CColourPickerPopup::EndSelection(int message) {
    if (m_ending) return;
    m_ending = true;
    if (HasCapture()) ReleaseMouse();
    if (wxTheApp) wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CColourPickerPopup::OnActivateApp, this);
    if (message == UM_PICKER_OK && m_nHotCell == kMoreCell && !RunColourDialog()) message = UM_PICKER_CANCEL;
    if (message == UM_PICKER_CANCEL) m_crResult = m_crInitial;
    const wxWeakRef<CColourPickerPopup> self(this);
    if (CColourPicker* picker = m_pPicker) {
        if (message == UM_PICKER_OK) picker->OnPickerOk(m_crResult);
        else picker->OnPickerCancel(m_crResult);
    }
    if (!self) return;  // the picker's parent took the picker (and this popup) away
    Hide();
    // gone once the events of this choice are over
    CallAfter([this] { Destroy(); });
}

}  // namespace orv::app
