// Loading a PV file of the 9241-bus case into a graph and drawing one frame of 12 curves
// of 400 points. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/files/SafeFile.h"
#include "platform/graph/PlotRenderer.h"
#include "platform/graph/core/ChartData.h"
#include "platform/graph/core/DataTable.h"
#include "platform/solver/CdfReader.h"
#include "platform/text/Format.h"

namespace {

using namespace orv;

// Builds one synthetic PV file from the bus names and voltages of a shared case, then times
// parsing it into a chart and drawing that chart into a bitmap. File() makes the file on first
// use, and both benchmarks call it ahead of their timed loops so that making it is not measured.
// An empty path marks failure, on which they skip. main starts wxWidgets before the benchmarks
// run, since the drawing needs it.
constexpr int kPoints = 400;

// A PV-profile file as the PV run writes it, with the case's bus names and 400 points of a
// curve through the nose; the 12 buses that drop most.
struct PvFile {
    files::PrivateTempFolder folder;
    std::string path;
    std::vector<std::string> chosen;
    std::size_t bytes = 0;
};

const PvFile& File() {
    static PvFile file;
    // A failed attempt leaves the path empty, so the next call tries again instead of keeping the
    // failure.
    if (!file.path.empty()) return file;
    solver::Network net;
    std::string error;
    const std::string cdf = std::string(ORVESSA_SHARED_DATA_DIR) + "/cases/case9241pegase.cf";
    if (!solver::ReadCdfFile(cdf.c_str(), {}, net, error)) return file;
    std::string text;
    std::unordered_map<std::string, int> used;
    std::vector<std::string> names;
    for (const solver::BusRecord& b : net.buses) {
        std::string name = b.name ? b.name : "";
        // Blanks separate the columns of the header, so a blank inside a name would split it in
        // two.
        for (char& c : name)
            if (c == ' ' || c == '\t') c = '_';
        if (name.empty()) name = "Bus_" + std::to_string(b.busNumber);
        if (used[name]++ > 0) name += "_" + std::to_string(b.busNumber);
        names.push_back(name);
        text += name + ' ';
    }
    text += "Total_Load\n";
    const std::size_t n = names.size();
    for (int row = 0; row <= kPoints; ++row) {
        // Rows 0 and 1 both have s = 0 and row 400 has s = 399 / 399 = 1, so there are 401 data
        // rows and the first two are equal.
        const double s = row == 0 ? 0.0 : (row - 1) / double(kPoints - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const double v0 = net.buses[i].voltage > 0.5 ? net.buses[i].voltage : 1.0;
            // The multiplication scatters the drops over the buses, from 0.02 to 0.4196: index 1
            // leaves 919, hence 0.02 + 0.3676 = 0.3876. At s = 1 the voltage has fallen by 1.3
            // times that, about 0.504.
            const double drop = 0.02 + 0.4 * double((i * 7919) % 1000) / 1000.0;
            text += Format("%.6f ", v0 - drop * (0.3 * s + s * s));
        }
        text += Format("%.6f\n", 500.0 + 150.0 * (2 * s - s * s));  // rises to the nose
    }
    // Takes the first 12 in file order with a remainder of 960 or more, thus a drop of at least
    // 0.404; index 25 is the first, with 975.
    for (std::size_t i = 0; i < n && file.chosen.size() < 12; ++i)
        if ((i * 7919) % 1000 >= 960) file.chosen.push_back(names[i]);
    file.path = file.folder.Path("PVProf");
    if (!files::WriteFileReplacing(file.path, text)) file.path.clear();
    file.bytes = text.size();
    return file;
}

void BM_LoadPvFile(benchmark::State& state) {
    const PvFile& file = File();
    if (file.path.empty()) {
        state.SkipWithError("the 9241-bus case is not there");
        return;
    }
    for (auto _ : state) {
        graph::DataTable table;
        std::string error;
        table.Load(file.path, &error);
        graph::ChartData chart;
        graph::BuildChart(table, graph::ChartKind::Curves, "Total_Load", file.chosen, chart, &error);
        benchmark::DoNotOptimize(chart.series.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * file.bytes);
}
BENCHMARK(BM_LoadPvFile)->Unit(benchmark::kMillisecond);

void BM_DrawFrame(benchmark::State& state) {
    const PvFile& file = File();
    graph::DataTable table;
    graph::ChartData chart;
    std::string error;
    if (file.path.empty() || !table.Load(file.path, &error) ||
        !graph::BuildChart(table, graph::ChartKind::Curves, "Total_Load", file.chosen, chart, &error)) {
        state.SkipWithError("no PV file");
        return;
    }
    table.Clear();
    const graph::PlotLabels labels{"PV Curves", "Total Load [p.u.]", "Voltage [p.u.]"};
    const int width = static_cast<int>(state.range(0)), height = width * 2 / 3;
    wxBitmap bitmap(width, height, 24);
    graph::PlotRenderer renderer;
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        // Declared after the DC it draws on, so it is destroyed first at the end of each frame.
        // Making both anew is part of the measured time.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        renderer.Draw(*gc, wxRect2DDouble(0, 0, width, height), chart, labels);
    }
    state.counters["curves"] = static_cast<double>(chart.series.size());
    state.counters["points"] = static_cast<double>(chart.series.front().x.size());
}
BENCHMARK(BM_DrawFrame)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // wxWidgets gets a list of its own with just the program name, so the benchmark options do not
    // reach its parser.
    int wxArgc = 1;
    char name[] = "orvessa-bench-graph";
    char* wxArgv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
