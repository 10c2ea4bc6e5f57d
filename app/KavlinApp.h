// The application object: start-up and exit, the document templates, the application
// commands (About, help, print set-up) and the state and settings the windows share.
#pragma once

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/cmndata.h>
#include <wx/docview.h>

#include <memory>

#include "platform/gdi/WinTypes.h"

class wxConfigBase;
class wxFileConfig;
class wxSocketBase;
class wxHtmlHelpController;

namespace orv {
class IDBReport;
}

namespace orv::app {

class CKavlinDoc;
class CMainFrame;
class CHelpBook;
class CMessageBoxNotifier;

// The document manager of the program: a recent-file list of 5 entries, and the view of
// the active document window counts as current even while a floating palette has focus.
class CDocManager : public wxDocManager {
public:
    CDocManager();
    wxFileHistory* OnCreateFileHistory() override;
    wxView* GetCurrentView() const override;
    wxString MakeNewDocumentName() override;
};

class CKavlinApp : public wxApp {
public:
    CKavlinApp();
    ~CKavlinApp() override;

    static CKavlinApp* Get();

    // wxApp: start-up and exit run InitInstance and ExitInstance.
    bool OnInit() override;
    // Before the toolkit starts: classic scroll bars in every window (GTK's overlay bars
    // stay hidden until hovered, so nothing would show that a diagram or report goes on).
    bool Initialize(int& argc, wxChar** argv) override;
    int OnExit() override;
    // Every event passes here first: the splash window takes the first key or button press.
    int FilterEvent(wxEvent& event) override;
    // An exception escaping an event handler ends no program: a command's shows "Command
    // failed.", any other "Internal application error.", and the program keeps running.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;
    bool OnExceptionInMainLoop() override;

    // Start-up from a command line (argument 0 is the program); false ends the program.
    // Recognises a document path and --no-splash.
    bool InitInstance(const wxArrayString& args);
    // Closes a remote connection, saves the settings and the recent-file list, and
    // releases the document manager.
    int ExitInstance();

    CMainFrame* GetMainFrame() const { return m_mainFrame; }
    // The main frame is being deleted: nothing may reach it any more.
    void OnMainFrameDestroyed(CMainFrame* frame) {
        if (m_mainFrame == frame) m_mainFrame = nullptr;
    }
    wxDocManager* GetDocManager() const { return m_docManager; }
    wxDocTemplate* GetDiagramTemplate() const { return m_diagramTemplate; }
    wxDocTemplate* GetReportTemplate() const { return m_reportTemplate; }

    // Opens a report window on a finished report, which the window's document owns from
    // then on (also when no window can be opened: then it is destroyed). Null on failure.
    wxDocument* OpenReportWindow(IDBReport* report);

    // Opens a document the way File > Open does; null when it could not be opened.
    wxDocument* OpenDocumentFile(const wxString& path);

    // ---- settings ----
    int GetLineWidthSetting();
    void SaveLineWidthSetting(int width);
    void SaveBackgroundColorSetting(COLORREF color);
    void SaveColorSettings(COLORREF lineColor, COLORREF fontColor);
    void GetColorSettings(COLORREF& lineColor, COLORREF& fontColor, COLORREF& backgroundColor);
    // Writes the font to the section, "VisualSettings" when section is null.
    void SaveFontSetting(const LOGFONT& font, const char* section);
    // "Remote Host": "Name" (empty) and "Port" (2503).
    wxString GetRemoteHostName();
    int GetRemoteHostPort();
    void SaveRemoteHost(const wxString& name, int port);
    // Page set-up for reports: A4 in the wanted orientation. Always 0.
    int SetPrinterPage(bool landscape);
    wxPrintData& GetPrintData() { return GetPageSetupData().GetPrintData(); }
    wxPageSetupDialogData& GetPageSetupData();

    // The settings store, a file of our own under the user's configuration folder.
    wxConfigBase& GetProfile();
    // Where that file lives (the folder is created when the settings are opened).
    static wxString GetSettingsFilePath();
    // Writes pending settings to the file (silently: a folder that cannot be written
    // leaves the settings unsaved without a message).
    void FlushSettings();

    // ---- shared state ----
    int m_nNumPreviewPages = 0;  // pages the print preview shows at a time (0 counts as 1)
    CKavlinDoc* m_pRemoteDoc = nullptr;      // the document received from the remote solver
    wxSocketBase* m_remoteSocket = nullptr;  // the remote-solver connection; null when none
    // Closes the connection and forgets the remote document; the client drops what was
    // arriving (its receive file goes).
    void CloseRemoteSocket();
    // Whether a printer was chosen in the print dialog since the program started: GTK names
    // no default printer without its dialog, so the first print asks and later ones reuse it.
    bool m_printerChosen = false;

    // Names of the label items the line, fill and font dialog shows per element kind.
    wxArrayString m_defaultLabelItems;
    wxArrayString m_busLabelItems;
    wxArrayString m_generatorLabelItems;
    wxArrayString m_lineLabelItems;
    wxArrayString m_transformerLabelItems;
    wxArrayString m_loadLabelItems;
    wxArrayString m_shuntLabelItems;
    wxArrayString m_freeLineLabelItems;
    wxArrayString m_freeTextLabelItems;

    // ---- application commands ----
    void OnAppAbout(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnHelpIndex(wxCommandEvent& event);
    void OnHelpSearch(wxCommandEvent& event);
    void OnFilePrintSetup(wxCommandEvent& event);
    CHelpBook& GetHelpBook();

private:
    void OnQuit(wxCommandEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);

    CDocManager* m_docManager = nullptr;
    CMainFrame* m_mainFrame = nullptr;
    wxDocTemplate* m_diagramTemplate = nullptr;
    wxDocTemplate* m_reportTemplate = nullptr;
    std::unique_ptr<wxFileConfig> m_config;
    std::unique_ptr<CHelpBook> m_helpBook;
    std::unique_ptr<CMessageBoxNotifier> m_notifier;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;  // made once wx is running
    bool m_started = false;
};

}  // namespace orv::app


