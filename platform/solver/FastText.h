// Locale-free number text appended to a buffer (std::to_chars), for the large
// result files.
#pragma once

#include "platform/files/SafeFile.h"
#include "platform/solver/Parallel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace orv::solver {

inline void AppendPadded(std::string& out, const char* b, const char* e, int width) {
    // The bound keeps the length visibly small for the optimiser.
    const size_t len = std::min<size_t>(static_cast<size_t>(e - b), 400);
    if (width > static_cast<int>(len)) out.append(static_cast<size_t>(width) - len, ' ');
    out.append(b, len);
}

// Writes the scaled integer u as digits ending just before `end`, the last
// `precision` of them after a point, two digits a step; returns the first.
inline char* PutScaledDigits(char* end, unsigned long long u, int precision) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = end;
    auto pair = [&p](unsigned r) {
        p -= 2;
        p[0] = kPairs[2 * r];
        p[1] = kPairs[2 * r + 1];
    };
    int d = 0;
    for (; d + 2 <= precision; d += 2) {
        pair(static_cast<unsigned>(u % 100));
        u /= 100;
    }
    if (d < precision) {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    if (precision > 0) *--p = '.';
    for (; u >= 100; u /= 100) pair(static_cast<unsigned>(u % 100));
    if (u >= 10)
        pair(static_cast<unsigned>(u));
    else
        *--p = static_cast<char>('0' + u);
    return p;
}

// printf("%*.*f") without the locale. Values that fit are scaled to an integer
// and written digit by digit (halves round away from zero).
inline void AppendFixed(std::string& out, double v, int precision, int width) {
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    char buf[400];
    if (v == 0.0) v = 0.0;  // no "-0.000"
    // The scaled value must fit the integer; larger ones go to to_chars.
    if (precision >= 0 && precision <= 9 && v > -1e15 && v < 1e15 &&
        std::fabs(v * kScale[precision]) < 1e18) {
        const double scaled = v * kScale[precision];
        long long q = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        const bool negative = q < 0;
        unsigned long long u = negative ? 0ull - static_cast<unsigned long long>(q) : static_cast<unsigned long long>(q);
        char* end = buf + sizeof buf;
        char* p = PutScaledDigits(end, u, precision);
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

// A growing text buffer written through a raw cursor: callers reserve room for
// a line (Room) and then put characters and numbers without further checks.
class TextBuffer {
public:
    explicit TextBuffer(size_t expected) { m_text.resize(expected > 4096 ? expected : 4096); }
    void Room(size_t n) {
        if (m_pos + n > m_text.size()) m_text.resize((m_pos + n) * 2);
    }
    void Put(char c) { m_text[m_pos++] = c; }
    void Put(const char* s) {
        while (*s) m_text[m_pos++] = *s++;
    }
    // printf("%*.*f"): scaled to an integer when it fits (halves away from zero).
    void Fixed(double v, int precision, int width) {
        static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        char buf[64];
        char* end = buf + sizeof buf;
        char* p = end;
        if (v == 0.0) v = 0.0;
        if (precision >= 0 && precision <= 9 && v > -1e15 && v < 1e15 &&
            std::fabs(v * kScale[precision]) < 1e18) {
            const double scaled = v * kScale[precision];
            const long long q = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
            const bool negative = q < 0;
            unsigned long long u = negative ? 0ull - static_cast<unsigned long long>(q)
                                            : static_cast<unsigned long long>(q);
            p = PutScaledDigits(end, u, precision);
            if (negative) *--p = '-';
        } else {
            std::string tmp;
            AppendFixed(tmp, v, precision, 0);
            Room(tmp.size() + static_cast<size_t>(width > 0 ? width : 0));
            for (int pad = width - static_cast<int>(tmp.size()); pad > 0; --pad) Put(' ');
            Put(tmp.c_str());
            return;
        }
        for (int pad = width - static_cast<int>(end - p); pad > 0; --pad) m_text[m_pos++] = ' ';
        while (p < end) m_text[m_pos++] = *p++;
    }
    void Int(long long v, int width) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        for (int pad = width - static_cast<int>(r.ptr - buf); pad > 0; --pad) m_text[m_pos++] = ' ';
        for (const char* p = buf; p < r.ptr; ++p) m_text[m_pos++] = *p;
    }
    std::string Take() {
        m_text.resize(m_pos);
        return std::move(m_text);
    }
    // What is written so far, and starting over (the room stays).
    std::string_view View() const { return std::string_view(m_text.data(), m_pos); }
    void Clear() { m_pos = 0; }

private:
    std::string m_text;
    size_t m_pos = 0;
};

// The text of items [0, count) in order: put(i, buffer) writes item i. Slices
// of at least `minPerSlice` items are written in parallel, a bounded round of
// them at a time, and each slice's text is handed to sink(std::string_view) in
// item order, a round's text while the next round is being written. False as
// soon as the sink answers false.
template <class Put, class Sink>
bool ParallelText(size_t count, size_t minPerSlice, size_t bytesPerItem, Put put, Sink sink) {
    constexpr size_t kMaxPerSlice = 256;  // keeps the buffers small and reused
    const size_t width = SliceCount(count, minPerSlice);
    if (width == 0) return true;
    const size_t perRound = width * kMaxPerSlice;
    // One cache line each: the cursors are written for every character.
    struct alignas(64) Slice {
        explicit Slice(size_t bytes) : text(bytes) {}
        TextBuffer text;
    };
    std::vector<Slice> buffers[2];
    for (auto& set : buffers) {
        set.reserve(width);
        for (size_t s = 0; s < width; ++s)
            set.emplace_back((std::min(count, perRound) / width + 1) * bytesPerItem);
    }
    size_t pending = 0;  // slices of the other set not yet handed over
    bool ok = true;
    auto handOver = [&](std::vector<Slice>& set) {
        for (size_t s = 0; s < pending && ok; ++s) ok = sink(set[s].text.View());
        pending = 0;
    };
    int current = 0;
    for (size_t first = 0; first < count && ok; first += perRound) {
        const size_t items = std::min(perRound, count - first);
        const size_t slices = std::clamp<size_t>(items / std::max<size_t>(minPerSlice, 1), 1, width);
        std::vector<Slice>& set = buffers[current];
        std::vector<Slice>& previous = buffers[1 - current];
        // Slices 0..slices-1 write this round; one more hands the last round over.
        ParallelSlices(slices + 1, slices + 1, [&](size_t slice, size_t, size_t) {
            if (slice == slices) {
                handOver(previous);
                return;
            }
            TextBuffer& out = set[slice].text;
            out.Clear();
            const size_t end = first + items * (slice + 1) / slices;
            for (size_t i = first + items * slice / slices; i < end; ++i) put(i, out);
        });
        pending = slices;
        current = 1 - current;
    }
    if (ok) handOver(buffers[1 - current]);
    return ok;
}

// The solver's files are at paths the user names; a file that replaces nothing skips the
// disk sync.
inline constexpr files::ReplaceOptions kSolverFileReplace = [] {
    files::ReplaceOptions options = files::kUserChosenPath;
    options.syncNewFile = false;
    return options;
}();

// "cannot write PATH: REASON" for a write that failed with `reason`.
inline std::string CannotWriteMessage(const char* path, const std::string& reason) {
    std::string message = "cannot write ";
    message += path != nullptr && *path != '\0' ? path : "(no path)";
    if (!reason.empty()) message += ": " + reason;
    return message;
}

// Writes the whole buffer to `path`; an existing file is replaced only when the
// new one is complete. On failure *error (when given) says why.
inline bool WriteWholeFile(const char* path, const std::string& text, std::string* error = nullptr) {
    std::string reason = "No file name was given.";
    const bool ok = path != nullptr && *path != '\0' &&
                    files::WriteFileReplacing(path, text, &reason, kSolverFileReplace);
    if (!ok && error != nullptr) *error = CannotWriteMessage(path, reason);
    return ok;
}

} // namespace orv::solver
