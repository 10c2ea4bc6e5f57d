// Small text utilities: splitting on delimiter characters, stepping through a block of
// NUL-terminated strings, and reading a list of numbers.
#pragma once

#include <string>
#include <vector>

namespace orv {

// Splits a string into tokens on a set of one-character delimiters and remembers
// whether the last input ended on a delimiter. Holds no state beyond its own members,
// so any number of tokenizers may work at once.
class CStringTokenizer {
public:
    // A null pointer stands for the empty set.
    explicit CStringTokenizer(const char* delimiters);
    virtual ~CStringTokenizer();

    void SetDelimiters(const char* delimiters);
    const std::string& GetDelimiters() const { return m_delimiters; }

    // Clears tokens and fills it with the non-empty runs of non-delimiter characters,
    // in order. The input is taken up to its first NUL character.
    void Tokenize(const std::string& input, std::vector<std::string>& tokens);

    // 1 when the last Tokenize's input ended on one of the delimiters, else 0.
    int EndedWithDelimiter() const { return m_endedOnDelimiter; }

private:
    int m_endedOnDelimiter = 0;
    std::string m_delimiters;
};

// One string of a block of NUL-terminated strings laid end to end.
struct NextStringResult {
    std::string text;   // the characters before the terminator
    const char* next;   // the start of the following string: after the terminator
    bool terminated;    // false when the block ended before a terminator was found
};

// Reads the string at source without reading at or beyond end. An unterminated string
// runs to end, and next is end then.
NextStringResult NextString(const char* source, const char* end);

// Clears values, splits text on the delimiters and appends each token's number, read
// with atof's prefix rule in the "C" locale (0 when a token does not start with one).
// The text is consumed: it is left empty.
void ParseNumberList(const char* delimiters, std::string& text, std::vector<double>& values);

}  // namespace orv
