/*
 * Keeps two colour pairs for a text control, one for each focus state, and switches between them
 * on focus events. The colour setters and the focus handler both go through ApplyColours and then
 * repaint.
 */
#include "app/controls/EditEx.h"

#include <wx/font.h>
#include <wx/settings.h>

#include "app/gdi/WxCanvas.h"

namespace orv::app {

// The focus text colour starts as a copy of the normal one; a later SetTextColor changes only the
// normal one.
CEditEx::CEditEx(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxTextCtrl(parent, id, value, pos, size, style),
      m_crText(ColorrefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))),
      m_crBack(ColorrefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))),
      m_crFocusText(m_crText) {
    Bind(wxEVT_SET_FOCUS, &CEditEx::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CEditEx::OnFocus, this);
    ApplyColours(false);
}

CEditEx::~CEditEx() = default;

void CEditEx::SetFont(const LOGFONT* logFont) {
    if (!logFont) return;
    m_pFont = std::make_unique<wxFont>(FontFromLogFont(*logFont));
    wxTextCtrl::SetFont(*m_pFont);
    Refresh();
}

COLORREF CEditEx::SetTextColor(COLORREF color) {
    const COLORREF old = m_crText;
    m_crText = color;
    // While the control has the focus, the new colour is stored but not seen until the focus
    // leaves.
    ApplyColours(HasFocus());
    Refresh();
    return old;
}

COLORREF CEditEx::SetFocusTextColor(COLORREF color) {
    const COLORREF old = m_crFocusText;
    m_crFocusText = color;
    ApplyColours(HasFocus());
    Refresh();
    return old;
}

void CEditEx::ApplyColours(bool focused) {
    SetBackgroundColour(ColourFromColorref(focused ? m_crFocusBack : m_crBack));
    SetForegroundColour(ColourFromColorref(focused ? m_crFocusText : m_crText));
}

void CEditEx::OnFocus(wxFocusEvent& event) {
    // One handler serves both events, so the event type tells which colour pair applies.
    ApplyColours(event.GetEventType() == wxEVT_SET_FOCUS);
    Refresh();
    Update();
    // Skip lets the text control do its own focus work as well.
    event.Skip();
}

}  // namespace orv::app
