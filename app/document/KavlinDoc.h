// The document of one network diagram: owns the model, holds the current editing tool,
// the new-document and remote flags, and reads and writes ".kq" files through the
// model's serialisation.
#pragma once

#include <wx/docview.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/WinTypes.h"
#include "platform/graph/core/ReferenceManager.h"

namespace orv {
class Canvas;
class IPowerSystem;
class IViewHost;
}  // namespace orv

namespace orv::app {

class CKavlinView;

class CKavlinDoc : public wxDocument {
public:
    CKavlinDoc();
    ~CKavlinDoc() override;

    // ---- framework ----
    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& file) override;
    bool OnSaveModified() override;
    // The file dialog gets the last folder; a name without extension gets ".kq", and a
    // completed name that exists is replaced only when the user agrees.
    bool SaveAs() override;
    // Every window of the document shows the modified mark, not only the first.
    void Modify(bool modified) override;
    void OnChangedViewList() override;
    // A name the user typed without an extension, completed with ".kq".
    static wxString CompleteDocumentPath(const wxString& path);

    // ---- operations of the views and commands ----
    IPowerSystem* GetModel() const { return m_model; }
    void Draw(Canvas* dc);
    // Forwards an edit event with the current tool; a change marks the document modified.
    bool OnEditEvent(int event, unsigned flags, POINT* point, CKavlinView* view);
    // Cancels a pending edit when the tool changes, then stores the tool.
    void SetToolMode(int mode);
    int GetToolMode() const { return m_toolMode; }
    void AttachView(CKavlinView* view);
    void SetRemote(int flag);
    int IsRemote() const { return m_remote; }
    void ProcessRemoteLine(const std::string& line);
    // Reads the network document a remote solver sent (a file of the client's) into this
    // new document: it keeps no file name (so it is not in the recent files and Save asks
    // where), takes the title, and the server's PV output path is cleared. False after the
    // reader's message when the document is refused.
    bool OpenReceivedDocument(const wxString& file, const wxString& title);
    bool IsNewDocument() const { return m_newDocument; }
    // True once the document was created or loaded (views opened later update at once).
    bool IsInitialised() const { return m_initialised; }

    // A view is closing: the model must stop addressing it. Another view of the
    // document takes its place, or none.
    void OnViewClosing(CKavlinView* view);
    // The view the model draws on and asks, as far as the document passed it.
    CKavlinView* GetAttachedView() const { return m_attachedView; }

    // The whole document as the file holds it (false and a message when the model
    // cannot write it).
    bool WriteToBytes(std::vector<unsigned char>& bytes, wxString* error);

    // Sees every edit event on its way to the model (tests of the input translation).
    using EditObserver = std::function<void(int event, int tool, unsigned flags, POINT point)>;
    static void SetEditObserver(EditObserver observer);
    // Chooses the path of Save As in place of the file dialog (folder and name it would
    // start with; an empty answer cancels).
    using SavePathChooser = std::function<wxString(const wxString& folder, const wxString& name)>;
    static void SetSavePathChooser(SavePathChooser chooser);

    // ---- graph windows (KavlinDocGraphs.cpp); parent: the view's window ----
    // The PV graph chooser on the PV-profile file, then the PV curves.
    void ShowPVCurves(wxWindow* parent, const std::string& path);
    // A bar chart of a "Names x Sensitivity" file: dV/dQ factors when voltage, else
    // dTheta/dP; yLabel and title (Windows-1252) replace the defaults when yLabel is given.
    void ShowSensitivityGraph(wxWindow* parent, const std::string& path, bool voltage, int offset,
                              const char* yLabel, const char* title);
    // The bar charts of the transfer-capability files given (null: no chart).
    void ShowTransferCapabilityGraphs(wxWindow* parent, const char* vPath, const char* thetaPath,
                                      const char* qPath, const char* lfPath);
    void ShowLineSensitivityGraph(wxWindow* parent, const char* path, const char* yLabel, const char* title);
    // The graph designer on a data file the user picks.
    void OnGenerateGraphFromFile(wxWindow* parent);
    // The graph windows and designers open for this document.
    graph::CReferenceManager& GetReferenceManager() { return m_referenceManager; }

protected:
    bool DoSaveDocument(const wxString& file) override;
    bool DoOpenDocument(const wxString& file) override;

private:
    void InitialUpdateViews();
    // A bar chart of a "Names x Sensitivity" file; false when no window could be made.
    bool ShowBarChart(wxWindow* parent, const char* path, const char* captionSuffix,
                      const wxString& title, const wxString& yLabel, int offset);
    void UpdateViewTitles();

    graph::CReferenceManager m_referenceManager;
    IPowerSystem* m_model = nullptr;
    int m_toolMode = 0;
    bool m_newDocument = false;
    int m_remote = 0;
    bool m_initialised = false;
    CKavlinView* m_attachedView = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CKavlinDoc);
};

}  // namespace orv::app
