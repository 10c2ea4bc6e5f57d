// A folder only the owner can enter (mode 0700, made with mkdtemp in the user's temporary
// folder), for files the solver library writes by name: nobody else can plant a file or a
// link at a name inside it. The folder and what is in it go when the object goes.
#pragma once

#include <cstddef>
#include <string>

namespace orv::analysis {

class PrivateFolder {
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // False when the folder could not be made.
    bool IsOpen() const { return !m_path.empty(); }
    // The path of `name` inside the folder; empty when the folder could not be made.
    std::string Path(const char* name) const;

private:
    std::string m_path;
};

// Reads a whole file of at most maxBytes bytes; false when it cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Copies a file the solver wrote into `to` (owner-only, replacing a regular file there, see
// WriteOwnerOnlyFile). False when either side fails; `to` is then untouched.
bool CopyToOwnerOnlyFile(const std::string& from, const std::string& to);

}  // namespace orv::analysis
