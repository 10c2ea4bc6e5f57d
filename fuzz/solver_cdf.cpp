// libFuzzer target: the IEEE Common Data Format reader, then a short solve of
// whatever it accepts.
#include "platform/solver/CdfReader.h"
#include "platform/solver/PowerFlow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv::solver;
    // A view of the input with no terminating zero; both passes read the same bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first pass runs with both options off, the second with both on.
    for (int variant = 0; variant < 2; ++variant) {
        CdfReadOptions options;
        options.ignoreReactiveLimits = variant == 1;
        options.fixedTaps = variant == 1;
        Network net;
        std::string error;
        if (!ReadCdfText(text, options, net, error)) continue;
        // Keeps each run short by passing over large networks.
        if (net.buses.size() > 300 || net.branches.size() > 600) continue;
        PowerFlow flow;
        if (!flow.Load(std::move(net))) continue;
        SolveSettings settings;
        settings.maxIterations = 8;
        flow.Solve(settings);
        BusRecord b;
        // Results are read out whatever Solve returned, so states that did not converge are
        // covered too.
        for (size_t i = 0; i < flow.BusCount(); ++i) flow.FillBusResult(i, b);
    }
    return 0;
}
