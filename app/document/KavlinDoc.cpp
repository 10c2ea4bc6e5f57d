#include "app/document/KavlinDoc.h"

#include <exception>
#include <string>
#include <utility>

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

CKavlinDoc::EditObserver& EditObserverSlot() {
    static CKavlinDoc::EditObserver observer;
    return observer;
}

}  // namespace

void CKavlinDoc::SetEditObserver(EditObserver observer) { EditObserverSlot() = std::move(observer); }

CKavlinDoc::CKavlinDoc() {
    m_model = CreatePowerSystemModel();
    if (m_model) m_model->AddRef();
}

CKavlinDoc::~CKavlinDoc() {
    m_referenceManager.ReleaseAll();  // the graph windows go before the model
    if (m_model) {
        m_model->AttachView(nullptr, 0);
        m_model->Release();
        m_model = nullptr;
    }
}

bool CKavlinDoc::OnNewDocument() {
    if (!wxDocument::OnNewDocument()) return false;
    m_newDocument = true;
    m_initialised = true;
    InitialUpdateViews();
    return true;
}

bool CKavlinDoc::OnOpenDocument(const wxString& file) {
    if (!wxDocument::OnOpenDocument(file)) return false;
    m_initialised = true;
    InitialUpdateViews();
    return true;
}

bool CKavlinDoc::OnSaveModified() {
    if (!IsModified()) return true;
    const wxString text = wxString::Format("Save changes to %s?", GetUserReadableName());
    switch (ShowMessageBox(text, wxString(), wxYES_NO | wxCANCEL | wxICON_WARNING, GetDocumentWindow())) {
    case wxYES: return Save();
    case wxNO: Modify(false); return true;
    default: return false;
    }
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
        bytes = WriteDocument(*m_model);
        return true;
    } catch (const std::exception& e) {
        *error = FromModelText(e.what());
    }
    return false;
}

bool CKavlinDoc::DoSaveDocument(const wxString& file) {
    m_newDocument = false;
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
    if (EditObserverSlot() && point) EditObserverSlot()(event, m_toolMode, flags, *point);
    if (!m_model) return false;
    // the model keeps the view of the last edit event as its attached view
    m_attachedView = view;
    const bool changed = m_model->OnEditEvent(event, m_toolMode, flags, point, view);
    if (changed) Modify(true);
    return changed;
}

void CKavlinDoc::SetToolMode(int mode) {
    if (mode != m_toolMode && m_model) m_model->CancelEdit();
    m_toolMode = mode;
}

void CKavlinDoc::AttachView(CKavlinView* view) {
    m_attachedView = view;
    if (m_model) m_model->AttachView(view, m_newDocument ? 1 : 0);
}

void CKavlinDoc::SetRemote(int flag) {
    m_remote = flag;
    if (m_model) m_model->SetRemoteMode(flag != 0);
}

void CKavlinDoc::ProcessRemoteLine(const std::string& line) {
    if (m_model) m_model->ParseRemoteResultLine(line);
}

void CKavlinDoc::OnViewClosing(CKavlinView* view) {
    if (m_attachedView != view) return;
    CKavlinView* other = nullptr;
    for (wxView* v : GetViewsVector()) {
        auto* candidate = dynamic_cast<CKavlinView*>(v);
        if (candidate && candidate != view && !candidate->IsClosing()) {
            other = candidate;
            break;
        }
    }
    m_attachedView = other;
    if (m_model) m_model->AttachView(other, 0);
}

}  // namespace orv::app
