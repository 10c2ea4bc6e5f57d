// Writing a whole file so that readers see either the old file or the complete new one.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` to a new temporary file in the folder of `path` (created exclusively),
// flushes it to disk and renames it over `path`. An existing file keeps its permission
// bits; a new one gets the usual ones (0666 less the umask). An existing file that is not
// writable, or is not a regular file, is refused. False on any failure, after removing the
// temporary file; `path` is then untouched.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace orv
