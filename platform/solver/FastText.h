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

// printf("%*.*f") without the locale. Values that fit are scaled to an integer
// and written digit by digit (halves round away from zero).
inline void AppendFixed(std::string& out, double v, int precision, int width) {
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    char buf[400];
    if (v == 0.0) v = 0.0;  // no "-0.000"
    if (precision >= 0 && precision <= 9 && v > -1e15 && v < 1e15) {
        const double scaled = v * kScale[precision];
        long long q = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        const bool negative = q < 0;
        unsigned long long u = negative ? 0ull - static_cast<unsigned long long>(q) : static_cast<unsigned long long>(q);
        char* end = buf + sizeof buf;
        char* p = end;
        for (int d = 0; d < precision; ++d) {
            *--p = static_cast<char>('0' + u % 10);
            u /= 10;
        }
        if (precision > 0) *--p = '.';
        do {
            *--p = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (negative) *--p = '-';
        AppendPadded(out, p, end, width);
        return;
    }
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
