/*
 * Plays a scripted peer for one TCP client on the loopback address. The constructor opens a
 * listening socket on a free port, the chained calls append steps, and Start runs them in order on
 * a thread that accepts a single connection. The script must be complete before Start, because the
 * thread walks it without a lock; the mutex guards only the received text. While it pauses, waits
 * for text or finds the send buffer full, the thread keeps reading what the client sends. Waits
 * are cut into short slices so that the destructor's stop flag is soon noticed.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>

namespace orv::test {

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot stretch or cut a wait.
int ElapsedMs(Clock::time_point since) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

LoopbackServer::LoopbackServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // a free port
    socklen_t length = sizeof address;
    // Port 0 lets the system choose, so getsockname has to read the chosen port back. As the
    // socket already listens, a client may connect before Start and waits in the queue. After a
    // failure m_listen is -1 and Start does nothing.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 4) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
}

LoopbackServer::~LoopbackServer() {
    // The thread must have ended before the descriptors are closed, since it still uses them until
    // it sees the flag.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_connection >= 0) ::close(m_connection);
    if (m_listen >= 0) ::close(m_listen);
}

LoopbackServer& LoopbackServer::Send(std::string bytes, std::size_t piece, int pauseMs) {
    m_script.push_back({Step::SendBytes, std::move(bytes), piece, pauseMs});
    return *this;
}

LoopbackServer& LoopbackServer::Pause(int milliseconds) {
    m_script.push_back({Step::PauseFor, {}, 0, milliseconds});
    return *this;
}

LoopbackServer& LoopbackServer::WaitFor(std::string text, int timeoutMs) {
    m_script.push_back({Step::WaitForText, std::move(text), 0, timeoutMs});
    return *this;
}

LoopbackServer& LoopbackServer::Deaf(int milliseconds) {
    m_script.push_back({Step::DeafFor, {}, 0, milliseconds});
    return *this;
}

void LoopbackServer::SetReceiveBuffer(int bytes) {
    // Set on the listening socket, from which the accepted connection takes it over, so call this
    // before the client connects.
    if (m_listen >= 0) ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

LoopbackServer& LoopbackServer::Close() {
    m_script.push_back({Step::CloseConnection, {}, 0, 0});
    return *this;
}

void LoopbackServer::Start() {
    // A second call has no effect: the script runs once per server.
    if (m_listen >= 0 && !m_thread.joinable()) m_thread = std::thread([this] { Run(); });
}

std::string LoopbackServer::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::string LoopbackServer::Header(std::size_t length) {
    char header[64];
    // The length is right-aligned in 16 places: 1234 is preceded by 12 spaces, and the whole
    // header has 29 characters.
    std::snprintf(header, sizeof header, "<HEADER INFO%16zu>", length);
    return header;
}

void LoopbackServer::Drain() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(m_connection, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(buffer, std::size_t(n));
            continue;
        }
        // A result of 0 means that the client has closed its sending side. The three excepted
        // errors only mean that nothing more can be read right now.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) m_clientClosed = true;
        return;
    }
}

bool LoopbackServer::Poll(int ms, bool wantWrite) {
    if (m_connection < 0 || m_stop) return false;
    // Input is watched even when the aim is to write; otherwise both ends could block on full
    // buffers, each waiting for the other to read.
    pollfd fd{m_connection, short(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
    const int rc = ::poll(&fd, 1, ms);
    if (rc > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) Drain();
    // A timeout also returns true, so the wait loops go on until their own time is up.
    return !m_stop && !m_clientClosed;
}

bool LoopbackServer::SendAll(const char* data, std::size_t size) {
    while (size > 0) {
        if (m_stop || m_connection < 0) return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
        // would end the test process. MSG_DONTWAIT brings a full buffer back here, where the stop
        // flag is checked.
        const ssize_t n = ::send(m_connection, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            data += n;
            size -= std::size_t(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            Poll(20, true);
            continue;
        }
        return false;  // the client is gone
    }
    return true;
}

void LoopbackServer::Run() {
    // the one connection
    while (!m_stop) {
        pollfd fd{m_listen, POLLIN, 0};
        if (::poll(&fd, 1, 20) > 0) {
            m_connection = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (m_connection >= 0) break;
        }
    }
    // Stopped before a client came: the script is not run, yet it counts as finished.
    if (m_connection < 0) {
        m_finished = true;
        return;
    }
    // With TCP_NODELAY small pieces go out at once instead of being held back and merged with
    // later ones.
    int on = 1;
    ::setsockopt(m_connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_accepted = true;

    bool open = true;
    for (const Step& step : m_script) {
        if (!open || m_stop) break;
        switch (step.kind) {
        case Step::SendBytes: {
            // A piece of 0 sends everything at once. 10 bytes in pieces of 4 go out as 4, 4 and 2,
            // with a pause after the first two pieces but none after the last.
            const std::size_t piece = step.piece ? step.piece : step.bytes.size();
            for (std::size_t at = 0; at < step.bytes.size() && open; at += piece) {
                const std::size_t size = std::min(piece, step.bytes.size() - at);
                open = SendAll(step.bytes.data() + at, size);
                if (open && step.milliseconds > 0 && at + size < step.bytes.size()) {
                    const auto start = Clock::now();
                    while (ElapsedMs(start) < step.milliseconds && Poll(5, false)) {}
                }
            }
            break;
        }
        case Step::PauseFor: {
            const auto start = Clock::now();
            while (ElapsedMs(start) < step.milliseconds && Poll(5, false)) {}
            break;
        }
        case Step::WaitForText: {
            const auto start = Clock::now();
            // Searches all text received since the connection began, so text that came before this
            // step counts as well. Running out of time is no failure; the script just goes on.
            while (ElapsedMs(start) < step.milliseconds && Received().find(step.bytes) == std::string::npos &&
                   Poll(5, false)) {}
            break;
        }
        case Step::DeafFor: {
            const auto start = Clock::now();
            // Sleeps instead of polling so that nothing is read: the client's data piles up until
            // its own sends stall.
            while (ElapsedMs(start) < step.milliseconds && !m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            break;
        }
        case Step::CloseConnection:
            ::close(m_connection);
            // Keeps the destructor from closing the descriptor twice; steps after this one are
            // skipped.
            m_connection = -1;
            open = false;
            break;
        }
    }
    // Tells that the script is over, while the thread may still be reading.
    m_finished = true;
    // the connection stays open, still read, until the client closes or the server stops
    while (m_connection >= 0 && !m_stop && !m_clientClosed) Poll(20, false);
}

}  // namespace orv::test
