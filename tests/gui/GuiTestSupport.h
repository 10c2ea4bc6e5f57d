// The application under test: one wx session per process, each test starting and
// stopping the program with its own command line; modal dialogs and message boxes are
// answered by a script and recorded, so no test waits on a modal window.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/colour.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/KavlinApp.h"

class wxDocument;
namespace orv::app {
class CKavlinDoc;
class CKavlinView;
}  // namespace orv::app

namespace orv::test {

// One modal window that tried to open.
struct ModalRecord {
    wxString title;
    wxString message;  // message boxes only
};

// Answers modal dialogs instead of showing them.
class ScriptedModalHook : public wxModalDialogHook {
public:
    // Answers used one after the other; when they run out: wxID_CANCEL for dialogs,
    // wxID_OK for message boxes with an OK button only, wxID_NO for yes/no questions.
    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<ModalRecord>& Records() const { return m_records; }
    void Clear() { m_records.clear(); m_answers.clear(); }
    bool SawMessage(const wxString& part) const;
    // Sees every modal window before it is answered (a test may fill a file dialog's path).
    void SetInspector(std::function<void(wxDialog&)> inspector) { m_inspector = std::move(inspector); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::deque<int> m_answers;
    std::vector<ModalRecord> m_records;
    std::function<void(wxDialog&)> m_inspector;
};

ScriptedModalHook& ModalHook();

// Lets the program handle its pending events, idle work and repaints for a while.
void Pump(int milliseconds = 50);
// Pumps until the condition holds or the time runs out; the condition's final value.
template <class F>
bool PumpUntil(F condition, int milliseconds = 3000) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (condition()) return true;
        Pump(20);
    }
    return condition();
}

// A temporary folder for the test's files.
std::string TempDir();

// Starts the program with a command line and stops it at the end of the test.
class AppTest : public ::testing::Test {
protected:
    // Every test starts from empty settings.
    void SetUp() override;
    void TearDown() override;
    // false when the program refused to start
    bool Start(std::vector<std::string> arguments = {"--no-splash"});
    // Starts the program on a copy of the example made in folder; its one document, or
    // nullptr when the program did not start with exactly that document.
    app::CKavlinDoc* StartWithExample(const std::string& folder);
    void Stop();
    app::CKavlinApp& App();

    bool m_started = false;
};

// A started program working on new documents; the view's popup hook is reset at the end.
class DocumentTest : public AppTest {
protected:
    void TearDown() override;
    // File > New, then a pump of settleMs; the new document, or nullptr
    app::CKavlinDoc* NewDocument(int settleMs = 100);
    static app::CKavlinView* ViewOf(wxDocument* doc);
};

// What the screen shows at a point (only what really lies on top can be read back).
wxColour ScreenPixel(const wxPoint& screen);

// Writes a PNG of a top-level window (as the screen shows it) into the screenshot folder
// ($ORVESSA_SCREENSHOT_DIR, else the test's working folder); the path written.
std::string SaveScreenshot(wxWindow* window, const std::string& name);

// The shipped example document, examples/ieee14.kq.
std::string ExamplePath();
// A copy of the example in folder (replacing an earlier one); the copy's path.
std::string CopyOfExample(const std::string& folder);

// Whether the model can already write and read documents, edit and solve (parts of the
// model that are built separately); tests that need them skip until they exist.
bool ModelCanSaveDocuments();
bool ModelCanEdit();
// Whether the model's solve exists: a solve of the document that fails without saying why
// is the placeholder of a model without it.
bool ModelCanSolve(const std::string& documentPath);

}  // namespace orv::test
