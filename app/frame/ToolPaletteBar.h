// The floating "Tools" palette: the drawing tools as toggle buttons laid out in columns.
// Its commands go to the active diagram view; with none, every tool is disabled.
#pragma once

#include <wx/minifram.h>
#include <wx/panel.h>
#include <wx/tglbtn.h>

#include <vector>

namespace orv::app {

class CMainFrame;

class CToolPaletteBar : public wxMiniFrame {
public:
    explicit CToolPaletteBar(CMainFrame* owner);

    // Lays the buttons out with n per row (a row ends after every button whose position
    // (i + 1) is a multiple of n).
    void SetColumns(int columns);
    int GetColumns() const { return m_columns; }

    // The command ids in palette order.
    static const std::vector<int>& ButtonIds();
    // Tooltip and status text of a tool command.
    static const char* ButtonText(int commandId);

    int GetButtonCount() const { return int(m_buttons.size()); }
    wxBitmapToggleButton* GetButton(int index) const { return m_buttons.at(index); }
    wxBitmapToggleButton* FindButton(int commandId) const;
    // Whether the button at index starts a new row after it (for tests of the layout).
    bool IsWrapAfter(int index) const;

    // Brings the buttons' enabled and checked state up to date from the active view.
    void RefreshButtonStates();

private:
    void OnButton(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);

    CMainFrame* m_owner;
    wxPanel* m_panel = nullptr;
    std::vector<wxBitmapToggleButton*> m_buttons;
    int m_columns = 2;
};

}  // namespace orv::app
