// The document's graph builders on data files the analyses wrote for examples/ieee14.kq:
// windows with the captions, titles, labels, series and offsets of each kind of graph, the
// PV graph chooser, the graph designer, and graph windows living as long as their document.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Resource.h"
#include "app/dialogs/DlgVoltageProfGraphGen.h"
#include "app/document/KavlinDoc.h"
#include "app/frame/MainFrame.h"
#include "app/view/KavlinView.h"
#include "analysis/TransferResults.h"
#include "model/PowerSystem.h"
#include "model/elements/KaElement.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "platform/graph/GraphDesignerDialog.h"
#include "platform/graph/GraphFrame.h"
#include "tests/gui/GuiTestSupport.h"

namespace orv::test {
namespace {

using namespace orv::app;
using graph::GraphFrame;

// Handles the dialogs a test wants to drive; the others go on to the scripted answers.
class DialogDriver : public wxModalDialogHook {
public:
    // Decides for each modal dialog before it is shown. wxID_NONE lets the dialog take its normal
    // course; any other value becomes the result of ShowModal without the dialog appearing. An
    // empty function lets all dialogs pass.
    std::function<int(wxDialog*)> onDialog;

protected:
    int Enter(wxDialog* dialog) override { return onDialog ? onDialog(dialog) : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// The kinds whose elements are listed.
constexpr int kLoadKind = 3, kGeneratorKind = 4, kLineKind = 10;

// Starts the application with the example network and offers the steps the tests share: writing
// the analysis files, running a builder and collecting the windows it opened. Tests that need a
// data file first have the model compute it into m_dir and then hand its path to the document.
class GraphWindowsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        const std::string example = ExamplePath();
        // A skip leaves SetUp before m_doc, m_view and the driver are set, which is why TearDown
        // has to ask m_hooked first.
        if (!std::filesystem::exists(example) || !ModelCanSolve(example)) GTEST_SKIP() << "no example network";
        m_dir = TempDir() + "/graphs";
        std::filesystem::create_directories(m_dir);
        m_doc = StartWithExample(m_dir);
        ASSERT_NE(m_doc, nullptr);
        m_view = dynamic_cast<CKavlinView*>(m_doc->GetFirstView());
        ASSERT_NE(m_view, nullptr);
        m_driver.Register();
        m_hooked = true;
        // ratings for the transfer search, as the analysis tests give them
        ForEach(kLineKind, [](IKaElement* e) {
            // The list for kind 10 also holds elements whose exact type is another one; those get
            // 120 and plain lines get 900.
            e->GetData()[KaLine::kRating] = e->GetType(true) != kLineKind ? 120.0 : 900.0;
        });
    }
    void TearDown() override {
        // The driver goes before the base class shuts the application down, so dialogs raised
        // while closing no longer reach a function set by the test.
        if (m_hooked) m_driver.Unregister();
        m_hooked = false;
        AppTest::TearDown();
    }

    PowerSystem* Model() const { return dynamic_cast<PowerSystem*>(m_doc->GetModel()); }
    wxWindow* Parent() const { return m_view->GetWindow(); }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    // Calls f for each element of a kind; a missing or empty list is passed over silently. The
    // flag more is tested after the call, so an element that arrives together with more = 0 is
    // still visited.
    void ForEach(int kind, const std::function<void(IKaElement*)>& f) {
        ElementList* list = Model()->FindElementList(kind);
        if (!list || !list->MoveFirst()) return;
        int more = 1, id = 0;
        IKaElement* e = nullptr;
        do {
            list->GetNext(&more, &id, &e);
            if (e) f(e);
        } while (more);
    }

    // The graph windows open now, oldest first.
    static std::vector<GraphFrame*> Graphs() {
        Pump(30);  // windows already released are gone after the idle time
        std::vector<GraphFrame*> out;
        // Graph windows are found among all top level windows by their type, so the main frame and
        // any dialogs drop out.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<GraphFrame*>(w)) out.push_back(f);
        return out;
    }

    // Mode 0 writes the angle file and any other mode the voltage file. A failure is recorded with
    // EXPECT because ASSERT returns without a value and cannot stand in a function that returns a
    // string.
    std::string SensitivityFile(int mode) {
        const std::string path = Path(mode ? "dVdQ" : "ThetaPSens");
        EXPECT_TRUE(Model()->ComputeSensitivityByPerturbation(path.c_str(), mode));
        return path;
    }

    // Gives every load and generator the growth factor 1 before solving, so load and generation
    // rise across the whole network and each bus gets a curve.
    std::string PvFile() {
        ForEach(kLoadKind, [](IKaElement* e) {
            e->GetData()[KaLoad::kPloadFactor] = 1.0;
            e->GetData()[KaLoad::kQloadFactor] = 1.0;
        });
        ForEach(kGeneratorKind, [](IKaElement* e) { e->GetData()[KaGenerator::kPgenFactor] = 1.0; });
        const std::string path = Path("PVProf");
        EXPECT_GT(Model()->SolvePV(path.c_str(), false, -1.0), 0);
        return path;
    }

    // Runs the PV builder with the chooser driven by act (null: cancel).
    void RunPvCurves(const std::string& path, const std::function<void(CDlgVoltageProfGraphGen&)>& act) {
        // The chooser is answered before it would be shown, so neither its initialisation nor its
        // OK handling happens by itself. The hook therefore calls OnInitDialog to fill the list
        // and CollectChoices to take over the checks. Other dialogs get wxID_NONE and go on their
        // way.
        m_driver.onDialog = [&](wxDialog* d) -> int {
            auto* chooser = dynamic_cast<CDlgVoltageProfGraphGen*>(d);
            if (!chooser) return wxID_NONE;
            m_chooserItems.clear();
            chooser->OnInitDialog();
            // Noted before act runs, so the items carry the state the chooser proposes and not the
            // one the test sets.
            for (unsigned i = 0; i < chooser->CheckList()->GetCount(); ++i)
                m_chooserItems.push_back({chooser->CheckList()->GetString(i), chooser->CheckList()->IsChecked(i)});
            if (!act) return wxID_CANCEL;
            act(*chooser);
            chooser->CollectChoices();
            return wxID_OK;
        };
        m_doc->ShowPVCurves(Parent(), path);
        // The function refers to act, which ends with this call, so it must not stay installed.
        m_driver.onDialog = nullptr;
    }

    // A picture of a window drawn by the toolkit into an image (GTK's own drawing of the
    // widget tree: a screen grab is not reliable where no window manager keeps the
    // stacking). Written to $ORVESSA_SCREENSHOT_DIR, else ./screenshots.
    static void Picture(wxWindow* w, const std::string& name) {
        w->Raise();
        w->Update();
        Pump(200);
        using DrawFn = void (*)(void*, void*);
        using SurfaceFn = void* (*)(int, int, int);
        using CreateFn = void* (*)(void*);
        using FreeFn = void (*)(void*);
        using PngFn = int (*)(void*, const char*);
        // The drawing functions are looked up in the libraries the toolkit has already loaded, so
        // the test needs neither their headers nor a link to them. The pointer types above have to
        // match the C signatures by hand.
        auto draw = reinterpret_cast<DrawFn>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
        auto surface = reinterpret_cast<SurfaceFn>(dlsym(RTLD_DEFAULT, "cairo_image_surface_create"));
        auto create = reinterpret_cast<CreateFn>(dlsym(RTLD_DEFAULT, "cairo_create"));
        auto destroy = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "cairo_destroy"));
        auto destroySurface = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "cairo_surface_destroy"));
        auto png = reinterpret_cast<PngFn>(dlsym(RTLD_DEFAULT, "cairo_surface_write_to_png"));
        // If a single function is missing, for example on a toolkit other than GTK, the ordinary
        // screenshot is taken instead.
        if (!draw || !surface || !create || !destroy || !destroySurface || !png) {
            SaveScreenshot(w, name);
            return;
        }
        std::string dir;
        if (const char* env = std::getenv("ORVESSA_SCREENSHOT_DIR")) dir = env;
        // An environment variable that is set but empty counts as unset.
        if (dir.empty()) dir = std::filesystem::current_path().string() + "/screenshots";
        std::filesystem::create_directories(dir);
        const wxSize size = w->GetSize();
        void* image = surface(0 /* ARGB32 */, size.x, size.y);
        void* cr = create(image);
        draw(w->GetHandle(), cr);
        png(image, (dir + "/" + name + ".png").c_str());
        // Cairo counts references: the context holds one on the surface besides the one from its
        // creation, so both calls are needed to free the image.
        destroy(cr);
        destroySurface(image);
    }

    static std::vector<std::string> YNames(GraphFrame* f) {
        std::vector<std::string> out;
        for (const graph::Series& s : f->Panel()->Chart().series) out.push_back(s.name);
        return out;
    }

    std::string m_dir;
    CKavlinDoc* m_doc = nullptr;
    CKavlinView* m_view = nullptr;
    DialogDriver m_driver;
    bool m_hooked = false;
    struct Item {
        wxString text;
        bool checked;
    };
    std::vector<Item> m_chooserItems;
};

// Pictures for a person to look at (written to $ORVESSA_SCREENSHOT_DIR or ./screenshots;
// not checked). First in the file: the display is freshest for the first test of a process.
TEST_F(GraphWindowsTest, PicturesOfEveryKindOfGraphTheChooserAndTheDesigner) {
    CMainFrame* frame = App().GetMainFrame();
    const std::string path = PvFile();
    {
        CDlgVoltageProfGraphGen chooser(path, frame);
        chooser.Show();
        // Fills the list only if Show has not done so already.
        if (chooser.CheckList()->GetCount() == 0) chooser.OnInitDialog();
        EXPECT_EQ(chooser.CheckList()->GetCount(), 14u);
        // room for the whole caption beside a window manager's buttons
        EXPECT_GE(chooser.GetSize().GetWidth(), chooser.GetTextExtent(chooser.GetTitle()).GetWidth() + 100);
        Picture(&chooser, "graph-pv-chooser");
        chooser.Hide();
    }
    // The designer is created with new but ended through Release and not with delete. That also
    // takes it out of the document's reference manager, as the count of 0 afterwards shows.
    auto* designer = new graph::GraphDesignerDialog(&m_doc->GetReferenceManager(), frame);
    ASSERT_TRUE(designer->Load(path));
    designer->SetTexts("PV Curves", "Total Load [p.u.]", "Voltage [p.u.]");
    designer->Show();
    Picture(designer, "graph-designer");
    designer->Designer().Release();
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 0u);

    RunPvCurves(path, [](CDlgVoltageProfGraphGen& c) { c.OnSelectAll(); });
    ASSERT_EQ(Graphs().size(), 1u);
    Picture(Graphs()[0], "graph-pv-curves");
    // Each picture's window is closed before the next graph opens, so Graphs()[0] is the new
    // window every time.
    Graphs()[0]->Close(true);

    const std::string voltage = SensitivityFile(1);
    m_doc->ShowSensitivityGraph(Parent(), voltage, true, 0, nullptr, nullptr);
    ASSERT_EQ(Graphs().size(), 1u);
    Picture(Graphs()[0], "graph-sensitivity-dvdq");
    Graphs()[0]->Close(true);

    const std::string v = Path("TCV"), t = Path("TCTheta"), q = Path("TCQ"), lf = Path("TCLF");
    double transfer = 0, loading = 0;
    int critical = 0;
    TransferResults* store = Model()->ComputeTransferCapability(
        &transfer, &critical, &loading, Model()->FindElementByName("Bus 1 HV", 1)->GetID(),
        Model()->FindElementByName("Bus 14 LV", 1)->GetID(), 50.0, 0.0, v.c_str(), t.c_str(), q.c_str(), lf.c_str());
    ASSERT_NE(store, nullptr);
    // The result object belongs to the caller and can go at once: the charts are drawn from the
    // four files and not from this object.
    store->Release();
    m_doc->ShowTransferCapabilityGraphs(Parent(), v.c_str(), t.c_str(), q.c_str(), lf.c_str());
    const std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 4u);
    const char* shots[] = {"graph-tc-voltage", "graph-tc-angle", "graph-tc-qgen", "graph-tc-loading"};
    for (std::size_t i = 0; i < 4; ++i) Picture(g[i], shots[i]);
}

// Opens three windows from two files: two with the default texts, the second of them shifted by
// 30, and one whose axis label and title are given by the caller.
TEST_F(GraphWindowsTest, SensitivityChartsOfEveryBusWithDefaultAndGivenLabels) {
    const std::string angle = SensitivityFile(0);
    m_doc->ShowSensitivityGraph(Parent(), angle, false, 0, nullptr, nullptr);
    const std::string voltage = SensitivityFile(1);
    m_doc->ShowSensitivityGraph(Parent(), voltage, true, 30, nullptr, nullptr);
    m_doc->ShowSensitivityGraph(Parent(), voltage, true, 0, "dV(Bus 14 LV)/dQi", "dV/dQ for Bus: Bus 14 LV");
    std::filesystem::remove(angle);  // the windows keep what they read
    std::filesystem::remove(voltage);

    const std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 3u);
    const wxString title = m_doc->GetUserReadableName();
    EXPECT_EQ(g[0]->GetTitle(), title + " - Angle Sensitivity (dTheta/dP)");
    EXPECT_EQ(g[0]->Graph().Labels().title, "Theta-P Sensitivity Factors");
    EXPECT_EQ(g[0]->Graph().Labels().yLabel, "dTheta/dP (scaled to 100)");
    EXPECT_EQ(g[0]->Graph().Labels().xLabel, "");
    EXPECT_EQ(g[1]->GetTitle(), title + " - Voltage Sensitivity (dV/dQ)");
    EXPECT_EQ(g[1]->Graph().Labels().title, "V-Q Sensitivity Factors");
    EXPECT_EQ(g[1]->Graph().Labels().yLabel, "dV/dQ (scaled to 100)");
    EXPECT_EQ(g[2]->Graph().Labels().title, "dV/dQ for Bus: Bus 14 LV");
    EXPECT_EQ(g[2]->Graph().Labels().yLabel, "dV(Bus 14 LV)/dQi");
    for (GraphFrame* f : g) {
        EXPECT_TRUE(f->IsShown());
        EXPECT_EQ(f->Graph().ChartType(), graph::kChartTypeBars);
        EXPECT_EQ(f->Graph().XColumn(), "x");
        // The column names come from the file's header line; the chart picks them without being
        // told.
        EXPECT_EQ(f->Graph().YColumns(), (std::vector<std::string>{"Sensitivity"}));
        const graph::ChartData& chart = f->Panel()->Chart();
        EXPECT_EQ(chart.kind, graph::ChartKind::Bars);
        ASSERT_EQ(chart.series.size(), 1u);
        EXPECT_EQ(chart.categories.size(), 14u);  // every bus, not the closing line
        EXPECT_EQ(chart.series[0].y.size(), 14u);
        EXPECT_EQ(f->GetParent(), App().GetMainFrame());
    }
    // The values are scaled to 100, and the first bus reaches that in full. The sign is left open.
    EXPECT_EQ(std::abs(g[0]->Panel()->Chart().series[0].y[0]), 100.0);
    // the voltage chart 30 pixels off the first window's place
    EXPECT_EQ(g[0]->Graph().WindowOffset(), 0);
    EXPECT_EQ(g[1]->Graph().WindowOffset(), 30);
    // The offset moves the window both right and down, and the third window with offset 0 lies
    // exactly on the first.
    EXPECT_EQ(g[1]->GetPosition() - g[0]->GetPosition(), wxPoint(30, 30));
    EXPECT_EQ(g[2]->GetPosition(), g[0]->GetPosition());
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 3u);
    EXPECT_TRUE(ModalHook().Records().empty());
    // a smaller window is drawn again to its size
    graph::PlotPanel* panel = g[0]->Panel();
    // Layout is read only after a first paint; before that there may be no width to compare with.
    ASSERT_TRUE(PumpUntil([&] { return panel->PaintCount() > 0; }));
    const double width = panel->Layout().plot.m_width;
    const unsigned paints = panel->PaintCount();
    g[0]->SetSize(wxSize(500, 380));
    // Waits for a new paint and for a plot at least 200 units narrower, so a repaint with the old
    // layout is not enough.
    EXPECT_TRUE(PumpUntil([&] { return panel->PaintCount() > paints && panel->Layout().plot.m_width < width - 200; }));
}

TEST_F(GraphWindowsTest, TransferCapabilityChartsInTheirOrderAndPlaces) {
    const std::string v = Path("TCV"), t = Path("TCTheta"), q = Path("TCQ"), lf = Path("TCLF");
    double transfer = 0, loading = 0;
    int critical = 0;
    const int source = Model()->FindElementByName("Bus 1 HV", 1)->GetID();
    const int destination = Model()->FindElementByName("Bus 14 LV", 1)->GetID();
    TransferResults* store = Model()->ComputeTransferCapability(&transfer, &critical, &loading, source, destination,
                                                                50.0, 0.0, v.c_str(), t.c_str(), q.c_str(), lf.c_str());
    ASSERT_NE(store, nullptr);
    store->Release();
    m_doc->ShowTransferCapabilityGraphs(Parent(), v.c_str(), t.c_str(), q.c_str(), lf.c_str());
    std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 4u);
    const wxString title = m_doc->GetUserReadableName();
    struct Expected {
        const char *suffix, *title, *yLabel;
        std::size_t bars;
    };
    // The first three charts have a bar for each of the 14 buses, the last one a bar for each of
    // the 20 branches.
    const Expected expected[] = {
        {" - Transfer Capability (Voltage Drop)", "Voltage Drops", "V(TC) - Vbase [p.u.]", 14},
        {" - Transfer Capability (Angle Changes)", "Angle Changes", "Theta(TC) - Theta(base)[deg]", 14},
        {" - Transfer Capability (Qgen Changes)", "Qgen Changes", "Qgen(TC) - Q(base) [MVAr]", 14},
        {" - Transfer Capability (LF Changes)", "Line LF Changes", "LF(TC) - LF(base)[%]", 20},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g[i]->GetTitle(), title + expected[i].suffix);
        EXPECT_EQ(g[i]->Graph().Labels().title, expected[i].title);
        EXPECT_EQ(g[i]->Graph().Labels().yLabel, expected[i].yLabel);
        // The windows step down the screen in the order of the table, at offsets 0, 30, 60 and 90.
        EXPECT_EQ(g[i]->Graph().WindowOffset(), static_cast<int>(30 * i));
        EXPECT_EQ(g[i]->GetPosition() - g[0]->GetPosition(), wxPoint(30 * i, 30 * i));
        EXPECT_EQ(g[i]->Panel()->Chart().categories.size(), expected[i].bars) << i;
    }
    // Everything is closed so that the second call is judged on its own windows, and the count
    // shows that closed graphs leave the manager.
    for (GraphFrame* f : g) f->Close(true);
    ASSERT_TRUE(Graphs().empty());
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 0u);

    // only the angle and loading charts: the first at the first place, the second 30 off
    m_doc->ShowTransferCapabilityGraphs(Parent(), nullptr, t.c_str(), nullptr, lf.c_str());
    g = Graphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0]->GetTitle(), title + " - Transfer Capability (Angle Changes)");
    EXPECT_EQ(g[1]->GetTitle(), title + " - Transfer Capability (LF Changes)");
    EXPECT_EQ(g[0]->Graph().WindowOffset(), 0);
    EXPECT_EQ(g[1]->Graph().WindowOffset(), 30);
    EXPECT_EQ(g[1]->GetPosition() - g[0]->GetPosition(), wxPoint(30, 30));
}

TEST_F(GraphWindowsTest, LineSensitivityChartWithItsGivenLabels) {
    IKaElement* line = nullptr;
    // ForEach cannot stop early, so the lambda keeps the first line and ignores the others.
    ForEach(kLineKind, [&](IKaElement* e) { if (!line) line = e; });
    ASSERT_NE(line, nullptr);
    const std::string path = Path("LFSens");
    ASSERT_TRUE(Model()->ComputeLineCurrentSensitivity(line->GetID(), path.c_str()));
    // Label and title are taken as given; the bus names in this title are plain text and are not
    // compared with the line picked above.
    m_doc->ShowLineSensitivityGraph(Parent(), path.c_str(), "dI/dV", "dI/dV for line(Bus 1 HV-Bus 2 HV)");
    const std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->GetTitle(), m_doc->GetUserReadableName() + " - LF Sensitivity (dI/dV)");
    EXPECT_EQ(g[0]->Graph().Labels().title, "dI/dV for line(Bus 1 HV-Bus 2 HV)");
    EXPECT_EQ(g[0]->Graph().Labels().yLabel, "dI/dV");
    EXPECT_EQ(g[0]->Panel()->Chart().categories.size(), 5u);  // the slack and the four PV buses
}

TEST_F(GraphWindowsTest, FilesThatCannotBeDrawnGiveAMessageAndNoWindow) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read. This one has the right header but just the closing line, while the next
    // one has unknown columns.
    std::ofstream(Path("empty")) << "Names x Sensitivity\nF\t1\t0.0\n";
    std::ofstream(Path("other")) << "a b c\n1 2 3\n";
    for (const char* name : {"missing", "empty", "other"}) {
        // Cleared for each file, or a message from the previous round would satisfy the check.
        ModalHook().Clear();
        m_doc->ShowSensitivityGraph(Parent(), Path(name), true, 0, nullptr, nullptr);
        EXPECT_TRUE(Graphs().empty()) << name;
        EXPECT_TRUE(ModalHook().SawMessage("The graph cannot be drawn.")) << name;
    }
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 0u);
    // no window to open the graph from
    ModalHook().Clear();
    // Without a parent window the document reports that instead, with a message of its own.
    m_doc->ShowLineSensitivityGraph(nullptr, Path("other").c_str(), "y", "t");
    EXPECT_TRUE(ModalHook().SawMessage("Cannot create preview dialog!!"));
    EXPECT_TRUE(Graphs().empty());
}

// The empty action stands for a user who presses OK straight away, so the curves must be those the
// chooser checked by itself: the first 6 of 14.
TEST_F(GraphWindowsTest, PvCurvesOfTheSixLargestDropsChosenFirst) {
    const std::string path = PvFile();
    RunPvCurves(path, [](CDlgVoltageProfGraphGen&) {});
    ASSERT_EQ(m_chooserItems.size(), 14u);
    for (std::size_t i = 0; i < m_chooserItems.size(); ++i) EXPECT_EQ(m_chooserItems[i].checked, i < 6) << i;
    const std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 1u);
    GraphFrame* f = g[0];
    EXPECT_EQ(f->GetTitle(), m_doc->GetUserReadableName() + " - PV Curves");
    EXPECT_EQ(f->Graph().Labels().title, "PV Curves");
    EXPECT_EQ(f->Graph().Labels().xLabel, "Total Load [p.u.]");
    EXPECT_EQ(f->Graph().Labels().yLabel, "Voltage [p.u.]");
    EXPECT_NE(f->Graph().ChartType(), graph::kChartTypeBars);
    EXPECT_EQ(f->Graph().XColumn(), "Total_Load");
    const graph::ChartData& chart = f->Panel()->Chart();
    EXPECT_EQ(chart.kind, graph::ChartKind::Curves);
    ASSERT_EQ(chart.series.size(), 6u);
    // Items and curves must agree in order as well as in name, which ties the ranking in the list
    // to the order on the chart.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(wxString::FromUTF8(chart.series[i].name), m_chooserItems[i].text);
    EXPECT_GT(chart.series[0].x.size(), 5u);
    // the largest drop first: the first curve ends lowest
    EXPECT_LE(chart.series[0].y.back() - chart.series[0].y.front(), chart.series[5].y.back() - chart.series[5].y.front());
    EXPECT_TRUE(ModalHook().Records().empty());
}

TEST_F(GraphWindowsTest, PvCurvesOfTwelveAndOfThirteenCheckedItems) {
    const std::string path = PvFile();
    // Makes an action that checks the first n items and nothing else. n is captured by value
    // because the returned function outlives this call.
    auto check = [](unsigned n) {
        return [n](CDlgVoltageProfGraphGen& c) {
            c.OnDeselectAll();
            for (unsigned i = 0; i < n; ++i) c.CheckList()->Check(i);
        };
    };
    RunPvCurves(path, check(12));
    std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->Panel()->Chart().series.size(), 12u);
    EXPECT_TRUE(ModalHook().Records().empty());
    // Leaves the next run as the only source of a graph window.
    g[0]->Close(true);

    RunPvCurves(path, check(13));
    // Twelve is the most that fits without a word; the thirteenth brings one message, and the
    // graph still opens.
    ASSERT_EQ(ModalHook().Records().size(), 1u);
    EXPECT_EQ(ModalHook().Records()[0].title, "Too many selections");
    EXPECT_EQ(ModalHook().Records()[0].message, "Only first 12 variables will be added on graph");
    g = Graphs();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->Panel()->Chart().series.size(), 12u);
    std::vector<std::string> first12;
    for (std::size_t i = 0; i < 12; ++i) first12.push_back(std::string(m_chooserItems[i].text.utf8_str()));
    // Shows which item was left out: the curves are the first twelve of the list in their order,
    // so the last checked one is missing.
    EXPECT_EQ(YNames(g[0]), first12);
}

// Goes through the quiet ways out: Cancel, OK without a check, a file too short for curves and a
// file that does not exist. None of them is an error to the user.
TEST_F(GraphWindowsTest, PvChooserWithoutCurveOrCancelledOpensNothing) {
    const std::string path = PvFile();
    RunPvCurves(path, nullptr);  // Cancel
    EXPECT_TRUE(Graphs().empty());
    RunPvCurves(path, [](CDlgVoltageProfGraphGen& c) { c.OnDeselectAll(); });  // OK with nothing checked
    EXPECT_TRUE(Graphs().empty());
    std::ofstream(Path("short")) << "A B Total_Load\n1 1 1\n0.9 0.9 2\n";
    RunPvCurves(Path("short"), [](CDlgVoltageProfGraphGen& c) { c.OnSelectAll(); });
    // The runs before left 14 items here and the list is emptied only in the hook, so an empty
    // list proves that the chooser did come up, with nothing to offer.
    EXPECT_TRUE(m_chooserItems.empty());
    EXPECT_TRUE(Graphs().empty());
    RunPvCurves(Path("missing"), [](CDlgVoltageProfGraphGen&) {});
    EXPECT_TRUE(Graphs().empty());
    EXPECT_TRUE(ModalHook().Records().empty());  // no message on any of these
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 0u);
}

TEST_F(GraphWindowsTest, DesignerDrawsTheColumnsChosenOnAPickedFile) {
    const std::string pv = PvFile();
    const std::string path = Path("profile.txt");
    std::filesystem::copy_file(pv, path);
    bool designerRan = false;
    // Two dialogs follow each other in one command: the file dialog returns the path, and the
    // designer then opens on that file. The hook tells them apart by type.
    m_driver.onDialog = [&](wxDialog* d) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(d)) {
            EXPECT_NE(files->GetWildcard().Find("*.TXT;"), wxNOT_FOUND);
            EXPECT_NE(files->GetWildcard().Find("*.txt"), wxNOT_FOUND);
            files->SetPath(wxString::FromUTF8(path.c_str()));
            PumpUntil([&] { return !files->GetPath().empty(); }, 3000);  // GTK takes the path in its own time
            return wxID_OK;
        }
        if (auto* designer = dynamic_cast<graph::GraphDesignerDialog*>(d)) {
            designerRan = true;
            // These are the designer's own proposals for a PV file: the load as x, six curves, and
            // a preview already drawn.
            EXPECT_EQ(designer->XColumn(), "Total_Load");
            EXPECT_EQ(designer->YColumns().size(), 6u);
            EXPECT_FALSE(designer->Bars());
            EXPECT_FALSE(designer->Preview()->Chart().series.empty());
            EXPECT_TRUE(designer->ChooseXColumn("Total_Load"));
            // "nothing" names no column in the file and is dropped, so two curves remain in the
            // finished graph.
            designer->ChooseYColumns({"Bus_14_LV", "Bus_4_HV", "nothing"});
            designer->SetTexts("Voltages at Bus 14 and 4", "Load [p.u.]", "V [p.u.]");
            EXPECT_NE(designer->ShowGraph(), nullptr);
            return wxID_OK;
        }
        return wxID_NONE;
    };
    // Results > Generate Graph From File.. is enabled with a diagram and reaches the view
    wxUpdateUIEvent update(ID_GENERATE_GRAPH_FROM_FILE);
    App().GetMainFrame()->ProcessWindowEvent(update);
    // GetSetEnabled tells that a handler really answered the event; GetEnabled alone would not say
    // whether anyone did.
    EXPECT_TRUE(update.GetSetEnabled() && update.GetEnabled());
    wxCommandEvent command(wxEVT_MENU, ID_GENERATE_GRAPH_FROM_FILE);
    // The event is processed in place and both dialogs run inside this call, so the hook can be
    // taken away right after it.
    App().GetMainFrame()->ProcessWindowEvent(command);
    m_driver.onDialog = nullptr;
    ASSERT_TRUE(designerRan);
    const std::vector<GraphFrame*> g = Graphs();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->Panel()->Labels().title, "Voltages at Bus 14 and 4");
    EXPECT_EQ(g[0]->Panel()->Labels().xLabel, "Load [p.u.]");
    EXPECT_EQ(g[0]->Panel()->Labels().yLabel, "V [p.u.]");
    std::vector<std::string> names = YNames(g[0]);
    // Sorted because the test is about which columns are drawn and not about their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bus_14_LV", "Bus_4_HV"}));
    // the designer left the manager when it was released; the graph stays in it
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 1u);
}

// The designer recognises the kind of file by itself: with a sensitivity file it starts with bars
// over 14 categories, where a PV file gave curves.
TEST_F(GraphWindowsTest, DesignerOnASensitivityFileStartsWithItsBarChart) {
    const std::string path = SensitivityFile(1);
    auto* designer = new graph::GraphDesignerDialog(&m_doc->GetReferenceManager(), App().GetMainFrame());
    ASSERT_TRUE(designer->Load(path));
    EXPECT_TRUE(designer->Bars());
    EXPECT_EQ(designer->XColumn(), "x");
    EXPECT_EQ(designer->YColumns(), (std::vector<std::string>{"Sensitivity"}));
    EXPECT_EQ(designer->Preview()->Chart().categories.size(), 14u);
    // nothing to draw: a message, no window
    designer->ChooseYColumns({});
    EXPECT_EQ(designer->ShowGraph(), nullptr);
    EXPECT_TRUE(ModalHook().SawMessage("The graph cannot be drawn."));
    EXPECT_TRUE(Graphs().empty());
    designer->Designer().Release();
    // a file that cannot be read: the designer says so instead of opening
    graph::IDlgGraphDesigner* unread = graph::createGraphDesigner(&m_doc->GetReferenceManager(), Parent());
    ASSERT_NE(unread, nullptr);
    ModalHook().Clear();
    EXPECT_FALSE(unread->LoadDataFile(Path("missing")));
    // Show after a failed load gives the message in place of the window. The object exists all the
    // same and must be released, or the count below would not return to 0.
    unread->Show();
    EXPECT_TRUE(ModalHook().SawMessage("cannot be opened"));
    unread->Release();
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 0u);
}

// Takes away the windows one by one: first a graph, then the view's frame that opened the graphs,
// and last the document, which alone takes the remaining graph with it.
TEST_F(GraphWindowsTest, GraphsLiveAsLongAsTheirDocumentNotItsWindow) {
    const std::string path = SensitivityFile(1);
    wxCommandEvent second(wxEVT_MENU, ID_WINDOW_NEW);
    // A second view is needed so that closing the first frame later does not close the document
    // too.
    m_view->ProcessEvent(second);
    Pump(100);
    ASSERT_EQ(m_doc->GetViewsVector().size(), 2u);
    m_doc->ShowSensitivityGraph(Parent(), path, true, 0, nullptr, nullptr);
    m_doc->ShowSensitivityGraph(Parent(), path, true, 30, nullptr, nullptr);
    ASSERT_EQ(Graphs().size(), 2u);
    Graphs()[0]->Close(true);  // the user closes one: its entry becomes null
    ASSERT_EQ(Graphs().size(), 1u);
    EXPECT_EQ(m_doc->GetReferenceManager().LiveCount(), 1u);
    // the view's window that opened the graph closes; the document stays
    m_view->GetFrame()->Close(true);
    Pump(100);
    ASSERT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(Graphs().size(), 1u);
    // closing the document closes its graphs
    m_doc->Modify(false);
    ASSERT_TRUE(App().GetDocManager()->CloseDocument(m_doc, true));
    Pump(100);
    // The checks go through the document manager and the window list, because m_doc is no longer
    // valid once the document is closed.
    EXPECT_TRUE(App().GetDocManager()->GetDocumentsVector().empty());
    EXPECT_TRUE(Graphs().empty());
}

}  // namespace
}  // namespace orv::test
