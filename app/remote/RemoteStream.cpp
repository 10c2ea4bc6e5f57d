/*
 * Feed passes each received piece through the header, document and text steps in that order, and
 * each step starts at the byte where the one before it stopped. m_state, which the steps advance
 * themselves, decides which of them run, so a single piece can finish the header, carry the whole
 * document and bring result lines. Header bytes, the count of document bytes left and the
 * unfinished line survive between calls. After a failure Feed ignores input until Reset.
 */
#include "app/remote/RemoteStream.h"

#include <algorithm>
#include <utility>

namespace orv::app::remote {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

// A field of "  1200  " gives 1200, while "12 00", "+5" and an all-blank field give 0, which
// TakeHeader treats as a broken header.
std::uint32_t RemoteStream::ParseLength(const char* field, std::size_t size) {
    std::size_t i = 0;
    while (i < size && IsBlank(field[i])) ++i;
    const std::size_t digitsStart = i;
    std::uint64_t value = 0;
    while (i < size && IsDigit(field[i])) {
        value = value * 10 + std::uint64_t(field[i] - '0');
        // Checking after each digit keeps value far below the 64-bit limit however many digits
        // follow, and makes the final narrowing to 32 bits lossless.
        if (value > kMaxDocumentSize) return 0;
        ++i;
    }
    if (i == digitsStart) return 0;
    while (i < size && IsBlank(field[i])) ++i;
    if (i != size) return 0;
    return std::uint32_t(value);
}

void RemoteStream::Reset() {
    m_state = StreamState::Header;
    m_header.clear();
    m_remaining = 0;
    m_pending.clear();
}

void RemoteStream::Fail(FeedResult& result, std::string message) {
    m_state = StreamState::Failed;
    // Lines already cut from the same piece stay in result.lines beside the error.
    m_pending.clear();
    result.error = std::move(message);
}

FeedResult RemoteStream::Feed(const char* data, std::size_t size) {
    FeedResult result;
    if (!data) size = 0;
    std::size_t used = 0;
    if (m_state == StreamState::Header) used += TakeHeader(data + used, size - used, result);
    if (m_state == StreamState::Document) used += TakeDocument(data + used, size - used, result);
    if (m_state == StreamState::Text) TakeText(data + used, size - used, result);
    return result;
}

std::size_t RemoteStream::TakeHeader(const char* data, std::size_t size, FeedResult& result) {
    std::size_t used = 0;
    while (used < size && m_header.size() < kHeaderSize) {
        const char c = data[used++];
        const std::size_t at = m_header.size();
        m_header.push_back(c);
        if (at < kHeaderTextSize) {
            if (c != kHeaderText[at]) {
                Fail(result, kWrongHeader);
                return used;
            }
        } else if (at < kHeaderEnd) {
            // a header that ends early is shorter than the 29 bytes of every header
            if (c == '>') {
                Fail(result, kWrongData);
                return used;
            }
        } else if (c != '>') {
            Fail(result, kEndHeaderMissing);
            return used;
        }
    }
    if (m_header.size() < kHeaderSize) return used;
    const std::uint32_t length = ParseLength(m_header.data() + kHeaderTextSize, kHeaderEnd - kHeaderTextSize);
    if (length == 0) {
        Fail(result, kEndHeaderMissing);
        return used;
    }
    std::string error;
    // Begin must succeed before the state changes, so the store gets no Write for a document it
    // refused.
    if (!m_store.Begin(length, error)) {
        Fail(result, std::move(error));
        return used;
    }
    m_remaining = length;
    m_state = StreamState::Document;
    return used;
}

std::size_t RemoteStream::TakeDocument(const char* data, std::size_t size, FeedResult& result) {
    // only the bytes still expected belong to the document; the rest is result text
    const std::size_t take = std::min<std::size_t>(size, m_remaining);
    if (take == 0) return 0;
    std::string error;
    if (!m_store.Write(data, take, error)) {
        Fail(result, std::move(error));
        return take;
    }
    m_remaining -= std::uint32_t(take);
    if (m_remaining == 0) {
        m_state = StreamState::Text;
        result.documentComplete = true;
    }
    return take;
}

void RemoteStream::TakeText(const char* data, std::size_t size, FeedResult& result) {
    std::size_t start = 0;
    // The extra turn at i == size keeps the tail after the last line end. For "ab\ncd" the turn at
    // 2 emits "ab" and the turn at 5 leaves "cd" in m_pending for the next piece.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && !IsLineEnd(data[i])) continue;
        const std::size_t piece = i - start;
        if (m_pending.size() + piece > kMaxLineSize) {
            Fail(result, kLineTooLong);
            return;
        }
        m_pending.append(data + start, piece);
        // A CR LF pair gives one line, because the LF finds m_pending empty.
        if (i < size && !m_pending.empty()) {
            result.lines.push_back(std::move(m_pending));
            m_pending.clear();
        }
        start = i + 1;
    }
}

}  // namespace orv::app::remote
