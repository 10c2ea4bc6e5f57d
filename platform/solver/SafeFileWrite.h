// Writing a file so that the target is either the complete new file or left as
// it was: the text goes to a temporary file created exclusively in the same
// folder, which replaces the target only when it is whole.
#pragma once

#include <cstdio>
#include <string>

namespace orv::solver {

class SafeFileWrite {
public:
    // Creates the temporary file beside `path`. Check Stream() for null.
    explicit SafeFileWrite(const char* path);
    ~SafeFileWrite();  // discards the temporary file unless committed
    SafeFileWrite(const SafeFileWrite&) = delete;
    SafeFileWrite& operator=(const SafeFileWrite&) = delete;

    FILE* Stream() const { return file_; }
    // Flushes, syncs and renames the temporary file over the target (keeping an
    // existing target's permissions). False leaves the target untouched.
    bool Commit();

private:
    void Discard();

    std::string target_;
    std::string temp_;
    FILE* file_ = nullptr;
};

// Writes the whole buffer to `path` through SafeFileWrite.
bool WriteFileSafely(const char* path, const std::string& text);

} // namespace orv::solver
