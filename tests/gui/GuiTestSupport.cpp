/*
 * Runs the real program inside a test process: a global environment opens the toolkit once, and
 * AppTest then starts and stops the program for each test within that session. No main loop runs,
 * so events are handled only while Pump is called, and code that needs painting or deferred
 * destruction must pump first. Modal dialogs end up in one shared hook that records and answers
 * them. The screen helpers read real pixels, and the model probes try a throwaway model so that
 * tests can skip what it cannot do yet.
 */
#include "tests/gui/GuiTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "app/Resource.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/SplashWindow.h"
#include "app/view/KavlinView.h"
#include "model/Archive.h"
#include "model/IPowerSystem.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/TempFolder.h"

#ifdef ORVESSA_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace orv::test {
namespace {

// Set once by the environment and read through TempDir; it is empty until SetUp has run.
std::string g_tempDir;

// A failed wx assertion fails the test instead of opening a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " failed in " << func.utf8_string() << " ("
                  << file.utf8_string() << ":" << line << "): " << msg.utf8_string();
}

// What the screen shows in a rectangle. The toolkit's screen context can hand back the
// picture of an earlier read, so the X server is asked directly where there is one.
wxImage CaptureScreen(const wxRect& rect) {
#ifdef ORVESSA_HAVE_X11
    // Each capture opens its own connection and closes it again. If the connection or the read
    // fails, the image stays invalid and the toolkit route below is used.
    if (Display* display = XOpenDisplay(nullptr)) {
        wxImage image;
        if (XImage* x = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, unsigned(rect.width),
                                  unsigned(rect.height), AllPlanes, ZPixmap)) {
            image.Create(rect.width, rect.height);
            for (int yy = 0; yy < rect.height; ++yy)
                for (int xx = 0; xx < rect.width; ++xx) {
                    // The pixel is taken as 0xRRGGBB, so 0xFF8000 becomes red 255, green 128, blue
                    // 0.
                    const unsigned long p = XGetPixel(x, xx, yy);
                    image.SetRGB(xx, yy, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                }
            XDestroyImage(x);
        }
        XCloseDisplay(display);
        if (image.IsOk()) return image;
    }
#endif
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        // The inner block destroys the memory context, which releases the bitmap, before the
        // bitmap is converted.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
}

// An X server started without -noreset resets when its last client leaves (the previous
// test process) and refuses connections meanwhile. This waits (up to about ten seconds)
// for a connection and holds it until the toolkit has its own, so the server cannot
// reset in between.
class DisplayHold {
public:
    void Acquire() {
#ifdef ORVESSA_HAVE_X11
        // If no attempt succeeds, the loop just ends and wxEntryStart is left to report the
        // failure.
        for (int attempt = 0; attempt < 100 && !m_display; ++attempt) {
            m_display = XOpenDisplay(nullptr);
            if (!m_display) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
#endif
    }
    void Release() {
#ifdef ORVESSA_HAVE_X11
        if (m_display) XCloseDisplay(m_display);
        m_display = nullptr;
#endif
    }

private:
#ifdef ORVESSA_HAVE_X11
    Display* m_display = nullptr;
#endif
};

// One wx session for the whole test process, with HOME in a temporary folder.
class GuiEnvironment : public ::testing::Environment {
public:
    // The order matters: the display lock comes first, then the home folder is redirected before
    // the program object exists, so that later lookups of the user's folders land in the temporary
    // one.
    void SetUp() override {
        // test processes sharing one display take turns: simulated input and window
        // stacking of one would disturb the other
        std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "none";
        // Makes the display name usable in a file name: ":0.0" becomes "_0_0". Without DISPLAY the
        // name is "none".
        for (char& c : display)
            if (c == ':' || c == '/' || c == '.') c = '_';
        const std::string lockPath = "/tmp/orvessa-gui-display" + display + ".lock";
        m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Blocks until the other process lets go, and holds the lock until TearDown closes the
        // descriptor. O_CLOEXEC keeps programs started by a test from inheriting it and prolonging
        // the lock. If the file cannot be opened, the run goes on without taking turns.
        if (m_lock >= 0) ::flock(m_lock, LOCK_EX);
        m_home = std::make_unique<TempFolder>("orvessa-gui");
        g_tempDir = m_home->Path();
        setenv("HOME", g_tempDir.c_str(), 1);
        const std::string config = g_tempDir + "/.config";
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        wxSetAssertHandler(FailOnAssert);
        DisplayHold hold;
        hold.Acquire();
        m_app = new app::CKavlinApp;
        // Must precede wxEntryStart, which would otherwise create an application object itself.
        // The toolkit owns the object from here on and deletes it in wxEntryCleanup, so m_app is
        // never deleted here.
        wxApp::SetInstance(m_app);
        // Static and writable, because the toolkit may keep using these arguments after SetUp
        // returns.
        static int argc = 1;
        static char name[] = "orvessa";
        static char* argv[] = {name, nullptr};
        const bool started = wxEntryStart(argc, argv);
        hold.Release();
        ASSERT_TRUE(started);
        // SetActiveTarget hands back the previous target, which the caller must delete. Log
        // messages now go to stderr rather than to a message window.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        m_loop = std::make_unique<wxGUIEventLoop>();
        // Pump looks up the active loop to dispatch events, so one has to be active although it is
        // never run.
        wxEventLoopBase::SetActive(m_loop.get());
        ModalHook().Register();
        // Set only after registration: if the assertion above ends SetUp early, TearDown does not
        // unregister a hook that was never registered.
        m_hooked = true;
    }
    // Undoes SetUp in reverse: the loop is deactivated before it is destroyed, and destroyed
    // before the toolkit shuts down. The lock goes last, so the next process starts only when this
    // one has finished with the display.
    void TearDown() override {
        if (m_hooked) ModalHook().Unregister();
        wxEventLoopBase::SetActive(nullptr);
        m_loop.reset();
        wxEntryCleanup();
        m_home.reset();
        if (m_lock >= 0) ::close(m_lock);
    }

private:
    int m_lock = -1;
    std::unique_ptr<TempFolder> m_home;
    bool m_hooked = false;
    app::CKavlinApp* m_app = nullptr;
    std::unique_ptr<wxGUIEventLoop> m_loop;
};

// Registers the environment during static initialisation, before the tests run. GoogleTest takes
// ownership of the object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

ScriptedModalHook& ModalHook() {
    static ScriptedModalHook hook;
    return hook;
}

// Any result other than wxID_NONE makes the toolkit skip the dialog and return that value from
// ShowModal. A queued answer wins; otherwise the fallback chosen from the dialog's kind is used.
int ScriptedModalHook::Enter(wxDialog* dialog) {
    ModalRecord record;
    record.title = dialog->GetTitle();
    int fallback = wxID_CANCEL;
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        record.message = box->GetMessage();
        const long style = box->GetMessageDialogStyle();
        // Yes/no is tested first, so a box with Yes, No and Cancel falls back to wxID_NO.
        fallback = (style & wxYES_NO) ? wxID_NO : ((style & wxCANCEL) ? wxID_CANCEL : wxID_OK);
    }
    m_records.push_back(record);
    // Runs before the queue is looked at, so an inspector can still queue the answer for this very
    // dialog.
    if (m_inspector) m_inspector(*dialog);
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return fallback;
}

bool ScriptedModalHook::SawMessage(const wxString& part) const {
    for (const auto& r : m_records)
        if (r.message.Contains(part)) return true;
    return false;
}

void Pump(int milliseconds) {
    // The loop body runs at least once, so Pump(0) still handles one round of events. Each round
    // ends with a 5 ms sleep, which limits Pump(50) to about ten rounds.
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do {
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
                while (loop->Pending()) loop->Dispatch();
            }
            wxTheApp->ProcessIdle();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (wxGetLocalTimeMillis() < end);
}

std::string TempDir() { return g_tempDir; }

bool AppTest::Start(std::vector<std::string> arguments) {
    ModalHook().Clear();
    wxArrayString args;
    args.Add("orvessa");
    for (const auto& a : arguments) args.Add(wxString::FromUTF8(a.c_str()));
    const bool ok = App().InitInstance(args);
    // Set even when the program refused to start, so that Stop still calls ExitInstance.
    m_started = true;
    Pump(100);
    return ok;
}

void AppTest::Stop() {
    // Makes a second call harmless: a test may stop the program itself and TearDown calls this
    // again.
    if (!m_started) return;
    m_started = false;
    app::CKavlinApp& app = App();
    if (app::CMainFrame* frame = app.GetMainFrame()) {
        // leave nothing to ask about
        if (wxDocManager* manager = app.GetDocManager())
            for (wxDocument* doc : manager->GetDocumentsVector()) doc->Modify(false);
        // Top-level windows are destroyed later, during idle time, so events are pumped for up to
        // three seconds until none is left before the program exits.
        frame->Close(true);
        PumpUntil([&] { return wxTopLevelWindows.empty(); }, 3000);
    }
    app.ExitInstance();
    Pump(50);
}

void AppTest::SetUp() {
    std::error_code ec;
    // The error code form does not throw; a settings file that does not exist is the normal case.
    std::filesystem::remove(app::CKavlinApp::GetSettingsFilePath().utf8_string(), ec);
}

void AppTest::TearDown() {
    // Observer and inspector go before Stop, because they may refer to locals of a finished test
    // and closing the program could still call them.
    app::CKavlinDoc::SetEditObserver(nullptr);
    ModalHook().SetInspector(nullptr);
    Stop();
}

app::CKavlinDoc* AppTest::StartWithExample(const std::string& folder) {
    if (!Start({"--no-splash", CopyOfExample(folder)})) return nullptr;
    const auto docs = App().GetDocManager()->GetDocumentsVector();
    return docs.size() == 1 ? dynamic_cast<app::CKavlinDoc*>(docs[0]) : nullptr;
}

app::CKavlinApp& AppTest::App() { return *app::CKavlinApp::Get(); }

void DocumentTest::TearDown() {
    app::CKavlinView::SetPopupHook(nullptr);
    AppTest::TearDown();
}

app::CKavlinDoc* DocumentTest::NewDocument(int settleMs) {
    wxCommandEvent command(wxEVT_MENU, app::ID_FILE_NEW);
    App().GetMainFrame()->ProcessWindowEvent(command);
    Pump(settleMs);
    auto docs = App().GetDocManager()->GetDocumentsVector();
    return docs.empty() ? nullptr : dynamic_cast<app::CKavlinDoc*>(docs.back());
}

app::CKavlinView* DocumentTest::ViewOf(wxDocument* doc) {
    return doc ? dynamic_cast<app::CKavlinView*>(doc->GetFirstView()) : nullptr;
}

wxColour ScreenPixel(const wxPoint& at) {
    const wxImage image = CaptureScreen(wxRect(at, wxSize(1, 1)));
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
    if (!window) return std::string();
    window->Update();
    Pump(300);
    // only what lies on the screen can be read back
    const wxRect rect = window->GetScreenRect().Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    // A window lying wholly off the screen gives an empty path and no file.
    if (rect.IsEmpty()) return std::string();
    wxImage image = CaptureScreen(rect);
    std::string dir;
    if (const char* env = std::getenv("ORVESSA_SCREENSHOT_DIR")) dir = env;
    // A variable that is set but empty counts as not set.
    if (dir.empty()) dir = std::filesystem::current_path().string() + "/screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name + ".png";
    image.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
    return path;
}

// Writes a fresh model into an archive and reads the bytes into a second one. Only an exception
// counts as failure; the two models are not compared.
bool ModelCanSaveDocuments() {
    IPowerSystem* model = CreatePowerSystemModel();
    if (!model) return false;
    model->AddRef();
    bool ok = true;
    try {
        Archive ar;
        model->Serialize(ar);
        Archive in(ar.TakeBuffer());
        IPowerSystem* other = CreatePowerSystemModel();
        other->AddRef();
        // The inner try makes sure the second model is released when reading throws.
        try {
            other->Serialize(in);
        } catch (...) {
            ok = false;
        }
        other->Release();
    } catch (...) {
        ok = false;
    }
    model->Release();
    return ok;
}

std::string ExamplePath() { return std::string(ORVESSA_SOURCE_DIR) + "/examples/ieee14.kq"; }

std::string CopyOfExample(const std::string& folder) {
    const std::string copy = folder + "/ieee14.kq";
    std::filesystem::copy_file(ExamplePath(), copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

bool ModelCanSolve(const std::string& documentPath) {
    std::ifstream in(documentPath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IPowerSystem* model = CreatePowerSystemModel();
    if (!model) return false;
    model->AddRef();
    // The notifier is declared before the scope that uses it, so it is destroyed after that scope
    // ends.
    RecordingNotifier notifier;
    ScopedNotifier scope(notifier);
    RecordingViewHost host;
    bool can = false;
    try {
        Archive ar(std::move(bytes));
        model->Serialize(ar);
        model->AttachView(&host, 0);
        // A failed solve that reports a message still counts as able to solve; only a silent
        // failure or an exception gives false.
        can = model->Solve(nullptr, nullptr, 0) != 0 || !notifier.Messages().empty();
    } catch (...) {
        can = false;
    }
    // The host is a local object, so the model must let go of it before this function returns,
    // also after an exception.
    model->AttachView(nullptr, 0);
    model->Release();
    return can;
}

// Sends one edit event to a throwaway model and reports whether the model accepted it. The host is
// detached before it goes out of scope.
bool ModelCanEdit() {
    IPowerSystem* model = CreatePowerSystemModel();
    if (!model) return false;
    model->AddRef();
    RecordingViewHost host;
    model->AttachView(&host, 1);
    POINT p{100, 100};
    const bool placed = model->OnEditEvent(0, 1, 1, &p, &host);
    model->AttachView(nullptr, 0);
    model->Release();
    return placed;
}

}  // namespace orv::test
