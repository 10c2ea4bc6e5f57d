/*
 * Replaces a file's contents by writing a temporary file in the same folder and renaming it over
 * the target once the earlier steps have succeeded. The shared folder matters because rename does
 * not work across file systems. A failure after the temporary file is created removes it again and
 * leaves the old contents in place.
 */
#include "platform/report/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace orv {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than offered, so the loop drops what was taken and offers the
        // rest.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a file of a fresh name beside `path`; returns its descriptor or -1.
int CreateTemporary(const std::string& folder, const std::string& base, std::string& name) {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                           static_cast<std::uint64_t>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFULL));
        name = folder + "." + base + suffix + ".tmp";
        // O_EXCL makes open fail when the name is taken; that failure leads to another name, while
        // other errors end the attempts.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return false;
    // A file we may not write stays as it is, even though the folder would let us replace it.
    if (exists && ::access(path.c_str(), W_OK) != 0) return false;

    std::string temporary;
    const int fd = CreateTemporary(folder, base, temporary);
    if (fd < 0) return false;

    bool ok = WriteAll(fd, bytes);
    // The new file got its mode from 0666 and the umask, so the old permission bits are copied
    // before it takes over the name.
    if (ok && exists) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    // Flushed before the rename, so that a crash does not leave the name on contents that never
    // reached the disk.
    if (ok) ok = ::fsync(fd) == 0;
    // Closed after a failure too, and a close error counts because a delayed write error can first
    // appear there.
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace orv
