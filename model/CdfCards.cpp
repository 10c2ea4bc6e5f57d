/*
 * Turns a bus name and a bus type into the values a card holds; each result depends on the
 * argument alone, and a blank name gives an empty string.
 */
#include "model/CdfCards.h"

namespace orv::cdf {

namespace {

bool IsWhiteSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string CardName(std::string_view name) {
    std::size_t first = 0;
    std::size_t last = name.size();
    while (first < last && IsWhiteSpace(static_cast<unsigned char>(name[first])))
        ++first;
    while (last > first && IsWhiteSpace(static_cast<unsigned char>(name[last - 1])))
        --last;
    std::string out;
    // Trimming has already happened, so leading blanks use up none of the 12 places. The cut can
    // still leave an underscore at the end: "ABCDEFGHIJK LM" becomes "ABCDEFGHIJK_".
    for (std::size_t i = first; i < last && out.size() < 12; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        out.push_back(c < 0x20 || c == ' ' || c == 0x7F ? '_' : static_cast<char>(c));
    }
    return out;
}

int CdfBusType(int busType) {
    switch (busType) {
    case 0:
        return 3;
    case 6:
    case 7:
        return 1;
    case 2:
    case 4:
    case 5:
    case 8:
        return 2;
    default:
        return 0;
    }
}

}  // namespace orv::cdf
