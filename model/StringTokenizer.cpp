/*
 * Cuts text into pieces: delimiter-separated tokens, numbers parsed from such tokens, and
 * NUL-terminated strings taken one at a time from a buffer. Tokenize and ParseNumberList share one
 * splitter and both stop at the first NUL in the text.
 */
#include "model/StringTokenizer.h"

#include "platform/text/Format.h"

#include <cstring>

namespace orv {

namespace {

std::string DelimiterSet(const char* delimiters) {
    return delimiters ? std::string(delimiters) : std::string();
}

// The part of the text that a C string view of it would show.
std::string_view UpToFirstNul(const std::string& text) {
    // Without a NUL, find gives npos and substr keeps the whole text. The view points into the
    // argument, which must outlive it.
    const std::string::size_type nul = text.find('\0');
    return std::string_view(text).substr(0, nul);
}

void Split(std::string_view text, std::string_view delimiters, std::vector<std::string>& out) {
    std::string_view::size_type pos = 0;
    while (pos < text.size()) {
        // Skips a whole run of delimiters, so no token is empty: "a,,b" split on "," gives "a" and
        // "b". An empty delimiter set yields the whole text as one token.
        const auto start = text.find_first_not_of(delimiters, pos);
        if (start == std::string_view::npos)
            break;
        auto stop = text.find_first_of(delimiters, start);
        if (stop == std::string_view::npos)
            stop = text.size();
        out.emplace_back(text.substr(start, stop - start));
        pos = stop;
    }
}

}  // namespace

CStringTokenizer::CStringTokenizer(const char* delimiters) : m_delimiters(DelimiterSet(delimiters)) {}

CStringTokenizer::~CStringTokenizer() = default;

void CStringTokenizer::SetDelimiters(const char* delimiters) {
    m_delimiters = DelimiterSet(delimiters);
}

void CStringTokenizer::Tokenize(const std::string& input, std::vector<std::string>& tokens) {
    tokens.clear();
    m_endedOnDelimiter = 0;
    const std::string_view text = UpToFirstNul(input);
    if (text.empty())
        return;
    // Looks at the last character before any NUL, which the token list alone cannot reveal.
    if (m_delimiters.find(text.back()) != std::string::npos)
        m_endedOnDelimiter = 1;
    Split(text, m_delimiters, tokens);
}

// The returned pointer is where the next call should start. Over the five bytes "ab\0cd", the
// first call gives "ab" with true, and the second gives "cd" with false because the buffer ended
// before a NUL.
NextStringResult NextString(const char* source, const char* end) {
    if (source == nullptr || end == nullptr || end <= source)
        return {std::string(), source, false};
    const auto available = static_cast<std::size_t>(end - source);
    const void* nul = std::memchr(source, '\0', available);
    if (nul == nullptr)
        return {std::string(source, available), end, false};
    const char* terminator = static_cast<const char*>(nul);
    return {std::string(source, terminator), terminator + 1, true};
}

void ParseNumberList(const char* delimiters, std::string& text, std::vector<double>& values) {
    values.clear();
    std::vector<std::string> tokens;
    Split(UpToFirstNul(text), DelimiterSet(delimiters), tokens);
    values.reserve(tokens.size());
    for (const std::string& token : tokens)
        values.push_back(Atof(token));
    // Empties the caller's text, which is why it comes last: the splitter reads views into it.
    std::string().swap(text);
}

}  // namespace orv
