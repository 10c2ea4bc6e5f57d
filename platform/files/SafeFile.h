// Files written and read so that a failure never leaves half a file or follows what it
// should not: a new file is written under a temporary name created exclusively in the target's
// folder and renamed over the target only when complete; whole files are read only when they
// are regular files within a size bound; private temporary folders are mode 0700.
// Standard library and POSIX only, for every layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace orv::files {

// What becomes of a symbolic link at the target path.
enum class LinkAtTarget {
    Replace,  // the link itself is replaced by the new file; the file it named stays
    Refuse,   // nothing is written
    Follow,   // the file the link names is replaced; the link stays
};

struct ReplaceOptions {
    // The new file's permission bits are 0600 whatever was there; otherwise an existing
    // target's bits are kept and a new file gets 0666 less the umask.
    bool ownerOnly = false;
    LinkAtTarget link = LinkAtTarget::Replace;
    // A folder, device, pipe or socket at the target is refused before anything is written
    // (otherwise only the rename decides).
    bool refuseSpecial = true;
    // An existing target the user may not write is left as it is, even where the folder
    // would allow replacing it.
    bool refuseReadOnly = false;
    // The new file reaches the disk before the rename. False skips that wait for a file that
    // replaces nothing (an existing target is always synced first).
    bool syncNewFile = true;
};

// The options of a file only its owner may read: mode 0600, and a link, folder or other
// special file at the path is refused.
inline constexpr ReplaceOptions kOwnerOnly{.ownerOnly = true, .link = LinkAtTarget::Refuse};

// The options of a path the user names (a document, an exported case, a solution file): a
// symbolic link at the path is replaced by the new file and the file it named stays as it
// was; a folder, device, pipe or socket there is refused before anything is written. The
// program's own temporary and graph files use kOwnerOnly, which refuses links.
inline constexpr ReplaceOptions kUserChosenPath{.link = LinkAtTarget::Replace, .refuseSpecial = true};

// A file being written beside its target. Bytes go to a temporary file created exclusively
// in the target's folder; Commit() flushes it to disk and renames it over the target. Until
// then the target is untouched, and a temporary file not committed is removed.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& path, const ReplaceOptions& options = {});
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the temporary file could not be made (Error() says why).
    bool IsOpen() const { return m_fd >= 0; }
    // Appends bytes; false (and the file is spoilt) on any failure. When the file is to be
    // synced, the disk writes of what is written start in steps, before Commit() waits for them.
    bool Write(std::string_view bytes);
    // A stdio stream on the temporary file, for writers that need one; null when not open.
    // Owned by this object; Commit() flushes and closes it.
    std::FILE* Stream();
    // Flushes, syncs and renames over the target. False leaves the target untouched and no
    // temporary file.
    bool Commit();
    // The message of the first failure, empty when there was none.
    const std::string& Error() const { return m_error; }

private:
    void Fail(const std::string& message);
    void Discard();
    void StartWriteback();
    void StopWriteback();

    std::string m_target;
    std::string m_temporary;
    std::string m_replaces;  // the regular file the rename replaces, if any
    int m_fd = -1;
    std::FILE* m_stream = nullptr;
    bool m_sync = true;
    std::uint64_t m_written = 0;        // bytes written through Write()
    std::uint64_t m_writebackFrom = 0;  // bytes handed to the writeback thread
    struct Writeback;
    std::unique_ptr<Writeback> m_writeback;
    bool m_failed = false;
    std::string m_error;
};

// Writes bytes to path through a ReplacingFile. False with a message in *error (when given)
// on any failure; path is then as it was and no temporary file remains.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                        const ReplaceOptions& options = {});

// Why a whole file could not be read.
enum class ReadFailure { None, CannotOpen, NotRegular, TooLarge, CannotRead };

struct ReadError {
    ReadFailure failure = ReadFailure::None;
    int code = 0;  // errno, where there was one
    std::string message;
};

// The whole regular file at path, at most limit bytes. The open does not block, so a named
// pipe or a device is refused rather than waited on, as is a folder. False (bytes empty) with
// the reason in *error (when given) otherwise.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::size_t limit,
                     ReadError* error = nullptr);

// A folder only the owner can enter (mode 0700, made with mkdtemp in the user's temporary
// folder): nobody else can plant a file or a link at a name inside it. The folder and what
// is in it go when the object goes.
class PrivateTempFolder {
public:
    PrivateTempFolder();
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // False when the folder could not be made.
    bool IsOpen() const { return !m_path.empty(); }
    // The folder's own path; empty when it could not be made.
    const std::string& Root() const { return m_path; }
    // The path of `name` inside the folder; empty when the folder could not be made.
    std::string Path(const char* name) const;

private:
    std::string m_path;
};

}  // namespace orv::files
