// Replacing files only with complete ones, reading whole regular files within a bound, and
// private temporary folders.
#include "platform/files/SafeFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

using files::LinkAtTarget;
using files::ReadError;
using files::ReadFailure;
using files::ReplaceOptions;

// Writes fail beyond `bytes` for the life of the object (as on a full disk).
class FileSizeLimit {
public:
    // Lowers the soft limit only. The hard limit stays as it was, so the destructor can raise the
    // soft one again without special rights. Both the limit and the signal action belong to the
    // whole process, so an object should live just around the write that has to fail.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit
        // returns an error instead, and the code under test can report it.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal action does. In the other order, a write between the
    // two calls could still meet the low limit and end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// Follows links, so for a link it gives the mode of the linked file. The mask drops the file type
// bits and keeps the permission, set-id and sticky bits. When stat fails, the zeroed struct gives
// 0 and the expectation names the path.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Uses lstat because stat would look through the link. A link to nothing still counts as a link,
// and a missing path gives false.
bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Googletest builds a new fixture for each test, so each one starts with its own temporary folder
// and nothing at `path`.
class ReplacingFiles : public ::testing::Test {
protected:
    // Sorted so that comparisons do not depend on the order in which the folder is listed.
    // Comparing the whole list is how the tests notice a leftover temporary file, whatever its
    // name is.
    std::vector<std::string> Names() const {
        std::vector<std::string> names = temp.Names();
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Content(const std::string& file) { return TempFolder::Content(file); }
    static void Put(const std::string& file, const std::string& text) { TempFolder::Put(file, text); }

    // Must stay above `path`: members are initialised in the order of their declaration, and
    // `path` is built from this folder.
    TempFolder temp{"orvessa-files"};
    std::string path = temp / "target.txt";
};

TEST_F(ReplacingFiles, ANewFileGetsTheUsualPermissionsAndNoTemporaryRemains) {
    // Fixes the umask so that the expected mode does not depend on the caller's: 0666 without 022
    // is 0644. The old value is put back before the first ASSERT, which could leave the test early
    // and pass the changed umask on to later tests.
    const mode_t old = ::umask(022);
    std::string error;
    // The length is given because the text has a zero byte inside. Without it the string would end
    // after "a" and the test would not show that all 4 bytes are written.
    const bool written = files::WriteFileReplacing(path, std::string("a\0b\n", 4), &error);
    ::umask(old);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(Content(path), std::string("a\0b\n", 4));
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});

    // an empty text gives an empty file, and a relative path is in the working folder
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder is shared by the whole process, so it is restored before the ASSERT below
    // can end the test. Otherwise later tests would run inside this test's temporary folder.
    std::filesystem::current_path(temp.Path());
    const bool relative = files::WriteFileReplacing("plain.txt", "", &error);
    std::filesystem::current_path(previous);
    ASSERT_TRUE(relative) << error;
    EXPECT_EQ(Content(temp / "plain.txt"), "");
}

TEST_F(ReplacingFiles, AnExistingFileIsReplacedWholeAndKeepsItsPermissions) {
    // The old text is far longer than the new one: 5000 bytes against 6. Writing over it in place
    // without shortening the file would leave a tail of x's, which the content check would show.
    Put(path, std::string(5000, 'x'));
    // 0640 differs from the 0644 a new file gets under a umask of 022, so the later check can tell
    // kept permissions from default ones.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(files::WriteFileReplacing(path, "short\n"));
    EXPECT_EQ(Content(path), "short\n");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});
}

TEST_F(ReplacingFiles, OwnerOnlyFilesAre0600WhateverWasThere) {
    // A umask of 0 takes no bits away, so the 0600 seen below has to come from the option and not
    // from the environment.
    const mode_t old = ::umask(0);
    const bool fresh = files::WriteFileReplacing(path, "new", nullptr, files::kOwnerOnly);
    ::umask(old);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(ModeOf(path), 0600u);
    // Widens the existing file first. With default options these bits would be carried over to the
    // new file; with kOwnerOnly the result must be 0600 again.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(files::WriteFileReplacing(path, "again", nullptr, files::kOwnerOnly));
    EXPECT_EQ(Content(path), "again");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});
}

TEST_F(ReplacingFiles, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary) {
    Put(path, "the engineer's earlier result\n");
    std::string error;
    {
        // The limit is below the 100000 bytes to be written, so the failure comes after the write
        // has begun. The block ends before the checks, so the limit no longer holds when they run.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(files::WriteFileReplacing(path, std::string(100000, 'y'), &error));
    }
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_EQ(Content(path), "the engineer's earlier result\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});
}

TEST_F(ReplacingFiles, PathsThatCannotBeWrittenFailAndLeaveEverythingAsItWas) {
    const std::string folder = temp / "folder";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    Put(folder + "/inside", "x");
    const std::string pipe = temp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const ReplaceOptions renameDecides{.refuseSpecial = false};
    struct Case {
        std::string path;
        ReplaceOptions options;
        const char* message;  // a part of the message
    };
    // Each message is only a fragment, so the rest of the wording may change. The folder appears
    // twice with different options: first with the defaults, then with the check for special files
    // turned off, and both must end in the same message.
    const Case cases[] = {
        {"", {}, "No file name"},
        {temp / "missing/report.txt", {}, "folder"},
        {folder, {}, "cannot be written"},
        {folder + "/", {}, "cannot be written"},
        {folder, renameDecides, "cannot be written"},  // the rename over a folder fails
        {pipe, {}, "not a regular file"},
        {pipe, files::kOwnerOnly, "not a regular file"},
        {"/dev/null", {}, "not a regular file"},
    };
    // The cases share one folder and nothing is reset between them. The checks after the loop
    // therefore cover what all eight attempts together may have left behind.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(files::WriteFileReplacing(c.path, "new", &error, c.options)) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"}));
    EXPECT_EQ(TempFolder::Content(folder + "/inside"), "x");
    // The pipe must still be a pipe. A replacement by rename would have left a regular file under
    // the same name, which the list of names alone could not show.
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::remove((folder + "/inside").c_str());
}

TEST_F(ReplacingFiles, ALinkAtThePathIsReplacedRefusedOrFollowedAsAsked) {
    const std::string real = temp / "real.txt";
    const std::string link = temp / "link.txt";
    struct Case {
        LinkAtTarget policy;
        bool written;
        bool staysALink;
        const char* real;  // the linked file afterwards
        const char* link;  // what the path reads afterwards
    };
    // Replace puts a regular file where the link was and leaves the linked file alone. Refuse
    // changes nothing, so reading the path still gives "old" through the link. Follow writes the
    // linked file and keeps the link, so both names read "new".
    const Case cases[] = {
        {LinkAtTarget::Replace, true, false, "old", "new"},
        {LinkAtTarget::Refuse, false, true, "old", "old"},
        {LinkAtTarget::Follow, true, true, "new", "new"},
    };
    for (const Case& c : cases) {
        // Each round starts afresh. Follow changes the linked file and Replace turns the link into
        // a regular file, and symlink fails when the name is already taken, so the name is removed
        // first. In the first round there is nothing to remove and that result is ignored.
        Put(real, "old");
        std::remove(link.c_str());
        ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
        ReplaceOptions options;
        options.link = c.policy;
        EXPECT_EQ(files::WriteFileReplacing(link, "new", nullptr, options), c.written);
        EXPECT_EQ(IsLink(link), c.staysALink);
        EXPECT_EQ(Content(real), c.real);
        EXPECT_EQ(Content(link), c.link);
        EXPECT_EQ(Names(), (std::vector<std::string>{"link.txt", "real.txt"}));
    }
    // the owner-only options never write through a link
    Put(real, "old");
    std::remove(link.c_str());
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    EXPECT_FALSE(files::WriteFileReplacing(link, "new", nullptr, files::kOwnerOnly));
    EXPECT_EQ(Content(real), "old");
    EXPECT_TRUE(IsLink(link));
}

TEST_F(ReplacingFiles, AReadOnlyFileIsLeftAsItWasOnlyWhenAsked) {
    Put(path, "keep me\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // For a user such as root the access check succeeds even on a 0444 file. The refusal could not
    // be seen then, so the test is skipped.
    if (::access(path.c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(files::WriteFileReplacing(path, "new", nullptr, ReplaceOptions{.refuseReadOnly = true}));
    EXPECT_EQ(Content(path), "keep me\n");
    // otherwise the folder decides, and the new file keeps the old one's bits
    ASSERT_TRUE(files::WriteFileReplacing(path, "new"));
    EXPECT_EQ(Content(path), "new");
    // Replacing by rename needs write permission on the folder, not on the old file, so a
    // read-only file can be replaced and still end up with mode 0444.
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});
}

TEST_F(ReplacingFiles, AFolderThatMayNotBeWrittenKeepsItsFile) {
    const std::string folder = temp / "ro";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    Put(folder + "/report.txt", "old\n");
    // 0555 lets the folder be entered and listed, but no entry can be created, renamed or removed
    // in it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    std::string error;
    // The `&&` leaves out the attempt when file permissions are ignored, because it would succeed.
    // Results are only stored here: a failed ASSERT or a skip would leave the test before the
    // permissions are put back.
    const bool written = !writable && files::WriteFileReplacing(folder + "/report.txt", "new", &error);
    ::chmod(folder.c_str(), 0700);
    // Needs the write permission restored just above, since removing a file changes its folder.
    // Both steps come before the skip so that they happen in either case.
    std::remove((folder + "/report.txt").c_str());
    if (writable)
        GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST_F(ReplacingFiles, AStreamWritesTheFileAndNothingChangesUntilCommit) {
    Put(path, "old");
    {
        // Mixes Write with direct use of the stdio stream. Bytes put into the stream may still be
        // in its buffer when Write is called, yet the order of the calls must be the order in the
        // file.
        files::ReplacingFile file(path);
        ASSERT_TRUE(file.IsOpen()) << file.Error();
        ASSERT_TRUE(file.Write("head "));
        std::FILE* stream = file.Stream();
        ASSERT_NE(stream, nullptr);
        std::fputs("middle ", stream);
        ASSERT_TRUE(file.Write("tail"));  // the stream's bytes stay in order
        EXPECT_EQ(Content(path), "old");
        // Only the number of names is checked, as the test does not rely on what the temporary
        // file is called.
        EXPECT_EQ(Names().size(), 2u);  // the temporary file beside the target
        ASSERT_TRUE(file.Commit()) << file.Error();
    }
    EXPECT_EQ(Content(path), "head middle tail");
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});

    {
        // Leaving the block without Commit must discard the text, including bytes still in the
        // stream's buffer, and remove the temporary file.
        files::ReplacingFile abandoned(path);
        ASSERT_NE(abandoned.Stream(), nullptr);
        std::fputs("never committed", abandoned.Stream());
    }
    EXPECT_EQ(Content(path), "head middle tail");
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});

    // A folder cannot be the target, so the object never opens. Its other methods can still be
    // called: Stream gives null, Write and Commit give false, and Error keeps a reason.
    files::ReplacingFile refused(temp.Path());
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_EQ(refused.Stream(), nullptr);
    EXPECT_FALSE(refused.Write("x"));
    EXPECT_FALSE(refused.Commit());
    EXPECT_FALSE(refused.Error().empty());
}

TEST_F(ReplacingFiles, AStreamThatFailsHalfWayCommitsNothing) {
    Put(path, "old");
    // Declared outside the inner block so that it is still alive at the final checks. They show
    // that the failed Commit itself removed the temporary file, not the destructor.
    files::ReplacingFile file(path);
    ASSERT_NE(file.Stream(), nullptr);
    {
        FileSizeLimit limit(4096);
        const std::string big(100000, 'z');
        // The result of fwrite is left unchecked on purpose of the case: a caller may ignore it,
        // and Commit must still report the failure.
        std::fwrite(big.data(), 1, big.size(), file.Stream());
        // Called while the limit still holds, because bytes left in the stream's buffer reach the
        // file only when it is flushed.
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_FALSE(file.Error().empty());
    EXPECT_EQ(Content(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});
}

TEST_F(ReplacingFiles, ALargeFileWrittenInPiecesReplacesTheOldOneOnlyAtCommit) {
    // Large enough that its disk writes are started while it is being written.
    Put(path, std::string(300000, 'o'));
    std::string expected;
    {
        files::ReplacingFile file(path);
        ASSERT_TRUE(file.IsOpen()) << file.Error();
        for (int piece = 0; piece < 40; ++piece) {
            // Both length and letter change with the piece, so a lost, repeated or swapped piece
            // shows in the comparison. Piece 0 is 50000 times 'a' and piece 26 is 50026 times 'a'.
            // The 40 pieces make 2000780 bytes.
            const std::string text(50000 + piece, static_cast<char>('a' + piece % 26));
            expected += text;
            ASSERT_TRUE(file.Write(text));
        }
        // The old content must still be readable in full after all pieces are written and before
        // Commit.
        EXPECT_EQ(Content(path), std::string(300000, 'o'));
        ASSERT_TRUE(file.Commit()) << file.Error();
    }
    EXPECT_EQ(Content(path), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});

    {
        files::ReplacingFile abandoned(path);
        // Writes 20 x 65536 = 1310720 bytes and drops them at the end of the block, so discarding
        // is also tried after much data has been written.
        for (int piece = 0; piece < 20; ++piece) ASSERT_TRUE(abandoned.Write(std::string(65536, 'n')));
    }
    EXPECT_EQ(Content(path), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});

    files::ReplacingFile full(path);
    {
        // Nine pieces make 589824 bytes and fit; the tenth would reach 655360. The loop allows up
        // to 20 pieces, so a failure reported a little late is still seen, and it stops at the
        // first false.
        FileSizeLimit limit(600000);
        bool written = true;
        for (int piece = 0; piece < 20 && written; ++piece) written = full.Write(std::string(65536, 'f'));
        EXPECT_FALSE(written);
        // A failed Write has to be remembered: Commit must not put the incomplete file in place.
        EXPECT_FALSE(full.Commit());
    }
    EXPECT_NE(full.Error().find("cannot be written"), std::string::npos) << full.Error();
    EXPECT_EQ(Content(path), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"target.txt"});
}

// ---- reading ----

TEST(ReadingRegularFiles, TheWholeFileIsRead) {
    TempFolder temp{"orvessa-files"};
    const std::string path = temp / "data.bin";
    std::string text(200000, 'q');
    // A zero byte near the start shows that the length comes from the file. Treating the data as a
    // C string would stop after 5 bytes.
    text[5] = '\0';
    TempFolder::Put(path, text);
    // The buffer starts with other text, so a read that appended instead of replacing would fail
    // the comparison.
    std::string bytes = "left over";
    ReadError error;
    ASSERT_TRUE(files::ReadRegularFile(path, bytes, text.size(), &error)) << error.message;
    EXPECT_EQ(bytes, text);  // a file of exactly the limit is read
    EXPECT_EQ(error.failure, ReadFailure::None);

    // `bytes` still holds the 200000 characters read before, so an empty file has to clear it.
    // This call also leaves out the error argument.
    TempFolder::Put(path, "");
    ASSERT_TRUE(files::ReadRegularFile(path, bytes, 10));
    EXPECT_EQ(bytes, "");
}

TEST(ReadingRegularFiles, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    TempFolder temp{"orvessa-files"};
    const std::string pipe = temp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: a blocking open would wait
    const std::string big = temp / "big.txt";
    TempFolder::Put(big, "123456");
    struct Case {
        std::string path;
        ReadFailure failure;
        const char* message;
    };
    // All cases are read with a limit of 5, and big.txt has 6 bytes, just one too many. /dev/zero
    // would never come to an end if it were read. The first message contains the system's own text
    // for a missing file.
    const Case cases[] = {
        {temp / "absent", ReadFailure::CannotOpen, "The file cannot be opened (No such file or directory)."},
        {temp.Path(), ReadFailure::NotRegular, "The file cannot be read."},
        {pipe, ReadFailure::NotRegular, "The file cannot be read."},
        {"/dev/zero", ReadFailure::NotRegular, "The file cannot be read."},
        {big, ReadFailure::TooLarge, "The file is too large."},
    };
    for (const Case& c : cases) {
        // A refused read must clear the buffer too, so that a caller who overlooks the result does
        // not go on with old data.
        std::string bytes = "left over";
        ReadError error;
        EXPECT_FALSE(files::ReadRegularFile(c.path, bytes, 5, &error)) << c.path;
        EXPECT_EQ(error.failure, c.failure) << c.path;
        EXPECT_EQ(error.message, c.message) << c.path;
        EXPECT_EQ(bytes, "") << c.path;
    }
}

// ---- private folders ----

TEST(PrivateTempFolders, OnlyTheOwnerMayEnterAndTheFolderGoesWithItsFiles) {
    // Declared outside the block because the path is needed after the folder object is gone, to
    // check that its destructor removed the folder.
    std::string root;
    {
        files::PrivateTempFolder folder;
        ASSERT_TRUE(folder.IsOpen());
        root = folder.Root();
        struct stat st {};
        // lstat does not follow links, so a link to some other folder would not pass as a folder
        // here.
        ASSERT_EQ(::lstat(root.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // `equivalent` compares the folders themselves and not their spelling, so a trailing slash
        // or a link in the temporary path does not matter.
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(root).parent_path(),
                                                std::filesystem::temp_directory_path()));
        EXPECT_EQ(folder.Path("case.cf"), root + "/case.cf");
        // A null name gives an empty path, not the root of the folder.
        EXPECT_EQ(folder.Path(nullptr), "");
        TempFolder::Put(folder.Path("case.cf"), "x");
        // A nested folder with a file in it makes the removal go deeper than one level: a plain
        // rmdir fails on a folder that is not empty.
        ASSERT_EQ(::mkdir(folder.Path("sub").c_str(), 0700), 0);
        TempFolder::Put(folder.Path("sub") + "/deeper", "y");

        // Made while the first folder still exists, so the two have to differ in name.
        files::PrivateTempFolder other;
        EXPECT_NE(other.Root(), root);  // a fresh folder each time
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace orv::test
