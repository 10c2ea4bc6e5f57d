/*
 * Draws a text that opens its target on a click and shows by its colour that this has worked. The
 * mouse handler leads to OnClicked, which calls the shared opener or, when none is set, the
 * default browser launch. Success sets the visited mark, and ApplyColours then picks the colour
 * from that mark and the target.
 */
#include "app/controls/StaticEx.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include "app/MessageBox.h"
#include "app/gdi/WxCanvas.h"

namespace orv::app {
namespace {
CStaticEx::Opener& OpenerSlot() {
    static CStaticEx::Opener opener;
    return opener;
}
}  // namespace

void CStaticEx::SetOpener(Opener opener) { OpenerSlot() = std::move(opener); }

CStaticEx::CStaticEx(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxGenericStaticText(parent, id, label, pos, size, style),
      m_crText(ColorrefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))),
      m_crBack(ColorrefFromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE))) {
    Bind(wxEVT_LEFT_UP, &CStaticEx::OnLeftUp, this);
    Bind(wxEVT_SET_CURSOR, &CStaticEx::OnSetCursor, this);
    ApplyColours();
}

COLORREF CStaticEx::SetTextColor(COLORREF color) {
    const COLORREF old = m_crText;
    m_crText = color;
    ApplyColours();
    Refresh();
    return old;
}

COLORREF CStaticEx::SetLinkColor(COLORREF color) {
    // Nothing is repainted here; the new colour is handed to wx the next time ApplyColours runs.
    const COLORREF old = m_crLink;
    m_crLink = color;
    return old;
}

COLORREF CStaticEx::CurrentTextColor() const {
    // The link colour appears only after a successful opening; until then even a text with a
    // target has the plain text colour.
    return (!m_strTarget.empty() && m_bVisited == 1) ? m_crLink : m_crText;
}

void CStaticEx::ApplyColours() {
    SetForegroundColour(ColourFromColorref(CurrentTextColor()));
    SetBackgroundColour(ColourFromColorref(m_crBack));
}

void CStaticEx::OnLeftUp(wxMouseEvent& event) {
    // Skip is called before the click is acted on, so the event stays open to other handlers even
    // though OnClicked may show a modal box.
    event.Skip();
    OnClicked();
}

void CStaticEx::OnClicked() {
    if (m_strTarget.empty()) return;
    const bool opened = OpenerSlot() ? OpenerSlot()(m_strTarget) : wxLaunchDefaultBrowser(m_strTarget);
    if (opened) {
        m_bVisited = 1;
        ApplyColours();
        Refresh();
        return;
    }
    // After a failure the visited mark and the colour stay as they were.
    wxBell();
    ShowMessageBox("Unable to open " + m_strTarget + ".", wxString(), wxICON_INFORMATION, GetParent());
}

void CStaticEx::OnSetCursor(wxSetCursorEvent& event) {
    // The flag is read at each cursor request, so a change of it needs no other call.
    event.SetCursor(m_bHandCursor ? wxCursor(wxCURSOR_HAND) : wxCursor(wxCURSOR_ARROW));
}

}  // namespace orv::app
