/*
 * Connects the wxWidgets document framework to a reference-counted power system model. New, open
 * and save requests end in the model's serialisation, while edit events, tool changes and remote
 * result lines are passed on to it. A change reported by the model travels back through Modify,
 * which refreshes the titles of the document's views. m_attachedView mirrors the view last handed
 * to the model and has to be replaced before that view goes away.
 */
#include "app/document/KavlinDoc.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <exception>
#include <string>
#include <utility>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/view/KavlinView.h"
#include "model/DocumentFile.h"
#include "model/IPowerSystem.h"

namespace orv::app {

wxIMPLEMENT_DYNAMIC_CLASS(CKavlinDoc, wxDocument);

namespace {

// The model's message for a document of another format version, shown as it is.
constexpr const char* kOldFileFormat = "Old file format.";

std::string FileSystemPath(const wxString& file) { return std::string(file.fn_str()); }

// The observer is a function-local static, built on first use and shared by every document; an
// empty function means that nobody watches.
CKavlinDoc::EditObserver& EditObserverSlot() {
    static CKavlinDoc::EditObserver observer;
    return observer;
}

CKavlinDoc::SavePathChooser& SavePathChooserSlot() {
    static CKavlinDoc::SavePathChooser chooser;
    return chooser;
}

}  // namespace

void CKavlinDoc::SetSavePathChooser(SavePathChooser chooser) { SavePathChooserSlot() = std::move(chooser); }

void CKavlinDoc::SetEditObserver(EditObserver observer) { EditObserverSlot() = std::move(observer); }

CKavlinDoc::CKavlinDoc() {
    m_model = CreatePowerSystemModel();
    // The destructor gives this reference back.
    if (m_model) m_model->AddRef();
}

CKavlinDoc::~CKavlinDoc() {
    // result lines of the remote solver never reach a document that is gone
    if (CKavlinApp* app = CKavlinApp::Get(); app && app->m_pRemoteDoc == this) app->m_pRemoteDoc = nullptr;
    m_referenceManager.ReleaseAll();  // the graph windows go before the model
    if (m_model) {
        // Release need not destroy the model while others hold references, so the view is detached
        // first.
        m_model->AttachView(nullptr, 0);
        m_model->Release();
        m_model = nullptr;
    }
}

// AttachView reads m_newDocument, so the flag is set before the views get their initial update.
bool CKavlinDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument()) return false;
    m_newDocument = true;
    m_initialised = true;
    InitialUpdateViews();
    return true;
}

bool CKavlinDoc::OnOpenDocument(const wxString& file) {
    // The base class calls DoOpenDocument, so past this line the model is loaded; a refused file
    // returns before the folder is remembered or the views are updated.
    if (!wxDocument::OnOpenDocument(file)) return false;
    if (wxDocManager* manager = GetDocumentManager()) manager->SetLastDirectory(wxPathOnly(file));
    m_initialised = true;
    InitialUpdateViews();
    return true;
}

bool CKavlinDoc::OnSaveModified() {
    if (!IsModified()) return true;
    const wxString text = wxString::Format("Save changes to %s?", GetUserReadableName());
    switch (ShowMessageBox(text, wxString(), wxYES_NO | wxCANCEL | wxICON_WARNING, GetDocumentWindow())) {
    case wxYES: return Save();
    // Clearing the flag makes the discard final: a further query finds nothing modified and does
    // not ask again.
    case wxNO: Modify(false); return true;
    default: return false;
    }
}

wxString CKavlinDoc::CompleteDocumentPath(const wxString& path) {
    wxFileName name(path);
    // The test on the name part leaves an empty path, or a folder ending in a separator, as it is.
    // "net" becomes "net.kq", while "net.dat" keeps its extension.
    if (!name.GetName().empty() && !name.HasExt()) name.SetExt("kq");
    return name.GetFullPath();
}

bool CKavlinDoc::SaveAs() {
    wxDocManager* manager = GetDocumentManager();
    wxString folder = wxPathOnly(GetFilename());
    if (folder.empty() && manager) folder = manager->GetLastDirectory();
    wxString name = wxFileNameFromPath(GetFilename());
    wxString path;
    for (;;) {
        if (SavePathChooserSlot()) {
            path = SavePathChooserSlot()(folder, name);
        } else {
            wxFileDialog dialog(GetDocumentWindow(), "Save As", folder, name, "KQ Files (*.kq)|*.kq", wxFD_SAVE);
            path = dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
        }
        if (path.empty()) return false;
        // Completed before the existence test, so that typing "net" asks about an existing
        // "net.kq".
        path = CompleteDocumentPath(path);
        if (!wxFileName::Exists(path)) break;
        const wxString question = wxString::Format("%s already exists.\nDo you want to replace it?", path);
        if (ShowMessageBox(question, "Save As", wxYES_NO | wxICON_WARNING, GetDocumentWindow()) == wxYES) break;
        // After a refusal the chooser starts again from the completed path: a declined "net" comes
        // back as "net.kq" in the folder just picked.
        folder = wxPathOnly(path);
        name = wxFileNameFromPath(path);
    }
    // A failed write returns here, before the title, the recent files and the last folder are
    // touched.
    if (!OnSaveDocument(path)) return false;
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    if (manager) {
        manager->AddFileToHistory(path);
        manager->SetLastDirectory(wxPathOnly(path));
    }
    return true;
}

void CKavlinDoc::Modify(bool modified) {
    // Read before the base call overwrites it. Only a real transition refreshes the titles, so a
    // run of edits updates them once.
    const bool changed = modified != IsModified();
    wxDocument::Modify(modified);
    if (changed) UpdateViewTitles();
}

void CKavlinDoc::OnChangedViewList() {
    // No member may be touched after this base call, hence the immediate return.
    if (GetViewsVector().empty()) return wxDocument::OnChangedViewList();  // may delete the document
    UpdateViewTitles();
}

void CKavlinDoc::UpdateViewTitles() {
    for (wxView* v : GetViewsVector()) v->OnChangeFilename();
}

void CKavlinDoc::InitialUpdateViews() {
    for (wxView* v : GetViewsVector())
        if (auto* view = dynamic_cast<CKavlinView*>(v)) view->OnInitialUpdate();
}

bool CKavlinDoc::WriteToBytes(std::vector<unsigned char>& bytes, wxString* error) {
    if (!m_model) {
        *error = "There is no network to save.";
        return false;
    }
    try {
        // If the writer throws, the assignment never happens and bytes keeps its former content.
        // On a false result error is written, so it must not be null.
        bytes = WriteDocument(*m_model);
        return true;
    } catch (const std::exception& e) {
        *error = FromModelText(e.what());
    }
    return false;
}

bool CKavlinDoc::DoSaveDocument(const wxString& file) {
    m_newDocument = false;
    // Preset for the case without a model, where the short-circuit below skips SaveDocument and
    // nothing else fills the text.
    std::string error = "There is no network to save.";
    if (!m_model || !SaveDocument(*m_model, FileSystemPath(file), &error)) {
        ShowMessageBox(wxString::Format("Failed to save the document \"%s\".\n%s", file, FromModelText(error)),
                       wxString(), 0, GetDocumentWindow());
        return false;
    }
    return true;
}

bool CKavlinDoc::DoOpenDocument(const wxString& file) {
    m_newDocument = false;
    std::string error = "There is no network to read into.";
    if (!m_model || !LoadDocument(*m_model, FileSystemPath(file), &error)) {
        // a document of another version gets the model's own words; the file is not
        // opened, so that saving cannot replace it with an empty diagram
        const wxString text = error == kOldFileFormat
                                  ? wxString(kOldFileFormat)
                                  : wxString::Format("Failed to open the document \"%s\".\n%s", file,
                                                     FromModelText(error));
        ShowMessageBox(text, wxString(), 0, GetDocumentWindow());
        return false;
    }
    return true;
}

void CKavlinDoc::Draw(Canvas* dc) {
    if (m_model) m_model->Draw(dc);
}

bool CKavlinDoc::OnEditEvent(int event, unsigned flags, POINT* point, CKavlinView* view) {
    // The observer takes the point by value, so an event without one goes on unobserved. It runs
    // before the model check and therefore sees events even when there is no model.
    if (EditObserverSlot() && point) EditObserverSlot()(event, m_toolMode, flags, *point);
    if (!m_model) return false;
    // the model keeps the view of the last edit event as its attached view
    m_attachedView = view;
    const bool changed = m_model->OnEditEvent(event, m_toolMode, flags, point, view);
    if (changed) Modify(true);
    return changed;
}

void CKavlinDoc::SetToolMode(int mode) {
    // The cancel comes before the new mode is stored. Choosing the current tool again leaves a
    // pending edit alone.
    if (mode != m_toolMode && m_model) m_model->CancelEdit();
    m_toolMode = mode;
}

void CKavlinDoc::AttachView(CKavlinView* view) {
    m_attachedView = view;
    // The second argument tells the model whether the document is still new; opening or saving has
    // reset it to 0.
    if (m_model) m_model->AttachView(view, m_newDocument ? 1 : 0);
}

void CKavlinDoc::SetRemote(int flag) {
    m_remote = flag;
    if (m_model) m_model->SetRemoteMode(flag != 0);
}

void CKavlinDoc::ProcessRemoteLine(const std::string& line) {
    if (m_model) m_model->ParseRemoteResultLine(line);
}

// Calls LoadDocument directly and not through OnOpenDocument, so the framework never records the
// received file's path as the document's own.
bool CKavlinDoc::OpenReceivedDocument(const wxString& file, const wxString& title) {
    std::string error = "There is no network to read into.";
    if (!m_model || !LoadDocument(*m_model, FileSystemPath(file), &error)) {
        const wxString text = error == kOldFileFormat
                                  ? wxString(kOldFileFormat)
                                  : "Failed to open the network sent by the server.\n" + FromModelText(error);
        ShowMessageBox(text, wxString(), 0, GetDocumentWindow());
        return false;
    }
    // the server does not choose where this program writes
    m_model->SetPVOutputFile("");
    m_newDocument = false;
    SetTitle(title);
    Modify(false);
    m_initialised = true;
    InitialUpdateViews();
    // Modify(false) refreshes the titles only if the document was marked modified, so the new
    // title is pushed to the views here.
    for (wxView* v : GetViewsVector()) v->OnChangeFilename();
    return true;
}

void CKavlinDoc::OnViewClosing(CKavlinView* view) {
    if (m_attachedView != view) return;
    CKavlinView* other = nullptr;
    for (wxView* v : GetViewsVector()) {
        auto* candidate = dynamic_cast<CKavlinView*>(v);
        // Views that are closing too are passed over; otherwise the model could be handed a view
        // about to disappear. If none is left, other stays null and the model is detached.
        if (candidate && candidate != view && !candidate->IsClosing()) {
            other = candidate;
            break;
        }
    }
    m_attachedView = other;
    if (m_model) m_model->AttachView(other, 0);
}

}  // namespace orv::app
