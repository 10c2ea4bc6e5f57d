// Saving and loading documents on disk: the previous file survives every failed save.
#include "EveryKindNetwork.h"

#include "model/DocumentFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>


namespace orv::test {
namespace {

// Each test runs against a real temporary folder of its own, since gtest builds a new fixture for
// every test. A test puts a file or a model there, calls the save or load functions, then checks
// the result, the error text and what is left on disk. Names() lists the folder, so a leftover
// temporary file shows up as an extra name.
class DocumentOnDisk : public ::testing::Test {
protected:
    std::vector<std::string> Names() const { return temp.Names(); }
    static std::string Content(const std::string& file) { return TempFolder::Content(file); }
    static void Put(const std::string& file, const std::string& text) { TempFolder::Put(file, text); }

    ScopedRecordingNotifier notifier;
    // Must stay declared before folder and path: members are initialised in declaration order, and
    // both are computed from temp.
    TempFolder temp{"orvessa-file"};
    std::string folder = temp.Path();
    std::string path = temp / "network.kq";
};

TEST_F(DocumentOnDisk, SaveAndLoadGoThroughTheFile) {
    OwnedModel model;
    BuildEveryKindNetwork(*model);
    std::string error;
    ASSERT_TRUE(SaveDocument(*model, path, &error)) << error;
    const std::vector<std::uint8_t> bytes = DocumentOf(*model);
    // The string is built from an iterator range, so zero bytes inside the document count in the
    // comparison instead of ending it.
    EXPECT_EQ(Content(path), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Names(), std::vector<std::string>{"network.kq"});

    OwnedModel loaded;
    ASSERT_TRUE(LoadDocument(*loaded, path, &error)) << error;
    EXPECT_EQ(ElementsOf(*loaded).size(), ElementsOf(*model).size());
}

TEST_F(DocumentOnDisk, ReplacingKeepsThePermissionsOfTheOldFile) {
    Put(path, "old");
    // Set explicitly because the mode Put leaves depends on the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    OwnedModel model;
    std::string error;
    ASSERT_TRUE(SaveDocument(*model, path, &error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask 07777 keeps only the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A model with nothing added saves as 131 bytes, against the 3 bytes of "old", so the size
    // also proves that the content was replaced.
    EXPECT_EQ(Content(path).size(), 131u);
}

TEST_F(DocumentOnDisk, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    Put(path, "the previous document");
    OwnedModel model;
    BuildSmallNetwork(*model);
    // An element of no saveable class: the document cannot be written whole.
    const POINT p{500, 500};
    // The class value is (3 << 8) | 3 = 771. The rest of the network is ordinary, so this element
    // alone makes the save fail.
    auto* odd = new KaElement(&*model, (3 << 8) | 3, &p, &p, 3);
    ASSERT_TRUE(model->AddElement(odd));

    std::string error;
    EXPECT_FALSE(SaveDocument(*model, path, &error));
    EXPECT_NE(error.find("cannot be saved"), std::string::npos) << error;
    EXPECT_EQ(Content(path), "the previous document");
    EXPECT_EQ(Names(), std::vector<std::string>{"network.kq"});
}

TEST_F(DocumentOnDisk, AFileThatCannotBeReplacedStaysAndNoTemporaryFileRemains) {
    // The target is a folder: the rename fails after the temporary file was written.
    const std::string sub = folder + "/sub";
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    // Gives the folder content whose survival can be checked after the failed replacement.
    Put(sub + "/inside", "x");
    std::string error;
    EXPECT_FALSE(files::WriteFileReplacing(sub, "new content", &error, kModelFileReplace));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Content(sub + "/inside"), "x");
    std::remove((sub + "/inside").c_str());
    std::vector<std::string> names = Names();
    EXPECT_EQ(names, std::vector<std::string>{"sub"});

    // A folder that does not exist.
    EXPECT_FALSE(files::WriteFileReplacing(folder + "/missing/network.kq", "x", &error, kModelFileReplace));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST_F(DocumentOnDisk, SavingRefusesAPipeAndReplacesALinkNotItsTarget) {
    OwnedModel model;
    BuildSmallNetwork(*model);
    std::string error;
    const std::string pipe = folder + "/pipe.kq";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing normally blocks until a reader appears, so the save has to refuse
    // it by file type.
    EXPECT_FALSE(SaveDocument(*model, pipe, &error));
    EXPECT_EQ(error, "The file cannot be written (it is not a regular file).");
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays a pipe";
    // a link to the pipe is refused the same way
    const std::string link = folder + "/link.kq";
    ASSERT_EQ(::symlink(pipe.c_str(), link.c_str()), 0);
    EXPECT_FALSE(SaveDocument(*model, link, &error));
    // The same link name is used again below, and symlink fails if the name already exists.
    std::remove(link.c_str());
    std::remove(pipe.c_str());

    // a link to a regular file: the link becomes the document, the file it named stays
    const std::string other = folder + "/other.kq";
    Put(other, "kept");
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SaveDocument(*model, link, &error)) << error;
    EXPECT_EQ(Content(other), "kept");
    // lstat looks at the link itself; stat would follow it and report a regular file even if the
    // link had not been replaced.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(DocumentOnDisk, ReadingRefusesWhatIsNoDocumentFile) {
    OwnedModel model;
    BuildSmallNetwork(*model);
    // Snapshot for the last check: one comparison after all the refused loads shows that none of
    // them altered the model.
    const std::vector<std::uint8_t> before = DocumentOf(*model);
    std::string error;
    EXPECT_FALSE(LoadDocument(*model, folder + "/absent.kq", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
    EXPECT_FALSE(LoadDocument(*model, folder, &error));
    // A named pipe with no writer is refused at once rather than waited on.
    const std::string pipe = folder + "/pipe.kq";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(LoadDocument(*model, pipe, &error));
    EXPECT_EQ(error, "The file cannot be read.");
    std::remove(pipe.c_str());
    Put(path, "not a document at all");
    EXPECT_FALSE(LoadDocument(*model, path, &error));
    EXPECT_EQ(error, "Old file format.");
    std::string bytes;
    files::ReadError failure;
    // The limit is 5 bytes and the file holds 21, so the size alone causes the refusal.
    EXPECT_FALSE(files::ReadRegularFile(path, bytes, 5, &failure));
    error = failure.message;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(FirstDifference(DocumentOf(*model), before), "");
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST(ExampleDocument, TheShippedIeee14ExampleLoads) {
    const std::string path = std::string(ORVESSA_SOURCE_DIR) + "/examples/ieee14.kq";
    if (::access(path.c_str(), R_OK) != 0)
        GTEST_SKIP() << "no example document";
    ScopedRecordingNotifier notifier;
    OwnedModel model;
    std::string error;
    ASSERT_TRUE(LoadDocument(*model, path, &error)) << error;
    // The IEEE 14-bus system has 14 buses and 20 branches, which these two counts match.
    EXPECT_EQ(model->FindElementList(1)->GetCount(), 14);
    EXPECT_EQ(model->FindElementList(10)->GetCount(), 20);
}

}  // namespace
}  // namespace orv::test
