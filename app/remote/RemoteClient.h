// The remote-solver client: Remote > Connect, the connection to the server, the socket
// events of the main frame, the network document the server sends (opened in remote
// mode), the result lines handed to that document and the command texts sent back.
// The byte stream itself is taken apart by RemoteStream; this class adds the socket, the
// receive file, the document and the messages.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/remote/ReceiveFile.h"
#include "app/remote/RemoteStream.h"

class wxSocketEvent;
class wxSocketBase;

namespace orv::app {

class CKavlinDoc;
class CMainFrame;

inline constexpr const char* kWrongHostName = "Wrong host name!";
inline constexpr const char* kWrongHostNameOrNumber = "Wrong host name or number!";
inline constexpr const char* kCannotConnect =
    "Cannot connect! Probably server not ready or there is no internet connection.";
inline constexpr const char* kServerClosedConnection = "Server closed connection";
inline constexpr const char* kSocketMessageProblem = "A server socket message handling problem!!!";
inline constexpr const char* kServerTakesNoCommands =
    "The server does not take the commands sent to it; the connection is closed.";
// The title of the document received from the server (it has no file name of its own).
inline constexpr const char* kReceivedDocumentTitle = "ObtainedFromRemoteSolver.kq";

class CRemoteClient {
public:
    // Seconds a connect may take before it counts as failed.
    static constexpr long kConnectTimeout = 10;
    void SetConnectTimeout(long seconds) { m_connectTimeout = seconds; }
    // Bytes taken from the connection per read: the results of one read are one block.
    static constexpr std::size_t kReadSize = 4096;
    // Command bytes the server may leave unread before the connection counts as dead.
    static constexpr std::size_t kMaxUnsent = std::size_t{1} << 20;

    explicit CRemoteClient(CMainFrame& frame);
    ~CRemoteClient();  // closes a connection still open
    CRemoteClient(const CRemoteClient&) = delete;
    CRemoteClient& operator=(const CRemoteClient&) = delete;

    // Remote > Connect: closes the connection, asks for the host in the host dialog and
    // connects to it.
    void OnRemoteConnect();
    // The steps after the dialog: checks the host name, resolves it and connects (at most
    // kConnectTimeout seconds, under the wait cursor); false after the message of a failure.
    bool Connect(const wxString& host, unsigned port);
    // A socket event of the main frame.
    void OnSocketEvent(wxSocketEvent& event);
    // The application closed the connection: back to not connected (the receive file goes).
    void OnConnectionClosed();

    // Sends a command text as it is, exactly these bytes; what the socket cannot take at
    // once is sent from the event loop. -1 when there is no connection.
    int Send(const char* bytes, std::size_t length);
    // The same for the application's client (the main frame's); -1 when there is none.
    static int SendToServer(const char* bytes, std::size_t length);

    // ---- state ----
    bool IsConnected() const;
    remote::StreamState GetStreamState() const { return m_stream.State(); }
    const remote::RemoteStream& GetStream() const { return m_stream; }
    const remote::ReceiveFile& GetReceiveFile() const { return m_file; }
    std::size_t GetUnsentBytes() const { return m_unsent.size(); }

private:
    wxSocketBase* Socket() const;
    void OnInput();
    void OnLost();
    void FlushUnsent();
    // Closes the connection, then shows the message (none when null or empty).
    void Close(const std::string& message);
    // Opens the received file as the remote document; false when it was refused (the
    // connection is then closed).
    bool OpenReceivedDocument();
    // Hands the lines to the remote document; the messages they cause are shown as one.
    void ApplyLines(const std::vector<std::string>& lines);
    // Runs the work once no earlier block is being handled.
    void Defer(void (CRemoteClient::*work)());

    CMainFrame& m_frame;
    remote::ReceiveFile m_file;
    remote::RemoteStream m_stream{m_file};
    std::string m_unsent;          // command bytes not yet taken by the socket
    long m_connectTimeout = kConnectTimeout;
    unsigned m_connection = 0;     // counts connections: work of an old one is dropped
    int m_socketId = 0;            // the event id of the current connection's socket
    bool m_busy = false;           // a block is being handled (a message box may be open)
    bool m_inputWaiting = false;   // input arrived meanwhile
    bool m_lostWaiting = false;    // the connection went meanwhile
};

}  // namespace orv::app
