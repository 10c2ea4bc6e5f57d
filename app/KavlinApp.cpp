/*
 * Starts and ends the wxWidgets application and keeps what its windows share: the settings file,
 * the document templates, the page setup, the help book and the remote connection. OnInit passes
 * the arguments to InitInstance, which builds in a fixed order: settings, document manager,
 * templates, main frame, and last a document from the command line. ExitInstance saves the file
 * history and last folder while the document manager still exists, and then takes these objects
 * down. Settings are read and written through GetProfile, which opens the file on first use, and
 * the save methods flush at once.
 */
#include "app/KavlinApp.h"

#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/socket.h>
#include <wx/utils.h>

#include "analysis/Analyses.h"
#include "app/AboutDlg.h"
#include "app/HelpBook.h"
#include "app/MessageBox.h"
#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/document/LedraDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/SplashWindow.h"
#include "app/view/KavlinView.h"
#include "app/view/LedraView.h"
#include "platform/report/IDBReport.h"

namespace orv::app {
namespace {

// These texts are the group names in the user's settings file, so changing one makes the values
// already saved under it unreachable.
constexpr const char* kVisualSettings = "VisualSettings";
constexpr const char* kRemoteHost = "Remote Host";
constexpr const char* kRecentFiles = "Recent File List";
constexpr int kRecentFileCount = 5;
constexpr const char* kLastFolder = "/Settings/Last Folder";

// The leading slash makes the key absolute, so it does not depend on the path last set on the
// config: "VisualSettings" and "LineWidth" give "/VisualSettings/LineWidth".
wxString Key(const char* section, const char* key) {
    return wxString("/") + section + "/" + key;
}

// A missing entry, or one that is not a number, gives the default.
long ReadLong(wxConfigBase& config, const char* section, const char* key, long defaultValue) {
    long value = defaultValue;
    if (!config.Read(Key(section, key), &value)) return defaultValue;
    return value;
}

}  // namespace

// ---- document manager ---------------------------------------------------------------

CDocManager::CDocManager() : wxDocManager(0, false) {
    // Print setup that arrives at the document manager is passed to the application's handler, so
    // both routes edit the same page setup data.
    Bind(wxEVT_MENU, [](wxCommandEvent& event) {
        if (CKavlinApp* app = CKavlinApp::Get()) app->OnFilePrintSetup(event);
    }, ID_FILE_PRINT_SETUP);
}

// The counter is raised after use: at 1 it gives "Untitled1" and leaves 2 for the next document.
wxString CDocManager::MakeNewDocumentName() {
    return wxString::Format("Untitled%d", m_defaultDocumentNameCounter++);
}

// The document manager takes ownership of the returned history.
wxFileHistory* CDocManager::OnCreateFileHistory() {
    auto* history = new wxFileHistory(kRecentFileCount);
    history->SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);  // every entry with its full path
    return history;
}

// The base class knows only the view that was last activated; when it has none, the main frame's
// active view is used. Null is still possible, before the frame exists for example.
wxView* CDocManager::GetCurrentView() const {
    if (wxView* view = wxDocManager::GetCurrentView()) return view;
    if (auto* app = CKavlinApp::Get())
        if (CMainFrame* frame = app->GetMainFrame()) return frame->GetActiveView();
    return nullptr;
}

// ---- application ---------------------------------------------------------------------

CKavlinApp::CKavlinApp() {
    m_defaultLabelItems.Add("All Fonts");
    m_busLabelItems.Add("Bus Name");
    m_busLabelItems.Add("Bus Voltage and Angle values");
    m_generatorLabelItems.Add("Generating power");
    for (const char* name : {"Line Name", "PQ injected at FROM line side", "PQ injected at TO line side",
                             "PQ losses"})
        m_lineLabelItems.Add(name);
    for (const char* name : {"Line Name", "PQ injected at FROM line side", "PQ injected at TO line side",
                             "PQ losses", "Transformer ratio"})
        m_transformerLabelItems.Add(name);
    m_loadLabelItems.Add("PQ load values");
    m_shuntLabelItems.Add("Shunt values");
    m_freeLineLabelItems.Add("Line name");
    m_freeTextLabelItems.Add("Free text content");
    SetAppName("Orvessa");
    // The settings path is spelled out in GetSettingsFilePath, so changing these names alone does
    // not move the settings file.
    SetVendorName("Local AppWizard-Generated Applications");
    SetAppDisplayName(kAppTitle);
    Bind(wxEVT_MENU, &CKavlinApp::OnAppAbout, this, ID_APP_ABOUT);
    Bind(wxEVT_MENU, &CKavlinApp::OnHelpContents, this, ID_HELP_CONTENTS);
    Bind(wxEVT_MENU, &CKavlinApp::OnHelpIndex, this, ID_HELP_INDEX);
    Bind(wxEVT_MENU, &CKavlinApp::OnHelpSearch, this, ID_HELP_SEARCH);
    Bind(wxEVT_MENU, &CKavlinApp::OnFilePrintSetup, this, ID_FILE_PRINT_SETUP);
    Bind(wxEVT_MENU, &CKavlinApp::OnQuit, this, ID_APP_EXIT);
    Bind(wxEVT_UPDATE_UI, &CKavlinApp::OnUpdateHelp, this, ID_HELP_CONTENTS);
    Bind(wxEVT_UPDATE_UI, &CKavlinApp::OnUpdateHelp, this, ID_HELP_INDEX);
    Bind(wxEVT_UPDATE_UI, &CKavlinApp::OnUpdateHelp, this, ID_HELP_SEARCH);
}

CKavlinApp::~CKavlinApp() = default;

// Null when there is no application object or it is of another class, which is why callers test
// the result.
CKavlinApp* CKavlinApp::Get() { return dynamic_cast<CKavlinApp*>(wxTheApp); }

bool CKavlinApp::OnInit() {
    wxArrayString args;
    for (int i = 0; i < argc; ++i) args.Add(argv[i]);
    return InitInstance(args);
}

int CKavlinApp::OnExit() {
    ExitInstance();
    return wxApp::OnExit();
}

// wxWidgets calls this before an event reaches its handlers. The splash window looks first, and an
// event it claims goes no further.
int CKavlinApp::FilterEvent(wxEvent& event) {
    if (CSplashWindow::PreTranslateAppMessage(event)) return Event_Processed;
    return wxApp::FilterEvent(event);
}

bool CKavlinApp::InitInstance(const wxArrayString& args) {
    // 1. the command line
    bool showSplash = true;
    bool printDocument = false;  // "/p FILE": print the document, then end
    wxString documentPath;
    // Index 0 is the program itself. Only the first plain argument becomes the document, and
    // unknown options with "--" are ignored: "--no-splash a.kq b.kq" opens a.kq alone.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--no-splash") showSplash = false;
        else if (args[i].Lower() == "/p" || args[i].Lower() == "-p") printDocument = true;
        else if (!args[i].StartsWith("--") && documentPath.empty()) documentPath = args[i];
    }
    // A print run keeps the main frame hidden, so it shows no splash window either.
    if (printDocument) showSplash = false;
    CSplashWindow::EnableSplashScreen(showSplash);

    // The static flag keeps the image handlers from being registered twice if InitInstance runs
    // again in the same process.
    static bool imageHandlers = false;
    if (!imageHandlers) {
        wxInitAllImageHandlers();
        imageHandlers = true;
    }
    analysis::InstallAnalyses();  // the model's solve and analyses
    if (!m_notifier) m_notifier = std::make_unique<CMessageBoxNotifier>();
    // Only a plain pointer is handed over; the application keeps the object, and ExitInstance
    // withdraws the pointer again.
    SetNotifier(m_notifier.get());

    // 4, 5. the settings and the recent-file list of 5 entries
    wxConfigBase& config = GetProfile();
    // Called for its side effect: the first call creates the page setup with A4 paper.
    GetPageSetupData();

    m_docManager = new CDocManager;
    // The base constructor was told not to initialize, because this step makes the file history
    // through the virtual OnCreateFileHistory, and during base construction that call would not
    // reach the override in CDocManager.
    m_docManager->Initialize();
    // FileHistoryLoad reads from the config's current path, so the path is set to the group first
    // and put back to the root afterwards.
    config.SetPath(wxString("/") + kRecentFiles);
    m_docManager->FileHistoryLoad(config);
    config.SetPath("/");
    // File > Open and Save As start in the folder last used
    wxString lastFolder = config.Read(kLastFolder, wxString());
    // Without a saved folder, the folder of the newest recent file is used. A folder that no
    // longer exists is passed over below.
    if (lastFolder.empty() && m_docManager->GetHistoryFilesCount() > 0)
        lastFolder = wxPathOnly(m_docManager->GetHistoryFile(0));
    if (!lastFolder.empty() && wxDirExists(lastFolder)) m_docManager->SetLastDirectory(lastFolder);

    // 6, 7. the two templates; the report template has no file type
    m_diagramTemplate = new wxDocTemplate(m_docManager, "KQ Files", "*.kq", "", "kq", "KQ Document",
                                          "KQ View", wxCLASSINFO(CKavlinDoc), wxCLASSINFO(CKavlinView));
    m_reportTemplate = new wxDocTemplate(m_docManager, "Report", "", "", "", "Report", "Report View",
                                         wxCLASSINFO(CLedraDoc), wxCLASSINFO(CLedraView),
                                         wxTEMPLATE_INVISIBLE);

    // 8. the main frame
    m_mainFrame = new CMainFrame(m_docManager, kAppTitle);
    SetTopWindow(m_mainFrame);
    if (wxMenu* recent = CMainFrame::RecentFilesMenu(m_mainFrame->GetMenuBar())) {
        m_docManager->FileHistoryUseMenu(recent);
        m_docManager->FileHistoryAddFilesToMenu(recent);
    }
    // From here on ExitInstance has something to take down; before this it returns at once.
    m_started = true;

    // 10. show the frame (before the document, so its window opens inside a shown frame);
    // a document to print is printed from the hidden frame
    if (!printDocument) {
        m_mainFrame->Show(true);
        m_mainFrame->ShowFloatingWindows();
    }

    // 9. only a document to open is processed: no empty document at start
    if (!documentPath.empty()) {
        wxDocument* doc = OpenDocumentFile(documentPath);
        if (doc && printDocument) {
            if (wxView* view = doc->GetFirstView()) {
                // The print command is handed straight to the view. ProcessEventLocally keeps it
                // within the view's own handlers instead of passing it on to the document manager
                // or the application.
                wxCommandEvent print(wxEVT_MENU, ID_FILE_PRINT);
                view->ProcessEventLocally(print);
            }
            m_docManager->CloseDocument(doc, true);
        }
        // A printed document and one that could not be opened both end the run here: returning
        // false from OnInit stops wxWidgets before the main loop. The pointer is cleared because
        // Destroy gives up the frame.
        if (!doc || printDocument) {
            m_mainFrame->Destroy();
            m_mainFrame = nullptr;
            return false;
        }
    }
    m_mainFrame->Update();
    return true;
}

// A relative path is resolved against the current folder, so "net.kq" started from /home/user/grid
// opens /home/user/grid/net.kq. The silent flag opens the path without a file dialog.
wxDocument* CKavlinApp::OpenDocumentFile(const wxString& path) {
    if (!m_docManager) return nullptr;
    wxFileName name(path);
    name.MakeAbsolute();
    return m_docManager->CreateDocument(name.GetFullPath(), wxDOC_SILENT);
}

// Takes over the report in every case: it is deleted when no document can be made, and otherwise
// belongs to the document. The caller must not use it after a null result.
wxDocument* CKavlinApp::OpenReportWindow(IDBReport* report) {
    if (!report) return nullptr;
    if (!m_reportTemplate) {
        report->Delete();
        return nullptr;
    }
    // the report template is not offered by File > New: its document is made directly, and
    // gets its report before its first window is made
    auto* ledra = dynamic_cast<CLedraDoc*>(m_reportTemplate->CreateDocument(wxString(), wxDOC_NEW));
    if (!ledra) {
        report->Delete();
        return nullptr;
    }
    ledra->SetReport(report);
    ledra->SetDocumentName(m_reportTemplate->GetDocumentName());
    wxView* view = m_reportTemplate->CreateView(ledra, wxDOC_NEW);
    if (!view) {
        delete ledra;  // with its report
        return nullptr;
    }
    view->Activate(true);
    return ledra;
}

int CKavlinApp::ExitInstance() {
    // The flag makes a second call harmless, and so is a call after a start that never got as far
    // as the main frame.
    if (!m_started) return 0;
    m_started = false;
    CloseRemoteSocket();
    m_printerChosen = false;
    CSplashWindow::HideSplashScreen();
    if (m_docManager) {
        wxConfigBase& config = GetProfile();
        // The group is removed and written afresh, so that it holds just what the file history
        // saves now.
        config.DeleteGroup(wxString("/") + kRecentFiles);
        config.SetPath(wxString("/") + kRecentFiles);
        m_docManager->FileHistorySave(config);
        config.SetPath("/");
        // An empty folder does not overwrite the one saved by an earlier run.
        if (!m_docManager->GetLastDirectory().empty()) config.Write(kLastFolder, m_docManager->GetLastDirectory());
    }
    FlushSettings();
    m_helpBook.reset();
    if (m_docManager) {
        // Closes the documents by force and deletes the templates, which belong to the manager.
        // The template pointers are therefore only cleared below, not deleted.
        m_docManager->Clear(true);
        delete m_docManager;
        m_docManager = nullptr;
    }
    m_diagramTemplate = nullptr;
    m_reportTemplate = nullptr;
    m_mainFrame = nullptr;
    SetNotifier(nullptr);
    {
        wxLogNull quiet;  // the file's last write, as silent as every other
        m_config.reset();
    }
    return 0;
}

// Also works without a socket: the document pointer is still cleared and the frame still told.
void CKavlinApp::CloseRemoteSocket() {
    if (m_remoteSocket) {
        // Destroy is used instead of delete because events for the socket may still be queued, and
        // wxWidgets puts off the deletion until they cannot reach it.
        m_remoteSocket->Destroy();
        m_remoteSocket = nullptr;
    }
    m_pRemoteDoc = nullptr;
    if (m_mainFrame) m_mainFrame->OnRemoteConnectionClosed();
}

// ---- settings ----------------------------------------------------------------------------

wxString CKavlinApp::GetSettingsFilePath() {
    wxString base;
    // An unset, empty or relative XDG_CONFIG_HOME is ignored in favour of .config in the home
    // folder.
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty() || !wxIsAbsolutePath(base))
        base = wxGetHomeDir() + "/.config";
    return base + "/Local AppWizard-Generated Applications/Orvessa.ini";
}

wxConfigBase& CKavlinApp::GetProfile() {
    if (!m_config) {
        wxLogNull quiet;  // an unreadable or unwritable folder only means default settings
        const wxFileName file(GetSettingsFilePath());
        // Mode 0700 keeps the folder to the user, and the umask 0077 set below does the same for a
        // newly made file: 0666 becomes 0600.
        if (!wxFileName::DirExists(file.GetPath())) wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
        m_config = std::make_unique<wxFileConfig>(GetAppName(), GetVendorName(), file.GetFullPath(),
                                                  wxString(), wxCONFIG_USE_LOCAL_FILE);
        m_config->SetUmask(0077);
    }
    return *m_config;
}

void CKavlinApp::FlushSettings() {
    // If the settings were never opened there is nothing to write. The folder is made again in
    // case it was removed since GetProfile, and a failed write goes unreported because logging is
    // off.
    if (!m_config) return;
    wxLogNull quiet;
    const wxFileName file(GetSettingsFilePath());
    if (!wxFileName::DirExists(file.GetPath())) wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
    m_config->Flush();
}

int CKavlinApp::GetLineWidthSetting() {
    return int(ReadLong(GetProfile(), kVisualSettings, "LineWidth", 0));
}

void CKavlinApp::SaveLineWidthSetting(int width) {
    GetProfile().Write(Key(kVisualSettings, "LineWidth"), long(width));
    FlushSettings();
}

void CKavlinApp::SaveBackgroundColorSetting(COLORREF color) {
    GetProfile().Write(Key(kVisualSettings, "BackgroundColor"), long(color));
    FlushSettings();
}

void CKavlinApp::SaveColorSettings(COLORREF lineColor, COLORREF fontColor) {
    GetProfile().Write(Key(kVisualSettings, "LineColor"), long(lineColor));
    GetProfile().Write(Key(kVisualSettings, "FontColor"), long(fontColor));
    FlushSettings();
}

// Without saved values, lines and text are black and the background white. Colours are stored as
// plain numbers, white as 16777215.
void CKavlinApp::GetColorSettings(COLORREF& lineColor, COLORREF& fontColor, COLORREF& backgroundColor) {
    wxConfigBase& config = GetProfile();
    lineColor = COLORREF(ReadLong(config, kVisualSettings, "LineColor", 0));
    fontColor = COLORREF(ReadLong(config, kVisualSettings, "FontColor", 0));
    backgroundColor = COLORREF(ReadLong(config, kVisualSettings, "BackgroundColor", 0xFFFFFF));
}

void CKavlinApp::SaveFontSetting(const LOGFONT& font, const char* section) {
    // A null section puts the font among the general visual settings, for example its height under
    // "/VisualSettings/Height".
    const char* s = section ? section : kVisualSettings;
    wxConfigBase& config = GetProfile();
    config.Write(Key(s, "Height"), long(font.lfHeight));
    config.Write(Key(s, "Weight"), long(font.lfWeight));
    config.Write(Key(s, "Italic"), long(font.lfItalic));
    config.Write(Key(s, "Underline"), long(font.lfUnderline));
    config.Write(Key(s, "PitchAndFamily"), long(font.lfPitchAndFamily));
    config.Write(Key(s, "CharSet"), long(font.lfCharSet));
    config.Write(Key(s, "FaceName"), FromModelText(GetFaceName(font)));
    FlushSettings();
}

wxString CKavlinApp::GetRemoteHostName() {
    return GetProfile().Read(Key(kRemoteHost, "Name"), wxString());
}

int CKavlinApp::GetRemoteHostPort() { return int(ReadLong(GetProfile(), kRemoteHost, "Port", 2503)); }

void CKavlinApp::SaveRemoteHost(const wxString& name, int port) {
    GetProfile().Write(Key(kRemoteHost, "Name"), name);
    GetProfile().Write(Key(kRemoteHost, "Port"), long(port));
    FlushSettings();
}

wxPageSetupDialogData& CKavlinApp::GetPageSetupData() {
    if (!m_pageSetupData) {
        m_pageSetupData = std::make_unique<wxPageSetupDialogData>();
        m_pageSetupData->GetPrintData().SetPaperId(wxPAPER_A4);
    }
    return *m_pageSetupData;
}

int CKavlinApp::SetPrinterPage(bool landscape) {
    wxPrintData& data = GetPageSetupData().GetPrintData();
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
    // Setting the id on the dialog data also works out its paper size, which the call on the print
    // data alone does not do.
    GetPageSetupData().SetPaperId(wxPAPER_A4);
    return 0;
}

// ---- commands -------------------------------------------------------------------------------

CHelpBook& CKavlinApp::GetHelpBook() {
    if (!m_helpBook) m_helpBook = std::make_unique<CHelpBook>();
    return *m_helpBook;
}

void CKavlinApp::OnAppAbout(wxCommandEvent&) {
    CDlgAbout dialog(m_mainFrame);
    dialog.ShowModal();
}

void CKavlinApp::OnHelpContents(wxCommandEvent&) { GetHelpBook().DisplayContents(m_mainFrame); }

void CKavlinApp::OnHelpIndex(wxCommandEvent&) { GetHelpBook().DisplayIndex(m_mainFrame); }

void CKavlinApp::OnHelpSearch(wxCommandEvent&) { GetHelpBook().DisplaySearch(m_mainFrame); }

void CKavlinApp::OnFilePrintSetup(wxCommandEvent&) {
    wxPageSetupDialog dialog(m_mainFrame, &GetPageSetupData());
    // The dialog edits its own copy of the data, so Cancel leaves the shared page setup as it was.
    if (dialog.ShowModal() == wxID_OK) GetPageSetupData() = dialog.GetPageSetupDialogData();
}

void CKavlinApp::OnQuit(wxCommandEvent&) {
    // Close sends a close event that can still be refused, whereas Destroy would leave no way
    // back.
    if (m_mainFrame) m_mainFrame->Close();
}

// The help commands stay enabled even when the book is not there; the display calls then do
// nothing.
void CKavlinApp::OnUpdateHelp(wxUpdateUIEvent& event) { event.Enable(true); }

}  // namespace orv::app
