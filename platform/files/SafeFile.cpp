/*
 * Replaces files through a temporary sibling and reads whole files within a bound. The
 * ReplacingFile constructor settles the target and creates the sibling; Write() or Stream() fills
 * it, and Commit() flushes, syncs if m_sync is set, closes and renames, in that order. The first
 * failure sticks in m_failed, after which these calls refuse to go on, and Discard() closes what
 * is open and unlinks what was not renamed. A helper thread may share m_fd, so it is joined before
 * the descriptor is closed.
 */
#include "platform/files/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::files {

namespace {

// "a/b" gives "a", "b" gives "." and "/b" gives "/", so the result can be used as a folder in each
// case.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary sibling of a target: ".NAME.XXXXXX" in the same folder, the name cut so that
// the whole stays within the folder's longest file name.
std::string TemporaryPattern(const std::string& target) {
    const std::string folder = FolderOf(target);
    std::string name = NameOf(target);
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or there is no fixed limit; NAME_MAX then stands in.
    const std::size_t limit = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
    constexpr std::size_t kAdded = 8;  // "." before, ".XXXXXX" after
    // With a limit of 255, a name of 250 bytes is cut to 247, and the 8 added bytes bring it to
    // exactly 255.
    if (name.size() + kAdded > limit)
        name.resize(limit > kAdded ? limit - kAdded : 0);
    return folder + "/." + name + ".XXXXXX";
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string Because(const char* what, int code) {
    return std::string(what) + " (" + std::strerror(code) + ").";
}

std::string CannotWrite(int code) { return Because("The file cannot be written", code); }

}  // namespace

// ---- ReplacingFile ----

ReplacingFile::ReplacingFile(const std::string& path, const ReplaceOptions& options) {
    if (path.empty()) {
        Fail("No file name was given.");
        return;
    }
    // NameOf() would be empty for such a path, leaving no file to rename to.
    if (path.back() == '/') {
        Fail(CannotWrite(EISDIR));
        return;
    }
    m_target = path;
    struct stat st {};
    // lstat looks at the link itself, where stat would report the file behind it.
    const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (isLink && options.link == LinkAtTarget::Refuse) {
        Fail("The file cannot be written (it is a symbolic link).");
        return;
    }
    if (isLink && options.link == LinkAtTarget::Follow) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            m_target = resolved;
    }

    // stat follows links, so if m_target is still a link, st now describes the file it names; a
    // link that leads nowhere counts as not existing.
    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && options.refuseSpecial) {
        Fail(S_ISDIR(st.st_mode) ? CannotWrite(EISDIR)
                                 : std::string("The file cannot be written (it is not a regular file)."));
        return;
    }
    if (exists && options.refuseReadOnly && ::access(m_target.c_str(), W_OK) != 0) {
        Fail(CannotWrite(errno));
        return;
    }

    std::string pattern = TemporaryPattern(m_target);
    // mkostemp writes the chosen name over the X's in pattern. The sibling lies in the target's
    // folder because rename cannot cross file systems.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // exclusive, mode 0600
    if (fd < 0) {
        Fail(Because("The folder cannot be written", errno));
        return;
    }
    m_fd = fd;
    // Set only once the file has been created, so Discard() cannot unlink a name this object did
    // not make.
    m_temporary = pattern;
    m_sync = exists || options.syncNewFile;
    // Left empty for a link, so the writeback thread has no old file whose cache it should drop.
    if (exists && !isLink)
        m_replaces = m_target;

    mode_t mode = S_IRUSR | S_IWUSR;
    if (!options.ownerOnly)
        mode = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
    // The sibling starts at 0600 and fchmod ignores the umask, which is why the umask is taken off
    // by hand above. After a failure here m_fd stays open until Discard(), but m_failed already
    // blocks writing and committing.
    if (::fchmod(m_fd, mode) != 0)
        Fail(CannotWrite(errno));
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Fail(const std::string& message) {
    // Later errors are often consequences of the first, so its message is kept.
    if (!m_failed)
        m_error = message;
    m_failed = true;
}

void ReplacingFile::Discard() {
    // The thread uses the descriptor's number, which the system may hand to another file once it
    // is closed, so the thread must end first. Every member is reset below, which makes a second
    // call, such as the destructor's after Commit(), do nothing.
    StopWriteback();
    if (m_stream != nullptr)
        std::fclose(m_stream);
    else if (m_fd >= 0)
        ::close(m_fd);
    m_stream = nullptr;
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool ReplacingFile::Write(std::string_view bytes) {
    if (m_fd < 0 || m_failed)
        return false;
    // Bytes still in the stdio buffer were written earlier and must reach the file before these,
    // or the two would change places.
    if (m_stream != nullptr && std::fflush(m_stream) != 0) {
        Fail(CannotWrite(errno));
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 sets no errno and would loop for ever if retried, so it counts as an I/O
        // error. A short write is normal: the loop goes on with the rest.
        if (n <= 0) {
            Fail(CannotWrite(n < 0 ? errno : EIO));
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        m_written += static_cast<std::uint64_t>(n);
    }
    StartWriteback();
    return true;
}

// Starts the disk writes of what is written so far, on a thread of its own, so that they
// run while the rest is being made; Commit() still syncs the whole file. First it drops the
// cached pages of the file to be replaced, which the rename would otherwise free.
struct ReplacingFile::Writeback {
    Writeback(int fd, std::string replaced) : fd(fd), replaced(std::move(replaced)) {}

    void Run() {
        // Done before the mutex is taken, so Write() can go on announcing bytes meanwhile.
        DropCache();
        std::uint64_t from = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // The stop flag wins over waiting bytes; what is then not started is left to the fsync
            // in Commit().
            wake.wait(lock, [&] { return stop || ready > from; });
            if (stop)
                return;
            const std::uint64_t to = ready;
            // Released during the system call so that Write() does not wait for the disk. If ready
            // grows from 262144 to 786432 meanwhile, the next round starts 524288 bytes from
            // offset 262144.
            lock.unlock();
#ifdef SYNC_FILE_RANGE_WRITE
            ::sync_file_range(fd, static_cast<off_t>(from), static_cast<off_t>(to - from),
                              SYNC_FILE_RANGE_WRITE);
#endif
            from = to;
            lock.lock();
        }
    }

    void DropCache() const {
        if (replaced.empty())
            return;
        // The path may name something else by now: O_NOFOLLOW refuses a link, O_NONBLOCK keeps a
        // pipe from blocking, and the fstat below lets only a regular file through.
        const int old = ::open(replaced.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (old < 0)
            return;
        struct stat st {};
        if (::fstat(old, &st) == 0 && S_ISREG(st.st_mode))
            ::posix_fadvise(old, 0, 0, POSIX_FADV_DONTNEED);
        ::close(old);
    }

    void Stop() {
        {
            // Changing the flag under the mutex keeps it from falling between the thread's test
            // and its sleep, where the notification would be lost.
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_one();
        // Destroying a std::thread that has not been joined ends the program.
        thread.join();
    }

    const int fd;
    const std::string replaced;  // the existing target, empty when there is none
    std::mutex mutex;
    std::condition_variable wake;
    std::uint64_t ready = 0;  // bytes written, to be started
    bool stop = false;
    std::thread thread;
};

void ReplacingFile::StartWriteback() {
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr std::uint64_t kStep = 256 * 1024;
    // Writes of 100 KiB start the disk at 300 KiB, then at 600 KiB, the first total at least 256
    // KiB further on. Bytes sent through Stream() are not counted in m_written.
    if (!m_sync || m_written - m_writebackFrom < kStep)
        return;
    m_writebackFrom = m_written;
    if (!m_writeback) {
        auto writeback = std::make_unique<Writeback>(m_fd, m_replaces);
        try {
            // The thread holds a plain pointer to the Writeback, which stays valid when the
            // unique_ptr moves below. m_writeback is set only when a thread runs, so
            // StopWriteback() has one to join; after a failed start the next step tries again.
            writeback->thread = std::thread([w = writeback.get()] { w->Run(); });
        } catch (const std::system_error&) {
            return;  // no thread: the sync in Commit() does it all
        }
        m_writeback = std::move(writeback);
    }
    {
        std::lock_guard<std::mutex> lock(m_writeback->mutex);
        m_writeback->ready = m_written;
    }
    m_writeback->wake.notify_one();
#endif
}

void ReplacingFile::StopWriteback() {
    if (m_writeback)
        m_writeback->Stop();
    m_writeback.reset();
}

std::FILE* ReplacingFile::Stream() {
    if (m_fd < 0 || m_failed)
        return nullptr;
    if (m_stream == nullptr) {
        // From here the stream owns the descriptor: fclose closes both, so m_fd must not be closed
        // as well. If fdopen fails, the descriptor stays with this object.
        m_stream = ::fdopen(m_fd, "wb");
        if (m_stream == nullptr)
            Fail(CannotWrite(errno));
    }
    return m_stream;
}

bool ReplacingFile::Commit() {
    if (m_fd < 0 || m_failed) {
        Discard();
        return false;
    }
    StopWriteback();
    bool ok = true;
    // ferror also catches an earlier error that the user of the stream did not notice.
    if (m_stream != nullptr && (std::fflush(m_stream) != 0 || std::ferror(m_stream) != 0)) {
        Fail(CannotWrite(errno != 0 ? errno : EIO));
        ok = false;
    }
    // fsync sees only what the kernel holds, so it has to follow the fflush.
    if (ok && m_sync && ::fsync(m_fd) != 0) {
        Fail(CannotWrite(errno));
        ok = false;
    }
    // Closed before the rename because close can still report a failed write. Both members are
    // cleared whatever the result, so Discard() does not close twice.
    const int closed = m_stream != nullptr ? std::fclose(m_stream) : ::close(m_fd);
    m_stream = nullptr;
    m_fd = -1;
    if (ok && closed != 0) {
        Fail(CannotWrite(errno));
        ok = false;
    }
    if (ok && std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail(CannotWrite(errno));
        ok = false;
    }
    // The temporary name is gone after the rename, so Discard() must not unlink it.
    if (ok)
        m_temporary.clear();
    Discard();
    return ok;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error,
                        const ReplaceOptions& options) {
    ReplacingFile file(path, options);
    // If the constructor failed, Write() returns false and Error() still holds its message. Empty
    // bytes are valid and make an empty file.
    const bool ok = file.Write(bytes) && file.Commit();
    if (!ok && error != nullptr)
        *error = file.Error();
    return ok;
}

// ---- reading ----

namespace {

bool Refuse(ReadError* error, ReadFailure failure, int code, std::string message) {
    if (error != nullptr)
        *error = ReadError{failure, code, std::move(message)};
    return false;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, std::size_t limit, ReadError* error) {
    bytes.clear();
    if (error != nullptr)
        *error = ReadError{};
    // Non-blocking, so that a named pipe or a device is refused below instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int code = errno;
        return Refuse(error, ReadFailure::CannotOpen, code, Because("The file cannot be opened", code));
    }
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Refuse(error, ReadFailure::NotRegular, 0, "The file cannot be read.");
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return Refuse(error, ReadFailure::TooLarge, 0, "The file is too large.");
    }
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end whatever the size said, within the limit.
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            bytes.clear();
            return Refuse(error, ReadFailure::CannotRead, code, Because("The file cannot be read", code));
        }
        if (n == 0)
            break;
        // Tested again because the file can grow, or report a size smaller than its content.
        // Exactly limit bytes pass; one more is refused and what was read is dropped.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            bytes.clear();
            return Refuse(error, ReadFailure::TooLarge, 0, "The file is too large.");
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// ---- PrivateTempFolder ----

namespace {

std::string UserTemporaryFolder() {
    std::error_code ec;
    // The error_code form reports a missing folder without throwing; /tmp then serves.
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec || dir.empty())
        dir = "/tmp";
    return dir.string();
}

}  // namespace

PrivateTempFolder::PrivateTempFolder() {
    std::string pattern = UserTemporaryFolder() + "/orvessa-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)  // mode 0700
        m_path = pattern;
}

PrivateTempFolder::~PrivateTempFolder() {
    if (m_path.empty())
        return;
    std::error_code ec;
    // A destructor must not throw, so a failed removal is ignored.
    std::filesystem::remove_all(m_path, ec);
}

std::string PrivateTempFolder::Path(const char* name) const {
    if (m_path.empty() || name == nullptr)
        return std::string();
    return m_path + "/" + name;
}

}  // namespace orv::files
