// Files the analyses write for other parts of the program (graph data files): created
// exclusively with owner-only permissions, never at a guessed name.
#pragma once

#include <string>
#include <string_view>

namespace orv::analysis {

// Writes `bytes` to a new file created exclusively (mode 0600) in the folder of `path`,
// flushes it and renames it over `path`, so `path` ends up holding exactly these bytes,
// readable by the owner only, and a reader never sees half a file. `path` may name an
// existing regular file (it is replaced) or nothing; a folder, device or other special
// file is refused. False on any failure; `path` is then untouched.
bool WriteOwnerOnlyFile(const std::string& path, std::string_view bytes);

}  // namespace orv::analysis
