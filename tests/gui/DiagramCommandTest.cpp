/*
 * Drives the started program for tests: commands go to its main frame as menu events, the example
 * is opened as a document, and output gets a folder named after the running test.
 */
#include "tests/gui/DiagramCommandTest.h"

#include <wx/docview.h>

#include <filesystem>

#include "app/KavlinApp.h"
#include "app/frame/MainFrame.h"

namespace orv::test {

void DiagramCommandTest::Command(int id, int settleMs) {
    wxCommandEvent command(wxEVT_MENU, id);
    // The handler runs inside this call, so it has returned before pumping starts.
    App().GetMainFrame()->ProcessWindowEvent(command);
    Pump(settleMs);
}

wxDocument* DiagramCommandTest::OpenExample() {
    const std::string path = ExamplePath();
    wxDocument* doc = App().OpenDocumentFile(wxString::FromUTF8(path.c_str()));
    Pump(300);
    return doc;
}

std::string DiagramCommandTest::TestDir() {
    const std::string dir = TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace orv::test
