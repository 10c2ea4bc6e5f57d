// Private folders for the files the solver writes.
#include "analysis/PrivateFolder.h"

#include "analysis/OwnerOnlyFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace orv::analysis {

namespace {

// Largest file the solver writes that is copied to the caller's path.
constexpr std::size_t kMaxCopiedFile = std::size_t{1} << 30;

std::string TemporaryFolder() {
    // The error_code overload reports failure without throwing, and /tmp then serves as the
    // fallback.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec || dir.empty())
        dir = "/tmp";
    return dir.string();
}

}  // namespace

PrivateFolder::PrivateFolder() {
    std::string pattern = TemporaryFolder() + "/orvessa-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    // m_path is set only on success, and its being empty is what marks a folder that was not made.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr)  // mode 0700
        m_path = name.data();
}

PrivateFolder::~PrivateFolder() {
    if (m_path.empty())
        return;
    std::error_code ec;
    // Errors are dropped on purpose: an exception leaving a destructor would end the program.
    std::filesystem::remove_all(m_path, ec);
}

std::string PrivateFolder::Path(const char* name) const {
    if (m_path.empty() || name == nullptr)
        return std::string();
    return m_path + "/" + name;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"),
                                                     &std::fclose);
    if (!f)
        return false;
    char buffer[64 * 1024];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        // Checked before appending, so bytes never grows past maxBytes; a file of exactly maxBytes
        // is accepted. On refusal, bytes keeps the part read so far.
        if (bytes.size() + n > maxBytes)
            return false;
        bytes.append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    return std::ferror(f.get()) == 0;
}

bool CopyToOwnerOnlyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    // The source is read completely before the target is touched.
    return ReadWholeFile(from, bytes, kMaxCopiedFile) && WriteOwnerOnlyFile(to, bytes);
}

}  // namespace orv::analysis
