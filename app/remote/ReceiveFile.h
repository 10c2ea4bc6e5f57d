// The file the server's network document is written to while it arrives: created
// exclusively, owner-only, as ObtainedFromRemoteSolver.kq inside a private folder of the
// user's temporary directory, and removed with its folder when discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/remote/RemoteStream.h"

namespace orv::files {
class PrivateTempFolder;
}

namespace orv::app::remote {

inline constexpr const char* kReceiveFileName = "ObtainedFromRemoteSolver.kq";

class ReceiveFile final : public IDocumentStore {
public:
    ReceiveFile();
    ~ReceiveFile() override;
    ReceiveFile(const ReceiveFile&) = delete;
    ReceiveFile& operator=(const ReceiveFile&) = delete;

    // IDocumentStore: a new file (any earlier one is discarded first), then its bytes.
    bool Begin(std::uint32_t size, std::string& error) override;
    bool Write(const char* data, std::size_t size, std::string& error) override;

    // Closes the file and keeps it for reading; false when the bytes did not all reach it.
    bool Close(std::string& error);
    // Closes and removes the file and its folder.
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    // The file's path, empty when there is none.
    const std::string& Path() const { return m_path; }

private:
    std::unique_ptr<files::PrivateTempFolder> m_folder;
    std::string m_path;
    int m_fd = -1;
};

}  // namespace orv::app::remote
