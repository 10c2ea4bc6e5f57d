// Feeds arbitrary bytes as a solution file to the reader of the file mode, over a small
// network: buses 1, 2 and 3, two parallel lines 1-2, a line and a regulating transformer
// 2-3, generators and loads. Every value the reader writes must be a number.
#include "analysis/PowerFlowSolve.h"
#include "fuzz/FuzzNetwork.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaLine.h"
#include "platform/files/SafeFile.h"

// The network builder of the tests, built into this target.
#include "tests/support/NetworkBuilder.cpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace orv;
using fuzz::NullView;
using fuzz::QuietNotifier;

struct Network {
    PowerSystem* model = nullptr;
    std::vector<IKaElement*> elements;
};

Network Build(IViewHost* view, bool remote) {
    Network n;
    n.model = fuzz::NewAttachedModel(view);
    {
        test::NetworkBuilder build(*n.model);
        KaBus* b1 = build.AddBus({100, 100}, 1, "B1");
        KaBus* b2 = build.AddBus({400, 100}, 2, "B2");
        KaBus* b3 = build.AddBus({700, 100}, 3, "B3");
        n.elements = {b1, b2, b3};
        n.elements.push_back(build.AddBranch(kKindLine, b1, b2));
        n.elements.push_back(build.AddBranch(kKindLine, b1, b2));
        n.elements.push_back(build.AddBranch(kKindLine, b2, b3));
        n.elements.push_back(build.AddBranch(kKindRegulatingTransformer, b2, b3));
        n.elements.push_back(build.AddDevice(b1, kKindGenerator));
        n.elements.push_back(build.AddDevice(b1, kKindGenerator));
        n.elements.push_back(build.AddDevice(b2, kKindLoad));
        n.elements.push_back(build.AddDevice(b3, kKindGenerator));
        n.elements.push_back(build.AddDevice(b3, kKindSyncCompensator));
    }
    n.model->SetElementIdSource({});
    n.model->SetRemoteMode(remote);
    return n;
}

// The file the input is written to, in a folder of this process's own that goes when the
// process ends.
const std::string& InputPath() {
    static const files::PrivateTempFolder folder;
    static const std::string path = [] {
        if (!folder.IsOpen())
            std::abort();
        return folder.Path("solution.txt");
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietNotifier notifier;
    static NullView view;
    ScopedNotifier scope(notifier);
    // The first byte picks remote mode (which repaints and reports at the end).
    const bool remote = size > 0 && (data[0] & 1) != 0;
    Network n = Build(&view, remote);

    const std::string& path = InputPath();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        std::abort();
    const std::size_t skip = size > 0 ? 1 : 0;
    if (size > skip && ::write(fd, data + skip, size - skip) != static_cast<ssize_t>(size - skip))
        std::abort();
    ::close(fd);

    analysis::ReadSolutionFile(*n.model, path.c_str());

    // Every entry a reader may write is still a number.
    for (IKaElement* e : n.elements) {
        const double* d = e->GetData();
        const int kind = e->GetType(false);
        const int count = kind == kKindLine ? KaLine::kDataCount : kind == kKindVerticalBus ? 3 : 2;
        for (int i = 0; i < count; ++i)
            if (std::isnan(d[i]))
                __builtin_trap();
    }
    n.model->Release();
    return 0;
}
