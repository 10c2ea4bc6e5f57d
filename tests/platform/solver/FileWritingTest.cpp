// Files written by the solver replace an existing file only when complete,
// and every shipped case goes through the file mode and the CDF writer.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/solver/CaseFiles.h"
#include "platform/solver/FastText.h"
#include "platform/solver/ZRSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv::solver::test {
namespace {

// Checks the files the solver writes by what is left on disk afterwards. One parameterised suite
// runs three writers through a failing write, a successful one, refused targets and a very long
// name; further tests cover a symbolic link at the target, the command-line mode and a CDF round
// trip over eleven shipped cases. The writer tests solve a shipped case first, write into a
// temporary folder, then read the bytes back and list the folder, where a forgotten temporary file
// would show up. The helpers read and write through plain streams, so the checks do not lean on
// the code they judge.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream dies at the end of the statement, so the text is flushed and the file closed
// before the caller goes on. Existing content is truncated.
void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Writes fail beyond `bytes` for the life of the object (as on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignoring it makes
        // the write fail with EFBIG instead, so the writer sees an ordinary error. This has to
        // happen before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        // Lowers the soft limit and keeps the hard one, because an unprivileged process could not
        // raise a lowered hard limit again in the destructor.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    // Undoes the constructor in reverse: the limit goes back up before the signal gets its old
    // handler, so no write can meet the low limit with the signal active.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

const std::string kData = ORVESSA_SHARED_DATA_DIR;

using Writer = bool (*)(const PowerFlow&, const char*);
using ReportingWriter = bool (*)(const PowerFlow&, const char*, std::string*);
struct WriterCase {
    const char* name;
    Writer write;
    ReportingWriter report;
};

// The instantiated tests register as Writers/SafeWriteTest, so the plain TEST further down can
// share the suite name without a clash of fixtures.
class SafeWriteTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(SafeWriteTest, AFailedWriteLeavesTheExistingFileAndNoTemporary) {
    ZRSolver s;
    ASSERT_TRUE(s.LoadCdf((kData + "/ieee/ieee118cdf.txt").c_str(), 0));
    ASSERT_EQ(s.Solve(), 1);
    TempFolder dir;
    const std::string target = dir / "out.txt";
    const std::string old = "the engineer's earlier result\n";
    Put(target, old);
    {
        // The limit holds for the whole process, so its scope contains the write and nothing else;
        // the old file was stored before it, and the checks run after it.
        FileSizeLimit limit(4096);  // the 118-bus files are far larger
        EXPECT_FALSE(GetParam().write(s.Flow(), target.c_str()));
    }
    EXPECT_EQ(Slurp(target), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST_P(SafeWriteTest, ASuccessfulWriteReplacesTheFileAndKeepsItsPermissions) {
    ZRSolver s;
    ASSERT_TRUE(s.LoadCdf((kData + "/ieee/ieee14cdf.txt").c_str(), 0));
    ASSERT_EQ(s.Solve(), 1);
    TempFolder dir;
    const std::string target = dir / "out.txt";
    Put(target, "old");
    // Under the common umask 022 a newly created file would get 0644, so finding 0640 afterwards
    // shows that the mode was carried over from the old file.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(GetParam().write(s.Flow(), target.c_str()));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_GT(Slurp(target).size(), 1000u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});

    // A new file gets the usual mode of new files.
    const std::string fresh = dir / "new.txt";
    // Pins the process-wide mask so the expected mode does not depend on who runs the test: 0666
    // without 022 is 0644.
    const mode_t mask = umask(022);
    ASSERT_TRUE(GetParam().write(s.Flow(), fresh.c_str()));
    umask(mask);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_P(SafeWriteTest, AFolderOrAMissingFolderIsNotWrittenOver) {
    ZRSolver s;
    ASSERT_TRUE(s.LoadCdf((kData + "/ieee/ieee14cdf.txt").c_str(), 0));
    ASSERT_EQ(s.Solve(), 1);
    TempFolder dir;
    EXPECT_FALSE(GetParam().write(s.Flow(), (dir / "").c_str()));
    EXPECT_FALSE(GetParam().write(s.Flow(), (dir / "no/such/file.txt").c_str()));
    // An empty listing also proves that the missing parents were not created; otherwise `no` would
    // appear here.
    EXPECT_TRUE(dir.Names().empty());
}

// A folder, pipe, device or socket at the output is refused with the reason, and stays as
// it was; nothing is left beside it.
TEST_P(SafeWriteTest, ASpecialFileAtTheOutputIsRefusedWithTheReason) {
    ZRSolver s;
    ASSERT_TRUE(s.LoadCdf((kData + "/ieee/ieee14cdf.txt").c_str(), 0));
    ASSERT_EQ(s.Solve(), 1);
    TempFolder dir;
    const std::string folder = dir / "folder", fifo = dir / "fifo", socketPath = dir / "socket";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // No reader ever opens this pipe. A blocking open for writing waits for one, so a writer that
    // simply opened its target would hang here instead of returning an error.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array (108 bytes on Linux), so the temporary folder's path must be
    // short for the socket to appear at socketPath.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path;
        // A fragment looked for anywhere in the message. The directory and missing-folder texts
        // are the system's wording for EISDIR and ENOENT; the others are the solver's own.
        const char* reason;
    } cases[] = {
        {folder, "Is a directory"},
        {fifo, "not a regular file"},
        {socketPath, "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir / "no/such/file.txt", "No such file or directory"},
        {"", "No file name was given."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GetParam().report(s.Flow(), c.path.c_str(), &error)) << c.path;
        // rfind with position 0 can match at the start only, so this is a prefix test.
        EXPECT_EQ(error.rfind("cannot write ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    close(sock);
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Clears the known entries so that the pipe alone should remain. rmdir works on an empty
    // folder only, so a stray file inside `folder` would keep it in the listing and fail the last
    // check.
    unlink(socketPath.c_str());
    rmdir(folder.c_str());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fifo"});
}

// A name as long as the folder allows still saves: the temporary name is cut to fit.
TEST_P(SafeWriteTest, TheLongestFileNameStillSaves) {
    ZRSolver s;
    ASSERT_TRUE(s.LoadCdf((kData + "/ieee/ieee14cdf.txt").c_str(), 0));
    ASSERT_EQ(s.Solve(), 1);
    TempFolder dir;
    // 255 bytes is the usual Linux limit for one name. Adding even one character for a temporary
    // name would exceed it and make the open fail.
    const std::string name(255, 'n');
    const std::string target = dir / name;
    Put(target, "old");
    std::string error;
    ASSERT_TRUE(GetParam().report(s.Flow(), target.c_str(), &error)) << error;
    EXPECT_GT(Slurp(target).size(), 1000u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
}

// Each function is named twice because the pointer type of the field picks the overload, without
// or with the error string. The last argument turns the case name into the test name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Writers, SafeWriteTest,
                         ::testing::Values(WriterCase{"solution", &WriteSolution, &WriteSolution},
                                           WriterCase{"cdf", &WriteCdf, &WriteCdf},
                                           WriterCase{"table", &WriteResultTable, &WriteResultTable}),
                         [](const auto& info) { return std::string(info.param.name); });

// A path the user names follows the rule of the document save: a link there is replaced by
// the new file, and the file it named is not written through it.
TEST(SafeWriteTest, ASymbolicLinkIsReplacedAndTheFileItNamedStays) {
    TempFolder dir;
    const std::string real = dir / "real.txt", link = dir / "link.txt";
    Put(real, "old");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(link.c_str(), "new"));
    struct stat st {};
    // lstat examines the entry itself. stat would follow a surviving link and report a regular
    // file, hiding the failure.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Slurp(link), "new");
    EXPECT_EQ(Slurp(real), "old");
}

// Here the failure comes before there is anything to write: the input is no case at all, and the
// output named on the command line must not have been truncated by then.
TEST(CommandLineReviewTest, AFailedRunKeepsAnEarlierSolutionFile) {
    TempFolder dir;
    const std::string out = dir / "solution.txt";
    Put(out, "earlier");
    const std::string bad = dir / "bad.cf";
    Put(bad, "not a case\n");
    ZRSolver s;
    const std::string in = bad;
    const char* argv[] = {"Dravik", "-I", in.c_str(), out.c_str()};
    EXPECT_EQ(s.RunCommandLine(4, argv, 0), 0);
    EXPECT_EQ(Slurp(out), "earlier");
}

// Every shipped case: the file mode writes a solution, the solved state obeys
// the physics, and the written CDF file reads back to the same state.
class EveryCaseTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryCaseTest, SolvesWritesAndReadsBackSoundly) {
    const std::string input = kData + "/" + GetParam();
    TempFolder dir;
    const std::string sol = dir / "s.txt", cdf = dir / "c.cf";
    ZRSolver s;
    const char* argv[] = {"Dravik", "-I", input.c_str(), sol.c_str()};
    ASSERT_EQ(s.RunCommandLine(4, argv, 0), 1) << s.LastError();
    const std::string text = Slurp(sol);
    ASSERT_EQ(text.rfind("GENERATED BY ORVESSA\nAC DATA\n", 0), 0u);
    // The search covers the whole text, names included, so a new case holding a lower-case name
    // with either sequence would fail here too.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);

    const Results r = ReadResults(s.GetResults());
    for (const BranchRecord& b : r.branches) {
        ASSERT_TRUE(std::isfinite(b.pij) && std::isfinite(b.qij) && std::isfinite(b.pji) && std::isfinite(b.qji));
        // A branch with resistance >= 0 only consumes active power.
        if (b.r >= 0.0 && b.g >= 0.0) {
            EXPECT_GE(b.pLoss, -1e-7) << b.fromBusNumber << "-" << b.toBusNumber;
        }
    }
    double gen = 0.0, load = 0.0, shunt = 0.0, loss = 0.0;
    for (const BusRecord& b : r.buses) {
        gen += b.pGen;
        load += b.pLoad;
        shunt += b.pShunt;
    }
    for (const BranchRecord& b : r.branches) loss += b.pLoss;
    // What is generated and neither consumed by loads nor by shunts must be lost in the branches.
    // The tolerance grows with the system but has a floor: generation 300 allows 0.03, generation
    // 0.5 still allows 0.0001.
    EXPECT_NEAR(gen - load - shunt, loss, 1e-4 * std::max(1.0, gen));
    EXPECT_GT(loss, 0.0);

    ASSERT_EQ(s.WriteOutput(cdf.c_str(), 0), 1);
    ZRSolver back;
    ASSERT_TRUE(back.LoadCdf(cdf.c_str(), 0)) << back.LastError();
    ASSERT_EQ(back.Solve(), 1) << back.LastError();
    const Results r2 = ReadResults(back.GetResults());
    // Must stop the test on a mismatch, because the loop below indexes both lists with one
    // counter. It pairs buses by position, so the written file has to keep their order.
    ASSERT_EQ(r2.buses.size(), r.buses.size());
    double worstV = 0.0;
    for (size_t i = 0; i < r.buses.size(); ++i) {
        worstV = std::max(worstV, std::fabs(r2.buses[i].desiredVoltage - r.buses[i].desiredVoltage));
    }
    EXPECT_LT(worstV, 2e-4);  // the cards carry 4 decimals of voltage
}

// Without a name generator the tests are numbered by position, so a case inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryCaseTest,
                         ::testing::Values("ieee/ieee14cdf.txt", "ieee/ieee30cdf.txt", "ieee/ieee57cdf.txt",
                                           "ieee/ieee118cdf.txt", "ieee/ieee300cdf.txt", "cases/case9.cf",
                                           "cases/case30.cf", "cases/case118.cf", "cases/case1354pegase.cf",
                                           "cases/case2383wp.cf", "cases/case9241pegase.cf"));

} // namespace
} // namespace orv::solver::test
