// File > Export to Picture ... and Edit > Copy of the diagram view, in the running program.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/KavlinApp.h"
#include "app/Resource.h"
#include "app/dialogs/SaveFileDialog.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "model/PowerSystem.h"
#include "model/picture/DiagramPicture.h"
#include "tests/gui/DiagramCommandTest.h"
#include "tests/support/EmfFile.h"
#include "tests/support/NetworkBuilder.h"

namespace orv::test {
namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file, so callers check
// the size or parse the result.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads four bytes, lowest first: 6E 00 00 00 gives 110. Each byte is widened before the shift, so
// a top byte of 128 or more does not land in the sign bit of an int. The caller ensures that at +
// 3 is inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// Answers the save dialog with a typed name and a chosen filter.
class SaveDialogAnswer {
public:
    SaveDialogAnswer(std::string path, int filter) {
        // The hook is global and keeps a pointer to this object, so the object must stay alive and
        // in place while the hook is set. Path and filter are copied into it.
        app::SetSaveFileDialogHook([this, path, filter](const wxString& filters, wxString* typed, int* index) {
            ++m_dialogs;
            m_filters = filters;
            *typed = wxString::FromUTF8(path.c_str());
            *index = filter;
            return true;
        });
    }
    // Without this reset a later save dialog would call a hook whose object is gone.
    ~SaveDialogAnswer() { app::SetSaveFileDialogHook(nullptr); }
    int Dialogs() const { return m_dialogs; }
    const wxString& Filters() const { return m_filters; }

private:
    int m_dialogs = 0;
    wxString m_filters;
};

enum class Kind { Metafile, Bitmap };

// Only the leading "BM" is tested; anything else, even an empty file, counts as a metafile. A
// metafile result therefore proves little until ParseEmf accepts the bytes.
Kind KindOf(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? Kind::Bitmap : Kind::Metafile;
}

class PictureCommands : public DiagramCommandTest {
protected:
    // Export to Picture with the typed name and filter (0 metafile, 1 bitmap).
    void Export(const std::string& typed, int filter) {
        // Lives until the end of this method, so the hook is set while the command runs and while
        // Command pumps afterwards.
        SaveDialogAnswer answer(typed, filter);
        Command(app::ID_EXPORT_PICTURE);
        EXPECT_EQ(answer.Dialogs(), 1);
        EXPECT_EQ(answer.Filters(), "Enhanced Meta File (*.EMF)|*.EMF|Windows Bitmap (*.BMP)|*.BMP");
    }
    bool NoMessage() {
        // Records with an empty message do not count, so a dialog that was recorded without text
        // does not fail the check.
        for (const ModalRecord& r : ModalHook().Records())
            if (!r.message.empty()) return false;
        return true;
    }
    // Leftovers of the writer beside the target (temporary files).
    static int FilesIn(const std::string& dir) {
        // Counts the direct entries, folders included. The folder must exist, or the iterator
        // throws.
        return int(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
    }
};

// One row of the export table: the typed name and filter go in, the name on disk and the content
// format are expected out. An extension that was typed stays as it is, even where the filter picks
// the other format.
struct ExportCase {
    const char* typed;
    int filter;
    const char* written;
    Kind kind;
};

TEST_F(PictureCommands, TheFilterDecidesTheFormatAndNamesWithoutExtensionGetOne) {
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    const ExportCase cases[] = {
        {"picture", 0, "picture.EMF", Kind::Metafile},
        {"picture", 1, "picture.BMP", Kind::Bitmap},
        {"picture.emf", 1, "picture.emf", Kind::Bitmap},  // a bitmap in a file named .emf
        {"drawing.bmp", 0, "drawing.bmp", Kind::Metafile},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with filter " + std::to_string(c.filter));
        // The row's index names its folder (0 to 3), so files from one row do not disturb the
        // count of another.
        const std::string dir = TestDir() + "/" + std::to_string(&c - cases);
        std::filesystem::create_directories(dir);
        Export(dir + "/" + c.typed, c.filter);
        EXPECT_TRUE(NoMessage());
        ASSERT_TRUE(std::filesystem::exists(dir + "/" + c.written));
        EXPECT_EQ(FilesIn(dir), 1);
        const std::vector<std::uint8_t> bytes = ReadBytes(dir + "/" + c.written);
        EXPECT_EQ(KindOf(bytes), c.kind);
        if (c.kind == Kind::Metafile) {
            const EmfFile emf = ParseEmf(bytes);
            ASSERT_TRUE(emf.ok) << emf.error;
            // the empty diagram: the background over (0, 0, 110, 110)
            EXPECT_EQ(emf.header.bounds, (RECT{0, 0, 109, 109}));
        } else {
            // 54 bytes are the 14-byte file header plus the 40-byte info header. The check comes
            // first because the reads below index into them without a bounds check.
            ASSERT_GE(bytes.size(), 54u);
            // Offset 10 holds the start of the pixels, 18 the width, 22 the height and 28 the bits
            // per pixel.
            EXPECT_EQ(U32(bytes, 10), 54u);
            EXPECT_EQ(U32(bytes, 18), 110u);
            EXPECT_EQ(U32(bytes, 22), 110u);
            EXPECT_EQ(bytes[28], 24);
            // Bitmap rows are padded to a multiple of four bytes: 110 pixels of 3 bytes make 330,
            // padded to 332. With 110 rows the file has 54 + 36520 = 36574 bytes.
            EXPECT_EQ(bytes.size(), 54u + 110u * 332u);
            // white background, blue-green-red
            EXPECT_EQ(bytes[54], 255);
            EXPECT_EQ(bytes[55], 255);
            EXPECT_EQ(bytes[56], 255);
        }
    }
}

TEST_F(PictureCommands, ACompletedNameThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    // The typed name below has no extension, so the clash appears only once .EMF is added. The
    // stream is a temporary, closed at the end of its statement, so "keep" is on disk before the
    // export.
    const std::string target = TestDir() + "/picture.EMF";
    { std::ofstream(target) << "keep"; }
    ModalHook().Clear();
    // Queued before the export because the question comes up while the command is still running.
    ModalHook().QueueAnswer(wxID_NO);
    Export(TestDir() + "/picture", 0);
    EXPECT_TRUE(ModalHook().SawMessage("picture.EMF already exists."));
    // Four bytes are the length of "keep": answering No left the old file alone.
    EXPECT_EQ(ReadBytes(target).size(), 4u);

    ModalHook().Clear();
    ModalHook().QueueAnswer(wxID_YES);
    Export(TestDir() + "/picture", 0);
    // "keep" is no metafile, so a successful parse shows that the content was replaced.
    EXPECT_TRUE(ParseEmf(ReadBytes(target)).ok);
}

TEST_F(PictureCommands, AFileThatCannotBeWrittenGivesAMessageAndLeavesNothing) {
    // a folder that does not exist (root would write into a read-only one)
    ASSERT_TRUE(Start());
    ASSERT_NE(NewDocument(), nullptr);
    const std::string missing = TestDir() + "/no such folder/picture";
    for (int filter : {0, 1}) {
        ModalHook().Clear();
        Export(missing, filter);
        const std::string name = missing + (filter == 0 ? ".EMF" : ".BMP");
        EXPECT_TRUE(ModalHook().SawMessage(wxString::FromUTF8(("Cannot write the file " + name + "!").c_str())));
        // The export must not create the missing folder either.
        EXPECT_FALSE(std::filesystem::exists(TestDir() + "/no such folder"));
    }
}

TEST_F(PictureCommands, ABitmapBeyondTheCapIsRefusedButTheMetafileIsWritten) {
    ASSERT_TRUE(Start());
    app::CKavlinDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    {
        NetworkBuilder build(*static_cast<PowerSystem*>(doc->GetModel()));
        // So far to the right, a single 24-bit row would take over 60 million bytes.
        build.AddBus(POINT{20'000'000, 10});
    }
    ModalHook().Clear();
    Export(TestDir() + "/far", 1);
    EXPECT_TRUE(ModalHook().SawMessage("too large for a bitmap"));
    // Checked before the metafile export, which puts a file into this same folder.
    EXPECT_EQ(FilesIn(TestDir()), 0);
    ModalHook().Clear();
    Export(TestDir() + "/far", 0);
    EXPECT_TRUE(NoMessage());
    const EmfFile emf = ParseEmf(ReadBytes(TestDir() + "/far.EMF"));
    ASSERT_TRUE(emf.ok) << emf.error;
    EXPECT_GT(emf.header.bounds.right, 20'000'000);
}

// ---- clipboard ----------------------------------------------------------------------------

// Runs a command in another process while this one keeps serving its windows (and so its
// clipboard); the command's standard output.
std::string RunWhilePumping(const std::string& command) {
    // Atomic because the runner thread sets it while this thread polls it. The output string needs
    // no lock, as it is read only after the join.
    std::atomic<bool> done{false};
    std::string output;
    std::thread runner([&] {
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[65536];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
            ::pclose(pipe);
        }
        // Also set when popen fails, so the wait ends early and the result is empty.
        done = true;
    });
    // The clipboard's owner has to answer the other process's request from its event loop; simply
    // waiting here would leave both sides waiting for each other.
    PumpUntil([&] { return done.load(); }, 10000);
    runner.join();
    return output;
}

TEST_F(PictureCommands, CopyPutsTheMetafileAndAPngOnTheClipboardForOtherPrograms) {
    // The check needs a second program that reads the clipboard, so it is skipped where xclip is
    // not found.
    if (std::system("command -v xclip > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xclip";
    ASSERT_TRUE(Start());
    wxDocument* doc = OpenExample();
    ASSERT_NE(doc, nullptr);
    const PictureArea area = DiagramPictureArea(*static_cast<app::CKavlinDoc*>(doc)->GetModel());
    // the window beside which the pasted and exported pictures are looked at
    EXPECT_FALSE(SaveScreenshot(App().GetMainFrame(), "diagram_window").empty());
    ModalHook().Clear();
    Command(app::ID_EDIT_COPY);
    EXPECT_TRUE(NoMessage());

    // TARGETS asks the clipboard's owner for the list of formats it offers, not for content.
    const std::string targets = RunWhilePumping("xclip -selection clipboard -t TARGETS -o");
    EXPECT_NE(targets.find("image/x-emf"), std::string::npos) << targets;
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;

    const std::string emfText = RunWhilePumping("xclip -selection clipboard -t image/x-emf -o");
    // The string holds binary data. Zero bytes survive because the output is appended by length,
    // not as a C string.
    const std::vector<std::uint8_t> emfBytes(emfText.begin(), emfText.end());
    const EmfFile emf = ParseEmf(emfBytes);
    ASSERT_TRUE(emf.ok) << emf.error;
    EXPECT_EQ(emf.header.bounds.left, 0);
    // The right bound is inclusive, hence width - 1, just as a width of 110 gives 109 for the
    // empty diagram.
    EXPECT_GE(emf.header.bounds.right, area.width - 1);
    EXPECT_GT(emf.texts.size(), 14u);

    const std::string png = RunWhilePumping("xclip -selection clipboard -t image/png -o");
    // The stream reads straight from the string's memory, so png must outlive it.
    wxMemoryInputStream stream(png.data(), png.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), area.width);
    EXPECT_EQ(image.GetHeight(), area.height);
    // kept for looking at beside the window
    const std::string dir = std::filesystem::path(SaveScreenshot(App().GetMainFrame(), "diagram_window")).parent_path();
    // The results of these two writes are not checked; the files are for viewing and do not decide
    // the test.
    image.SaveFile(wxString::FromUTF8((dir + "/diagram_clipboard.png").c_str()), wxBITMAP_TYPE_PNG);
    std::ofstream(dir + "/diagram_clipboard.emf", std::ios::binary).write(emfText.data(), std::streamsize(emfText.size()));
}

}  // namespace
}  // namespace orv::test
