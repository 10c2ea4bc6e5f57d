// Locale-free number text appended to a buffer (std::to_chars), for the large
// result files.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>

namespace orv::solver {

inline void AppendPadded(std::string& out, const char* b, const char* e, int width) {
    for (int pad = width - static_cast<int>(e - b); pad > 0; --pad) out.push_back(' ');
    out.append(b, e);
}

// printf("%*.*f") without the locale.
inline void AppendFixed(std::string& out, double v, int precision, int width) {
    char buf[400];
    if (v == 0.0) v = 0.0;  // no "-0.000"
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (r.ec != std::errc()) {
        const char* bad = "0";
        AppendPadded(out, bad, bad + 1, width);
        return;
    }
    AppendPadded(out, buf, r.ptr, width);
}

// printf("%.*g") without the locale.
inline void AppendGeneral(std::string& out, double v, int precision) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    out.append(buf, r.ec == std::errc() ? r.ptr : buf);
}

inline void AppendInt(std::string& out, long long v, int width) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    AppendPadded(out, buf, r.ptr, width);
}

// Writes the whole buffer to `path`; removes a partial file on failure.
inline bool WriteWholeFile(const char* path, const std::string& text) {
    if (!path || !*path) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    if (!(ok && closed)) {
        std::remove(path);
        return false;
    }
    return true;
}

} // namespace orv::solver
