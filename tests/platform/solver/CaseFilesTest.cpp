// Reading IEEE Common Data Format text, writing it back, the file mode and its
// solution file.
#include "tests/platform/solver/SolverTestSupport.h"

#include "platform/solver/CaseFiles.h"
#include "platform/solver/CdfReader.h"
#include "platform/solver/FastText.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/ZRSolver.h"
#include "tests/support/LocaleGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace orv::solver::test {
namespace {

// Binary mode keeps carriage returns and control bytes as they are, which the line-end tests
// depend on. A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Ieee14() { return ReadText(std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee14cdf.txt"); }

// Continues the search after the inserted text. Without that, replacing "-999\r\n" by a text that
// contains it would never end. The search text must not be empty.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    size_t p = 0;
    while ((p = s.find(from, p)) != std::string::npos) {
        s.replace(p, from.size(), to);
        p += to.size();
    }
    return s;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The lambdas in the table capture nothing, so they convert to this plain function pointer.
struct Variant {
    const char* name;
    std::string (*make)(const std::string&);
};

class CdfVariantTest : public ::testing::TestWithParam<Variant> {};

// Reads the untouched file and an altered copy and expects the same case from both, compared
// exactly because the same digits are parsed.
TEST_P(CdfVariantTest, LineEndsAndFileQuirksReadTheSameCase) {
    Network plain, variant;
    std::string error;
    ASSERT_TRUE(ReadCdfText(Ieee14(), {}, plain, error)) << error;
    ASSERT_TRUE(ReadCdfText(GetParam().make(Ieee14()), {}, variant, error)) << error;
    ASSERT_EQ(variant.buses.size(), 14u);
    ASSERT_EQ(variant.branches.size(), 20u);
    // The base is read from the title card, so this also shows that a line put in front of that
    // card does not shift the reader.
    EXPECT_EQ(variant.baseMVA, 100.0);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(variant.buses[i].busNumber, plain.buses[i].busNumber);
        EXPECT_STREQ(variant.buses[i].name, plain.buses[i].name);
        EXPECT_EQ(variant.buses[i].pLoad, plain.buses[i].pLoad);
        EXPECT_EQ(variant.buses[i].bShunt, plain.buses[i].bShunt);
    }
    for (size_t k = 0; k < 20; ++k) EXPECT_EQ(variant.branches[k].x, plain.branches[k].x);
}

// The variants use bare newlines, no final line end, a leading tape line with a trailing 0x1A
// byte, and an empty line after each -999 terminator.
INSTANTIATE_TEST_SUITE_P(
    Quirks, CdfVariantTest,
    ::testing::Values(Variant{"lf", [](const std::string& s) { return Replace(s, "\r\n", "\n"); }},
                      Variant{"no_last_line_end",
                              [](const std::string& s) { return s.substr(0, s.find_last_not_of("\r\n") + 1); }},
                      Variant{"tape_and_eof", [](const std::string& s) { return "TAPE\r\n" + s + "\x1a"; }},
                      Variant{"blank_lines", [](const std::string& s) {
                                  return Replace(s, "-999\r\n", "-999\r\n\r\n");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the mapping from CDF bus types to the solver's own: 3 becomes 0, 2 becomes 4 and 0
// becomes 1.
TEST(CdfReaderTest, ReadsTypesLimitsAndTransformers) {
    Network net;
    std::string error;
    ASSERT_TRUE(ReadCdfText(Ieee14(), {}, net, error)) << error;
    EXPECT_EQ(net.buses[0].busType, 0);   // CDF 3
    EXPECT_EQ(net.buses[1].busType, 4);   // CDF 2 with limits
    EXPECT_EQ(net.buses[3].busType, 1);   // CDF 0
    EXPECT_EQ(net.buses[1].qGenMax, 50.0);
    EXPECT_EQ(net.buses[1].qGenMin, -40.0);
    EXPECT_EQ(net.buses[8].bShunt, 0.19);
    EXPECT_STREQ(net.buses[0].name, "Bus 1     HV");
    // Reads the same text with both options on, and the generator on bus 2 now becomes type 5
    // instead of 4.
    ASSERT_TRUE(ReadCdfText(Ieee14(), {true, true}, net, error));
    EXPECT_EQ(net.buses[1].busType, 5);
    // IEEE 14 branch 4-7 is a transformer with ratio 0.978.
    bool found = false;
    // Looks the branch up by its end buses, so the check does not depend on card order. The flag
    // makes the test fail if the branch is absent, where the loop alone would pass without
    // checking anything.
    for (const BranchRecord& b : net.branches)
        if (b.fromBusNumber == 4 && b.toBusNumber == 7) {
            found = true;
            EXPECT_EQ(b.transformerKind, 1);
            EXPECT_EQ(b.ratio, 0.978);
        }
    EXPECT_TRUE(found);
}

// The text is a std::string because one of the inputs contains a zero byte, which would end a
// plain C string.
struct BadInput {
    const char* name;
    std::string text;
    const char* messagePart;
};

class CdfBadInputTest : public ::testing::TestWithParam<BadInput> {};

// Checks what a caller may rely on after a failure: the call returns false, no half-read buses or
// branches remain, and the message names the problem or the line.
TEST_P(CdfBadInputTest, FailsWithAClearMessageAndAnEmptyCase) {
    Network net;
    std::string error;
    EXPECT_FALSE(ReadCdfText(GetParam().text, {}, net, error));
    EXPECT_TRUE(net.buses.empty());
    EXPECT_TRUE(net.branches.empty());
    EXPECT_NE(error.find(GetParam().messagePart), std::string::npos) << error;
}

// Replaces one line, counted from 1. getline leaves the carriage return on the lines it reads, so
// the replacement gets its own to match. A number past the end leaves the text as it was.
std::string Card14(int line, const std::string& replacement) {
    std::istringstream in(Ieee14());
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) out += (n == line ? replacement + "\r" : l) + "\n";
    return out;
}

// Cards of the IEEE 14-bus file: bus 2 (line 4), branch 1-2 (line 19), and branch 1-2 as a
// tap changer on bus 2 in columns.
constexpr const char* kBus2 =
    "   2 Bus 2     HV  1  1  2 1.045  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0";
constexpr const char* kBranch12 =
    "   1    2  1  1 1 0  0.01938   0.05917     0.0528     0     0     0    0 0  0.0       0.0 0.0    0.0     0.0    0.0   0.0";
// Differs from the plain card in type 2, controlled bus 2, a ratio range of 0.9000 to 1.1000, a
// step of .00625 and a voltage band of 0.9900 to 1.0100.
constexpr const char* kLtc12 =
    "   1    2  1  1 1 2  0.01938   0.05917     0.0528     0     0     0    2 0  1.0000    0.00 0.9000 1.1000 .00625  0.9900 1.0100";

// Messages must point to the card and often to the field. A card cut to 40 characters ends just
// before the load, which starts in column 41. Read as a number, 9E7 would be 90000000, and times
// 256 that no longer fits a 32-bit id.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CdfBadInputTest,
    ::testing::Values(
        BadInput{"empty", "", "BUS DATA FOLLOWS"},
        BadInput{"binary", std::string("\0\xff\x01garbage\n", 12), "BUS DATA FOLLOWS"},
        BadInput{"no_bus_end", Ieee14().substr(0, Ieee14().find("-999")), "-999"},
        BadInput{"no_branch_data", Ieee14().substr(0, Ieee14().find("BRANCH")), "BRANCH DATA"},
        BadInput{"bad_number", Card14(4, "   2 Bus 2     HV  1  1  2 1.0x5  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0"), "line 4"},
        BadInput{"duplicate_bus", Card14(4, "   1 Bus 2     HV  1  1  2 1.045  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0"), "used twice"},
        BadInput{"unknown_bus", Card14(19, "   1   99  1  1 1 0  0.01938   0.05917     0.0528     0     0     0    0 0  0.0       0.0 0.0    0.0     0.0    0.0   0.0"), "line 19"},
        BadInput{"nan_field", Card14(4, "   2 Bus 2     HV  1  1  2   nan  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0"), "line 4"},
        BadInput{"bus_type", Card14(4, "   2 Bus 2     HV  1  1  7 1.045  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0"), "bus type"},
        // Bus numbers are integers: an exponent or a fraction would make ids that overflow.
        BadInput{"exponent_bus_number", Card14(4, "9E7  Bus 2     HV  1  1  2 1.045  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0"), "line 4: bus number (columns 1 to 4) is not a bus number"},
        BadInput{"fraction_bus_number", Card14(4, " 2.0 Bus 2     HV  1  1  2 1.045  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0        0"), "line 4: bus number"},
        BadInput{"exponent_branch_end", Card14(19, "   1  9E7  1  1 1 0  0.01938   0.05917     0.0528     0     0     0    0 0  0.0       0.0 0.0    0.0     0.0    0.0   0.0"), "line 19: Z bus number"},
        // A card that ends before a field the engine uses names the line and the field.
        BadInput{"bus_card_cut_at_column_40", Card14(4, std::string(kBus2).substr(0, 40)), "line 4: the card ends before the load MW (columns 41 to 49)"},
        BadInput{"bus_card_without_shunt_b", Card14(4, std::string(kBus2).substr(0, 110)), "line 4: the card ends before the shunt B"},
        BadInput{"one_character_bus_card", Card14(4, "2"), "line 4: the card ends before the bus type"},
        BadInput{"branch_card_without_rating", Card14(19, std::string(kBranch12).substr(0, 48)), "line 19: the card ends before the rating"},
        BadInput{"tap_changer_without_its_limits", Card14(19, std::string(kLtc12).substr(0, 100)), "line 19: the card ends before the step size"},
        BadInput{"exponent_remote_bus", Card14(4, "   2 Bus 2     HV  1  1  2 1.045  -4.98     21.7     12.7     40.0    42.4     0.0  1.045    50.0   -40.0   0.0    0.0  9E7"), "line 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Trailing fields real files leave out read as blank: a bus card without its remote bus, a
// line or fixed-tap card without the tap changer's fields.
TEST(CdfReaderTest, CardsWithoutTheTrailingFieldsOfferedReadAsBlank) {
    Network full, cut;
    std::string error;
    ASSERT_TRUE(ReadCdfText(Ieee14(), {}, full, error)) << error;
    // The first 122 characters end with the shunt B and drop only the remote bus number. The
    // bad-input table cuts the same card at 110, inside the required fields, and there it must
    // fail.
    const std::string busCut = std::string(kBus2).substr(0, 122);
    const std::string lineCut = std::string(kBranch12).substr(0, 90);
    // Only success is asked of the shortened branch card; the bus checks below look at the read
    // that follows it.
    ASSERT_TRUE(ReadCdfText(Card14(19, lineCut), {}, cut, error)) << error;
    ASSERT_TRUE(ReadCdfText(Card14(4, busCut), {}, cut, error)) << error;
    EXPECT_EQ(cut.buses[1].pLoad, full.buses[1].pLoad);
    EXPECT_EQ(cut.buses[1].bShunt, full.buses[1].bShunt);
    EXPECT_EQ(cut.buses[1].busType, full.buses[1].busType);
    // The tap changer is read whole, and with fixed taps its limits are not needed.
    ASSERT_TRUE(ReadCdfText(Card14(19, kLtc12), {}, cut, error)) << error;
    // With default options the card stays a tap changer, kind 2.
    EXPECT_EQ(cut.branches[0].transformerKind, 2);
    EXPECT_EQ(cut.buses[1].busType, full.buses[1].busType);
    CdfReadOptions fixed;
    fixed.fixedTaps = true;
    // The 90 characters kept end after the ratio and phase angle and leave out the tap limits.
    // That is accepted only because fixed taps turn the card into an ordinary transformer, kind 1,
    // which needs no limits.
    ASSERT_TRUE(ReadCdfText(Card14(19, std::string(kLtc12).substr(0, 90)), fixed, cut, error)) << error;
    EXPECT_EQ(cut.branches[0].transformerKind, 1);
}

// Damages the good file in 600 random ways and runs whatever is still accepted through the solver.
// Each round may end in a rejection, a refused load, a failed solve or a finite solution, but not
// in a crash or in values that are not finite.
TEST(CdfReaderTest, DamagedFilesNeverCrashTheReaderOrTheSolver) {
    const std::string good = Ieee14();
    // A fixed seed repeats the same sequence on the next run, so a failing round can be
    // reproduced.
    unsigned state = 12345u;
    auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        // Drops the lowest bits, which repeat after very few steps in a generator of this kind.
        // The multiplication wraps, which is well defined for unsigned numbers.
        return (state >> 8) & 0xffffffu;
    };
    int accepted = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(next() % 6);
        for (int e = 0; e < edits; ++e) {
            // Needs a text that is not empty, since the remainder by zero is undefined; the end of
            // the loop body sees to that.
            const size_t at = next() % text.size();
            switch (next() % 4) {
            case 0: text[at] = static_cast<char>(next() & 0xff); break;      // any byte
            case 1: text[at] = "0123456789.-+ E\n"[next() % 16]; break;      // plausible byte
            case 2: text.erase(at, 1 + next() % 40); break;
            // Copies up to 80 characters from elsewhere in the file, which can repeat parts of
            // cards or shift the columns after them.
            default: text.insert(at, text.substr(next() % text.size(), 1 + next() % 80)); break;
            }
            // Erasing can remove everything; a single blank keeps the next edit's remainder
            // defined.
            if (text.empty()) text.assign(1, ' ');
        }
        Network net;
        std::string error;
        // Rejected text must still explain itself and leave no buses behind, just like the
        // hand-written bad inputs.
        if (!ReadCdfText(text, {}, net, error)) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(net.buses.empty());
            continue;
        }
        ++accepted;
        const SolverPtr<ZRSolver> s(new ZRSolver());
        // Load may still refuse a case that was read without error, and that is a valid outcome
        // here.
        if (s->Load(std::move(net))) {
            // Damaged networks often fail to converge, so a low limit keeps the 600 rounds short.
            s->SetMaxIterations(10);
            if (s->Solve() == 1) {
                for (const BusRecord& b : ReadResults(s->GetResults()).buses) {
                    EXPECT_TRUE(std::isfinite(b.desiredVoltage) && std::isfinite(b.angle));
                    EXPECT_TRUE(std::isfinite(b.pGen) && std::isfinite(b.qGen));
                }
            }
        }
    }
    // If every round were rejected, the solver half of the test would never have run.
    EXPECT_GT(accepted, 0);
}

TEST(CdfReaderTest, ReadsTheCardsTheModelWrites) {
    // Cards laid out by the model's own writer.
    char bus1[200], bus2[200], branch[200];
    // The widths in the format place each value in its fixed columns, so they must add up to the
    // card layout.
    std::snprintf(bus1, sizeof bus1,
                  "%4d %-12s %2d %2d %2d%7.4f%7.2f%9.2f%9.2f%9.2f%8.2f %7.2f %6.4f%8.2f%8.2f%8.4f%8.4f%5d", 1,
                  "Main_North", 1, 1, 3, 1.02, 0.0, 0.0, 0.0, 0.0, 0.0, 110.0, 1.02, 0.0, 0.0, 0.0, 0.0, 0);
    // The second bus carries the values checked below. Its name fills all 12 characters of the
    // name field, so a reader that cut one off would be noticed.
    std::snprintf(bus2, sizeof bus2,
                  "%4d %-12s %2d %2d %2d%7.4f%7.2f%9.2f%9.2f%9.2f%8.2f %7.2f %6.4f%8.2f%8.2f%8.4f%8.4f%5d", 2,
                  "Load_South_1", 1, 1, 0, 1.0, -3.5, 120.5, 40.25, 0.0, 0.0, 110.0, 1.0, 1.1, 0.9, 0.01, -0.5, 0);
    std::snprintf(branch, sizeof branch,
                  "%4d %4d %2d %2d%2d%2d%10.6f%10.6f%10.5f%6d%6d%6d %4d%2d%8.4f%8.2f%7.4f%7.4f%7.4f%8.2f%7.2f", 1, 2, 1,
                  1, 1, 0, 0.012, 0.085, 0.0234, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    // Adds the cards around the data: a title with the base of 100.0, the two section headers and
    // a -999 after each section.
    const std::string text = std::string(" 00/00/00 ORVESSA               100.0\r\nBUS DATA FOLLOWS\r\n") + bus1 +
                             "\r\n" + bus2 + "\r\n-999\r\nBRANCH DATA FOLLOWS\r\n" + branch +
                             "\r\n-999\r\nEND OF DATA\r\n";
    Network net;
    std::string error;
    ASSERT_TRUE(ReadCdfText(text, {}, net, error)) << error;
    ASSERT_EQ(net.buses.size(), 2u);
    EXPECT_STREQ(net.buses[1].name, "Load_South_1");
    // Exact comparison works because each number was printed with enough decimals to parse back to
    // the same double as the literal.
    EXPECT_EQ(net.buses[1].pLoad, 120.5);
    EXPECT_EQ(net.buses[1].qLoad, 40.25);
    EXPECT_EQ(net.buses[1].angle, -3.5);
    EXPECT_EQ(net.buses[1].gShunt, 0.01);
    EXPECT_EQ(net.buses[1].bShunt, -0.5);
    ASSERT_EQ(net.branches.size(), 1u);
    EXPECT_EQ(net.branches[0].r, 0.012);
    EXPECT_EQ(net.branches[0].x, 0.085);
    EXPECT_EQ(net.branches[0].b, 0.0234);
    EXPECT_EQ(net.branches[0].transformerKind, 0);
}

// Solves a case, writes it out, loads the written file into a second solver and expects the same
// voltages and angles from it.
TEST(CaseFileWriterTest, WrittenCaseReadsBackAndSolvesToTheSameState) {
    TempFolder dir;
    const std::string out = dir / "solved.cf";
    const SolverPtr<ZRSolver> s(new ZRSolver());
    ASSERT_TRUE(s->LoadCdf((std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee300cdf.txt").c_str(), 0));
    // Writing before a successful solve must return 0 and must not leave an empty file behind.
    EXPECT_EQ(s->WriteOutput(out.c_str(), 0), 0);  // nothing solved yet
    EXPECT_FALSE(Exists(out));
    ASSERT_EQ(s->Solve(), 1);
    ASSERT_EQ(s->WriteOutput(out.c_str(), 0), 1);
    const Results first = ReadResults(s->GetResults());

    const std::string text = ReadText(out);
    // The date field is written as zeros.
    EXPECT_EQ(text.rfind(" 00/00/00 ORVESSA", 0), 0u);
    EXPECT_NE(text.find("\r\nBUS DATA FOLLOWS\r\n"), std::string::npos);
    EXPECT_NE(text.find("-999\r\nEND OF DATA\r\n"), std::string::npos);
    const SolverPtr<ZRSolver> t(new ZRSolver());
    ASSERT_TRUE(t->LoadCdf(out.c_str(), 0)) << t->LastError();
    ASSERT_EQ(t->Solve(), 1) << t->LastError();
    const Results second = ReadResults(t->GetResults());
    ASSERT_EQ(second.buses.size(), first.buses.size());
    for (size_t i = 0; i < first.buses.size(); ++i) {
        SCOPED_TRACE(first.buses[i].busNumber);
        // These bounds are much wider than the solver's accuracy and leave room for the decimals a
        // number loses when it is written into a fixed-width card.
        EXPECT_NEAR(second.buses[i].desiredVoltage, first.buses[i].desiredVoltage, 2e-4);
        EXPECT_NEAR(second.buses[i].angle, first.buses[i].angle, 0.02);
    }
}

// A solution-file reader that follows the model's rules.
struct SolutionLine {
    std::vector<double> numbers;
};

// Splits at white space. A token that is not a number counts as 0 instead of being skipped, so the
// size of the result is the number of tokens on the line.
std::vector<double> Numbers(const std::string& line) {
    std::vector<double> v;
    std::istringstream s(line);
    std::string tok;
    while (s >> tok) v.push_back(std::strtod(tok.c_str(), nullptr));
    return v;
}

// Runs the solver as a command line would, with the flag, the input and the output after the
// program name, then reads the solution file back and compares it with the results in memory.
TEST(CommandLineTest, WritesTheSolutionFileTheModelReads) {
    TempFolder dir;
    const std::string out = dir / "solution.txt";
    const std::string in = std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee14cdf.txt";
    const char* argv[] = {"Dravik", "-I", in.c_str(), out.c_str()};
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->RunCommandLine(4, argv, 0), 1);
    const Results r = ReadResults(s->GetResults());
    std::ifstream file(out);
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, "GENERATED BY ORVESSA");
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(line, "AC DATA");
    int buses = 0, branchEnds = 0;
    // Records take two lines each. The loop stops at the end of the file or at the first line
    // shorter than 10 characters, which closes the AC section.
    while (std::getline(file, line) && line.size() >= 10) {
        const std::vector<double> n = Numbers(line);
        ASSERT_GE(n.size(), 4u) << line;
        ASSERT_TRUE(std::getline(file, line));
        const std::vector<double> second = Numbers(line);
        // A first line with 12 or more values opens a new bus and also holds its first branch end.
        // A shorter one, with at most 11, is a further branch end of the same bus.
        if (n.size() >= 12) {
            ++buses;
            ++branchEnds;
            ASSERT_GE(second.size(), 7u);
            // The bus number is the second value. The first line holds voltage and active
            // generation, the second line angle and reactive generation.
            const BusRecord& b = r.Bus(static_cast<int>(n[1]));
            EXPECT_NEAR(n[2], b.desiredVoltage, 1e-6);
            EXPECT_NEAR(n[4], b.pGen, 1e-4);
            EXPECT_NEAR(second[0], b.angle, 1e-6);
            EXPECT_NEAR(second[2], b.qGen, 1e-4);
        } else {
            ASSERT_LE(n.size(), 11u);
            ASSERT_GE(second.size(), 2u);
            ++branchEnds;
        }
    }
    EXPECT_EQ(buses, 14);
    // The 20 branches of this case appear once from each end, which makes 40.
    EXPECT_EQ(branchEnds, 40);
}

// One solver takes all the failing calls in turn; each must return 0 and leave the output path
// untouched.
TEST(CommandLineTest, FailsWithoutWritingOnBadArgumentsOrInput) {
    TempFolder dir;
    const std::string out = dir / "solution.txt";
    const std::string missing = dir / "missing.cf";
    SolverPtr<> s(createZRSolver());
    const char* wrongFlag[] = {"Dravik", "-X", missing.c_str(), out.c_str()};
    EXPECT_EQ(s->RunCommandLine(4, wrongFlag, 0), 0);
    const char* noFile[] = {"Dravik", "-I", missing.c_str(), out.c_str()};
    EXPECT_EQ(s->RunCommandLine(4, noFile, 0), 0);
    // The array still has four entries, but the count passed is 3, so the call must fail on the
    // count alone.
    EXPECT_EQ(s->RunCommandLine(3, noFile, 0), 0);
    EXPECT_FALSE(Exists(out));
    // A case that does not converge writes nothing either.
    const std::string heavy = dir / "heavy.cf";
    // The new load has the same width as the old one, so the columns after it do not move. The
    // temporary stream is closed at the end of the statement, so the file is complete before the
    // solver opens it.
    std::ofstream(heavy) << Replace(Ieee14(), "   9 Bus 9     LV  1  1  0 1.056 -14.94     29.5",
                                    "   9 Bus 9     LV  1  1  0 1.056 -14.94   9929.5");
    const char* diverging[] = {"Dravik", "-I", heavy.c_str(), out.c_str()};
    EXPECT_EQ(s->RunCommandLine(4, diverging, 0), 0);
    EXPECT_FALSE(Exists(out));
}

// The file is written through a window much smaller than it: the pieces must
// join to exactly the text formatted in one go.
TEST(CommandLineTest, LargeSolutionFileIsWrittenWhole) {
    TempFolder dir;
    const std::string out = dir / "solution.txt";
    const std::string in = std::string(ORVESSA_SHARED_DATA_DIR) + "/cases/case2383wp.cf";
    const char* argv[] = {"Dravik", "-I", in.c_str(), out.c_str()};
    ZRSolver s;
    // Uses the same options for the run as the case-file checks, so the solve ends in a state that
    // can be formatted a second time for comparison.
    ASSERT_EQ(s.RunCommandLine(4, argv, kOptionIgnoreQLimits | kOptionFixedTaps), 1);
    const std::string written = ReadText(out);
    // Guards the premise of the test: with less than 512 KiB the text might fit into too few
    // windows to show a fault at the joins.
    EXPECT_GT(written.size(), 2u * 256u * 1024u);  // three windows at least
    // Compares inside EXPECT_TRUE, so a mismatch prints the size and not two texts of more than
    // half a megabyte.
    EXPECT_TRUE(written == FormatSolution(s.Flow())) << "written " << written.size() << " bytes";
}

// At four decimals 9.5e14 scales to 9.5e18, above the 9.22e18 a signed 64-bit integer can hold, so
// these values need another way to their digits. The last case checks that a negative number
// rounding to zero loses its minus sign.
TEST(FastTextTest, FixedNumbersTooLargeForTheScaledIntegerKeepTheirDigits) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {9.5e14, 4, "950000000000000.0000"},
        {-1.25e12, 9, "-1250000000000.000000000"},
        {123456.5, 6, "123456.500000"},
        {-0.00004, 4, "0.0000"},
    };
    for (const Case& c : cases) {
        std::string appended;
        // The same number goes through the string function and the buffer, and both must give
        // identical text.
        AppendFixed(appended, c.value, c.precision, 0);
        EXPECT_EQ(appended, c.text);
        TextBuffer buffer(64);
        // Space is requested before the number is written; the longest text in this table has 24
        // characters.
        buffer.Room(64);
        buffer.Fixed(c.value, c.precision, 0);
        EXPECT_EQ(buffer.Take(), c.text);
    }
}

// Covers each precision from 0 to 9. Halves round away from zero, so -0.5 without decimals is
// "-1", and 99.99996 at four decimals carries over to "100.0000". The width pads on the left and
// never cuts; 0 means no padding.
TEST(FastTextTest, FixedNumbersHaveEveryDigitForEachPrecision) {
    struct Case {
        double value;
        int precision, width;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 0, 3, "  0"},
        {7.0, 0, 0, "7"},
        {-0.5, 0, 0, "-1"},
        {12.3456789, 1, 0, "12.3"},
        {12.3456789, 2, 0, "12.35"},
        {12.3456789, 3, 8, "  12.346"},
        {-98765.4321, 4, 12, " -98765.4321"},
        {99.99996, 4, 0, "100.0000"},
        {1234567.0, 5, 0, "1234567.00000"},
        {1.0000004, 6, 10, "  1.000000"},
        {5.0, 7, 0, "5.0000000"},
        {-3.14159265, 8, 0, "-3.14159265"},
        {0.123456789, 9, 0, "0.123456789"},
    };
    for (const Case& c : cases) {
        std::string appended;
        AppendFixed(appended, c.value, c.precision, c.width);
        EXPECT_EQ(appended, c.text) << c.value << " with " << c.precision;
        TextBuffer buffer(64);
        buffer.Room(64);
        buffer.Fixed(c.value, c.precision, c.width);
        EXPECT_EQ(buffer.Take(), c.text) << c.value << " with " << c.precision;
    }
}

TEST(CommandLineTest, NumbersIgnoreTheDecimalCommaLocale) {
    // The guard has to stay alive until the end, because both the run and the writing must happen
    // under the comma locale.
    orv::test::ScopedDecimalCommaLocale comma;
    ORV_REQUIRE_DECIMAL_COMMA(comma);
    TempFolder dir;
    const std::string out = dir / "solution.txt", cdf = dir / "out.cf";
    const std::string in = std::string(ORVESSA_SHARED_DATA_DIR) + "/ieee/ieee14cdf.txt";
    const char* argv[] = {"Dravik", "-I", in.c_str(), out.c_str()};
    SolverPtr<> s(createZRSolver());
    ASSERT_EQ(s->RunCommandLine(4, argv, 0), 1);
    ASSERT_EQ(s->WriteOutput(cdf.c_str(), 0), 1);
    // In this locale the C library would print 1,060000, so a single comma shows that a number
    // went through it.
    EXPECT_EQ(ReadText(out).find(','), std::string::npos);
    EXPECT_EQ(ReadText(cdf).find(','), std::string::npos);
    // A missing or empty file has no comma either; finding a number with a point proves that
    // something was written.
    EXPECT_NE(ReadText(out).find("1.060000"), std::string::npos);
    // Checks the reading side too: a parser that follows the locale would stop at the point and
    // take 1.045 for 1.
    EXPECT_NEAR(ReadResults(s->GetResults()).Bus(2).desiredVoltage, 1.045, 1e-12);
}

} // namespace
} // namespace orv::solver::test
