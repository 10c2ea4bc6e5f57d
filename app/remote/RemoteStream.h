// The byte stream a remote solver server sends, taken apart without any socket: a 29-byte
// header "<HEADER INFO" + the document length + '>', the document of that many bytes, then
// result text cut into lines at every line feed and carriage return. The stream is fed in
// whatever pieces the connection delivers; nothing a server sends can make it hold more
// than the document bytes in flight and one bounded unfinished line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orv::app::remote {

inline constexpr std::size_t kHeaderSize = 29;
inline constexpr char kHeaderText[] = "<HEADER INFO";  // bytes 0 to 11
inline constexpr std::size_t kHeaderTextSize = sizeof(kHeaderText) - 1;
inline constexpr std::size_t kHeaderEnd = 28;  // the '>'
// The largest document accepted (the document reader's own bound).
inline constexpr std::uint32_t kMaxDocumentSize = std::uint32_t{256} << 20;
// The longest unfinished result line kept between two pieces of text.
inline constexpr std::size_t kMaxLineSize = std::size_t{64} << 10;

// Messages of a stream that breaks the protocol.
inline constexpr const char* kWrongData = "Wrong data from server";
inline constexpr const char* kWrongHeader = "Wrong header data from server";
inline constexpr const char* kEndHeaderMissing = "Wrong data from server - end header missing";
inline constexpr const char* kLineTooLong = "Wrong data from server - result line too long";

// Where the document bytes go while they arrive.
class IDocumentStore {
public:
    virtual ~IDocumentStore() = default;
    // A document of `size` bytes begins. False with a message when it cannot be stored.
    virtual bool Begin(std::uint32_t size, std::string& error) = 0;
    // The next bytes of the document. False with a message when they cannot be stored.
    virtual bool Write(const char* data, std::size_t size, std::string& error) = 0;
};

enum class StreamState {
    Header,    // collecting the 29 header bytes
    Document,  // the document body is arriving
    Text,      // the document is complete: everything now is result text
    Failed,    // the protocol was broken; nothing more is read
};

// What one received piece produced.
struct FeedResult {
    // The last document byte was in this piece (the document is to be opened before any
    // of the lines below are applied).
    bool documentComplete = false;
    // Complete result lines, in order, none empty.
    std::vector<std::string> lines;
    // Not empty when the stream broke the protocol or its document could not be stored:
    // the message to show; the connection is to be closed.
    std::string error;
};

class RemoteStream {
public:
    explicit RemoteStream(IDocumentStore& store) : m_store(store) {}

    // Takes the next piece of the stream.
    FeedResult Feed(const char* data, std::size_t size);
    // Back to the start of a new stream.
    void Reset();

    StreamState State() const { return m_state; }
    // Header bytes collected so far (Header state).
    std::size_t HeaderBytes() const { return m_header.size(); }
    // Document bytes still expected (Document state).
    std::uint32_t Remaining() const { return m_remaining; }
    // The unfinished last line of the text so far.
    const std::string& PendingLine() const { return m_pending; }

    // The document length of a complete header's bytes 12 to 27: blanks, then decimal digits
    // only, then blanks; 0 when it is no such number or lies outside 1 to kMaxDocumentSize.
    static std::uint32_t ParseLength(const char* field, std::size_t size);

private:
    std::size_t TakeHeader(const char* data, std::size_t size, FeedResult& result);
    std::size_t TakeDocument(const char* data, std::size_t size, FeedResult& result);
    void TakeText(const char* data, std::size_t size, FeedResult& result);
    void Fail(FeedResult& result, std::string message);

    IDocumentStore& m_store;
    StreamState m_state = StreamState::Header;
    std::string m_header;
    std::uint32_t m_remaining = 0;
    std::string m_pending;
};

}  // namespace orv::app::remote
