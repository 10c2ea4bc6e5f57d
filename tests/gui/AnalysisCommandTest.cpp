// The analysis commands on examples/ieee14.kq: the dialogs they open (driven as a user
// would), what they hand to the model, the graphs and reports they open, the messages of
// their failures, their temporary files, and their keys and toolbar buttons.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "analysis/Analyses.h"
#include "app/MessageBox.h"
#include "app/dialogs/DlgVoltageProfGraphGen.h"
#include "app/Resource.h"
#include "app/dialogs/SavePath.h"
#include "app/dialogs/analysis/DlgLoadDirections.h"
#include "app/dialogs/analysis/DlgSensitivity.h"
#include "app/dialogs/analysis/DlgTransferCapability.h"
#include "app/document/KavlinDoc.h"
#include "app/document/LedraDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ToolPaletteBar.h"
#include "app/view/AnalysisGraphs.h"
#include "app/view/AnalysisTexts.h"
#include "app/view/KavlinView.h"
#include "model/AnalysisProvider.h"
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "platform/text/Format.h"
#include "platform/graph/GraphFrame.h"
#include "platform/graph/PlotPanel.h"
#include "platform/solver/SolverPtr.h"
#include "platform/solver/ZRSolver.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/ModalDriver.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Forwards every analysis to the installed one and keeps the arguments of the calls.
class RecordingProvider : public IAnalysisProvider {
public:
    struct PVCall {
        // Tells a null path from an empty one, as both are kept as "" in path.
        bool hasPath;
        std::string path;
        bool show;
        double stopLoad;
    };
    // The inner provider is borrowed, not owned, and has to outlive this object.
    explicit RecordingProvider(IAnalysisProvider* inner) : m_inner(inner) {}
    std::vector<PVCall> pv;
    std::vector<std::string> solveOutputs;
    std::vector<int> sensitivityModes;

    int Solve(PowerSystem& m, const char* in, const char* out, int option) override {
        // A null output path is recorded as an empty string, because a std::string cannot be built
        // from null. The call is recorded before it is forwarded, so a failed run counts too.
        solveOutputs.push_back(out ? out : "");
        return m_inner->Solve(m, in, out, option);
    }
    int SolvePV(PowerSystem& m, const char* out, bool show, double stop) override {
        pv.push_back({out != nullptr, out ? out : "", show, stop});
        return m_inner->SolvePV(m, out, show, stop);
    }
    bool ComputeSensitivityByPerturbation(PowerSystem& m, const char* out, int mode) override {
        sensitivityModes.push_back(mode);
        return m_inner->ComputeSensitivityByPerturbation(m, out, mode);
    }
    bool ComputeBusSensitivityFactors(PowerSystem& m, int bus, const char* v, const char* t, int* flags) override {
        // The real run comes first and its outcome is changed afterwards. The flags are masked,
        // for example 3 & 1 = 1, which leaves just the dV/dQ graph, and the angle file may be
        // deleted although its flag stays set.
        const bool ok = m_inner->ComputeBusSensitivityFactors(m, bus, v, t, flags);
        if (flags) *flags &= busFlagsKept;
        if (removeAngleFile) std::filesystem::remove(t);
        return ok;
    }
    int busFlagsKept = 3;          // result flags passed on
    bool removeAngleFile = false;  // a run that says it wrote a file it did not
    bool ComputeLineCurrentSensitivity(PowerSystem& m, int branch, const char* out) override {
        return m_inner->ComputeLineCurrentSensitivity(m, branch, out);
    }
    TransferResults* ComputeTransferCapability(PowerSystem& m, double* transfer, int* line, double* loading, int s,
                                               int d, double step, double limit, const char* v, const char* a,
                                               const char* q, const char* lf) override {
        // Of the many arguments only the loading limit is kept; the others can be judged by the
        // graphs and the results dialog.
        transferLimit = limit;
        return m_inner->ComputeTransferCapability(m, transfer, line, loading, s, d, step, limit, v, a, q, lf);
    }
    IDBReport* CreateTransferReport(PowerSystem& m, solver::IRecordCursor* store, const char* title) override {
        return m_inner->CreateTransferReport(m, store, title);
    }
    IDBReport* CreateLoadFlowReport(PowerSystem& m, const char* title) override {
        return m_inner->CreateLoadFlowReport(m, title);
    }
    // No call has set this yet; the value differs from 0, which is what a clear limit box passes
    // on.
    double transferLimit = -1;

private:
    IAnalysisProvider* m_inner;
};

class AnalysisCommandTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        const std::string example = ExamplePath();
        // A skip leaves SetUp at once with the members below still unset, but TearDown runs all
        // the same. That is why it tests m_provider before using it.
        if (!std::filesystem::exists(example) || !ModelCanSolve(example)) GTEST_SKIP() << "no solvable example";
        m_doc = StartWithExample(TempDir());
        ASSERT_NE(m_doc, nullptr);
        m_view = dynamic_cast<CKavlinView*>(m_doc->GetFirstView());
        ASSERT_NE(m_view, nullptr);
        m_model = static_cast<PowerSystem*>(m_doc->GetModel());
        // The recorder wraps the provider installed at this moment, so it has to be read before
        // the recorder takes its place; otherwise the recorder would forward to itself.
        m_provider = std::make_unique<RecordingProvider>(GetAnalysisProvider());
        SetAnalysisProvider(m_provider.get());
        // every temporary file of the commands lands in a folder of the test's own
        m_tmp = TempDir() + "/tmp";
        std::filesystem::create_directories(m_tmp);
        const char* old = std::getenv("TMPDIR");
        m_oldTmp = old ? old : "";
        m_hadTmp = old != nullptr;
        setenv("TMPDIR", m_tmp.c_str(), 1);
        // The callback holds this fixture's address, so TearDown must take it out before the
        // fixture is gone. Calls gather in m_graphs in the order in which the graphs are shown.
        SetGraphCallObserver([this](const GraphCall& call) { m_graphs.push_back(call); });
        // the PV graph chooser: OK with the voltages it checked itself
        m_chooser = std::make_unique<ModalDriver>([this](wxDialog* dialog) -> int {
            auto* chooser = dynamic_cast<CDlgVoltageProfGraphGen*>(dialog);
            // A dialog of another class is answered with wxID_NONE, so this driver can live beside
            // the one a test sets up for its own dialog.
            if (!chooser) return wxID_NONE;
            ModalDriver::Open(chooser);
            ++m_choosers;
            // The choices are collected by hand because no OK button is pressed here; the dialog
            // is then hidden and the answer OK is returned directly.
            chooser->CollectChoices();
            chooser->Hide();
            return wxID_OK;
        });
    }
    void TearDown() override {
        // Callbacks that point into the fixture are removed first, then the recorder is
        // uninstalled before it is destroyed, so that the program never holds a pointer to a
        // deleted provider. The base class was set up first and is taken down last.
        m_chooser.reset();
        SetGraphCallObserver({});
        SetSavePathChooser({});
        if (m_provider) SetAnalysisProvider(nullptr), m_provider.reset();
        if (m_hadTmp) setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else unsetenv("TMPDIR");
        AppTest::TearDown();
    }
    // The analyses again (the program installs them once).
    void Command(int id) {
        // Records and graphs of an earlier command are dropped, so Messages() and m_graphs speak
        // of the latest command alone. Graph windows are not closed here and add up over several
        // commands.
        ModalHook().Clear();
        m_graphs.clear();
        wxCommandEvent command(wxEVT_MENU, id);
        // The handler runs inside this call, with its dialogs answered by the drivers. Tests can
        // therefore check results right after Command, while Key needs a wait. ProcessEventLocally
        // does not pass the event on to parent windows.
        m_view->ProcessEventLocally(command);
        Pump(50);
    }
    // Function keys as the user presses them on the diagram window.
    void Key(int key) {
        ModalHook().Clear();
        m_graphs.clear();
        // A simulated key goes to the window with the focus, so the focus is set and given time to
        // arrive before the key is sent.
        m_view->GetWindow()->SetFocus();
        Pump(100);
        wxUIActionSimulator sim;
        // The key travels through the window system and comes back as an ordinary event, so the
        // command may not have finished when Key returns. Callers wait with PumpUntil.
        sim.Char(key);
        Pump(300);
    }
    // The graph windows open for the document, in the order they opened.
    std::vector<graph::DlgGraph*> Windows() {
        std::vector<graph::DlgGraph*> out;
        // The document's reference manager may hold entries of other kinds, so those that are not
        // graphs are passed over.
        graph::CReferenceManager& manager = m_doc->GetReferenceManager();
        for (std::size_t i = 0; i < manager.EntryCount(); ++i)
            if (auto* g = dynamic_cast<graph::DlgGraph*>(manager.Entry(i))) out.push_back(g);
        return out;
    }
    // The caption of a graph window.
    static wxString Caption(graph::DlgGraph* g) {
        // The graph does not give its frame, so the top-level windows are searched for the one
        // whose graph has the same address. Without a match the caption is empty and a comparison
        // fails.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<graph::GraphFrame*>(w); frame && &frame->Graph() == g) return frame->GetTitle();
        return wxString();
    }
    wxString Title() const { return m_doc->GetUserReadableName(); }
    // Called at the end of a test to show that a command removed its temporary files and their
    // folder.
    bool TempFolderEmpty() const { return std::filesystem::is_empty(m_tmp); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        // Dialogs that were recorded without a message text are left out, so the list holds just
        // the texts a user would have read.
        for (const ModalRecord& r : ModalHook().Records())
            if (!r.message.empty()) out.push_back(r.message.utf8_string());
        return out;
    }
    IKaElement* BusNamed(const std::string& prefix) {
        // List 1 holds the buses. The test is for a name that starts with the prefix, so callers
        // end it with a blank: "Bus 1 " does not match "Bus 14 ". Without a match the result is
        // null, which callers assert against.
        for (const auto& [id, e] : *m_model->FindElementList(1))
            if (e->GetName().rfind(prefix, 0) == 0) return e;
        return nullptr;
    }
    // The example's lines carry no rating, which stops a transfer search at its first step:
    // ratings an engineer would enter (lines 900 A, transformers 120 MVA).
    void RateBranches() {
        // List 10 holds lines and transformers together; GetType(true) is 10 for a line, and
        // anything else in the list gets the transformer value.
        for (const auto& [id, e] : *m_model->FindElementList(10))
            e->GetData()[KaLine::kRating] = e->GetType(true) == 10 ? 900.0 : 120.0;
    }
    double TotalLoad() {
        double sum = 0;
        // List 3 holds the loads; their active power is in MW, so the sum can be compared directly
        // with the stop load typed into the dialog.
        for (const auto& [id, e] : *m_model->FindElementList(3)) sum += e->GetData()[KaLoad::kP];
        return sum;
    }
    // Rows of numbers of a PV-profile text after its header.
    static std::vector<std::vector<double>> ProfileRows(const std::string& text) {
        std::vector<std::vector<double>> rows;
        std::istringstream in(text);
        std::string line;
        bool header = true;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::vector<double> row;
            std::string f;
            while (fields >> f) row.push_back(std::atof(f.c_str()));
            // Blank lines are dropped before the header is looked for, so a leading blank line is
            // not mistaken for it. The first line with any field is the header, and its words,
            // which atof would mostly turn to 0, never become a row.
            if (row.empty()) continue;
            if (header) {
                header = false;
                continue;
            }
            rows.push_back(row);
        }
        return rows;
    }

    CKavlinDoc* m_doc = nullptr;
    CKavlinView* m_view = nullptr;
    PowerSystem* m_model = nullptr;
    std::unique_ptr<RecordingProvider> m_provider;
    std::string m_tmp, m_oldTmp;
    bool m_hadTmp = false;
    // Each record keeps the contents of the files as well as their paths, which matters because
    // temporary files are gone by the time a test looks.
    std::vector<GraphCall> m_graphs;
    std::unique_ptr<ModalDriver> m_chooser;
    int m_choosers = 0;
};

// ---- dialog scripts -----------------------------------------------------------------

// The loading directions with their options set, then OK.
ModalDriver::Handler LoadDirections(bool stop, const char* stopLoad, bool output, const std::string& file) {
    // The handler outlives this call, so it captures by copy. For stopLoad that copies the pointer
    // alone, so the text must live as long as the driver; the callers pass literals.
    return [=](wxDialog* dialog) -> int {
        auto* d = dynamic_cast<CDlgLoadDirections*>(dialog);
        if (!d) return wxID_NONE;
        ModalDriver::Open(d);
        auto* stopCheck = static_cast<wxCheckBox*>(d->FindWindow(CDlgLoadDirections::IDC_STOP_CHECK));
        auto* outputCheck = static_cast<wxCheckBox*>(d->FindWindow(CDlgLoadDirections::IDC_OUTPUT_CHECK));
        // SetValue on a check box sends no event, so the dialog's own handler is called next to
        // bring the dependent fields into line, as a click would.
        stopCheck->SetValue(stop);
        d->OnStopLoadCheck();
        if (output) {
            outputCheck->SetValue(true);
            d->OnOutputFileCheck();
            static_cast<wxTextCtrl*>(d->FindWindow(CDlgLoadDirections::IDC_OUTPUT_FILE))
                ->ChangeValue(wxString::FromUTF8(file));
        }
        // The number is entered after the check handler has run, so that handler cannot replace
        // it. A null stopLoad leaves the field as the dialog filled it.
        if (stopLoad) static_cast<wxTextCtrl*>(d->FindWindow(CDlgLoadDirections::IDC_STOP_LOAD))->ChangeValue(stopLoad);
        // OK goes through the dialog's button handler, so its checks and data transfer run; Result
        // then reports how the dialog ended.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        d->ProcessWindowEvent(ok);
        return ModalDriver::Result(d);
    };
}

void PressOkOf(wxDialog* d) {
    // Sends the button event without a click, so the dialog's own OK handler decides whether it
    // closes.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    d->ProcessWindowEvent(ok);
}

// ---- PV curves ------------------------------------------------------------------------

TEST_F(AnalysisCommandTest, F6WithTheDefaultDirectionsDrawsThePVCurvesThroughTheNose) {
    ModalDriver driver(LoadDirections(false, nullptr, false, ""));
    Key(WXK_F6);
    // The key is handled some time after it is sent, so this waits up to 10 seconds for the graph
    // instead of checking at once.
    ASSERT_TRUE(PumpUntil([&] { return !m_graphs.empty(); }, 10000)) << "F6 drew no PV curves";
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_provider->pv.size(), 1u);
    EXPECT_TRUE(m_provider->pv[0].hasPath);
    // The curves are drawn from the temporary file, so the run is not asked to show its end state
    // on the diagram.
    EXPECT_FALSE(m_provider->pv[0].show);
    ASSERT_EQ(m_graphs.size(), 1u);
    const GraphCall& g = m_graphs[0];
    EXPECT_EQ(g.kind, GraphCall::kPVCurves);
    EXPECT_EQ(std::filesystem::path(g.paths[0]).filename(), "PVProf");
    // the total load (last column) grows to a maximum and falls again: the nose
    const auto rows = ProfileRows(g.contents[0]);
    ASSERT_GE(rows.size(), 4u);
    // Finds the row with the largest total load. With totals 100, 120, 130, 125 top is 2: it is
    // greater than 1, so the load really grew, and row 3 exists after it, so the curve turned.
    std::size_t top = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].back() > rows[top].back()) top = i;
    EXPECT_GT(top, 1u);
    EXPECT_LT(top + 1, rows.size()) << "the curve never turned";
    EXPECT_GT(rows[top].back(), rows[0].back());
    // the chooser came up and the curves window shows the six voltages it checked
    EXPECT_EQ(m_choosers, 1);
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Caption(windows[0]), Title() + " - PV Curves");
    EXPECT_NE(windows[0]->ChartType(), graph::kChartTypeBars);
    // The six columns come from the chooser's own default checks, since the fixture's driver
    // accepts them unchanged.
    EXPECT_EQ(windows[0]->YColumns().size(), 6u);
    EXPECT_EQ(windows[0]->Labels().title, "PV Curves");
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, F6WithTheStopOptionShowsTheStopLoadOnTheDiagramAndNoGraph) {
    {
        // The block ends this driver before the next one is made with another stop load; otherwise
        // two scripts would be ready to answer the same dialog.
        ModalDriver driver(LoadDirections(true, "250", false, ""));
        Command(ID_VOLTAGE_PROFILES);
    }
    ASSERT_EQ(m_provider->pv.size(), 1u);
    EXPECT_TRUE(m_provider->pv[0].show);
    EXPECT_DOUBLE_EQ(m_provider->pv[0].stopLoad, 2.5);  // 250 MW on the 100 MVA base
    EXPECT_TRUE(m_graphs.empty());
    EXPECT_TRUE(Windows().empty());
    // No graph is shown on this path, so the voltage chooser must not come up either.
    EXPECT_EQ(m_choosers, 0);
    EXPECT_TRUE(TempFolderEmpty());
    // a stop beyond the base load: the loads on the diagram are those of the stop point
    {
        ModalDriver driver(LoadDirections(true, "320", false, ""));
        Command(ID_VOLTAGE_PROFILES);
    }
    EXPECT_TRUE(m_graphs.empty());
    // the run stops at the first point past the stop load
    EXPECT_GE(TotalLoad(), 319.0);
    // The run moves in steps and may overshoot the 320 MW by part of a step; 352 is 10 per cent
    // above it. The lower bound leaves 1 MW for rounding.
    EXPECT_LE(TotalLoad(), 352.0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, F6WithTheOutputOptionKeepsItsFile) {
    const std::string file = TempDir() + "/curves.prn";
    ModalDriver driver(LoadDirections(false, nullptr, true, file));
    Command(ID_VOLTAGE_PROFILES);
    ASSERT_EQ(m_provider->pv.size(), 1u);
    // With an output file chosen the run gets a null path, and the file name travels in the model,
    // as GetPVOutputFile shows below.
    EXPECT_FALSE(m_provider->pv[0].hasPath);
    EXPECT_FALSE(m_provider->pv[0].show);
    // -1 stands for no stop load, which is what the run receives while the stop box is clear.
    EXPECT_EQ(m_provider->pv[0].stopLoad, -1.0);
    EXPECT_STREQ(m_model->GetPVOutputFile(), file.c_str());
    ASSERT_EQ(m_graphs.size(), 1u);
    EXPECT_EQ(m_graphs[0].paths[0], file);
    // The user's file must remain after the graph is shown, while the temporary folder stays
    // empty: cleaning up must not touch a file the user named.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GE(ProfileRows(m_graphs[0].contents[0]).size(), 3u);
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, CancelledDirectionsChangeNothing) {
    Command(ID_VOLTAGE_PROFILES);  // the scripted answer cancels
    EXPECT_TRUE(m_provider->pv.empty());
    // A cancelled dialog may not mark the document as changed, or the user would be asked to save
    // it for nothing.
    EXPECT_FALSE(m_doc->IsModified());
}

// ---- transfer capability ------------------------------------------------------------------

struct TransferScript {
    // The test sets graphs, report and source before the command; the handler fills in shown and
    // sawResults while the dialogs are up.
    bool graphs = false;
    bool report = false;
    // The blank at the end keeps the prefix from matching a longer number that also starts with 2.
    const char* source = "Bus 2 ";
    std::vector<std::string> shown;  // the results dialog's five texts
    bool sawResults = false;
};

ModalDriver::Handler Transfer(TransferScript& s) {
    // One handler serves both dialogs of the command, first the input and then the results. It
    // refers to the script and does not copy it, so the script has to be declared before the
    // driver and outlive it.
    return [&s](wxDialog* dialog) -> int {
        if (auto* d = dynamic_cast<CDlgTransferCapability*>(dialog)) {
            ModalDriver::Open(d);
            auto* source = static_cast<wxChoice*>(d->FindWindow(CDlgTransferCapability::IDC_SOURCE));
            auto* dest = static_cast<wxChoice*>(d->FindWindow(CDlgTransferCapability::IDC_DESTINATION));
            // One index runs over both lists, which works because source and destination offer the
            // same buses. "Bus 14" needs no blank at its end in a case of 14 buses.
            for (unsigned i = 0; i < source->GetCount(); ++i) {
                if (source->GetString(i).StartsWith(s.source)) source->SetSelection(int(i));
                if (dest->GetString(i).StartsWith("Bus 14")) dest->SetSelection(int(i));
            }
            for (int id : {CDlgTransferCapability::IDC_GRAPH_VOLTAGE, CDlgTransferCapability::IDC_GRAPH_ANGLE,
                           CDlgTransferCapability::IDC_GRAPH_QGEN, CDlgTransferCapability::IDC_GRAPH_LOADING})
                static_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(s.graphs);
            PressOkOf(d);
            return ModalDriver::Result(d);
        }
        if (auto* r = dynamic_cast<CDlgTransferCapabilityResults*>(dialog)) {
            ModalDriver::Open(r);
            s.sawResults = true;
            // The identifiers of the five text fields follow one another, so shown is filled in
            // this order: source, destination, rate, critical line, loading. The tests rely on
            // these positions.
            for (int id = CDlgTransferCapabilityResults::IDC_SOURCE; id <= CDlgTransferCapabilityResults::IDC_MAX_LOADING;
                 ++id)
                s.shown.push_back(static_cast<wxTextCtrl*>(r->FindWindow(id))->GetValue().utf8_string());
            // OK in the results dialog asks for the report. Hiding it stands for closing it
            // without one.
            if (s.report) PressOkOf(r);
            else r->Hide();
            return ModalDriver::Result(r);
        }
        return wxID_NONE;
    };
}

TEST_F(AnalysisCommandTest, F7WithoutGraphsShowsTheResultsAndClosesWithoutAReport) {
    // Without ratings the search stops at its first step and the rate checked below would not be
    // above zero.
    RateBranches();
    TransferScript s;
    ModalDriver driver(Transfer(s));
    Key(WXK_F7);
    ASSERT_TRUE(PumpUntil([&] { return s.sawResults; }, 10000));
    EXPECT_TRUE(m_graphs.empty());
    EXPECT_TRUE(Windows().empty());
    // 0 means no limit was passed on, and it differs from the recorder's -1, so this also proves
    // that the call was made.
    EXPECT_EQ(m_provider->transferLimit, 0.0);  // the limit's box was clear
    ASSERT_EQ(s.shown.size(), 5u);
    EXPECT_EQ(s.shown[0].rfind("Bus 2", 0), 0u);
    EXPECT_EQ(s.shown[1].rfind("Bus 14", 0), 0u);
    // "%.3f" MW, a critical line "name(from-to)" and "%.2f" per cent
    const double rate = std::atof(s.shown[2].c_str());
    EXPECT_GT(rate, 0.0) << s.shown[3] << " " << s.shown[4];
    // Formatting the parsed number again must give the same text. This fails if the dialog shows a
    // different number of decimals: "12.3" would come back as "12.300".
    EXPECT_EQ(s.shown[2], Format("%.3f", rate));
    EXPECT_NE(s.shown[3].find('('), std::string::npos);
    EXPECT_EQ(s.shown[3].back(), ')');
    EXPECT_EQ(s.shown[4], Format("%.2f", std::atof(s.shown[4].c_str())));
    // The one document is the example itself; a report would add a second.
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u);  // no report
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, F7WithEveryGraphShowsItsFourChartsAndOpensTheReport) {
    RateBranches();
    TransferScript s;
    s.graphs = true;
    s.report = true;
    ModalDriver driver(Transfer(s));
    Command(ID_TRANSFER_CAPABILITY);
    // No wait is needed here, because Command returns after the dialogs have been answered.
    ASSERT_TRUE(s.sawResults);
    EXPECT_GT(std::atof(s.shown[2].c_str()), 0.0);
    ASSERT_EQ(m_graphs.size(), 1u);
    const GraphCall& g = m_graphs[0];
    EXPECT_EQ(g.kind, GraphCall::kTransferCapability);
    // The order is fixed: voltage, angle, generator reactive power, line loading. The recorded
    // paths, the windows and the caption endings below are compared by this same index.
    const char* names[] = {"TCV", "TCTheta", "TCQ", "TCLF"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(g.named[i]) << names[i];
        EXPECT_EQ(std::filesystem::path(g.paths[i]).filename(), names[i]);
        EXPECT_EQ(g.contents[i].rfind("Names x Sensitivity\n", 0), 0u) << names[i];
    }
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 4u);
    const char* suffixes[] = {" - Transfer Capability (Voltage Drop)", " - Transfer Capability (Angle Changes)",
                              " - Transfer Capability (Qgen Changes)", " - Transfer Capability (LF Changes)"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Caption(windows[std::size_t(i)]), Title() + suffixes[i]);
        // The windows are cascaded at 0, 30, 60 and 90 so that none hides another completely.
        EXPECT_EQ(windows[std::size_t(i)]->WindowOffset(), 30 * i);
        EXPECT_EQ(windows[std::size_t(i)]->ChartType(), graph::kChartTypeBars);
    }
    // the report opened in a window of its own
    auto docs = App().GetDocManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 2u);
    // The report comes second in the list because the example was opened first.
    EXPECT_NE(dynamic_cast<CLedraDoc*>(docs[1]), nullptr);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, AFailedTransferSearchSaysSoShowsZeroAndRefusesTheReport) {
    // While this object lives the analyses get a null solver, which makes every calculation fail
    // in a controlled way. The former factory is needed again by later tests, so the change is
    // bound to this scope.
    analysis::ScopedSolverFactory noSolver([] { return static_cast<solver::ISolver*>(nullptr); });
    TransferScript s;
    // Graphs and report are both asked for, so the test shows that a failed search gives neither,
    // even on request.
    s.graphs = true;
    s.report = true;
    ModalDriver driver(Transfer(s));
    Command(ID_TRANSFER_CAPABILITY);
    ASSERT_TRUE(s.sawResults);
    EXPECT_TRUE(m_graphs.empty());
    ASSERT_EQ(s.shown.size(), 5u);
    EXPECT_EQ(s.shown[2], "0.000");
    EXPECT_EQ(s.shown[3], "");
    EXPECT_EQ(s.shown[4], "0.00");
    const auto messages = Messages();
    // The first message comes from the search, the second from OK in the results dialog. The
    // dialog is still shown after the failure, with zero values and no critical line.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("could not be calculated"), std::string::npos);
    EXPECT_EQ(messages[1], "Cannot create report!!");
    EXPECT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 1u);
    EXPECT_TRUE(TempFolderEmpty());
}

// ---- sensitivities --------------------------------------------------------------------------

TEST_F(AnalysisCommandTest, F8ShowsTheAngleAndTheVoltageFactorsFromTwoFilesAtOffsetsZeroAndThirty) {
    Key(WXK_F8);
    ASSERT_TRUE(PumpUntil([&] { return m_graphs.size() == 2; }, 10000));
    // The angle run is made before the voltage run, and the graphs follow in the same order.
    EXPECT_EQ(m_provider->sensitivityModes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(m_graphs[0].voltage);
    EXPECT_EQ(m_graphs[0].offset, 0);
    EXPECT_TRUE(m_graphs[1].voltage);
    EXPECT_EQ(m_graphs[1].offset, 30);
    for (const GraphCall& g : m_graphs) {
        EXPECT_EQ(g.kind, GraphCall::kSensitivity);
        EXPECT_FALSE(g.hasLabel);  // the graph window's own labels
        EXPECT_EQ(g.contents[0].rfind("Names x Sensitivity\n", 0), 0u);
        // Both temporary files have names that start the same, although one holds angle factors.
        // The paths must still differ, or the second run would overwrite the first.
        EXPECT_EQ(std::filesystem::path(g.paths[0]).filename().string().rfind("dVdQ", 0), 0u);
    }
    EXPECT_NE(m_graphs[0].paths[0], m_graphs[1].paths[0]);
    // Different contents show that the two graphs do not draw the same result twice.
    EXPECT_NE(m_graphs[0].contents[0], m_graphs[1].contents[0]);
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(Caption(windows[0]), Title() + " - Angle Sensitivity (dTheta/dP)");
    EXPECT_EQ(windows[0]->Labels().title, "Theta-P Sensitivity Factors");
    EXPECT_EQ(windows[0]->WindowOffset(), 0);
    EXPECT_EQ(Caption(windows[1]), Title() + " - Voltage Sensitivity (dV/dQ)");
    EXPECT_EQ(windows[1]->Labels().yLabel, "dV/dQ (scaled to 100)");
    EXPECT_EQ(windows[1]->WindowOffset(), 30);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, F8WithoutASolverShowsNoGraphButTwoMessages) {
    analysis::ScopedSolverFactory noSolver([] { return static_cast<solver::ISolver*>(nullptr); });
    Command(ID_SUPPLEMENTARY_MOTION_SENSITIVITY);
    EXPECT_TRUE(m_graphs.empty());
    // Both calculations are tried and each failure is reported; the first one does not end the
    // command.
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(TempFolderEmpty());
}

// The sensitivity dialog choosing the item whose text starts with the prefix.
ModalDriver::Handler Choose(const wxString& prefix, int* chosenId = nullptr) {
    return [=](wxDialog* dialog) -> int {
        auto* d = dynamic_cast<CDlgSensitivity*>(dialog);
        if (!d) return wxID_NONE;
        ModalDriver::Open(d);
        wxChoice* list = d->GetList();
        // The search does not stop at a match, so the last item with the prefix is chosen. If none
        // matches, the selection the dialog opened with stays.
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->GetString(i).StartsWith(prefix)) list->SetSelection(int(i));
        PressOkOf(d);
        // Read after OK, because that is when the dialog stores the identifier of the selected
        // item.
        if (chosenId) *chosenId = d->m_nSelectedId;
        return ModalDriver::Result(d);
    };
}

TEST_F(AnalysisCommandTest, F9ShowsTheBusAngleAndVoltageGraphsWithTheBusNameInLabelsAndTitles) {
    IKaElement* bus = BusNamed("Bus 4 ");
    ASSERT_NE(bus, nullptr);
    // The whole bus name serves as the prefix. It is turned into dialog text first, since the
    // model and the windows hold text in different forms.
    ModalDriver driver(Choose(FromModelText(bus->GetName())));
    Key(WXK_F9);
    ASSERT_TRUE(PumpUntil([&] { return m_graphs.size() == 2; }, 10000));
    // The expected texts come from the same functions the command uses, so just one of them is
    // compared with a literal below. That one pins the format: the bus name is cut to 10
    // characters.
    const GraphTexts angle = BusAngleGraphTexts(bus->GetName());
    const GraphTexts voltage = BusVoltageGraphTexts(bus->GetName());
    EXPECT_EQ(angle.yLabel, "dTheta(" + bus->GetName().substr(0, 10) + ")/dPi");
    EXPECT_FALSE(m_graphs[0].voltage);
    EXPECT_EQ(m_graphs[0].offset, 0);
    EXPECT_EQ(m_graphs[0].yLabel, angle.yLabel);
    EXPECT_EQ(m_graphs[0].title, angle.title);
    EXPECT_EQ(std::filesystem::path(m_graphs[0].paths[0]).filename(), "ThetaPSens");
    EXPECT_TRUE(m_graphs[1].voltage);
    EXPECT_EQ(m_graphs[1].offset, 30);
    EXPECT_EQ(m_graphs[1].yLabel, voltage.yLabel);
    EXPECT_EQ(m_graphs[1].title, voltage.title);
    EXPECT_EQ(std::filesystem::path(m_graphs[1].paths[0]).filename(), "QVSens");
    for (const GraphCall& g : m_graphs) EXPECT_FALSE(g.contents[0].empty());
    const auto windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    // The label is checked twice, once as handed to the graph call and once in the window, to show
    // that it survives the conversion to window text.
    EXPECT_EQ(windows[0]->Labels().yLabel, FromModelText(angle.yLabel));
    EXPECT_EQ(windows[0]->Labels().title, FromModelText(angle.title));
    EXPECT_EQ(windows[1]->Labels().yLabel, FromModelText(voltage.yLabel));
    EXPECT_EQ(windows[1]->Labels().title, FromModelText(voltage.title));
    EXPECT_EQ(windows[1]->WindowOffset(), 30);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, F9ShowsOnlyTheGraphsWhoseFilesWereWrittenTheVoltageOneThenAtOffsetZero) {
    IKaElement* bus = BusNamed("Bus 9 ");
    ASSERT_NE(bus, nullptr);
    const GraphTexts voltage = BusVoltageGraphTexts(bus->GetName());
    // There are two ways for the angle graph to be missing: its flag is cleared, or the flag is
    // set but the file is not there. Both must lead to the same single graph.
    for (bool byFlags : {true, false}) {
        SCOPED_TRACE(byFlags ? "flags say only dV/dQ" : "the dTheta/dP file is missing");
        // 3 & 1 leaves the voltage flag alone in the first round. In the second both flags pass
        // and the angle file is deleted after the run.
        m_provider->busFlagsKept = byFlags ? 1 : 3;
        m_provider->removeAngleFile = !byFlags;
        ModalDriver driver(Choose(FromModelText(bus->GetName())));
        Command(ID_BUS_SENSITIVITY_FACTORS);
        ASSERT_EQ(m_graphs.size(), 1u);
        EXPECT_TRUE(m_graphs[0].voltage);
        // The voltage graph normally sits at 30. As the only window it moves to 0, so the offset
        // depends on how many graphs were shown before it.
        EXPECT_EQ(m_graphs[0].offset, 0);
        EXPECT_EQ(m_graphs[0].yLabel, voltage.yLabel);
        EXPECT_EQ(m_graphs[0].title, voltage.title);
        // One missing graph is not an error as long as the other can be shown, so the user gets no
        // message.
        EXPECT_TRUE(Messages().empty());
    }
    // no factors at all: a message instead of a graph
    m_provider->busFlagsKept = 0;
    // The second round of the loop left this set, and here the flags alone should suppress both
    // graphs.
    m_provider->removeAngleFile = false;
    ModalDriver driver(Choose(FromModelText(bus->GetName())));
    Command(ID_BUS_SENSITIVITY_FACTORS);
    EXPECT_TRUE(m_graphs.empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"The bus has no sensitivity factors to show."});
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, PowerTransferDistributionFactorsOfANamedAndAnUnnamedBranch) {
    IKaElement* branch = nullptr;
    // There is no break, so the last named line in the list is taken. Transformers are passed over
    // because their type is not 10.
    for (const auto& [id, e] : *m_model->FindElementList(10))
        if (e->GetType(true) == 10 && !e->GetName().empty()) branch = e;
    ASSERT_NE(branch, nullptr);
    // This is the text of the item in the dialog, "name (from - to)". The end names are part of
    // it, which separates lines that have the same name.
    const std::string text = branch->GetName() + " (" + branch->GetConnectedName(0) + " - " +
                             branch->GetConnectedName(1) + ")";
    int chosen = 0;
    {
        ModalDriver driver(Choose(FromModelText(text), &chosen));
        Command(ID_POWER_TRANSFER_DISTRIBUTION);
    }
    // The identifier is compared as well, because the text alone would not show that the dialog
    // mapped the item to the right branch.
    EXPECT_EQ(chosen, branch->GetID());
    ASSERT_EQ(m_graphs.size(), 1u);
    EXPECT_EQ(m_graphs[0].kind, GraphCall::kLineSensitivity);
    // Long names are shortened for the graph: the branch name to 15 characters in the label, each
    // end name to 10 in the title.
    EXPECT_EQ(m_graphs[0].yLabel, "dI(" + branch->GetName().substr(0, 15) + ")/dV");
    EXPECT_EQ(m_graphs[0].title, "dI/dV for line(" + std::string(branch->GetConnectedName(0)).substr(0, 10) + "-" +
                                     std::string(branch->GetConnectedName(1)).substr(0, 10) + ")");
    EXPECT_EQ(std::filesystem::path(m_graphs[0].paths[0]).filename(), "LFSens");
    EXPECT_EQ(m_graphs[0].contents[0].rfind("Names x Sensitivity\n", 0), 0u);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Caption(Windows()[0]), Title() + " - LF Sensitivity (dI/dV)");
    EXPECT_EQ(Windows()[0]->Labels().yLabel, FromModelText(m_graphs[0].yLabel));
    EXPECT_EQ(Windows()[0]->Labels().title, FromModelText(m_graphs[0].title));
    EXPECT_TRUE(TempFolderEmpty());

    // The same branch is used again without a name, so the text of its item begins with the blank
    // before the bracket.
    branch->SetName("");
    const std::string unnamed = std::string(" (") + branch->GetConnectedName(0) + " - " + branch->GetConnectedName(1) + ")";
    {
        ModalDriver driver(Choose(FromModelText(unnamed)));
        Command(ID_POWER_TRANSFER_DISTRIBUTION);
    }
    ASSERT_EQ(m_graphs.size(), 1u);
    // Without a name the label has no brackets at all, instead of an empty pair.
    EXPECT_EQ(m_graphs[0].yLabel, "dI/dV");
    // The window of the first run is still open, so the new one is the second. m_graphs holds one
    // entry because Command clears it.
    ASSERT_EQ(Windows().size(), 2u);
    EXPECT_EQ(Windows()[1]->Labels().yLabel, "dI/dV");
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, AFailedLineSensitivityShowsItsMessageAndNoGraph) {
    analysis::ScopedSolverFactory noSolver([] { return static_cast<solver::ISolver*>(nullptr); });
    // Any line will do here, since the calculation fails whichever is chosen.
    ModalDriver driver(Choose("Line"));
    Command(ID_POWER_TRANSFER_DISTRIBUTION);
    EXPECT_TRUE(m_graphs.empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot calculate all sensitivity factors!!"});
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(AnalysisCommandTest, WithoutAPrivateFolderTheCommandsSayTheyCannotCreateTheirFiles) {
    setenv("TMPDIR", "/proc", 1);  // a folder in which nobody, root included, can make one
    struct Case {
        int command;
        // Left empty for the command that opens no dialog.
        ModalDriver::Handler dialog;
    };
    const Case cases[] = {
        {ID_VOLTAGE_PROFILES, LoadDirections(false, nullptr, false, "")},
        {ID_SUPPLEMENTARY_MOTION_SENSITIVITY, {}},
        {ID_BUS_SENSITIVITY_FACTORS, Choose("Bus 4 ")},
        {ID_POWER_TRANSFER_DISTRIBUTION, Choose("Line")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ModalDriver driver(c.dialog);
        Command(c.command);
        // One message is expected even from commands that need two files: they give up at the
        // first failure.
        EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot create temp file!"});
        EXPECT_TRUE(m_graphs.empty());
    }
    // The files are prepared before the calculation starts, so neither of these analyses was
    // called.
    EXPECT_TRUE(m_provider->pv.empty());
    EXPECT_TRUE(m_provider->sensitivityModes.empty());
}

// ---- export -----------------------------------------------------------------------------------

TEST_F(AnalysisCommandTest, ExportWritesTheSolvedCaseUnderTheTypedOrCompletedName) {
    const std::string folder = TempDir() + "/export";
    std::filesystem::create_directories(folder);
    wxString wildcard;
    // The chooser below refers to this variable, so changing it later changes the answer to the
    // next export.
    std::string typed = folder + "/case";
    SetSavePathChooser([&](const wxString& w) {
        wildcard = w;
        return wxString::FromUTF8(typed);
    });
    Command(ID_EXPORT_IEEE_CDF);
    EXPECT_TRUE(wildcard.StartsWith("IEEE Common Data Format (*.cf)|"));
    // A name without an extension is completed to "case.cf", and no file may be left under the
    // bare name. The second export shows that a typed extension such as ".txt" is kept as it is.
    ASSERT_TRUE(std::filesystem::exists(folder + "/case.cf"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/case"));
    // Exporting solves the case but may not mark the document as changed.
    EXPECT_FALSE(m_doc->IsModified());
    typed = folder + "/case.txt";
    Command(ID_EXPORT_IEEE_CDF);
    ASSERT_TRUE(std::filesystem::exists(folder + "/case.txt"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(TempFolderEmpty());

    // the file read back by the solver solves to the state the diagram shows
    const solver::SolverPtr<solver::ZRSolver> solver(new solver::ZRSolver());
    ASSERT_TRUE(solver->LoadCdf((folder + "/case.cf").c_str(), 0)) << solver->LastError();
    // A result of 1 is the success this test needs; anything else would make the comparison below
    // meaningless.
    ASSERT_EQ(solver->Solve(), 1);
    int compared = 0;
    solver::IRecordCursor* results = solver->GetResults();
    results->Select(solver::kSetBuses, solver::kFilterAll);
    results->Reset();
    solver::SolverRecordArea area;
    while (results->Next(&area)) {
        // The cursor may also hand out records of other kinds, whose bus part must not be read,
        // and buses without a name, which could not be matched.
        if (area.kind != solver::kBusRecordKind || !area.bus.name) continue;
        const std::string name = area.bus.name;
        IKaElement* bus = nullptr;
        for (const auto& [id, e] : *m_model->FindElementList(1)) {
            // The file holds at most 12 characters of a name, with underscores for blanks, so the
            // model's name is brought into the same form: "Bus 4 " becomes "Bus_4_".
            std::string card = e->GetName().substr(0, 12);  // as the cards hold names
            for (char& c : card)
                if (c == ' ') c = '_';
            if (card == name) bus = e;
        }
        if (!bus) continue;
        SCOPED_TRACE(name);
        // Compared within a tolerance because the values went through text and a second solution,
        // so the last digits may differ.
        EXPECT_NEAR(area.bus.desiredVoltage, bus->GetData()[KaBus::kVoltage], 2e-4);
        EXPECT_NEAR(area.bus.angle, bus->GetData()[KaBus::kAngle], 0.02);
        ++compared;
    }
    // Buses that were not matched are skipped above without a failure, so this count is what
    // proves that all 14 were compared.
    EXPECT_EQ(compared, 14);
}

TEST_F(AnalysisCommandTest, ExportOverACompletedNameThatExistsAsksFirst) {
    const std::string folder = TempDir() + "/export";
    std::filesystem::create_directories(folder);
    { std::ofstream(folder + "/kept.cf") << "keep me"; }
    // The name is typed without its extension, so the program arrives at the existing file only
    // after completing it. A file dialog could not have asked about that name.
    SetSavePathChooser([&](const wxString&) { return wxString::FromUTF8(folder + "/kept"); });
    // Answers the question about overwriting with No.
    ModalHook().QueueAnswer(wxID_NO);
    wxCommandEvent command(wxEVT_MENU, ID_EXPORT_IEEE_CDF);
    ModalHook().Records();
    // Sent directly, not through Command, because Command would clear the hook after the answer
    // has been queued.
    m_view->ProcessEventLocally(command);
    std::ifstream in(folder + "/kept.cf");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me");
    // No solve was recorded, so the question is asked before any work is done, and declining it
    // costs nothing.
    EXPECT_TRUE(m_provider->solveOutputs.empty());
}

// ---- keys and buttons -----------------------------------------------------------------------

TEST_F(AnalysisCommandTest, TheCommandsAreEnabledAlsoInARemoteDocument) {
    const int ids[] = {ID_VOLTAGE_PROFILES,        ID_TRANSFER_CAPABILITY,         ID_SUPPLEMENTARY_MOTION_SENSITIVITY,
                       ID_BUS_SENSITIVITY_FACTORS, ID_POWER_TRANSFER_DISTRIBUTION, ID_EXPORT_IEEE_CDF};
    CMainFrame* frame = App().GetMainFrame();
    for (int remote : {0, 1}) {
        m_doc->SetRemote(remote);
        for (int id : ids) {
            // An update event asks the handlers for the state of a command. GetSetEnabled is
            // checked too, because an event nobody handled would otherwise look enabled.
            wxUpdateUIEvent update(id);
            frame->ProcessWindowEvent(update);
            EXPECT_TRUE(update.GetSetEnabled() && update.GetEnabled()) << id << " remote " << remote;
        }
        // The events above test the handlers alone; this pass applies their answers to the real
        // toolbar, whose two buttons are read next.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Pump(50);
        wxToolBar* bar = frame->GetStandardToolBar();
        EXPECT_TRUE(bar->GetToolEnabled(ID_VOLTAGE_PROFILES)) << remote;
        EXPECT_TRUE(bar->GetToolEnabled(ID_TRANSFER_CAPABILITY)) << remote;
    }
    m_doc->SetRemote(0);
    // a remote document's commands work on its local copy
    m_doc->SetRemote(1);
    Command(ID_SUPPLEMENTARY_MOTION_SENSITIVITY);
    EXPECT_EQ(m_graphs.size(), 2u);
    // Put back so that closing the document in TearDown works on a local one.
    m_doc->SetRemote(0);
}

// ---- pictures -----------------------------------------------------------------------------------

// Pictures of the windows each command opens, for a person to look at: PNG files in
// $ORVESSA_SCREENSHOT_DIR (else ./screenshots), one command per process:
//   ORVESSA_SCREENSHOT_DIR=/tmp/shots xvfb-run -a ctest --test-dir <build> -R AnalysisWindowScreenshots
struct Shot {
    // Used as the test's name and in the picture's file name. It also selects the variant where
    // several shots share one command, so renaming "pv_stop", "transfer_results" or
    // "transfer_report" changes what is done.
    const char* name;
    int command;
};
// GoogleTest finds this function by the type's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

class AnalysisWindowScreenshots : public AnalysisCommandTest, public ::testing::WithParamInterface<Shot> {
protected:
    // The chart of a graph window as its panel draws it, at the panel's size.
    static void SaveChart(graph::GraphFrame* frame, const std::string& name) {
        graph::PlotPanel* panel = frame->Panel();
        const wxSize size = panel->GetClientSize();
        // A bitmap cannot be made with a width of zero. The assertion leaves just this function,
        // so the caller goes on with the next chart.
        ASSERT_GT(size.x, 0);
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The block ends the drawing before the bitmap is read: the graphics context goes
            // first, then the memory DC lets go of the bitmap. Reading it earlier could miss
            // drawing that is still buffered.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            graph::PlotRenderer renderer;
            renderer.Draw(*gc, wxRect2DDouble(0, 0, size.x, size.y), panel->Chart(), panel->Labels());
        }
        const char* env = std::getenv("ORVESSA_SCREENSHOT_DIR");
        // A variable that is set but empty counts as not set; otherwise the path would start at
        // the root folder.
        const std::string dir = env && *env ? env : std::filesystem::current_path().string() + "/screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
    }
    void Picture(wxWindow* window, const std::string& name) {
        // Moved to the corner and raised so that the whole window lies on the screen and nothing
        // covers it. It is then repainted and given 200 ms, because the picture is taken from the
        // screen.
        window->Move(0, 0);
        window->Raise();
        window->Refresh();
        window->Update();
        Pump(200);
        const std::string path = SaveScreenshot(window, name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
    }
};

TEST_P(AnalysisWindowScreenshots, Picture) {
    // The handler is added only if it is missing, since another part may have registered it.
    // wxImage takes ownership, so it is not deleted here.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const Shot& shot = GetParam();
    const std::string prefix = std::string("command_") + shot.name;
    RateBranches();
    // Declared before the drivers that refer to it. Its graphs flag is set further down, which is
    // early enough because the dialogs open only in Command.
    TransferScript transfer;
    ModalDriver scripts([&](wxDialog* dialog) -> int {
        switch (shot.command) {
        case ID_VOLTAGE_PROFILES:
            // The handler is built and called at once for this one dialog. 320 lies beyond the
            // base load, so the diagram shows changed loads.
            return std::string(shot.name) == "pv_stop"
                       ? LoadDirections(true, "320", false, "")(dialog)
                       : LoadDirections(false, nullptr, false, "")(dialog);
        case ID_TRANSFER_CAPABILITY: return Transfer(transfer)(dialog);
        case ID_BUS_SENSITIVITY_FACTORS: return Choose("Bus 4 ")(dialog);
        case ID_POWER_TRANSFER_DISTRIBUTION: return Choose("Line")(dialog);
        default: return wxID_NONE;
        }
    });
    const bool resultsPicture = std::string(shot.name) == "transfer_results";
    const bool reportPicture = std::string(shot.name) == "transfer_report";
    // The graphs are left out when the picture is of the results dialog or the report, where they
    // would only add windows.
    transfer.graphs = !resultsPicture && !reportPicture;
    ModalDriver results([&](wxDialog* dialog) -> int {
        auto* r = dynamic_cast<CDlgTransferCapabilityResults*>(dialog);
        // This driver deals with the results dialog alone and leaves the input dialog to the
        // script above.
        if (!r) return wxID_NONE;
        if (reportPicture) return wxID_OK;  // "Create Report"
        if (!resultsPicture) return wxID_CANCEL;  // a shown dialog would stay on the screen's pixels
        ModalDriver::Open(r);
        // The picture has to be taken here, while the dialog is up; after the command returns it
        // no longer exists on the screen.
        Picture(r, prefix);
        r->Hide();
        return wxID_CANCEL;
    });
    Command(shot.command);
    Pump(300);
    // each chart drawn into a picture of its own (windows stacked on one screen without a
    // window manager do not all repaint what the others covered)
    int n = 0;
    // For each graph the frame that shows it is searched by address. The number goes up before
    // use, so the files end in _graph1, _graph2 and so on, in the order the windows opened.
    for (graph::DlgGraph* g : Windows())
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<graph::GraphFrame*>(w); frame && &frame->Graph() == g)
                SaveChart(frame, prefix + "_graph" + std::to_string(++n));
    if (std::string(shot.name) == "pv_stop") Picture(App().GetMainFrame(), prefix + "_diagram");
    if (reportPicture) {
        // The palette floats over the frame and would cover part of the report.
        if (CToolPaletteBar* palette = App().GetMainFrame()->GetToolPalette()) palette->Hide();
        // Without the second document the picture would show the example's window under the
        // report's name.
        ASSERT_EQ(App().GetDocManager()->GetDocumentsVector().size(), 2u);
        Picture(App().GetMainFrame(), prefix);
    }
}

// Adding a row adds a test. Names must differ and use only letters, digits and underscores,
// because the generator below turns them into test names.
const Shot kShots[] = {
    {"pv_curves", ID_VOLTAGE_PROFILES},
    {"pv_stop", ID_VOLTAGE_PROFILES},
    {"transfer", ID_TRANSFER_CAPABILITY},
    {"transfer_results", ID_TRANSFER_CAPABILITY},
    {"transfer_report", ID_TRANSFER_CAPABILITY},
    {"supplementary_motion", ID_SUPPLEMENTARY_MOTION_SENSITIVITY},
    {"bus_factors", ID_BUS_SENSITIVITY_FACTORS},
    {"ptdf", ID_POWER_TRANSFER_DISTRIBUTION},
};

INSTANTIATE_TEST_SUITE_P(Every, AnalysisWindowScreenshots, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::test
