// Draws one element of every kind, attached to buses, into an SVG and a PNG to look at:
//   element_sheet [OUTPUT_DIR]   (default: the current folder; writes elements.svg/.png)
// The upper half shows the network unselected, the lower half the same network with every
// element selected (blue, device end squares, line nodes, free-text handles).
//
// Each half: a vertical bus (A) with a generator, a synchronous compensator, a static VAR
// compensator and two loads on its left (the lower load out of service: open breaker,
// Sl=0/0); below it a horizontal bus with a generator hanging under it and a load above it;
// right of bus A a line, a fixed-tap transformer, a regulating transformer and an
// overloaded line (red while unselected) to a second vertical bus; a bent line from there to
// a horizontal bus with a shunt, a capacitor, a reactor and both switched banks hanging
// below; a corridor (dashed) and an arrowed free line, and a free text.
#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "model/elements/KaVarCompensator.h"
#include "model/elements/KaVarReactorBank.h"
#include "platform/gdi/Canvas.h"
#include "tests/model/TestNetwork.h"
#include "tests/support/PictureFile.h"
#include "tests/support/SvgCanvas.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using namespace orv;

namespace {

class Sheet : public test::TestNetwork {
public:
    Sheet() { Model().SetLineWidth(1); }

    template <class T, class... Args>
    T* Add(int listKind, Args&&... args) {
        bool filed = false;
        T* e = Place<T>(listKind, &filed, std::forward<Args>(args)...);
        if (!filed)
            std::fprintf(stderr, "element of list kind %d not filed\n", listKind);
        m_all.push_back(e);
        return e;
    }

    KaBus* Bus(POINT p, bool vertical, int length, const char* name, const double* values) {
        KaBus* bus = vertical ? Add<KaBus>(1, &p) : Add<KaBusHorizontal>(1, &p);
        bus->SetBarLength(length);
        bus->SetName(name);
        bus->RefreshLabels(values);
        return bus;
    }

    // A device of a generator, shunt or bank class placed at p with its tool's kind.
    template <class T>
    T* Device(POINT p, int kind, const double* values) {
        T* device = Add<T>(kind, &p, kind);
        device->RefreshLabels(values);
        return device;
    }

    // Lays a line element down through the nodes as the mouse does: presses, and a double
    // click at the last node unless a press ended on a bus.
    template <class T, class... Args>
    T* Lay(int listKind, std::initializer_list<POINT> nodes, Args&&... args) {
        auto it = nodes.begin();
        const POINT first = *it;
        T* e = Add<T>(listKind, &first, std::forward<Args>(args)...);
        for (++it; it != nodes.end() && !e->GetPolyline().IsFinished(); ++it) {
            POINT p = *it;
            e->OnPlacementEvent(0, 0, &p);
        }
        if (!e->GetPolyline().IsFinished()) {
            POINT last = *(nodes.end() - 1);
            e->OnPlacementEvent(3, 0, &last);
        }
        return e;
    }

    // Every label shown, the loss label in the given mode; flows as the solve leaves them.
    static void Show(KaLine* e, int lossMode, double pij, double qij, double pji, double qji) {
        double* d = nullptr;
        LabelFlags* flags = nullptr;
        e->GetDataAndLabelFlags(&d, &flags);
        for (auto& f : *flags)
            f = 1;
        (*flags)[KaLine::kLossLabel] = static_cast<std::uint8_t>(lossMode);
        d[KaLine::kPij] = pij;
        d[KaLine::kQij] = qij;
        d[KaLine::kPji] = pji;
        d[KaLine::kQji] = qji;
        e->RefreshLabels(nullptr);
    }

    // One network of every kind with its top-left corner at (x, y).
    void Network(int x, int y, const std::string& suffix) {
        const std::string a = "Bus A" + suffix, b = "Bus B" + suffix, c = "Bus C" + suffix;
        const double aValues[7] = {230.0, 1.023, -4.5, 1.02, 4, 0.95, 1.05};
        const double bValues[7] = {230.0, 0.995, -6.1, 1.0, 1, 0.95, 1.05};
        const double cValues[7] = {110.0, 0.98, -7.25, 1.0, 7, 0.95, 1.05};
        Bus({x + 200, y + 40}, true, 240, a.c_str(), aValues);
        Bus({x + 560, y + 40}, true, 240, b.c_str(), bValues);
        Bus({x + 660, y + 130}, false, 440, c.c_str(), cValues);

        // Left of bus A: generator family and loads, each clicked 5 pixels left of the bar.
        const double gen[4] = {150.0, 35.2, -50.0, 80.0};
        const double sc[4] = {0.0, -12.5, -50.0, 50.0};
        const double svc[4] = {0.0, 18.75, -100.0, 100.0};
        const double load[2] = {85.0, 22.0};
        Device<KaGenerator>({x + 195, y + 60}, 4, gen);
        Device<KaSyncCompensator>({x + 195, y + 110}, 5, sc);
        Device<KaVarCompensator>({x + 195, y + 160}, 6, svc);
        const POINT loadAt{x + 195, y + 215}, offAt{x + 195, y + 255};
        Add<KaLoad>(3, &loadAt)->RefreshLabels(load);
        auto* off = Add<KaLoad>(3, &offAt);
        off->RefreshLabels(load);
        off->SetInService(false);

        // A horizontal bus with a generator hanging below it and a load above it, which
        // points right.
        const double dValues[7] = {20.0, 1.01, 2.5, 1.01, 4, 0.95, 1.05};
        Bus({x + 60, y + 340}, false, 220, ("Bus D" + suffix).c_str(), dValues);
        Device<KaGenerator>({x + 100, y + 343}, 4, gen);
        const POINT aboveAt{x + 200, y + 337};
        Add<KaLoad>(3, &aboveAt)->RefreshLabels(load);

        // Right of bus A: branches to bus B.
        auto* line = Lay<KaLine>(10, {{x + 205, y + 60}, {x + 555, y + 60}}, 10);
        line->SetName("Line 1");
        Show(line, KaLine::kLossAsPower, 50, 10, -49, -8);

        auto* fixed = Lay<KaFixedTapTransformer>(10, {{x + 205, y + 120}, {x + 555, y + 120}});
        fixed->SetName("Tr fixed");
        fixed->GetData()[KaLine::kTapFrom] = 220;
        fixed->GetData()[KaLine::kTapTo] = 110;
        Show(fixed, KaLine::kLossAsPower, 30, 5, -29.5, -4);

        auto* reg = Lay<KaRegulatingTransformer>(10, {{x + 205, y + 180}, {x + 555, y + 180}});
        reg->SetName("Tr regulating");
        reg->GetData()[KaLine::kTapFrom] = 230;
        reg->GetData()[KaLine::kTapTo] = 115;
        reg->GetData()[KaLine::kRating] = 100;
        Show(reg, KaLine::kLossAsLoadFactor, -20, 3, 20.2, -2);

        auto* hot = Lay<KaLine>(10, {{x + 205, y + 250}, {x + 555, y + 250}}, 10);
        hot->SetName("Overloaded");
        hot->GetData()[KaLine::kRating] = 600;
        hot->GetData()[KaLine::kLoadingCurrent] = 650;
        hot->GetData()[KaLine::kNotification] = 600;
        Show(hot, KaLine::kLossAsLoadFactor, 120, 30, -118, -25);

        // A bent line from bus B to the short end of the horizontal bus C.
        auto* bent =
            Lay<KaLine>(10, {{x + 565, y + 80}, {x + 620, y + 80}, {x + 660, y + 129}}, 10);
        bent->SetName("Bent");
        Show(bent, KaLine::kLossAsPower, 12, 3, -11.9, -2.9);

        // Below bus C: the shunt family.
        const double shunt[2] = {2.0, -5.0};
        const double cap[2] = {0.0, 20.0};
        const double reactor[2] = {0.0, -15.0};
        Device<KaShunt>({x + 700, y + 133}, 7, shunt);
        Device<KaCapacitor>({x + 810, y + 133}, 8, cap);
        Device<KaReactor>({x + 895, y + 133}, 9, reactor);
        auto* capBank = Device<KaVarCapacitorBank>({x + 980, y + 133}, 16, nullptr);
        capBank->GetSteps() = {{2, 1.0}, {3, 5.0}};
        capBank->RefreshLabels(nullptr);
        auto* reactorBank = Device<KaVarReactorBank>({x + 1065, y + 133}, 17, nullptr);
        reactorBank->GetSteps() = {{1, 0.0}, {2, -10.0}};
        reactorBank->RefreshLabels(nullptr);

        // Free annotations.
        auto* corridor = Lay<KaFreeLine>(
            13, {{x + 660, y + 270}, {x + 860, y + 300}, {x + 1080, y + 270}},
            KaFreeLine::kCorridor);
        corridor->SetName("Corridor North");
        const double corridorFlow[2] = {245.5, -31.0};
        corridor->RefreshLabels(corridorFlow);
        Lay<KaFreeLine>(13, {{x + 660, y + 340}, {x + 1080, y + 380}}, KaFreeLine::kArrowed);
        const POINT textAt{x + 660, y + 400};
        auto* text = Add<KaFreeText>(15, &textAt);
        text->SetName("Free text " + suffix);
        text->RefreshLabels(nullptr);
    }

    void SelectFrom(std::size_t first) {
        for (std::size_t i = first; i < m_all.size(); ++i)
            m_all[i]->SetSelected(true);
    }
    std::size_t Count() const { return m_all.size(); }

private:
    std::vector<KaElement*> m_all;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    Sheet sheet;
    sheet.Network(20, 30, "1");
    const std::size_t selectedFrom = sheet.Count();
    sheet.Network(20, 490, "2");
    sheet.SelectFrom(selectedFrom);

    test::SvgCanvas dc(1160, 940);
    test::DrawCaption(dc, 20, 8, "unselected");
    test::DrawCaption(dc, 20, 468, "selected");
    sheet.Model().Draw(&dc);
    // Placing and drawing a consistent network shows no message; any would be a fault.
    for (const auto& message : sheet.Notifier().Messages())
        std::fprintf(stderr, "message: %s\n", message.text.c_str());
    return test::WritePicture(dc, dir, "elements");
}
