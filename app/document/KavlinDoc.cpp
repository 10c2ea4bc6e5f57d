#include "app/document/KavlinDoc.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/MessageBox.h"
#include "app/view/KavlinView.h"
#include "model/Archive.h"
#include "model/IPowerSystem.h"

namespace orv::app {

wxIMPLEMENT_DYNAMIC_CLASS(CKavlinDoc, wxDocument);

namespace {

bool ReadWholeFile(const wxString& path, std::vector<unsigned char>& bytes, wxString* error) {
    wxFile file;
    {
        wxLogNull quiet;
        if (!file.Open(path, wxFile::read)) {
            *error = "The file cannot be opened for reading.";
            return false;
        }
    }
    const wxFileOffset length = file.Length();
    if (length < 0) {
        *error = "The file cannot be read.";
        return false;
    }
    if (std::size_t(length) > CKavlinDoc::kMaxDocumentBytes) {
        *error = "The file is too large to be a document.";
        return false;
    }
    bytes.resize(std::size_t(length));
    if (length > 0 && file.Read(bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        *error = "The file cannot be read.";
        return false;
    }
    return true;
}

// Writes the bytes beside the target and moves them over it only when all went well,
// so a failed save leaves the previous file as it was.
bool WriteFileSafely(const wxString& path, const std::vector<unsigned char>& bytes, wxString* error) {
    const wxFileName target(path);
    const std::string finalPath = target.GetFullPath().utf8_string();
    std::string temp = (target.GetPath().empty() ? std::string(".") : target.GetPath().utf8_string()) +
                       "/." + target.GetFullName().utf8_string() + ".XXXXXX";
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        *error = wxString::Format("The folder cannot be written (%s).", std::strerror(errno));
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    int savedErrno = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) ok = false, savedErrno = errno;
    // keep the permissions of a file that is replaced
    struct stat st {};
    if (ok && ::stat(finalPath.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else if (ok) ::fchmod(fd, 0644 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());
    if (::close(fd) != 0 && ok) ok = false, savedErrno = errno;
    if (ok && std::rename(pattern.data(), finalPath.c_str()) != 0) ok = false, savedErrno = errno;
    if (!ok) {
        std::remove(pattern.data());
        *error = wxString::Format("The file cannot be written (%s).", std::strerror(savedErrno));
    }
    return ok;
}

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
        Archive ar;
        m_model->Serialize(ar);
        bytes = ar.TakeBuffer();
        return true;
    } catch (const std::exception& e) {
        *error = FromModelText(e.what());
    } catch (...) {
        *error = "The network cannot be written.";
    }
    return false;
}

bool CKavlinDoc::ReadFromBytes(const std::vector<unsigned char>& bytes, wxString* error) {
    if (!m_model) {
        *error = "There is no network to read into.";
        return false;
    }
    try {
        Archive ar(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        m_model->Serialize(ar);
        return true;
    } catch (const std::exception& e) {
        *error = FromModelText(e.what());
    } catch (...) {
        *error = "The document cannot be read.";
    }
    return false;
}

bool CKavlinDoc::DoSaveDocument(const wxString& file) {
    m_newDocument = false;
    std::vector<unsigned char> bytes;
    wxString error;
    if (!WriteToBytes(bytes, &error) || !WriteFileSafely(file, bytes, &error)) {
        ShowMessageBox(wxString::Format("Failed to save the document \"%s\".\n%s", file, error), wxString(),
                       0, GetDocumentWindow());
        return false;
    }
    return true;
}

bool CKavlinDoc::DoOpenDocument(const wxString& file) {
    m_newDocument = false;
    std::vector<unsigned char> bytes;
    wxString error;
    if (!ReadWholeFile(file, bytes, &error) || !ReadFromBytes(bytes, &error)) {
        ShowMessageBox(wxString::Format("Failed to open the document \"%s\".\n%s", file, error), wxString(),
                       0, GetDocumentWindow());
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
