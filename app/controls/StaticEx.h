// A static text that works as a hyperlink: a click opens its target (a link, a file or
// a document) with the desktop's default program, and it changes colour once the target
// has been opened. An empty target makes it a plain text.
#pragma once

#include <wx/generic/stattextg.h>

#include <functional>

#include "platform/gdi/WinTypes.h"

namespace orv::app {

class CStaticEx : public wxGenericStaticText {
public:
    CStaticEx(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

    void SetTarget(const wxString& target) { m_strTarget = target; }
    const wxString& GetTarget() const { return m_strTarget; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetLinkColor(COLORREF color);

    // What a click does (also called by the mouse handler).
    void OnClicked();

    // Opens a target; wxLaunchDefaultBrowser unless replaced (tests). Never a shell.
    using Opener = std::function<bool(const wxString& target)>;
    static void SetOpener(Opener opener);

    wxString m_strTarget;
    COLORREF m_crText;
    COLORREF m_crLink = 0x00C08000;
    COLORREF m_crBack;
    int m_bVisited = 0;
    bool m_bHandCursor = false;

    // The text colour drawn now.
    COLORREF CurrentTextColor() const;

private:
    void ApplyColours();
    void OnLeftUp(wxMouseEvent& event);
    void OnSetCursor(wxSetCursorEvent& event);
};

}  // namespace orv::app
