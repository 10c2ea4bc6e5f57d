/*
 * Builds the grid of tool buttons from one table and keeps it in step with the active view. A
 * click travels through the frame to the view as a command; the look of the buttons comes back the
 * other way, through one wxUpdateUIEvent per button that asks whether its command is enabled and
 * checked. The same query runs on idle, so a change made elsewhere reaches the palette without a
 * click.
 */
#include "app/frame/ToolPaletteBar.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/Resource.h"
#include "app/frame/MainFrame.h"
#include "app/art/Artwork.h"

namespace orv::app {
namespace {

struct PaletteEntry {
    int id;
    const char* text;
};

// The order here is the order on screen, left to right and then down. Eighteen entries in two
// columns make nine rows, the first holding Selection and Arrowed line.
constexpr PaletteEntry kEntries[] = {
    {ID_TOOL_SELECTION, "Selection"},
    {ID_TOOL_ARROWED_LINE, "Arrowed line"},
    {ID_TOOL_FREE_DASHED_LINE, "Free Dashed Line"},
    {ID_TOOL_FREE_TEXT, "Free Text"},
    {ID_TOOL_BUS_VERTICAL, "Bus (Vertical)"},
    {ID_TOOL_BUS_HORIZONTAL, "Bus (Horizontal)"},
    {ID_TOOL_LINE, "Transmition Line"},
    {ID_TOOL_FIXED_TAP, "Power line with fixed tap transformer"},
    {ID_TOOL_REGULATING, "Power line with regulated transformer"},
    {ID_TOOL_GENERATOR, "Power Generator"},
    {ID_TOOL_SYNC_COMPENSATOR, "Synchronous  Compensator"},
    {ID_TOOL_SVC, "SVC"},
    {ID_TOOL_LOAD, "Load"},
    {ID_TOOL_SHUNT, "Shunt"},
    {ID_TOOL_CAPACITOR, "Condenser"},
    {ID_TOOL_REACTOR, "Reactor"},
    {ID_TOOL_VAR_CAPACITOR_BANK, "Variable capacitor bank"},
    {ID_TOOL_VAR_REACTOR_BANK, "Variable reactor bank"},
};

constexpr int kBorder = 5;

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<int>& CToolPaletteBar::ButtonIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        for (const auto& e : kEntries) v.push_back(e.id);
        return v;
    }();
    return ids;
}

// An id that is not in the table gives an empty string, not null.
const char* CToolPaletteBar::ButtonText(int commandId) {
    for (const auto& e : kEntries)
        if (e.id == commandId) return e.text;
    return "";
}

CToolPaletteBar::CToolPaletteBar(CMainFrame* owner)
    : wxMiniFrame(owner, wxID_ANY, "Tools", wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR |
                      wxFRAME_TOOL_WINDOW),
      m_owner(owner) {
    m_panel = new wxPanel(this, wxID_ANY);
    for (const auto& e : kEntries) {
        auto* button = new wxBitmapToggleButton(m_panel, e.id, art::CommandBitmap(e.id),
                                                wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->SetToolTip(wxString::FromUTF8(e.text));
        button->Bind(wxEVT_TOGGLEBUTTON, &CToolPaletteBar::OnButton, this);
        // The panel is the parent and deletes the buttons; the vector only points to them. It must
        // be full before SetColumns runs below.
        m_buttons.push_back(button);
    }
    Bind(wxEVT_IDLE, &CToolPaletteBar::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &CToolPaletteBar::OnClose, this);
    SetColumns(2);
}

void CToolPaletteBar::SetColumns(int columns) {
    // A count below 1 becomes 1, which also keeps the modulus in IsWrapAfter from being zero.
    m_columns = columns < 1 ? 1 : columns;
    m_panel->SetSizer(nullptr, true);  // the buttons leave the old rows first
    // rows of m_columns buttons, each row ending where (i + 1) is a multiple of n
    auto* rows = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = nullptr;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (!row) row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_buttons[i], 0, wxALL, 0);
        // The second test closes a short last row: with 18 buttons and 4 columns, rows end after
        // indexes 3, 7, 11 and 15, and the last two buttons form a row of their own.
        if (IsWrapAfter(int(i)) || i + 1 == m_buttons.size()) {
            rows->Add(row, 0, wxALIGN_LEFT);
            row = nullptr;
        }
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(rows, 0, wxALL, kBorder);
    m_panel->SetSizer(outer, true);
    outer->SetSizeHints(m_panel);
    // the whole window size: a client size alone is not kept by every window manager
    SetSize(ClientToWindowSize(m_panel->GetBestSize()));
    m_panel->SetSize(GetClientSize());
    m_panel->Layout();
    Refresh();
    if (m_owner) m_owner->Layout();
}

bool CToolPaletteBar::IsWrapAfter(int index) const { return (index + 1) % m_columns == 0; }

wxBitmapToggleButton* CToolPaletteBar::FindButton(int commandId) const {
    for (auto* b : m_buttons)
        if (b->GetId() == commandId) return b;
    return nullptr;
}

// The toggle control has already flipped itself when the event arrives, so the flip is undone
// first. The command then runs, and the refresh shows what the view made of it: a command nobody
// took leaves no button wrongly pressed.
void CToolPaletteBar::OnButton(wxCommandEvent& event) {
    // the checked state comes from the view, not from the click
    if (auto* b = FindButton(event.GetId())) b->SetValue(!b->GetValue());
    if (m_owner) m_owner->RouteToActiveView(event.GetId());
    RefreshButtonStates();
    // the keys of the program (F5, Ctrl+R, ...) work in the frame, not in the palette: a
    // click on a tool hands the keyboard back to the frame
    if (m_owner && IsActive()) m_owner->Raise();
}

void CToolPaletteBar::RefreshButtonStates() {
    for (auto* b : m_buttons) {
        wxUpdateUIEvent update(b->GetId());
        // The event starts as disabled and unchecked, so a button whose query nobody answers goes
        // grey and up.
        update.Enable(false);
        update.Check(false);
        if (m_owner) m_owner->RouteUpdateToActiveView(update);
        const bool enable = update.GetSetEnabled() ? update.GetEnabled() : false;
        const bool check = update.GetSetChecked() ? update.GetChecked() : false;
        // Touching a button only on a change spares needless repaints, as this runs on every idle
        // event.
        if (b->IsEnabled() != enable) b->Enable(enable);
        if (b->GetValue() != check) b->SetValue(check);
    }
}

void CToolPaletteBar::OnIdle(wxIdleEvent& event) {
    RefreshButtonStates();
    event.Skip();
}

// A close that cannot be vetoed is a forced one, and only then is the window destroyed.
void CToolPaletteBar::OnClose(wxCloseEvent& event) {
    // closing the palette hides it; View > Tools Palette shows it again
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    Destroy();
}

}  // namespace orv::app
