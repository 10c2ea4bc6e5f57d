/*
 * Builds the new content in a hidden temporary file and swaps it in with a rename. The constructor
 * resolves the target and opens the stream, the caller writes to it, and Commit makes the result
 * visible. Leaving without a successful Commit removes the temporary file through the destructor.
 */
#include "platform/solver/SafeFileWrite.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::solver {

namespace {

// The file a path finally names (a symbolic link is followed, so the link stays).
std::string ResolveTarget(const char* path) {
    struct stat st {};
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(path, buf)) return buf;
    }
    return path;
}

// The mask can only be read by setting it, so it is cleared and put back at once.
mode_t CurrentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

} // namespace

SafeFileWrite::SafeFileWrite(const char* path) {
    if (!path || !*path) return;
    target_ = ResolveTarget(path);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return;  // a folder, a device
    const size_t slash = target_.rfind('/');
    // The slash is kept, so "/a/b.txt" gives "/a/" and a bare name gives an empty prefix, the
    // working directory. Sharing the target's folder keeps the rename within one directory.
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    std::string name = folder + ".orvtmp-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return;
    temp_ = name;
    // mkostemp makes the file 0600; give it the target's mode or the default one.
    const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777)
                                                          : (0666 & ~CurrentUmask());
    ::fchmod(fd, mode);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        Discard();
    }
}

SafeFileWrite::~SafeFileWrite() { Discard(); }

void SafeFileWrite::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool SafeFileWrite::Commit() {
    if (!file_) return false;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (ok) ok = ::fsync(::fileno(file_)) == 0;
    // Closing happens even after a failed flush, and its result counts too. Clearing file_ next
    // keeps Discard from closing twice.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!(ok && closed) || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    // The temporary name no longer exists after the rename; emptying it leaves the destructor
    // nothing to unlink.
    temp_.clear();
    return true;
}

bool WriteFileSafely(const char* path, const std::string& text) {
    SafeFileWrite out(path);
    FILE* f = out.Stream();
    if (!f) return false;
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) return false;
    return out.Commit();
}

} // namespace orv::solver
