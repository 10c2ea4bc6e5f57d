/*
 * Stores an arriving document in a private temporary folder. Begin drops any earlier file and
 * creates a new one, Write appends blocks, and Close ends the writing but keeps path and folder so
 * the file can be read. A failed system write or close discards everything, so Path() does not go
 * on naming a partial file.
 */
#include "app/remote/ReceiveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/SafeFile.h"

namespace orv::app::remote {

namespace {

std::string StoreError(const char* what, int code) {
    return std::string("Cannot store the network sent by the server: ") + what + " (" + std::strerror(code) + ").";
}

}  // namespace

ReceiveFile::ReceiveFile() = default;

ReceiveFile::~ReceiveFile() { Discard(); }

bool ReceiveFile::Begin(std::uint32_t, std::string& error) {
    Discard();
    m_folder = std::make_unique<files::PrivateTempFolder>();
    if (!m_folder->IsOpen()) {
        // Saved first, because the cleanup in reset() may change errno.
        const int code = errno;
        m_folder.reset();
        error = StoreError("no private folder in the temporary directory", code);
        return false;
    }
    const std::string path = m_folder->Path(kReceiveFileName);
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        const int code = errno;
        Discard();
        error = StoreError("the file cannot be created", code);
        return false;
    }
    m_path = path;
    return true;
}

bool ReceiveFile::Write(const char* data, std::size_t size, std::string& error) {
    if (m_fd < 0) {
        error = StoreError("the file is not open", EBADF);
        return false;
    }
    while (size > 0) {
        // write may take less than asked: if 1000 of 4096 bytes go out, the next turn sends the
        // other 3096.
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            Discard();
            error = StoreError("the file cannot be written", code);
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool ReceiveFile::Close(std::string& error) {
    // Already closed: succeeds again while the file is kept, fails when there is none.
    if (m_fd < 0) return !m_path.empty();
    const int rc = ::close(m_fd);
    // Cleared before the error check, so that Discard does not close the same descriptor twice.
    m_fd = -1;
    if (rc != 0 && errno != EINTR) {
        const int code = errno;
        Discard();
        error = StoreError("the file cannot be completed", code);
        return false;
    }
    return true;
}

void ReceiveFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_folder.reset();  // the folder goes with the file
}

}  // namespace orv::app::remote
