#include "app/remote/RemoteClient.h"

#include <wx/docview.h>
#include <wx/socket.h>
#include <wx/utils.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/dialogs/DlgHostSettings.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "model/INotifier.h"

namespace orv::app {

namespace {

// Event ids of the connections' sockets: each connection has its own, so that events still
// queued for a closed socket are told apart.
constexpr int kFirstSocketId = 1;
constexpr int kSocketIdCount = 20000;

// Keep-alive probes notice a server that went away without closing: after a minute of
// silence, six probes ten seconds apart.
void EnableKeepAlive(wxSocketBase& socket) {
    int on = 1, idle = 60, interval = 10, count = 6;
    socket.SetOption(SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    socket.SetOption(IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    socket.SetOption(IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    socket.SetOption(IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

// Collects the messages the result lines of one block cause, to show them as one.
class BlockMessages final : public INotifier {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        if (m_count++ == 0) {
            m_first = text;
            m_caption = caption;
        }
    }
    // Shows the first message and how many followed; nothing when there was none.
    void Show(wxWindow* parent) const {
        if (m_count == 0) return;
        wxString text = FromModelText(m_first);
        if (m_count == 2) text += "\n\n(1 more message followed.)";
        else if (m_count > 2) text += wxString::Format("\n\n(%d more messages followed.)", m_count - 1);
        ShowMessageBox(text, FromModelText(m_caption), 0, parent);
    }

private:
    int m_count = 0;
    std::string m_first;
    std::string m_caption;
};

}  // namespace

CRemoteClient::CRemoteClient(CMainFrame& frame) : m_frame(frame) {}

CRemoteClient::~CRemoteClient() {
    // the socket's events come to the frame: the socket goes with it
    if (CKavlinApp* app = CKavlinApp::Get(); app && app->m_remoteSocket) app->CloseRemoteSocket();
    OnConnectionClosed();
}

wxSocketBase* CRemoteClient::Socket() const {
    CKavlinApp* app = CKavlinApp::Get();
    return app ? app->m_remoteSocket : nullptr;
}

bool CRemoteClient::IsConnected() const { return Socket() != nullptr; }

void CRemoteClient::OnConnectionClosed() {
    ++m_connection;
    m_stream.Reset();
    m_file.Discard();
    m_unsent.clear();
    m_inputWaiting = false;
    m_lostWaiting = false;
}

void CRemoteClient::Close(const std::string& message) {
    if (CKavlinApp* app = CKavlinApp::Get()) app->CloseRemoteSocket();
    OnConnectionClosed();
    if (!message.empty()) ShowMessageBox(FromModelText(message), wxString(), 0, &m_frame);
}

// ---- connecting ----------------------------------------------------------------------------

void CRemoteClient::OnRemoteConnect() {
    if (CKavlinApp* app = CKavlinApp::Get()) app->CloseRemoteSocket();
    OnConnectionClosed();
    CDlgHostSettings dialog(&m_frame);
    if (dialog.ShowModal() != wxID_OK) return;
    Connect(FromModelText(dialog.m_strHost), dialog.m_nPort);
}

bool CRemoteClient::Connect(const wxString& host, unsigned port) {
    CKavlinApp* app = CKavlinApp::Get();
    if (!app) return false;
    app->CloseRemoteSocket();
    OnConnectionClosed();
    if (host.length() < 3) {
        ShowMessageBox(kWrongHostName);
        return false;
    }
    wxIPV4address address;
    if (!address.Hostname(host) || !address.Service(static_cast<unsigned short>(port))) {
        ShowMessageBox(kWrongHostNameOrNumber, wxString(), 0, &m_frame);
        return false;
    }
    // reads and writes never wait; the connect waits at most the timeout, without
    // handling other events meanwhile
    auto* socket = new wxSocketClient(wxSOCKET_NOWAIT);
    socket->SetTimeout(m_connectTimeout);
    bool connected = false;
    {
        wxBusyCursor wait;
        connected = socket->Connect(address, true);
    }
    if (!connected) {
        socket->Destroy();
        ShowMessageBox(kCannotConnect, wxString(), 0, &m_frame);
        return false;
    }
    EnableKeepAlive(*socket);
    m_socketId = kFirstSocketId + int(m_connection % kSocketIdCount);
    socket->SetEventHandler(m_frame, m_socketId);
    socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG | wxSOCKET_LOST_FLAG);
    socket->Notify(true);
    app->m_remoteSocket = socket;
    return true;
}

// ---- events ----------------------------------------------------------------------------------

void CRemoteClient::OnSocketEvent(wxSocketEvent& event) {
    wxSocketBase* socket = Socket();
    // events still queued for a socket that was closed
    if (!socket || event.GetSocket() != socket || event.GetId() != m_socketId) return;
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT: OnInput(); break;
    case wxSOCKET_LOST: OnLost(); break;
    case wxSOCKET_OUTPUT: FlushUnsent(); break;
    default: ShowMessageBox(kSocketMessageProblem, wxString(), 0, &m_frame); break;
    }
}

void CRemoteClient::Defer(void (CRemoteClient::*work)()) {
    const unsigned connection = m_connection;
    m_frame.CallAfter([this, work, connection] {
        if (connection == m_connection) (this->*work)();
    });
}

void CRemoteClient::OnLost() {
    if (m_busy) {
        m_lostWaiting = true;
        return;
    }
    Close(kServerClosedConnection);
}

void CRemoteClient::OnInput() {
    wxSocketBase* socket = Socket();
    if (!socket) return;
    // a message box of an earlier block is open: this input waits in the socket until
    // that block is done
    if (m_busy) {
        m_inputWaiting = true;
        return;
    }
    char buffer[kReadSize];
    socket->Read(buffer, sizeof buffer);
    const std::size_t count = socket->LastReadCount();
    if (count == 0) {
        // nothing there yet is no error; a reset or a closed connection is
        if (socket->Error()) Close(kServerClosedConnection);
        return;
    }

    const unsigned connection = m_connection;
    m_busy = true;
    remote::FeedResult block = m_stream.Feed(buffer, count);
    bool open = true;
    if (block.documentComplete) open = OpenReceivedDocument();
    if (open && connection == m_connection && !block.lines.empty()) ApplyLines(block.lines);
    m_busy = false;
    if (connection != m_connection) return;  // closed meanwhile
    if (!block.error.empty()) {
        Close(block.error);
        return;
    }
    if (m_lostWaiting) {
        m_lostWaiting = false;
        // data may still wait before the end of the stream
        Defer(&CRemoteClient::OnInput);
        Defer(&CRemoteClient::OnLost);
    } else if (m_inputWaiting) {
        m_inputWaiting = false;
        Defer(&CRemoteClient::OnInput);
    }
}

// ---- the document and its results ------------------------------------------------------------

bool CRemoteClient::OpenReceivedDocument() {
    std::string error;
    if (!m_file.Close(error)) {
        Close(error);
        return false;
    }
    CKavlinApp* app = CKavlinApp::Get();
    wxDocTemplate* diagram = app ? app->GetDiagramTemplate() : nullptr;
    const unsigned connection = m_connection;
    // a document without a file name: it is not in the recent files, and Save asks where
    wxDocument* created = diagram ? diagram->CreateDocument(wxString(), wxDOC_NEW | wxDOC_SILENT) : nullptr;
    auto* doc = dynamic_cast<CKavlinDoc*>(created);
    bool opened = false;
    if (doc) {
        doc->SetDocumentName(diagram->GetDocumentName());
        opened = doc->OpenReceivedDocument(wxString::FromUTF8(m_file.Path().c_str()), kReceivedDocumentTitle);
    }
    if (!opened) {
        // closing its window closes the connection (a diagram window that goes always does)
        if (created) created->DeleteAllViews();
        if (connection == m_connection) Close(std::string());
        return false;
    }
    m_file.Discard();
    if (connection != m_connection) return false;
    app->m_pRemoteDoc = doc;
    doc->SetRemote(1);
    return true;
}

void CRemoteClient::ApplyLines(const std::vector<std::string>& lines) {
    CKavlinApp* app = CKavlinApp::Get();
    BlockMessages messages;
    {
        ScopedNotifier collect(messages);
        for (const std::string& line : lines) {
            // never a document that is gone
            CKavlinDoc* doc = app ? app->m_pRemoteDoc : nullptr;
            if (!doc) break;
            doc->ProcessRemoteLine(line);
        }
    }
    messages.Show(&m_frame);
}

// ---- sending ----------------------------------------------------------------------------------

int CRemoteClient::SendToServer(const char* bytes, std::size_t length) {
    CKavlinApp* app = CKavlinApp::Get();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    if (!frame || !app->m_remoteSocket) return -1;
    return frame->GetRemoteClient().Send(bytes, length);
}

int CRemoteClient::Send(const char* bytes, std::size_t length) {
    if (!Socket()) return -1;
    if (!bytes || length == 0) return 0;
    if (m_unsent.size() + length > kMaxUnsent) {
        // the caller may be in the middle of an edit: the message waits for the event loop
        const unsigned connection = m_connection;
        m_frame.CallAfter([this, connection] {
            if (connection == m_connection) Close(kServerTakesNoCommands);
        });
        return 0;
    }
    m_unsent.append(bytes, length);
    FlushUnsent();
    return 0;
}

void CRemoteClient::FlushUnsent() {
    wxSocketBase* socket = Socket();
    while (socket && !m_unsent.empty()) {
        const std::size_t chunk = std::min<std::size_t>(m_unsent.size(), 1u << 16);
        socket->Write(m_unsent.data(), wxUint32(chunk));
        const std::size_t written = socket->LastWriteCount();
        if (written == 0) {
            if (socket->Error() && socket->LastError() != wxSOCKET_WOULDBLOCK) {
                const unsigned connection = m_connection;
                m_frame.CallAfter([this, connection] {
                    if (connection == m_connection) Close(kServerClosedConnection);
                });
            }
            return;  // the socket takes the rest when it is ready (an output event)
        }
        m_unsent.erase(0, written);
    }
}

}  // namespace orv::app
