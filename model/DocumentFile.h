// Diagram documents and other model files on disk.
//
// Files are replaced safely: the new content goes to a temporary file in the target's folder
// and is renamed over the target only when all of it was written, so a failed save never
// destroys the previous file.
#pragma once

#include "model/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class IPowerSystem;

// A document whose format version this program does not read. Its text is the message for
// the user.
class DocumentVersionError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// Documents larger than this are refused before they are read.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{256} << 20;

// Writes the bytes to a temporary file beside path, then renames it over path. The file
// keeps the permissions of the one it replaces. False with a message in *error (when given)
// on any failure; the previous file is then left as it was and no temporary file remains.
bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error);

// The whole file, at most limit bytes; false with a message otherwise.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error,
                   std::size_t limit = kMaxDocumentBytes);

// The model's document as bytes; an element that cannot be written raises an exception.
std::vector<std::uint8_t> WriteDocument(IPowerSystem& model);

// Saves the model's document to path (replacing it safely). False with a message otherwise.
bool SaveDocument(IPowerSystem& model, const std::string& path, std::string* error);

// Reads the document at path into the model. On any failure the model is unchanged and
// *error holds the message ("Old file format." for another format version).
bool LoadDocument(IPowerSystem& model, const std::string& path, std::string* error);
bool LoadDocument(IPowerSystem& model, const std::uint8_t* data, std::size_t size, std::string* error);

}  // namespace orv
