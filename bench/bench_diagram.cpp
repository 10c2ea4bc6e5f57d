// Large diagrams: opening, saving and redrawing grid diagrams of 1 600, 6 480 and 50 000
// elements, and the program's start with one until it is idle. Needs a display:
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/orvessa-bench-diagram
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/KavlinApp.h"
#include "app/frame/MainFrame.h"
#include "app/gdi/WxCanvas.h"
#include "model/DocumentFile.h"
#include "model/PowerSystem.h"
#include "tests/support/GridDiagram.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace orv;

// The window the redraws fill: the display's size, the view scrolled to the top left.
constexpr int kWindowWidth = 1600, kWindowHeight = 1200;

struct ModelRelease {
    void operator()(PowerSystem* m) const { m->Release(); }
};
using Model = std::unique_ptr<PowerSystem, ModelRelease>;

Model NewModel() {
    auto* m = new PowerSystem;
    m->AddRef();
    return Model(m);
}

// The documents' folder, removed when the program ends.
const std::string& Folder() {
    static const test::TempFolder folder("orvessa-bench");
    return folder.Path();
}

// The document of a grid diagram of that many elements, written once.
const std::string& DocumentPath(int elements) {
    static std::map<int, std::string> paths;
    auto& path = paths[elements];
    if (path.empty()) {
        Model model = NewModel();
        test::BuildGridDiagram(*model, elements);
        path = Folder() + "/grid-" + std::to_string(elements) + ".kq";
        std::string error;
        if (!SaveDocument(*model, path, &error)) std::abort();
    }
    return path;
}

Model OpenDocument(int elements) {
    Model model = NewModel();
    std::string error;
    if (!LoadDocument(*model, DocumentPath(elements), &error)) std::abort();
    return model;
}

void BM_Open(benchmark::State& state) {
    const int elements = int(state.range(0));
    DocumentPath(elements);
    for (auto _ : state) {
        Model model = OpenDocument(elements);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void BM_Save(benchmark::State& state) {
    const int elements = int(state.range(0));
    Model model = OpenDocument(elements);
    const std::string path = Folder() + "/saved.kq";
    std::string error;
    for (auto _ : state)
        if (!SaveDocument(*model, path, &error)) state.SkipWithError(error.c_str());
}

// A repaint of the window as the view makes it: the update box cleared in the background
// colour, then the elements that may reach it (all of them when every is true, as before
// the repaint only drew what it needs).
void Redraw(benchmark::State& state, wxRect update, bool every) {
    const int elements = int(state.range(0));
    Model model = OpenDocument(elements);
    test::RecordingViewHost host;
    model->AttachView(&host, 0);
    wxBitmap bitmap(kWindowWidth, kWindowHeight, 24);
    wxMemoryDC dc(bitmap);
    {
        app::WxCanvas first(dc);
        model->Draw(&first);  // the labels are measured once, as the first paint does
    }
    for (auto _ : state) {
        dc.SetClippingRegion(update);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(update);
        app::WxCanvas canvas(dc);
        canvas.SetBkMode(TRANSPARENT);
        if (!every) canvas.SetClipBox(RECT{update.x, update.y, update.GetRight() + 1, update.GetBottom() + 1});
        model->Draw(&canvas);
        dc.DestroyClippingRegion();
    }
    model->AttachView(nullptr, 0);
}

void BM_FullRedraw(benchmark::State& state) { Redraw(state, wxRect(0, 0, kWindowWidth, kWindowHeight), false); }
void BM_SmallRedraw(benchmark::State& state) { Redraw(state, wxRect(400, 300, 10, 10), false); }
void BM_SmallRedrawDrawingEveryElement(benchmark::State& state) { Redraw(state, wxRect(400, 300, 10, 10), true); }

void Pump() {
    for (int round = 0; round < 3; ++round) {
        wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            while (loop->Pending()) loop->Dispatch();
        while (wxTheApp->ProcessIdle()) {
        }
    }
}

// From the command line with the document to the program idle with its window painted.
void BM_StartToIdle(benchmark::State& state) {
    const int elements = int(state.range(0));
    const std::string& path = DocumentPath(elements);
    auto* app = app::CKavlinApp::Get();
    for (auto _ : state) {
        wxArrayString args;
        args.Add("orvessa");
        args.Add("--no-splash");
        args.Add(wxString::FromUTF8(path.c_str()));
        if (!app->InitInstance(args)) {
            state.SkipWithError("the program did not start");
            break;
        }
        Pump();
        app->GetMainFrame()->Update();
        state.PauseTiming();
        for (wxDocument* doc : app->GetDocManager()->GetDocumentsVector()) doc->Modify(false);
        app->GetMainFrame()->Close(true);
        for (int i = 0; i < 50 && !wxTopLevelWindows.empty(); ++i) Pump();
        app->ExitInstance();
        Pump();
        state.ResumeTiming();
    }
}

constexpr int64_t kSizes[] = {1600, 6480, 50000};

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_FullRedraw)->Apply(Sizes);
BENCHMARK(BM_SmallRedraw)->Apply(Sizes);
BENCHMARK(BM_SmallRedrawDrawingEveryElement)->Apply(Sizes);
BENCHMARK(BM_StartToIdle)->Apply(Sizes)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // settings of the run only: a private home for the program's settings file
    setenv("HOME", Folder().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Folder() + "/.config").c_str(), 1);
    auto* app = new orv::app::CKavlinApp;
    wxApp::SetInstance(app);
    int wxArgc = 1;
    char name[] = "orvessa";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    auto loop = std::make_unique<wxGUIEventLoop>();
    wxEventLoopBase::SetActive(loop.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEventLoopBase::SetActive(nullptr);
    loop.reset();
    wxEntryCleanup();
    return 0;
}
