// Diagram documents on disk.
//
// Documents are replaced safely (platform/files/SafeFile.h): the new content goes to a
// temporary file in the target's folder and is renamed over the target only when all of it
// was written, so a failed save never destroys the previous file.
#pragma once

#include "model/Archive.h"
#include "platform/files/SafeFile.h"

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

// How the model's files (documents, exported cases) replace an existing file: the rule of
// every path the user names (its permissions are kept, a link at the path is replaced, and
// a folder, device, pipe or socket there is refused with a message).
inline constexpr files::ReplaceOptions kModelFileReplace = files::kUserChosenPath;

// The model's document as bytes; an element that cannot be written raises an exception.
std::vector<std::uint8_t> WriteDocument(IPowerSystem& model);

// Saves the model's document to path (replacing it safely). False with a message otherwise.
bool SaveDocument(IPowerSystem& model, const std::string& path, std::string* error);

// Reads the document at path into the model. On any failure the model is unchanged and
// *error holds the message ("Old file format." for another format version).
bool LoadDocument(IPowerSystem& model, const std::string& path, std::string* error);
bool LoadDocument(IPowerSystem& model, const std::uint8_t* data, std::size_t size, std::string* error);

}  // namespace orv
