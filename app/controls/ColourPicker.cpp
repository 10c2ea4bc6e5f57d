/*
 * Paints a sunken box filled with the chosen colour beside a drop arrow, and runs the choice made
 * in its popup. Mouse and keys lead to OnClicked, which creates the popup with the current colour
 * and a link back to this picker. The popup answers through the OnPicker methods, and Notify
 * passes each answer to the parent as an event that is handled before the call returns. A non-null
 * m_pPopup marks a choice under way: keys then go to the popup and further clicks open nothing.
 */
#include "app/controls/ColourPicker.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "app/controls/ColourPickerPopup.h"
#include "app/controls/Edge3D.h"
#include "app/dialogs/DataExchange.h"
#include "app/gdi/WxCanvas.h"

namespace orv::app {

wxDEFINE_EVENT(EVT_PICKER_CHANGED, CColourPickerEvent);
wxDEFINE_EVENT(EVT_PICKER_DROPDOWN, CColourPickerEvent);
wxDEFINE_EVENT(EVT_PICKER_CLOSEUP, CColourPickerEvent);
wxDEFINE_EVENT(EVT_PICKER_OK, CColourPickerEvent);
wxDEFINE_EVENT(EVT_PICKER_CANCEL, CColourPickerEvent);

namespace {

COLORREF SystemColour(wxSystemColour c) { return ColorrefFromColour(wxSystemSettings::GetColour(c)); }

wxRect ToWx(const RECT& r) { return wxRect(r.left, r.top, int(r.Width()), int(r.Height())); }

// GetMetric gives -1 where the platform has no such metric, so a default goes along with each
// value.
SIZE EdgeSize(const wxWindow* window) {
    return SIZE{MetricOr(wxSystemSettings::GetMetric(wxSYS_EDGE_X, window), kDefaultEdge),
                MetricOr(wxSystemSettings::GetMetric(wxSYS_EDGE_Y, window), kDefaultEdge)};
}

SIZE ThumbSize(const wxWindow* window) {
    return SIZE{MetricOr(wxSystemSettings::GetMetric(wxSYS_HTHUMB_X, window), kDefaultThumb),
                MetricOr(wxSystemSettings::GetMetric(wxSYS_VTHUMB_Y, window), kDefaultThumb)};
}

}  // namespace

// First half of a two-step creation: there is no window until Create is called, but colours may
// already be set.
CColourPicker::CColourPicker() { Init(); }

CColourPicker::CColourPicker(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                             const wxSize& size, long style) {
    Init();
    Create(parent, id, text, pos, size, style);
}

// Neither colour has an initial value in the class, so this must run before anything reads or
// paints them.
void CColourPicker::Init() {
    m_crColour = SystemColour(wxSYS_COLOUR_BTNFACE);
    m_crCaption = SystemColour(wxSYS_COLOUR_BTNTEXT);
}

bool CColourPicker::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                           const wxSize& size, long style) {
    // The border is left out because OnPaint draws its own edge.
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxWANTS_CHARS)) return false;
    // wxAutoBufferedPaintDC requires this style, which also keeps the background from being erased
    // before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetLabel(text);
    // The default width of -1 becomes 0 and leaves the width to the geometry. It must be stored
    // before SetWindowSize reads it.
    m_leastWidth = size.x > 0 ? size.x : 0;
    Bind(wxEVT_PAINT, &CColourPicker::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColourPicker::OnMouse, this);
    // The second press of a quick pair arrives as a double click instead of a button-down; without
    // this it would be lost.
    Bind(wxEVT_LEFT_DCLICK, &CColourPicker::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CColourPicker::OnMouse, this);
    Bind(wxEVT_CHAR_HOOK, &CColourPicker::OnCharHook, this);
    // while the popup holds the mouse the toolkit sends no char-hook event
    Bind(wxEVT_KEY_DOWN, &CColourPicker::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &CColourPicker::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CColourPicker::OnFocus, this);
    SetWindowSize();
    return true;
}

// The base class destroys child windows after this body, when the picker's own members are gone,
// so the popup's link is cut first.
CColourPicker::~CColourPicker() {
    // the popup is a child window and goes with this one
    if (m_pPopup) m_pPopup->DetachPicker();
}

// Sends no event. Before Create there is no window, and the colour is only stored.
void CColourPicker::SetColour(COLORREF colour) {
    m_crColour = colour;
    if (GetHandle()) {
        Refresh();
        Update();
    }
}

COLORREF CColourPicker::GetShownColour() const {
    return m_crColour == kAutomaticColour ? SystemColour(wxSYS_COLOUR_BTNFACE) : m_crColour;
}

void CColourPicker::SetLabel(const wxString& label) {
    wxControl::SetLabel(label);
    Refresh();
}

void CColourPicker::SetWindowSize() {
    // The present width counts too, so a picker stretched by a layout does not shrink here.
    const int present = std::max(m_leastWidth, GetSize().x);
    const PickerGeometry g = ComputePickerGeometry(present, EdgeSize(this), ThumbSize(this));
    m_rcArrow = g.arrow;
    InvalidateBestSize();
    SetInitialSize(wxSize(g.size.cx, g.size.cy));
    Refresh();
}

// Starts from the least width, not the present one; otherwise a picker once stretched would keep
// asking for that width.
wxSize CColourPicker::DoGetBestSize() const {
    const PickerGeometry g = ComputePickerGeometry(m_leastWidth, EdgeSize(this), ThumbSize(this));
    return wxSize(g.size.cx, g.size.cy);
}

void CColourPicker::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxRect client = GetClientRect();
    const SIZE edge = EdgeSize(this);
    // the arrow stays at the right end whatever width a layout gave
    const PickerGeometry g = ComputePickerGeometry(client.width, edge, ThumbSize(this));
    // Only the arrow's width comes from the geometry. With a 100 x 24 client, edges of 2 and an
    // arrow 17 wide it spans x 81 to 98 and y 2 to 22; the colour box below gets x 2 and width 96
    // - 17 = 79, ending at 81 where the arrow begins.
    m_rcArrow = RECT{client.width - int(g.arrow.Width()) - edge.cx, edge.cy, client.width - edge.cx,
                     client.height - edge.cy};
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();

    // The arrow stays down from the press until the popup is gone.
    const bool selected = m_pressed || m_bPopupOpen == 1;
    const bool enabled = IsEnabled();
    int flags = 0;
    if (selected) flags |= wxCONTROL_PRESSED;
    if (!enabled) flags |= wxCONTROL_DISABLED;
    wxRendererNative::Get().DrawComboBoxDropButton(this, dc, ToWx(m_rcArrow), flags);

    DrawEdge3D(dc, client, Edge3D::Sunken);
    wxRect inner = client.Deflate(edge.cx, edge.cy);
    inner.width -= int(m_rcArrow.Width());

    const COLORREF fill = enabled ? GetShownColour() : SystemColour(wxSYS_COLOUR_BTNFACE);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ColourFromColorref(fill)));
    dc.DrawRectangle(inner);

    const wxString text = GetLabel();
    if (!text.empty() && inner.width > 0 && inner.height > 0) {
        // Centred text wider than the box would otherwise run over the arrow and the edge.
        wxDCClipper clip(dc, inner);
        dc.SetFont(GetFont());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        if (!enabled) {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT));
            // The light copy goes first, one pixel right and down, so the shadow text drawn over
            // it looks engraved.
            dc.DrawLabel(text, wxRect(inner.x + 1, inner.y + 1, inner.width, inner.height), wxALIGN_CENTER);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
        } else {
            dc.SetTextForeground(ColourFromColorref(m_crCaption == kAutomaticColour ? 0 : m_crCaption));
        }
        dc.DrawLabel(text, inner, wxALIGN_CENTER);
    }
    if (HasFocus() && inner.width > 2 && inner.height > 2)
        wxRendererNative::Get().DrawFocusRect(this, dc, inner.Deflate(1, 1));
}

void CColourPicker::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        if (AcceptsFocus()) SetFocus();
        m_pressed = true;
        Refresh();
        return;
    }
    if (type == wxEVT_LEFT_UP) {
        // A click needs both the press and the release inside the picker.
        const bool click = m_pressed && GetClientRect().Contains(event.GetPosition());
        m_pressed = false;
        Refresh();
        if (click) OnClicked();
        return;
    }
    event.Skip();
}

void CColourPicker::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (m_pPopup) {
        // An open popup gets the key first; only what it declines goes on to the toolkit.
        if (!m_pPopup->OnKeyDown(key)) event.Skip();
        return;
    }
    // Any modifier rules these keys out, so Shift+Space opens nothing.
    const bool plain = !event.HasAnyModifiers() &&
                       (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER);
    const bool altDown = event.GetModifiers() == wxMOD_ALT && (key == WXK_DOWN || key == WXK_NUMPAD_DOWN);
    if ((plain || altDown) && IsEnabled()) {
        OnClicked();
        return;
    }
    event.Skip();
}

void CColourPicker::OnKeyDown(wxKeyEvent& event) {
    if (!m_pPopup || !m_pPopup->OnKeyDown(event.GetKeyCode())) event.Skip();
}

void CColourPicker::OnFocus(wxFocusEvent& event) {
    // the focus frame only: the toolkit may take the focus away for a moment while the
    // popup opens, which must not end the choice (leaving the program ends it)
    Refresh();
    event.Skip();
}

void CColourPicker::OnClicked() {
    if (m_pPopup || !IsEnabled()) return;
    // Set before the popup is created, so the next paint already shows the arrow pressed.
    m_bPopupOpen = 1;
    Refresh();
    const wxRect screen = GetScreenRect();
    auto* popup = new CColourPickerPopup(wxPoint(screen.x, screen.y + screen.height), m_crColour, this,
                                         m_strAutoText, m_strMoreText);
    if (!popup->IsOpen()) {
        // no popup: the picker is closed again
        popup->DetachPicker();
        popup->Destroy();
        m_bPopupOpen = 0;
        Refresh();
        return;
    }
    // Stored before the event goes out, so a DROPDOWN handler can already call GetPopup.
    m_pPopup = popup;
    Notify(EVT_PICKER_DROPDOWN, UM_PICKER_DROPDOWN, m_crColour);
}

long CColourPicker::OnPickerOk(COLORREF colour) {
    // The popup state is cleared before SetColour, which paints at once and would otherwise still
    // draw the arrow pressed.
    m_bPopupOpen = 0;
    m_pPopup = nullptr;
    const COLORREF before = m_crColour;
    SetColour(colour);
    Notify(EVT_PICKER_CLOSEUP, UM_PICKER_CLOSEUP, colour);
    Notify(EVT_PICKER_OK, UM_PICKER_OK, colour);
    // Opened on red and closed on blue, the parent gets CLOSEUP, OK and CHANGED; closed on red
    // again, only the first two.
    if (colour != before) Notify(EVT_PICKER_CHANGED, UM_PICKER_CHANGED, colour);
    return 1;
}

// No CHANGED follows, even if the highlight had moved, so a parent that previews colours must
// restore its own on CANCEL.
long CColourPicker::OnPickerCancel(COLORREF colour) {
    m_bPopupOpen = 0;
    m_pPopup = nullptr;
    SetColour(colour);
    Notify(EVT_PICKER_CLOSEUP, UM_PICKER_CLOSEUP, colour);
    Notify(EVT_PICKER_CANCEL, UM_PICKER_CANCEL, colour);
    return 1;
}

// m_crColour is left alone: a moving highlight is reported but not yet chosen.
long CColourPicker::OnPickerChanged(COLORREF colour) {
    Notify(EVT_PICKER_CHANGED, UM_PICKER_CHANGED, colour);
    return 1;
}

void CColourPicker::OnPopupDestroyed(CColourPickerPopup* popup) {
    // After OK or cancel the pointer is null or may belong to a newer popup, so the late end of an
    // old one must not clear it.
    if (m_pPopup != popup) return;
    m_pPopup = nullptr;
    m_bPopupOpen = 0;
    Refresh();
}

void CColourPicker::Notify(wxEventType type, int message, COLORREF colour) {
    CColourPickerEvent event(type, GetId(), colour, message);
    event.SetEventObject(this);
    // Goes straight to the parent's handler, so a handler bound on the picker itself does not see
    // it. Without a parent nothing is sent.
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

void DDX_ColourPicker(DataExchange& dx, CColourPicker* picker, COLORREF& value) {
    // After an earlier failure in the exchange, both the value and the picker keep what they had.
    if (dx.Failed() || !picker) return;
    if (dx.IsSaving()) value = picker->GetShownColour();
    else picker->SetColour(value);
}

}  // namespace orv::app
