// Feeds arbitrary text, line by line, to the parser of the remote solver's result lines,
// over a small remote network with every device kind on its buses.
#include "fuzz/FuzzNetwork.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCompensator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace orv;
using fuzz::NullView;
using fuzz::QuietNotifier;

template <class T>
void AttachDevice(PowerSystem* model, int kind, POINT p) {
    auto* device = new T(model, model->MakeUniqueElementId(kind), &p, kind);
    if (!model->AddElement(device))
        device->Delete();
}

void AttachLoad(PowerSystem* model, POINT p) {
    auto* load = new KaLoad(model, model->MakeUniqueElementId(3), &p);
    if (!model->AddElement(load))
        load->Delete();
}

// Two buses "1" and "B2" joined by a line, devices on both, a corridor "C".
PowerSystem* BuildNetwork(IViewHost* view) {
    PowerSystem* model = fuzz::NewAttachedModel(view);
    int next = 0;
    model->SetElementIdSource([&next] { return ++next; });

    POINT a{100, 100}, b{300, 100};
    auto* bus1 = new KaBus(model, model->MakeUniqueElementId(1), &a);
    model->AddElement(bus1);
    bus1->SetName("1");
    auto* bus2 = new KaBus(model, model->MakeUniqueElementId(1), &b);
    model->AddElement(bus2);
    bus2->SetName("B2");

    POINT l0{104, 120}, l1{296, 125};
    auto* line = new KaLine(model, model->MakeUniqueElementId(10), &l0, 10);
    model->AddElement(line);
    line->OnPlacementEvent(0, 0, &l1);

    AttachDevice<KaGenerator>(model, 4, {105, 105});
    AttachDevice<KaSyncCompensator>(model, 5, {105, 115});
    AttachDevice<KaVarCompensator>(model, 6, {105, 125});
    AttachLoad(model, {105, 135});
    AttachDevice<KaShunt>(model, 7, {305, 105});
    AttachDevice<KaCapacitor>(model, 8, {305, 115});
    AttachDevice<KaReactor>(model, 9, {305, 125});

    POINT f0{400, 400}, f1{500, 400};
    auto* corridor = new KaFreeLine(model, model->MakeUniqueElementId(13), &f0, KaFreeLine::kCorridor);
    model->AddElement(corridor);
    corridor->OnPlacementEvent(0, 0, &f1);
    corridor->OnPlacementEvent(3, 0, &f1);
    corridor->SetName("C");

    model->SetElementIdSource({});
    model->SetRemoteMode(true);
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietNotifier notifier;
    static NullView view;
    ScopedNotifier scope(notifier);
    PowerSystem* model = BuildNetwork(&view);

    // Each line (up to a line feed) is one result line, as the socket client cuts them.
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == '\n') {
            model->ParseRemoteResultLine(std::string(text + start, i - start));
            start = i + 1;
        }
    }
    model->Release();
    return 0;
}
