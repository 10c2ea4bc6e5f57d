// An edit whose text and background colours change while it has the focus (yellow
// background by default), with its font given as a logical-font description.
#pragma once

#include <wx/brush.h>
#include <wx/textctrl.h>

#include <memory>

#include "platform/gdi/WinTypes.h"

class wxFont;

namespace orv::app {

class CEditEx : public wxTextCtrl {
public:
    CEditEx(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~CEditEx() override;

    // Nothing for null; otherwise the control takes a font made from the description.
    void SetFont(const LOGFONT* logFont);
    using wxTextCtrl::SetFont;
    // Text colour without and with the focus; both return the previous colour.
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetFocusTextColor(COLORREF color);

    // Applies the colours for the focus state (true while the control has the focus).
    void ApplyColours(bool focused);

    COLORREF m_crText;
    COLORREF m_crBack;
    COLORREF m_crFocusText;
    COLORREF m_crFocusBack = 0x0000FFFF;  // yellow
    std::unique_ptr<wxFont> m_pFont;

private:
    void OnFocus(wxFocusEvent& event);
};

}  // namespace orv::app
