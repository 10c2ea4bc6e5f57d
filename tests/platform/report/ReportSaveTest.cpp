// Saving a report as plain text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report/IDBReport.h"
#include "tests/support/TempFolder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Each test saves a report into a temporary folder of its own and then checks the bytes, the
// folder's listing and, where they matter, the permissions. Sample() builds the same report each
// time and kSampleText is the exact text expected from it, so the two must be changed together.
// Read and Write work in binary so that no byte is translated on the way.
class ReportSaveTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    static ReportPtr Sample() {
        ReportPtr r(createReport());
        r->SetOrientation(2);
        r->SetOptionC(0);
        r->SetOptionA(2);
        *r << "    " << fmtHighStart << "Title" << NL << NL;
        *r << fmtBoldStart << "Bus Results" << fmtBoldEnd << NL;
        r->WriteRule('=', 12, 1);
        // Five characters are padded to 6 and the number is set right in 6 as " 1.046", which
        // gives the two blanks between them in the expected line.
        r->WriteLeft("Bus \xC9", 6);
        r->WriteNumber(1.0456, 6, 3);
        *r << NL;
        // The indent puts six blanks before "[p.u.]", while the rule written after it starts in
        // the first column again.
        r->SetIndent(6);
        r->WriteRight("[p.u.]", 6);
        *r << NL;
        r->WriteRule('-', 12, 1);
        r->SetOptionB(2);
        // Neither this title nor the options appear in the saved text.
        r->SetTitle("Load Flow Results: x");
        return r;
    }
    static constexpr const char* kSampleText =
        "    Title\n"
        "\n"
        "Bus Results\n"
        "============\n"
        "Bus \xC9  1.046\n"
        "      [p.u.]\n"
        "------------\n";

    // The folder must be declared before m_dir, because members are initialised in order of
    // declaration and m_dir takes its path from it.
    test::TempFolder m_folder{"orv-report"};
    const fs::path m_dir{m_folder.Path()};
};

TEST_F(ReportSaveTest, WritesPlainLinesWithoutMarkers) {
    const fs::path path = m_dir / "report.txt";
    ASSERT_TRUE(Sample()->SaveAsText(path.string(), 1));
    EXPECT_EQ(Read(path), kSampleText);
    EXPECT_EQ(Entries(), std::vector<std::string>{"report.txt"});  // no temporary left
}

TEST_F(ReportSaveTest, ModeSelectsNothing) {
    for (int mode : {0, 1, 2, -7}) {
        const fs::path path = m_dir / ("m" + std::to_string(mode));
        ASSERT_TRUE(Sample()->SaveAsText(path.string(), mode));
        EXPECT_EQ(Read(path), kSampleText) << mode;
    }
}

TEST_F(ReportSaveTest, EmptyReportGivesEmptyFile) {
    const fs::path path = m_dir / "empty.txt";
    ASSERT_TRUE(ReportPtr(createReport())->SaveAsText(path.string(), 1));
    // Read also returns an empty string for a file that is not there, so existence is checked
    // separately.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(Read(path), "");
}

TEST_F(ReportSaveTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    const fs::path path = m_dir / "old.txt";
    // The old content is far longer than the report, so any of it left behind the new text would
    // show.
    Write(path, std::string(5000, 'x'));
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so permissions
    // that were not carried over are noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(Sample()->SaveAsText(path.string(), 1));
    EXPECT_EQ(Read(path), kSampleText);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.txt"});
}

TEST_F(ReportSaveTest, NewFileGetsTheUsualPermissions) {
    // The umask belongs to the whole process, so it is put back before the assertion, which may
    // leave the test. A file created with 0666 under 022 ends up as 0644; one made privately with
    // 0600 and then renamed would fail here.
    const mode_t old = ::umask(022);
    const fs::path path = m_dir / "new.txt";
    const bool saved = Sample()->SaveAsText(path.string(), 1);
    ::umask(old);
    ASSERT_TRUE(saved);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(ReportSaveTest, RelativePathIsInTheWorkingFolder) {
    const fs::path previous = fs::current_path();
    fs::current_path(m_dir);
    const bool saved = Sample()->SaveAsText("plain.txt", 1);
    // The working folder is also shared by the process and is restored before anything can return.
    fs::current_path(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Read(m_dir / "plain.txt"), kSampleText);
}

TEST_F(ReportSaveTest, FailsHonestlyWhenThePathCannotBeWritten) {
    fs::create_directory(m_dir / "folder");
    // In order: no name, a missing parent folder, an existing folder, the same with a trailing
    // slash, and a device, which can be opened for writing but is no regular file.
    const std::string paths[] = {
        "",
        (m_dir / "missing" / "report.txt").string(),
        (m_dir / "folder").string(),
        (m_dir / "folder").string() + "/",
        "/dev/null",
    };
    for (const std::string& path : paths) EXPECT_FALSE(Sample()->SaveAsText(path, 1)) << path;
    // No failed attempt may leave a file behind, neither here nor inside the folder.
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(m_dir / "folder"));
}

TEST_F(ReportSaveTest, LeavesAReadOnlyFileAsItWas) {
    const fs::path path = m_dir / "locked.txt";
    Write(path, "keep me\n");
    // Renaming a new file over this one needs rights on the folder only, so the file's own
    // read-only mode has to be respected explicitly.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    if (::access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(Sample()->SaveAsText(path.string(), 1));
    EXPECT_EQ(Read(path), "keep me\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"locked.txt"});
}

TEST_F(ReportSaveTest, FailsInAFolderItMayNotWrite) {
    const fs::path folder = m_dir / "ro";
    fs::create_directory(folder);
    Write(folder / "report.txt", "old\n");
    // 0555 allows reading and entering the folder but not creating a file in it. The report keeps
    // its own mode, so the expected failure also rules out overwriting it in place.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(Sample()->SaveAsText((folder / "report.txt").string(), 1));
    EXPECT_EQ(Read(folder / "report.txt"), "old\n");
}

}  // namespace
}  // namespace orv
