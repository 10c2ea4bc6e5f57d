// The remote solver's byte stream taken apart piece by piece: header, document, result
// lines, and everything a misbehaving server may send; the receive file it is written to.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/remote/ReceiveFile.h"
#include "app/remote/RemoteStream.h"
#include "tests/support/TempFolder.h"

namespace orv::test {
namespace {

using namespace orv::app::remote;

// Keeps what the stream stores; can be told to refuse.
class MemoryStore final : public IDocumentStore {
public:
    // The call is counted and the old bytes are dropped before the refusal is looked at, so a
    // refused Begin still shows in begins. Clearing here lets a second document on the same store
    // start empty, which the reset test relies on.
    bool Begin(std::uint32_t size, std::string& error) override {
        ++begins;
        declared = size;
        bytes.clear();
        if (refuseBegin) error = "no room";
        return !refuseBegin;
    }
    // The attempt is counted even when it is refused, and a refused one leaves bytes as they were.
    // Pieces are appended in the order of the calls, so bytes ends up as the document joined
    // together.
    bool Write(const char* data, std::size_t size, std::string& error) override {
        ++writes;
        if (refuseWrite) {
            error = "disk full";
            return false;
        }
        bytes.append(data, size);
        return true;
    }

    int begins = 0;
    int writes = 0;
    std::uint32_t declared = 0;
    std::string bytes;
    bool refuseBegin = false;
    bool refuseWrite = false;
};

// "<HEADER INFO" + a 16-byte length field + '>'.
std::string Header(const std::string& field) {
    // The marker is 12 bytes, so resizing to 28 leaves 16 for the field: a shorter field is filled
    // with blanks, a longer one is cut. The '>' then becomes byte 29, which keeps the header at
    // kHeaderSize whatever field a test passes.
    std::string h = std::string(kHeaderText) + field;
    h.resize(28, ' ');
    return h + '>';
}

// The number gets one leading blank: Header(10) gives the marker, " 10", 13 blanks and '>', which
// is 12 + 3 + 13 + 1 = 29 bytes.
std::string Header(std::size_t length) { return Header(" " + std::to_string(length)); }

class RemoteStreamTest : public ::testing::Test {
protected:
    FeedResult Feed(const std::string& bytes) { return stream.Feed(bytes.data(), bytes.size()); }
    // Feeds the pieces one after another; the lines of all of them, and the last error.
    FeedResult FeedPieces(const std::vector<std::string>& pieces) {
        // Feeding goes on after an error, so a test also sees what later pieces bring. Completion
        // in one piece is enough for the sum, and a later error replaces an earlier one.
        FeedResult all;
        for (const std::string& p : pieces) {
            FeedResult r = Feed(p);
            all.documentComplete |= r.documentComplete;
            all.lines.insert(all.lines.end(), r.lines.begin(), r.lines.end());
            if (!r.error.empty()) all.error = r.error;
        }
        return all;
    }

    // The store is declared before the stream because members are built in this order and the
    // stream is constructed on the store.
    MemoryStore store;
    RemoteStream stream{store};
};

TEST_F(RemoteStreamTest, ABareHeaderEntersTheDocumentWithNothingWritten) {
    const std::string header = std::string(kHeaderText) + " 1000";
    // Built by hand here instead of with Header, so that the layout is checked once on its own: 12
    // + 5 bytes, 11 blanks and '>' make 29.
    const std::string padded = header + std::string(28 - header.size(), ' ') + ">";
    ASSERT_EQ(padded.size(), kHeaderSize);
    const FeedResult r = Feed(padded);
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.documentComplete);
    EXPECT_EQ(stream.State(), StreamState::Document);
    EXPECT_EQ(stream.Remaining(), 1000u);
    EXPECT_EQ(store.begins, 1);
    EXPECT_EQ(store.declared, 1000u);
    // The header opens the document with its declared size, but no empty write follows when no
    // document byte came with it.
    EXPECT_EQ(store.writes, 0);
}

TEST_F(RemoteStreamTest, HeaderAndWholeDocumentInOnePieceCompleteTheDocument) {
    const std::string document = "0123456789abcdef";
    const FeedResult r = Feed(Header(document.size()) + document);
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(r.documentComplete);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(stream.State(), StreamState::Text);
    EXPECT_EQ(store.bytes, document);
}

TEST_F(RemoteStreamTest, AHeaderSplitAtAnyByteIsTheSameHeader) {
    const std::string document = "DOCUMENT";
    const std::string all = Header(document.size()) + document + "DATA\nEND\n";
    // The whole stream is 29 + 8 + 9 = 46 bytes, so the cut moves from 1 to 45 and passes through
    // the header, the document, both lines and the borders between them. Neither piece is ever
    // empty.
    for (std::size_t split = 1; split < all.size(); ++split) {
        MemoryStore s;
        RemoteStream st(s);
        FeedResult first = st.Feed(all.data(), split);
        FeedResult second = st.Feed(all.data() + split, all.size() - split);
        ASSERT_TRUE(first.error.empty() && second.error.empty()) << "split at " << split;
        // On two bools != means exactly one of them. With a cut at 37 or later the first piece
        // already holds header and document and completes it; with an earlier cut the second one
        // does.
        EXPECT_TRUE(first.documentComplete != second.documentComplete) << "split at " << split;
        EXPECT_EQ(s.bytes, document) << "split at " << split;
        std::vector<std::string> lines = first.lines;
        lines.insert(lines.end(), second.lines.begin(), second.lines.end());
        EXPECT_EQ(lines, (std::vector<std::string>{"DATA", "END"})) << "split at " << split;
    }
}

TEST_F(RemoteStreamTest, BytesAfterTheDocumentAreResultTextAndNeverReachTheFile) {
    // document end and the first results in one piece, and more results after
    ASSERT_TRUE(Feed(Header(10) + "01234").error.empty());
    // Five of the ten document bytes are still due, so "56789" goes to the store and the text
    // starts at 'D'. The "\r\n" ends one line without leaving a '\r' in it, and "2 B" has no line
    // end yet, so it waits as the pending line.
    const FeedResult r = Feed("56789DATA\r\nBUSES\n1 B1 1.02 -3.5\n2 B");
    EXPECT_TRUE(r.documentComplete);
    EXPECT_EQ(store.bytes, "0123456789");
    EXPECT_EQ(r.lines, (std::vector<std::string>{"DATA", "BUSES", "1 B1 1.02 -3.5"}));
    EXPECT_EQ(stream.PendingLine(), "2 B");
}

TEST_F(RemoteStreamTest, ALineSplitInsideAWordIsHandedOnOnceWhole) {
    ASSERT_TRUE(Feed(Header(1) + "x").documentComplete);
    // "BUS" alone yields no line and stays pending; the second piece completes it, so one line
    // comes out, not two halves.
    const FeedResult r = FeedPieces({"BUS", "ES\n"});
    EXPECT_EQ(r.lines, std::vector<std::string>{"BUSES"});
    EXPECT_TRUE(stream.PendingLine().empty());
}

TEST_F(RemoteStreamTest, TextOfLineBreaksOnlyHandsOnNoLine) {
    ASSERT_TRUE(Feed(Header(1) + "x").documentComplete);
    // Carriage returns and line feeds are spread over the pieces so that pairs are also torn
    // apart. Empty lines are dropped, not handed on as empty strings.
    const FeedResult r = FeedPieces({"\n\r\n", "\r\r", "\n"});
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(stream.PendingLine().empty());
}

struct LengthCase {
    const char* field;  // bytes 12 to 27
    // Zero can mark a refused case because a declared length of 0 is itself refused, as the row "
    // 0" shows.
    std::uint32_t length;  // 0: refused
};

TEST_F(RemoteStreamTest, TheLengthIsBlanksDigitsBlanksWithinTheBound) {
    const LengthCase cases[] = {
        {" 1000", 1000},
        {"            1000", 1000},
        {"1000", 1000},
        {"\t42\t", 42},
        {"0000000000000010", 10},
        {" 268435456", kMaxDocumentSize},
        {" 268435457", 0},        // beyond 256 MiB
        {" 9999999999999999", 0},  // beyond every integer type of the header
        {" 4294967297", 0},        // wraps a 32-bit integer to 1
        {" 0", 0},
        {" -5", 0},
        {" +5", 0},
        {" 12 34", 0},
        {" 0x10", 0},
        {" 10abc", 0},
        {" abc", 0},
        {"                ", 0},
    };
    for (const LengthCase& c : cases) {
        MemoryStore s;
        RemoteStream st(s);
        // The field is a char pointer, so this takes the string overload of Header and the text is
        // placed as written, with no blank put before it.
        const std::string header = Header(c.field);
        ASSERT_EQ(header.size(), kHeaderSize) << c.field;
        const FeedResult r = st.Feed(header.data(), header.size());
        if (c.length) {
            EXPECT_TRUE(r.error.empty()) << c.field;
            EXPECT_EQ(st.Remaining(), c.length) << c.field;
            EXPECT_EQ(s.declared, c.length) << c.field;
        } else {
            // A bad length and a missing '>' give the same message. The store is not asked to
            // begin, so no file would be made for a length that was never accepted.
            EXPECT_EQ(r.error, kEndHeaderMissing) << c.field;
            EXPECT_EQ(st.State(), StreamState::Failed) << c.field;
            EXPECT_EQ(s.begins, 0) << c.field;
        }
    }
}

struct HeaderCase {
    std::string bytes;
    const char* message;
    // Counted from 1. In "<HEADER info" the first 8 bytes still match and the small 'i' is the
    // 9th, so decidedAt is 9; in "<HEADER INFO 10>" the early '>' is byte 16.
    std::size_t decidedAt;  // bytes the stream needs to decide
};

TEST_F(RemoteStreamTest, ABrokenHeaderIsRefusedAsSoonAsItsFaultArrives) {
    const HeaderCase cases[] = {
        {"HTTP/1.1 400 Bad Request\r\n\r\n", kWrongHeader, 1},
        {"<HEADER info 10          >", kWrongHeader, 9},
        {"<HEADER INFO 10>0123456789", kWrongData, 16},  // a header that ends early
        {std::string(kHeaderText) + " 10" + std::string(13, ' ') + "X", kEndHeaderMissing, 29},
        {std::string(kHeaderText) + " 10" + std::string(14, ' ') + "0123456789", kEndHeaderMissing, 29},
    };
    for (const HeaderCase& c : cases) {
        MemoryStore s;
        RemoteStream st(s);
        // With decidedAt at 1 there is no harmless part to send first.
        if (c.decidedAt > 1) {
            // All bytes short of the deciding one must pass without an error; this proves the
            // stream does not refuse too early, and the next Feed that it does not wait too long.
            const FeedResult before = st.Feed(c.bytes.data(), c.decidedAt - 1);
            EXPECT_TRUE(before.error.empty()) << c.bytes;
        }
        const FeedResult r = st.Feed(c.bytes.data() + c.decidedAt - 1, c.bytes.size() - (c.decidedAt - 1));
        EXPECT_EQ(r.error, c.message) << c.bytes;
        EXPECT_EQ(st.State(), StreamState::Failed) << c.bytes;
        EXPECT_EQ(s.begins, 0) << c.bytes;
        // nothing more is taken from a broken stream
        const FeedResult after = st.Feed("END\n", 4);
        // The error is reported by the call that breaks the stream. Later calls return neither
        // lines nor the error again, so a caller has to act on it the first time.
        EXPECT_TRUE(after.lines.empty() && after.error.empty()) << c.bytes;
    }
}

TEST_F(RemoteStreamTest, AShortHeaderWaitsForTheRest) {
    const std::string header = Header(5);
    // 20 of the 29 bytes, which ends inside the length field. The blanks seen so far could still
    // be followed by a fault, so nothing is begun yet.
    const FeedResult r = Feed(header.substr(0, 20));
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(stream.State(), StreamState::Header);
    EXPECT_EQ(stream.HeaderBytes(), 20u);
    EXPECT_EQ(store.begins, 0);
}

TEST_F(RemoteStreamTest, ADocumentTheStoreRefusesBreaksTheStream) {
    store.refuseBegin = true;
    // The store's own text comes back unchanged as the stream's error.
    EXPECT_EQ(Feed(Header(4) + "abcd").error, "no room");
    EXPECT_EQ(stream.State(), StreamState::Failed);

    MemoryStore failing;
    // This store accepts Begin and fails at the first Write, the other place where storing can
    // break. "END\n" follows the document in the same piece and must not come out as a line once
    // the write has failed.
    failing.refuseWrite = true;
    RemoteStream st(failing);
    const std::string bytes = Header(4) + "abcdEND\n";
    const FeedResult r = st.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(r.error, "disk full");
    EXPECT_FALSE(r.documentComplete);
    EXPECT_TRUE(r.lines.empty());
}

TEST_F(RemoteStreamTest, AnUnfinishedLineIsBoundedByTheLineLimit) {
    ASSERT_TRUE(Feed(Header(1) + "x").documentComplete);
    // exactly at the limit, finished in the next piece: one line
    const std::string longest(kMaxLineSize, 'A');
    // The limit counts the characters of the line without its line end: kMaxLineSize bytes may be
    // pending, and the '\n' then completes them.
    FeedResult r = FeedPieces({longest.substr(0, 1000), longest.substr(1000), "\n"});
    ASSERT_TRUE(r.error.empty());
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].size(), kMaxLineSize);

    // megabytes without a line end: refused once the limit is passed, memory stays bounded
    const std::string piece(4096, 'B');
    std::string error;
    int pieces = 0;
    // The bound of 5 * 256 pieces of 4096 bytes, 5 MiB in all, only keeps a stream that never
    // refuses from looping forever; normally the error ends the loop.
    for (; pieces < 5 * 256 && error.empty(); ++pieces) {
        r = Feed(piece);
        error = r.error;
        EXPECT_LE(stream.PendingLine().size(), kMaxLineSize);
    }
    EXPECT_EQ(error, kLineTooLong);
    // The count includes the refused piece. As many whole pieces as fit into kMaxLineSize are
    // accepted, and the next one passes the limit. This holds because the line before was
    // completed and nothing was pending.
    EXPECT_EQ(pieces, int(kMaxLineSize / piece.size()) + 1);
    EXPECT_EQ(stream.State(), StreamState::Failed);
    EXPECT_TRUE(stream.PendingLine().empty());
}

TEST_F(RemoteStreamTest, CompleteLinesBeforeAnOverlongOneAreKept) {
    ASSERT_TRUE(Feed(Header(1) + "x").documentComplete);
    // One result carries both the finished lines and the error, so a caller must use the lines
    // before it gives up on the stream.
    const FeedResult r = Feed("DATA\nEND\n" + std::string(kMaxLineSize + 1, 'C'));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"DATA", "END"}));
    EXPECT_EQ(r.error, kLineTooLong);
}

TEST_F(RemoteStreamTest, ResetStartsANewStream) {
    // Two of three document bytes have arrived, so Reset happens in the middle of a document.
    // Without it the next header would be taken as document data and text.
    ASSERT_TRUE(Feed(Header(3) + "ab").error.empty());
    stream.Reset();
    EXPECT_EQ(stream.State(), StreamState::Header);
    EXPECT_EQ(stream.HeaderBytes(), 0u);
    const FeedResult r = Feed(Header(2) + "xyLINE\n");
    EXPECT_TRUE(r.documentComplete);
    EXPECT_EQ(store.bytes, "xy");
    EXPECT_EQ(r.lines, std::vector<std::string>{"LINE"});
}

// ---- the receive file ----------------------------------------------------------------------

class ReceiveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        m_hadTmp = old != nullptr;
        // The value is copied because setenv may overwrite or move the text that getenv points to.
        if (old) m_oldTmp = old;
        ::setenv("TMPDIR", m_temp.Path().c_str(), 1);
    }
    void TearDown() override {
        // A variable that was unset is removed again, not set to an empty string, since programs
        // can tell the two apart.
        if (m_hadTmp) ::setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link would not pass with the mode of its
        // target. A missing path gives 0, which matches neither mode the test expects.
        return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
    }

    TempFolder m_temp{"orvessa-receive"};
    bool m_hadTmp = false;
    std::string m_oldTmp;
};

TEST_F(ReceiveFileTest, TheDocumentGoesToAnOwnerOnlyFileInAPrivateFolderAndLeavesNoTrace) {
    // Declared outside the block so that the folder can still be looked for after the ReceiveFile
    // is destroyed.
    std::string folder;
    {
        ReceiveFile file;
        std::string error;
        ASSERT_TRUE(file.Begin(6, error)) << error;
        const std::filesystem::path path = file.Path();
        folder = path.parent_path().string();
        EXPECT_EQ(path.filename(), kReceiveFileName);
        EXPECT_EQ(path.parent_path().parent_path(), std::filesystem::path(m_temp.Path()));
        EXPECT_EQ(Mode(folder), 0700u);
        EXPECT_EQ(Mode(path.string()), 0600u);
        ASSERT_TRUE(file.Write("abc", 3, error));
        ASSERT_TRUE(file.Write("def", 3, error));
        ASSERT_TRUE(file.Close(error));
        EXPECT_EQ(TempFolder::Content(path.string()), "abcdef");

        // a new document discards the old one with its folder
        ASSERT_TRUE(file.Begin(1, error));
        EXPECT_FALSE(std::filesystem::exists(folder));
        // The second document has a folder of its own, and it is this one that the destructor must
        // remove, although the file was never closed.
        folder = std::filesystem::path(file.Path()).parent_path().string();
        EXPECT_TRUE(std::filesystem::exists(file.Path()));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(m_temp.Names().empty());
}

TEST_F(ReceiveFileTest, DiscardMidDocumentRemovesTheFile) {
    ReceiveFile file;
    std::string error;
    ASSERT_TRUE(file.Begin(100, error));
    ASSERT_TRUE(file.Write("partial", 7, error));
    file.Discard();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Path().empty());
    // Checked while the object still lives, so it is Discard that cleaned up and not the
    // destructor.
    EXPECT_TRUE(m_temp.Names().empty());
    EXPECT_FALSE(file.Write("more", 4, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ReceiveFileTest, ATemporaryDirectoryThatCannotBeUsedIsReported) {
    // Permission bits do not stop the superuser, so Begin would succeed there and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
    const std::string locked = m_temp / "locked";
    // Mode 0500 lets the owner list and enter the folder but not create anything in it.
    ASSERT_EQ(::mkdir(locked.c_str(), 0500), 0);
    ::setenv("TMPDIR", locked.c_str(), 1);
    ReceiveFile file;
    std::string error;
    EXPECT_FALSE(file.Begin(10, error));
    EXPECT_NE(error.find("Cannot store the network sent by the server"), std::string::npos) << error;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Path().empty());
}

TEST_F(ReceiveFileTest, AFileThatCannotBeWrittenIsReportedAndRemoved) {
    ReceiveFile file;
    std::string error;
    // The file is opened before the limit is lowered, so the failure comes from Write and not from
    // Begin.
    ASSERT_TRUE(file.Begin(4096, error));
    // the file may not grow beyond 16 bytes
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails with
    // an error that the code can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Just the soft limit is lowered. An ordinary process may raise it again up to the untouched
    // hard limit, which the restore below needs.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string bytes(100, 'x');
    // The result is kept and checked after the limit and the handler are back, because a failing
    // check writes output that could itself run into the 16-byte limit.
    const bool written = file.Write(bytes.data(), bytes.size(), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(m_temp.Names().empty());
}

}  // namespace
}  // namespace orv::test
