// The "Names x Sensitivity" graph data file.
#include "analysis/GraphDataFile.h"

#include "platform/files/SafeFile.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::analysis {

std::string GraphName(const std::string& name) {
    std::string out = name.substr(0, std::min(name.size(), kGraphNameWidth));
    for (char& c : out)
        if (c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';  // control characters could break the lines of the file
    return out;
}

void RankGraphEntries(std::vector<GraphEntry>& entries) {
    // a key that is not a number ranks last (and keeps the ordering strict)
    auto key = [](const GraphEntry& e) {
        return std::isnan(e.key) ? -std::numeric_limits<double>::infinity() : e.key;
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const GraphEntry& a, const GraphEntry& b) { return key(a) > key(b); });
}

std::string FormatGraphDataFile(const std::vector<GraphEntry>& entries, std::size_t maxEntries) {
    const std::size_t count =
        maxEntries == 0 ? entries.size() : std::min(entries.size(), maxEntries);
    std::string out = "Names x Sensitivity\n";
    for (std::size_t i = 0; i < count; ++i) {
        out += GraphName(entries[i].name);
        // the stream's default notation for doubles: %g with six significant digits
        out += Format("\t%zu\t%g\n", i + 1, entries[i].value);
    }
    out += Format("F\t%zu\t0.0\n", count + 1);
    return out;
}

bool WriteGraphDataFile(const char* path, const std::vector<GraphEntry>& entries,
                        std::size_t maxEntries) {
    if (path == nullptr || *path == '\0')
        return false;
    return files::WriteFileReplacing(path, FormatGraphDataFile(entries, maxEntries), nullptr,
                                     files::kOwnerOnly);
}

}  // namespace orv::analysis
