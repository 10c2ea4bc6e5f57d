// Draws every bus and device kind attached to buses into an SVG and a PNG to look at:
//   devices_picture [OUTPUT_DIR]   (default: the current folder)
// The upper half shows the elements unselected, the lower half the same network selected
// (blue, with squares at the device ends). Each half has a vertical bus with a generator
// and a synchronous compensator on the right, a load and an SVC on the left, and a
// horizontal bus with a shunt, a capacitor, a reactor and both switched banks hanging below
// it; one load is out of service (open breaker square, Sl=0/0). A short horizontal bus
// below carries a generator hanging under it and a load above it pointing right.
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "model/elements/KaVarCompensator.h"
#include "model/elements/KaVarReactorBank.h"
#include "platform/gdi/Canvas.h"
#include "tests/support/RecordingViewHost.h"
#include "tests/support/SvgCanvas.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace orv;

namespace {

class Sheet {
public:
    Sheet() {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
        m_model->SetLineWidth(1);
    }
    ~Sheet() { m_model->Release(); }

    PowerSystem& Model() { return *m_model; }

    template <class T, class... Args>
    T* Place(int kind, Args&&... args) {
        const int id = m_model->MakeUniqueElementId(kind == 2 ? 1 : kind);
        T* e = new T(m_model, id, std::forward<Args>(args)...);
        m_model->AddElement(e);
        m_all.push_back(e);
        return e;
    }

    // One network of every kind with its top-left corner at (x, y).
    void Network(int x, int y, const char* suffix) {
        const POINT vAt{x + 160, y + 30};
        KaBus* vertical = Place<KaBus>(1, &vAt);
        vertical->SetBarLength(140);
        vertical->SetName(std::string("Gen bus ") + suffix);
        const double busValues[7] = {230.0, 1.023, -4.5, 1.02, 4, 0.95, 1.05};
        vertical->RefreshLabels(busValues);

        const POINT gAt{x + 165, y + 60}, scAt{x + 165, y + 130};
        auto* gen = Place<KaGenerator>(4, &gAt, 4);
        const double genValues[4] = {150.0, 35.2, -50.0, 80.0};
        gen->RefreshLabels(genValues);
        auto* sc = Place<KaSyncCompensator>(5, &scAt, 5);
        const double scValues[4] = {0, -12.5, -50, 50};
        sc->RefreshLabels(scValues);
        const POINT loadAt{x + 155, y + 50}, svcAt{x + 155, y + 120}, offAt{x + 155, y + 90};
        auto* load = Place<KaLoad>(3, &loadAt);
        const double loadValues[2] = {85.0, 22.0};
        load->RefreshLabels(loadValues);
        auto* svc = Place<KaVarCompensator>(6, &svcAt, 6);
        const double svcValues[4] = {0, 18.75, -100, 100};
        svc->RefreshLabels(svcValues);
        auto* off = Place<KaLoad>(3, &offAt);
        off->SetInService(false);

        const POINT hAt{x + 320, y + 60};
        KaBus* horizontal = Place<KaBusHorizontal>(2, &hAt);
        horizontal->SetBarLength(480);
        horizontal->SetName(std::string("Shunt bus ") + suffix);
        const double hValues[7] = {110.0, 0.98, -7.25, 1.0, 7, 0.95, 1.05};
        horizontal->RefreshLabels(hValues);

        const POINT shAt{x + 345, y + 63}, cAt{x + 445, y + 63}, rAt{x + 545, y + 63};
        const POINT cbAt{x + 645, y + 63}, rbAt{x + 745, y + 63};
        auto* shunt = Place<KaShunt>(7, &shAt, 7);
        const double shValues[2] = {2.0, -5.0};
        shunt->RefreshLabels(shValues);
        auto* cap = Place<KaCapacitor>(8, &cAt, 8);
        const double cValues[2] = {0.0, 20.0};
        cap->RefreshLabels(cValues);
        auto* reactor = Place<KaReactor>(9, &rAt, 9);
        const double rValues[2] = {0.0, -15.0};
        reactor->RefreshLabels(rValues);
        auto* capBank = Place<KaVarCapacitorBank>(16, &cbAt, 16);
        capBank->GetSteps() = {{2, 1.0}, {3, 5.0}};
        capBank->RefreshLabels(nullptr);
        // A generator below and a load above a short horizontal bar.
        const POINT h2At{x + 20, y + 215};
        KaBus* lower = Place<KaBusHorizontal>(2, &h2At);
        lower->SetBarLength(120);
        lower->SetName(std::string("Bus ") + suffix);
        lower->RefreshLabels(nullptr);
        const POINT g2At{x + 40, y + 218}, l2At{x + 100, y + 212};
        auto* gen2 = Place<KaGenerator>(4, &g2At, 4);
        gen2->RefreshLabels(genValues);
        auto* load2 = Place<KaLoad>(3, &l2At);
        load2->RefreshLabels(loadValues);

        auto* reactorBank = Place<KaVarReactorBank>(17, &rbAt, 17);
        reactorBank->GetSteps() = {{1, 0.0}, {2, -10.0}};
        reactorBank->RefreshLabels(nullptr);
    }

    void SelectFrom(std::size_t first) {
        for (std::size_t i = first; i < m_all.size(); ++i)
            m_all[i]->SetSelected(true);
    }
    std::size_t Count() const { return m_all.size(); }

private:
    test::RecordingViewHost m_view;
    PowerSystem* m_model = nullptr;
    std::vector<KaElement*> m_all;
};

void Caption(Canvas& dc, int x, int y, const char* text) {
    PrimitiveText caption;
    LOGFONT font = MakeLogFont(-12, "Arial");
    caption.SetFont(&font);
    caption.SetColor(RGB(90, 90, 90));
    caption.SetText(text);
    const POINT at{x, y + 18};
    caption.SetPosition(&at);
    caption.Draw(&dc);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    const std::string svg = dir + "/devices.svg";
    const std::string png = dir + "/devices.png";

    Sheet sheet;
    sheet.Network(20, 40, "A");
    const std::size_t selectedFrom = sheet.Count();
    sheet.Network(20, 390, "B");
    sheet.SelectFrom(selectedFrom);

    test::SvgCanvas dc(900, 720);
    Caption(dc, 20, 10, "unselected: G and SC right of the bar, load, open load and SVC left; "
                        "shunt, capacitor, reactor, banks below");
    Caption(dc, 20, 375, "selected");
    sheet.Model().Draw(&dc);

    if (!dc.Save(svg)) {
        std::fprintf(stderr, "cannot write %s\n", svg.c_str());
        return 1;
    }
    std::string error;
    if (!test::SvgToPng(svg, png, &error)) {
        std::fprintf(stderr, "%s written; no PNG: %s\n", svg.c_str(), error.c_str());
        return 0;
    }
    std::printf("%s\n%s\n", svg.c_str(), png.c_str());
    return 0;
}
