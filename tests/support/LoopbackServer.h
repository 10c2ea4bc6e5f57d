// A scripted remote-solver server on 127.0.0.1 for tests: it listens on a free port, accepts
// one connection and plays its script (bytes sent in chosen pieces with pauses between them,
// waits for bytes from the client, closing), recording everything the client sends. After
// the script the connection stays open until the client closes it or the server goes.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {

class LoopbackServer {
public:
    LoopbackServer();   // listening; the script runs once Start() is called
    ~LoopbackServer();  // stops and closes everything
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when no listening socket could be made.
    bool IsListening() const { return m_listen >= 0; }
    unsigned short Port() const { return m_port; }

    // ---- the script, in order ----
    // Sends bytes in pieces of `piece` bytes (0: all at once), pausing pauseMs after each
    // piece but the last.
    LoopbackServer& Send(std::string bytes, std::size_t piece = 0, int pauseMs = 0);
    LoopbackServer& Pause(int milliseconds);
    // Waits (at most timeoutMs) until the client has sent the text (counted from the start).
    LoopbackServer& WaitFor(std::string text, int timeoutMs = 5000);
    // Neither reads nor sends for a while: what the client sends piles up.
    LoopbackServer& Deaf(int milliseconds);
    // Closes the connection.
    LoopbackServer& Close();

    // The receive buffer of the connection (before Start; small buffers make a client's
    // sending wait sooner).
    void SetReceiveBuffer(int bytes);

    // Accepts one connection and plays the script on a thread of its own.
    void Start();

    // ---- what happened (safe from the test's thread) ----
    bool Accepted() const { return m_accepted; }
    // The script ran to its end (or the connection went before).
    bool Finished() const { return m_finished; }
    // The client closed its end of the connection.
    bool ClientClosed() const { return m_clientClosed; }
    // Every byte the client sent so far.
    std::string Received() const;

    // The 29-byte header of a document of `length` bytes: "<HEADER INFO", the length
    // right-aligned in 16 characters, '>'.
    static std::string Header(std::size_t length);

private:
    struct Step {
        enum Kind { SendBytes, PauseFor, WaitForText, DeafFor, CloseConnection } kind;
        std::string bytes;
        std::size_t piece = 0;
        int milliseconds = 0;
    };

    void Run();
    // Waits up to ms for the connection to become readable (reading what came) or, when
    // wantWrite, writable; false once the connection is gone or the server stops.
    bool Poll(int ms, bool wantWrite);
    bool SendAll(const char* data, std::size_t size);
    void Drain();

    int m_listen = -1;
    int m_connection = -1;
    unsigned short m_port = 0;
    std::vector<Step> m_script;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_accepted{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_clientClosed{false};
    mutable std::mutex m_mutex;
    std::string m_received;
};

}  // namespace orv::test
