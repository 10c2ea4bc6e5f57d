/*
 * Builds the main window: its menu bars, toolbar, status panes and floating tool palette, and the
 * bindings that tie commands to them. The menu bars and the accelerator table come from builders
 * that use no frame state, so each call yields a fresh set. Menu and update events reach the
 * active document window before the frame, which makes the frame's greying handlers a fallback for
 * commands that no view answers. Idle events keep the lock-key panes and the title current. Remote
 * solver traffic is handed to a client object the frame owns.
 */
#include "app/frame/MainFrame.h"

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/socket.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>
#if defined(__WXGTK__)
#include <dlfcn.h>
#endif
#include <iterator>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/Resource.h"
#include "app/frame/SplashWindow.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/remote/RemoteClient.h"
#include "app/view/KavlinView.h"
#include "app/art/Artwork.h"

namespace orv::app {
namespace {

// Commands on the menus and toolbar whose handlers are not part of this program yet;
// the framework would leave them enabled, so they are greyed here.
constexpr int kUnhandled[] = {
    ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_COPY,
    ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
    ID_VOLTAGE_PROFILES, ID_TRANSFER_CAPABILITY, ID_SUPPLEMENTARY_MOTION_SENSITIVITY,
    ID_BUS_SENSITIVITY_FACTORS, ID_POWER_TRANSFER_DISTRIBUTION,
    ID_GENERATE_GRAPH_FROM_FILE, ID_RESULTS_TABLE, ID_RESULTS_PREVIEW, ID_EXPORT_IEEE_CDF,
    ID_FORMAT_BACKGROUND_COLOR, ID_FORMAT_FONT_AND_COLOR,
};

struct ToolbarEntry {
    int id;  // 0: separator
    const char* text;
    const char* flyBy;  // shown in the status bar while the pointer is over the button
};

// The order here is the order on the bar. text serves as both label and tooltip, while flyBy
// becomes the long help.
constexpr ToolbarEntry kStandardBar[] = {
    {ID_FILE_NEW, "New", "Create a new document"},
    {ID_FILE_OPEN, "Open", "Open an existing document"},
    {ID_FILE_SAVE, "Save", "Save the active document"},
    {0, nullptr, nullptr},
    {ID_EDIT_CUT, "Cut", "Cut the selection and put it on the Clipboard"},
    {ID_EDIT_COPY, "Copy", "Copy the selection and put it on the Clipboard"},
    {ID_EDIT_PASTE, "Paste", "Insert Clipboard contents"},
    {0, nullptr, nullptr},
    {ID_FILE_PRINT, "Print", "Print the active document"},
    {ID_FILE_PRINT_PREVIEW, "Print Preview", "Display full pages"},
    {0, nullptr, nullptr},
    {ID_SOLVE_POWER_FLOW, "Solve Power Flow", "Solve the power flow of the network"},
    {ID_VOLTAGE_PROFILES, "Voltage Profiles", "Calculate the voltage profiles (PV curves)"},
    {ID_TRANSFER_CAPABILITY, "Transfer Capability", "Calculate the transfer capability"},
    {ID_RESULTS_TABLE, "Results table", "Show the results in a table"},
    {0, nullptr, nullptr},
    {ID_FORMAT_FONT_AND_COLOR, "Set Font and Foreground Color", "Set the font and the foreground color"},
    {ID_FORMAT_BACKGROUND_COLOR, "Set Background Color", "Set the background color"},
    {0, nullptr, nullptr},
    {ID_APP_ABOUT, "About", "Display program information and version"},
};

// With diagram false the menu keeps only the entries that need no open document: new, open,
// printer setup, recent files and exit.
wxMenu* FileMenu(bool diagram) {
    auto* m = new wxMenu;
    m->Append(ID_FILE_NEW, "&New\tCtrl+N", "Create a new document");
    m->Append(ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing document");
    if (diagram) {
        m->Append(ID_FILE_CLOSE, "&Close", "Close the active document");
        m->Append(ID_FILE_SAVE, "&Save\tCtrl+S", "Save the active document");
        m->Append(ID_FILE_SAVE_AS, "Save &As...", "Save the active document with a new name");
        m->AppendSeparator();
        m->Append(ID_EXPORT_IEEE_CDF, "&Export to IEEE Common Format ...",
                  "Solve the network and write it in IEEE Common Data Format");
        m->Append(ID_EXPORT_PICTURE, "Export to Picture ...", "Write the diagram as a picture file");
        m->AppendSeparator();
        m->Append(ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the active document");
        m->Append(ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages");
    }
    m->Append(ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options");
    m->AppendSeparator();
    // The submenu starts empty. It carries its own id so that RecentFilesMenu can find it in
    // whichever bar is given.
    m->Append(ID_FILE_RECENT_MENU, "Recent &Files", new wxMenu, "Open a document opened lately");
    m->AppendSeparator();
    m->Append(ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents");
    return m;
}

// A menu text whose key names the framework reads: "Up Arrow" is "Up", "PgDown" "PgDn". The
// toolkit takes no arrow key without Ctrl for a menu: those items show no key (the report
// window handles the keys itself).
wxString MenuKeyText(const char* text) {
    wxString s(text);
    // "Move Up\tUp Arrow" ends in " Arrow" and has no Ctrl, so it is cut at the tab to "Move Up".
    // "Start of Page (left)\tCtrl-Left Arrow" passes this test and loses only " Arrow" below,
    // leaving "Ctrl-Left" as its key.
    if (s.EndsWith(" Arrow") && !s.Contains("\tCtrl")) return s.BeforeFirst('\t');
    s.Replace(" Arrow", "");
    // "Next Page\tPgDown" becomes "Next Page\tPgDn"; a text without these names comes back
    // unchanged.
    s.Replace("PgDown", "PgDn");
    return s;
}

wxMenu* EditMenu() {
    auto* m = new wxMenu;
    m->Append(ID_EDIT_UNDO, "&Undo\tCtrl+Z");
    m->AppendSeparator();
    m->Append(ID_EDIT_CUT, "Cu&t\tCtrl+X");
    m->Append(ID_EDIT_COPY, "&Copy\tCtrl+C");
    m->Append(ID_EDIT_PASTE, "&Paste\tCtrl+V");
    return m;
}

// The items are created unchecked; their marks are set by update events. The palette entry appears
// only for diagrams, as the report bar also passes false.
wxMenu* ViewMenu(bool diagram) {
    auto* m = new wxMenu;
    m->AppendCheckItem(ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar");
    m->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar");
    if (diagram) m->AppendCheckItem(ID_VIEW_TOOLS_PALETTE, "Tools &Palette", "Show or hide the tools palette");
    return m;
}

wxMenu* RemoteMenu() {
    auto* m = new wxMenu;
    m->Append(ID_REMOTE_CONNECT, "&Connect...", "Connect to a remote solver");
    return m;
}

wxMenu* HelpMenu() {
    auto* m = new wxMenu;
    m->Append(ID_HELP_CONTENTS, "&Content", "Show the contents of the help");
    m->Append(ID_HELP_INDEX, "&Index", "Show the index of the help");
    m->Append(ID_HELP_SEARCH, "&Search", "Search the help");
    m->AppendSeparator();
    m->Append(ID_APP_ABOUT, "&About Orvessa...", "Display program information and version");
    return m;
}

}  // namespace

// Gives null for a null bar or one without the recent files entry, so callers have to test the
// result.
wxMenu* CMainFrame::RecentFilesMenu(wxMenuBar* bar) {
    wxMenuItem* item = bar ? bar->FindItem(ID_FILE_RECENT_MENU) : nullptr;
    return item ? item->GetSubMenu() : nullptr;
}

bool CMainFrame::IsUnhandledCommand(int id) {
    return std::find(std::begin(kUnhandled), std::end(kUnhandled), id) != std::end(kUnhandled);
}

// The bar shown while no document window is active; it has no Edit, Analysis or Window menu.
wxMenuBar* CMainFrame::CreateMainMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(FileMenu(false), "&File");
    bar->Append(ViewMenu(false), "&View");
    bar->Append(RemoteMenu(), "&Remote");
    bar->Append(HelpMenu(), "&Help");
    return bar;
}

// Each call allocates new menus, because a wxMenu can belong to only one bar. Append hands each
// menu to the bar, which deletes it with itself.
wxMenuBar* CMainFrame::CreateDiagramMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(FileMenu(true), "&File");
    bar->Append(EditMenu(), "&Edit");
    bar->Append(ViewMenu(true), "&View");
    auto* analysis = new wxMenu;
    // The function keys named in these texts are also listed in CreateAccelerators; a changed key
    // has to be changed in both places.
    analysis->Append(ID_SOLVE_POWER_FLOW, "&Solve Power Flow\tF5", "Solve the power flow of the network");
    analysis->Append(ID_VOLTAGE_PROFILES, "Calculate &Voltage Profiles (PV Curves)...\tF6");
    analysis->Append(ID_TRANSFER_CAPABILITY, "Calculate &Transfer Capability...\tF7");
    analysis->Append(ID_SUPPLEMENTARY_MOTION_SENSITIVITY, "Sensitivity of Supplementary &Motion\tF8");
    analysis->Append(ID_BUS_SENSITIVITY_FACTORS, "&Linear Sensitivity Factors For Given Bus...\tF9");
    analysis->Append(ID_POWER_TRANSFER_DISTRIBUTION, "&Power Transfer Distribution Factors...");
    bar->Append(analysis, "&Analysis");
    auto* results = new wxMenu;
    results->Append(ID_GENERATE_GRAPH_FROM_FILE, "&Generate Graph From File..");
    results->Append(ID_RESULTS_TABLE, "Show Results in &Table...\tCtrl+T");
    results->Append(ID_RESULTS_PREVIEW, "&Preview Results\tCtrl+R");
    bar->Append(results, "&Results");
    auto* format = new wxMenu;
    format->Append(ID_FORMAT_BACKGROUND_COLOR, "Set &Background Color...");
    format->Append(ID_FORMAT_FONT_AND_COLOR, "Set &Font and Foreground  Color...");
    bar->Append(format, "F&ormat");
    bar->Append(RemoteMenu(), "&Remote");
    auto* window = new wxMenu;
    window->Append(ID_WINDOW_NEW, "&New Window", "Open another window for the active document");
    bar->Append(window, "&Window");
    bar->Append(HelpMenu(), "&Help");
    return bar;
}

// Builds its own File menu and not FileMenu(true), since a report is saved as text and has no
// export entries. The page commands are added to the plain View menu.
wxMenuBar* CMainFrame::CreateReportMenuBar() {
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(ID_FILE_NEW, "&New\tCtrl+N", "Create a new document");
    file->Append(ID_FILE_OPEN, "&Open...\tCtrl+O", "Open an existing document");
    file->Append(ID_FILE_CLOSE, "&Close", "Close the report");
    file->Append(ID_FILE_SAVE, "&Save\tCtrl+S", "Save the report as text");
    file->Append(ID_FILE_SAVE_AS, "Save &As...", "Save the report as text");
    file->AppendSeparator();
    file->Append(ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the report");
    file->Append(ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages");
    file->Append(ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options");
    file->AppendSeparator();
    file->Append(ID_FILE_RECENT_MENU, "Recent &Files", new wxMenu, "Open a document opened lately");
    file->AppendSeparator();
    file->Append(ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents");
    bar->Append(file, "&File");
    bar->Append(EditMenu(), "&Edit");
    // ViewMenu(false) leaves out the palette toggle, which belongs to diagrams; the paging and
    // scrolling items follow its two check items.
    wxMenu* view = ViewMenu(false);
    view->AppendSeparator();
    view->Append(ID_VIEW_PREVIOUS_PAGE, MenuKeyText("Previous Page\tPgUp"));
    view->Append(ID_VIEW_NEXT_PAGE, MenuKeyText("Next Page\tPgDown"));
    view->Append(ID_VIEW_FIRST_PAGE, MenuKeyText("First Page\tCtrl-PgUp"));
    view->Append(ID_VIEW_LAST_PAGE, MenuKeyText("Last Page\tCtrl-PgDown"));
    // wxWidgets reads "-" as well as "+" between a modifier and its key, so "Ctrl-I" needs no
    // rewriting.
    view->Append(ID_VIEW_GO_TO_PAGE, MenuKeyText("Go to Page ...\tCtrl-I"));
    view->AppendSeparator();
    view->Append(ID_VIEW_PAGE_TOP, MenuKeyText("Start of Page (up) \tHome"));
    view->Append(ID_VIEW_PAGE_BOTTOM, MenuKeyText("End of Page (down)\tEnd"));
    view->Append(ID_VIEW_PAGE_LEFT_END, MenuKeyText("Start of Page (left)\tCtrl-Left Arrow"));
    view->Append(ID_VIEW_PAGE_RIGHT_END, MenuKeyText("End of Page (right)\tCtrl-Right Arrow"));
    view->AppendSeparator();
    // The four move items lose their key text in MenuKeyText, so the menu claims no plain arrow
    // key.
    view->Append(ID_VIEW_MOVE_UP, MenuKeyText("Move Up\tUp Arrow"));
    view->Append(ID_VIEW_MOVE_DOWN, MenuKeyText("Move Down\tDown Arrow"));
    view->Append(ID_VIEW_MOVE_LEFT, MenuKeyText("Move Left\tLeft Arrow"));
    view->Append(ID_VIEW_MOVE_RIGHT, MenuKeyText("Move Right\tRight Arrow"));
    bar->Append(view, "&View");
    auto* window = new wxMenu;
    window->Append(ID_WINDOW_NEW, "&New Window", "Open another window for the active document");
    bar->Append(window, "&Window");
    bar->Append(HelpMenu(), "&Help");
    return bar;
}

// These keys hold for the frame whichever menu bar is showing. Several edit commands have two
// entries, such as Ctrl+C and Ctrl+Insert for copy, and both send the same id.
wxAcceleratorTable CMainFrame::CreateAccelerators() {
    const wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_F5, ID_SOLVE_POWER_FLOW},
        {wxACCEL_NORMAL, WXK_F6, ID_VOLTAGE_PROFILES},
        {wxACCEL_NORMAL, WXK_F7, ID_TRANSFER_CAPABILITY},
        {wxACCEL_NORMAL, WXK_F8, ID_SUPPLEMENTARY_MOTION_SENSITIVITY},
        {wxACCEL_NORMAL, WXK_F9, ID_BUS_SENSITIVITY_FACTORS},
        {wxACCEL_CTRL, 'T', ID_RESULTS_TABLE},
        {wxACCEL_CTRL, 'R', ID_RESULTS_PREVIEW},
        {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
        {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
        {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
        {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
        {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},
        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
        {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
        {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},
        {wxACCEL_CTRL, 'N', ID_FILE_NEW},
        {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
        {wxACCEL_CTRL, 'S', ID_FILE_SAVE},
        {wxACCEL_CTRL, 'P', ID_FILE_PRINT},
    };
    // The count is taken from the array, so an added entry needs no second change.
    return wxAcceleratorTable(int(std::size(entries)), entries);
}

// wxFRAME_NO_WINDOW_MENU keeps wxWidgets from adding its own Window menu; the diagram and report
// bars bring theirs. The frame opens at the full display size.
CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition,
                          wxGetDisplaySize(), wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU) {
    if (CKavlinApp* app = CKavlinApp::Get()) app->m_remoteSocket = nullptr;
    SetIcons(art::ProgramIcons());
    SetMenuBar(CreateMainMenuBar());
    SetAcceleratorTable(CreateAccelerators());
    CreateStandardToolBar();

    // The palette is only created and placed here. ShowFloatingWindows makes it visible once the
    // frame is on screen.
    m_palette = new CToolPaletteBar(this);
    m_palette->SetColumns(2);
    m_palette->Move(PalettePosition(wxGetDisplaySize().GetHeight()));

    CreateStatusBarPanes();

    Bind(wxEVT_MENU, &CMainFrame::OnToggleToolBar, this, ID_VIEW_TOOLBAR);
    Bind(wxEVT_MENU, &CMainFrame::OnToggleStatusBar, this, ID_VIEW_STATUS_BAR);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleToolBar, this, ID_VIEW_TOOLBAR);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleStatusBar, this, ID_VIEW_STATUS_BAR);
    // A binding on the frame decides only if the active view has left the event unhandled, so a
    // view that answers one of these ids still enables it.
    for (int id : kUnhandled) Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandled, this, id);
    // tools and the palette toggle belong to the diagram view; without one they are greyed
    for (int id : CToolPaletteBar::ButtonIds()) Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandled, this, id);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandled, this, ID_VIEW_TOOLS_PALETTE);
    // Solving is not in kUnhandled, so IsUnhandledCommand gives false for it, yet it is greyed in
    // the same way while no view answers.
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandled, this, ID_SOLVE_POWER_FLOW);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    // Created before the connect and socket handlers are bound; OnRemoteConnect uses the pointer
    // without a test.
    m_remoteClient = std::make_unique<CRemoteClient>(*this);
    Bind(wxEVT_MENU, &CMainFrame::OnRemoteConnect, this, ID_REMOTE_CONNECT);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateRemoteConnect, this, ID_REMOTE_CONNECT);
    Bind(wxEVT_SOCKET, &CMainFrame::OnSocketEvent, this);
    // the palette stays above the frame also where no window manager keeps it there
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        // Deferred until the activation has been dealt with; raised at once, the palette could be
        // covered again by the frame coming to the front.
        if (event.GetActive()) CallAfter([this] { RaiseToolPalette(); });
        // Without Skip the framework's own activation handling, such as restoring the focus, would
        // not run.
        event.Skip();
    });
}

void CMainFrame::ShowFloatingWindows() {
    // shown after the frame, so that they lie above it also without a window manager
    if (m_palette) {
        m_palette->Show();
        m_palette->Raise();
    }
    CSplashWindow::ShowSplashScreen(this);
}

// A palette the user has hidden stays hidden: this only restacks and never shows it.
void CMainFrame::RaiseToolPalette() {
    if (!m_palette || !m_palette->IsShown()) return;
#if defined(__WXGTK__)
    // wx's Raise would also take the keyboard focus from the document window; the toolkit's
    // own raise (looked up in the running toolkit) only restacks
    using WidgetWindow = void* (*)(void*);
    using RaiseWindow = void (*)(void*);
    // The static results are looked up once per run. A toolkit without one of the symbols yields
    // null, and the raise is then left out.
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto raiseWindow = reinterpret_cast<RaiseWindow>(dlsym(RTLD_DEFAULT, "gdk_window_raise"));
    if (widgetWindow && raiseWindow) {
        // A widget that is not realised has no window yet, so null is an ordinary answer here and
        // nothing is raised.
        if (void* window = widgetWindow(m_palette->GetHandle())) raiseWindow(window);
    }
#else
    m_palette->Raise();
#endif
}

CMainFrame::~CMainFrame() {
    // During this call the frame's members still exist; they, and then the child windows, are
    // destroyed only after this body ends.
    if (CKavlinApp* app = CKavlinApp::Get()) app->OnMainFrameDestroyed(this);
}

void CMainFrame::CreateStandardToolBar() {
    m_toolBar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER, wxID_ANY, "Standard");
    // The size has to be known before tools are added, because the layout is based on it.
    m_toolBar->SetToolBitmapSize(wxSize(16, 16));
    for (const auto& e : kStandardBar) {
        // An id of 0 marks a separator, whose texts are null and must not reach AddTool.
        if (e.id == 0) m_toolBar->AddSeparator();
        else m_toolBar->AddTool(e.id, e.text, art::CommandBitmap(e.id), e.text, wxITEM_NORMAL)->SetLongHelp(e.flyBy);
    }
    // Tools added to the bar take effect only with Realize, so it comes after the loop.
    m_toolBar->Realize();
}

void CMainFrame::CreateStatusBarPanes() {
    wxStatusBar* bar = CreateStatusBar(4, wxSTB_DEFAULT_STYLE, ID_VIEW_STATUS_BAR);
    // The negative width makes pane 0 take whatever the three 48-pixel lock panes leave: a
    // 1000-pixel bar gives it about 856.
    const int widths[] = {-1, 48, 48, 48};
    bar->SetStatusWidths(4, widths);
    // Menu and toolbar help goes to pane 0, so it cannot overwrite the lock-key panes.
    SetStatusBarPane(0);
    bar->SetStatusText("Ready", 0);
    // Fills the lock panes at once, without waiting for the first idle event.
    UpdateIndicators();
}

void CMainFrame::UpdateIndicators() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar) return;
    auto state = [](wxKeyCode key) {
        // lock keys the system cannot report count as off
        return wxGetKeyState(key);
    };
    const wxString caps = state(WXK_CAPITAL) ? "CAP" : "";
    const wxString num = state(WXK_NUMLOCK) ? "NUM" : "";
    const wxString scrl = state(WXK_SCROLL) ? "SCRL" : "";
    // This runs on idle events, so a pane is written only when its text differs; otherwise it
    // would be redrawn again and again.
    if (bar->GetStatusText(1) != caps) bar->SetStatusText(caps, 1);
    if (bar->GetStatusText(2) != num) bar->SetStatusText(num, 2);
    if (bar->GetStatusText(3) != scrl) bar->SetStatusText(scrl, 3);
}

// The cast to the document child base finds the view without knowing the concrete frame class. The
// result is null when no child is active or the child holds no document view.
wxView* CMainFrame::GetActiveView() const {
    wxMDIChildFrame* child = GetActiveChild();
    if (auto* docChild = dynamic_cast<wxDocChildFrameAnyBase*>(child)) return docChild->GetView();
    return nullptr;
}

// True only when the view handled the command; false covers both a missing view and one that
// ignored it.
bool CMainFrame::RouteToActiveView(int commandId) {
    wxView* view = GetActiveView();
    if (!view) return false;
    wxCommandEvent event(wxEVT_MENU, commandId);
    event.SetEventObject(this);
    // Local processing does not pass an unhandled event up to the parent windows, so it cannot
    // come back to this frame and be routed again.
    return view->ProcessEventLocally(event);
}

// The view writes its answer into the event itself. Without a view the event keeps the state it
// came with.
void CMainFrame::RouteUpdateToActiveView(wxUpdateUIEvent& event) {
    if (wxView* view = GetActiveView()) view->ProcessEventLocally(event);
}

void CMainFrame::OnToggleToolBar(wxCommandEvent&) {
    if (!m_toolBar) return;
    m_toolBar->Show(!m_toolBar->IsShown());
    // Hiding the bar does not move its neighbours; the size event makes the frame lay out again,
    // so the document area takes or gives up the space.
    SendSizeEvent();
}

// The bar is hidden and not destroyed, so its panes and texts are still there when it is shown
// again.
void CMainFrame::OnToggleStatusBar(wxCommandEvent&) {
    if (wxStatusBar* bar = GetStatusBar()) {
        bar->Show(!bar->IsShown());
        SendSizeEvent();
    }
}

void CMainFrame::OnUpdateToggleToolBar(wxUpdateUIEvent& event) {
    // The mark is derived from the bar's real visibility, so no separate flag can fall out of
    // step; a missing bar counts as hidden.
    event.Check(m_toolBar && m_toolBar->IsShown());
}

void CMainFrame::OnUpdateToggleStatusBar(wxUpdateUIEvent& event) {
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnUpdateUnhandled(wxUpdateUIEvent& event) {
    event.Enable(false);
    // Only the palette toggle and the tool buttons carry a check state. ButtonText gives an empty
    // string for an id that is no tool button, so an ordinary command is greyed and its check
    // state is not touched.
    if (event.GetId() == ID_VIEW_TOOLS_PALETTE || CToolPaletteBar::ButtonText(event.GetId())[0] != '\0')
        event.Check(false);
}

void CMainFrame::OnRemoteConnect(wxCommandEvent&) {
    // not from a report window
    if (GetActiveChild() && !dynamic_cast<CKavlinView*>(GetActiveView())) return;
    m_remoteClient->OnRemoteConnect();
}

void CMainFrame::OnUpdateRemoteConnect(wxUpdateUIEvent& event) {
    // Allowed with no window open or with a diagram in front, the same rule OnRemoteConnect
    // applies. With a report in front the cast gives null and the entry is greyed.
    event.Enable(!GetActiveChild() || dynamic_cast<CKavlinView*>(GetActiveView()) != nullptr);
}

void CMainFrame::OnSocketEvent(wxSocketEvent& event) {
    // The frame only relays: the event goes to the client unchanged, and is dropped when there is
    // no client.
    if (m_remoteClient) m_remoteClient->OnSocketEvent(event);
}

void CMainFrame::OnRemoteConnectionClosed() {
    if (m_remoteClient) m_remoteClient->OnConnectionClosed();
}

// Falls back to the bare program name when no view is active or the view has no document.
void CMainFrame::UpdateTitle() {
    // "name.kq - Orvessa" for the active document, as desktop programs show it
    wxString title = kAppTitle;
    if (wxView* view = GetActiveView())
        if (wxDocument* doc = view->GetDocument()) title = doc->GetUserReadableName() + " - " + kAppTitle;
    // Called on idle, so the title is set only when it differs; an unchanged one costs a
    // comparison and no window update.
    if (GetTitle() != title) SetTitle(title);
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
    UpdateIndicators();
    UpdateTitle();
    // Skip lets the framework's own idle handling run as well, which a handled event would
    // suppress.
    event.Skip();
}

}  // namespace orv::app
