#include "model/DocumentFile.h"

#include "model/IPowerSystem.h"
#include "platform/text/Format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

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

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error) {
    if (path.empty()) {
        SetError(error, "No file name was given.");
        return false;
    }
    std::string pattern = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, Format("The folder cannot be written (%s).", std::strerror(errno)));
        return false;
    }

    bool ok = true;
    int failure = 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            failure = n < 0 ? errno : EIO;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (ok) {
        // The new file keeps the permissions of the one it replaces.
        struct stat st {};
        const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777)
                                                            : (0666 & ~CurrentUmask());
        ::fchmod(fd, mode);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temp.data(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        std::remove(temp.data());
        SetError(error, Format("The file cannot be written (%s).", std::strerror(failure)));
    }
    return ok;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error,
                   std::size_t limit) {
    bytes.clear();
    // Non-blocking, so that a named pipe or a device is refused below instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        SetError(error, Format("The file cannot be opened (%s).", std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, "The file cannot be read.");
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        ::close(fd);
        SetError(error, "The file is too large to be a document.");
        return false;
    }
    // Read to the end whatever the size said, within the limit.
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int failure = errno;
            ::close(fd);
            bytes.clear();
            SetError(error, Format("The file cannot be read (%s).", std::strerror(failure)));
            return false;
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            bytes.clear();
            SetError(error, "The file is too large to be a document.");
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

std::vector<std::uint8_t> WriteDocument(IPowerSystem& model) {
    Archive ar;
    model.Serialize(ar);
    return ar.TakeBuffer();
}

bool SaveDocument(IPowerSystem& model, const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = WriteDocument(model);
    } catch (const std::bad_alloc&) {
        SetError(error, "There is not enough memory to write the document.");
        return false;
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return false;
    }
    return WriteFileReplacing(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool LoadDocument(IPowerSystem& model, const std::uint8_t* data, std::size_t size, std::string* error) {
    try {
        Archive ar(data, size);
        model.Serialize(ar);
        return true;
    } catch (const std::bad_alloc&) {
        SetError(error, "There is not enough memory to read the document.");
    } catch (const std::exception& e) {
        SetError(error, e.what());
    }
    return false;
}

bool LoadDocument(IPowerSystem& model, const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    return LoadDocument(model, bytes.data(), bytes.size(), error);
}

}  // namespace orv
