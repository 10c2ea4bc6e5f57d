// Pictures of every property dialog and the "Steps" dialog for checking the layout by
// eye: PNG files in $ORVESSA_SCREENSHOT_DIR (else ./screenshots). The pictures are read
// back from the screen, which only shows the first window of a process reliably, so run
// them through ctest (one process per picture):
//   ORVESSA_SCREENSHOT_DIR=/tmp/shots xvfb-run -a ctest --test-dir <build> -R DialogScreenshots
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/image.h>

#include <filesystem>
#include <functional>

#include "app/dialogs/DlgBankSteps.h"
#include "app/dialogs/DlgBusProperties.h"
#include "app/dialogs/DlgCompensatorProperties.h"
#include "app/dialogs/DlgFixedTapTransformerProperties.h"
#include "app/dialogs/DlgFreeElement.h"
#include "app/dialogs/DlgGeneratorProperties.h"
#include "app/dialogs/DlgLoadProperties.h"
#include "app/dialogs/DlgPowerLineProperties.h"
#include "app/dialogs/DlgRegulatingTransformerProperties.h"
#include "app/dialogs/DlgShuntFamilyProperties.h"
#include "app/dialogs/DlgVarCondenserProperties.h"

namespace orv::test {
namespace {

using namespace orv::app;

void Picture(CPropertyDialog* dialog, const std::string& name) {
    // A wxWidgets window is closed with Destroy, which may put off the deletion. Pumping events
    // then clears it from the screen.
    struct Destroyer {
        void operator()(CPropertyDialog* d) const {
            d->Destroy();
            Pump(50);
        }
    };
    std::unique_ptr<CPropertyDialog, Destroyer> d(dialog);
    // The picture is read from the screen, so the dialog is moved to the top left corner before it
    // is shown.
    d->Move(0, 0);
    // Open returns a second owner of the same dialog. Releasing it leaves d as the only one,
    // otherwise the dialog would be deleted twice.
    Open(d.get()).release();
    d->Raise();
    // Refresh only marks the window for repainting; Update paints it at once, before the picture
    // is taken.
    d->Refresh();
    d->Update();
    const std::string path = SaveScreenshot(d.get(), name);
    // On failure this returns from the function, so file_size is not called with an empty path.
    // The dialog is still destroyed by d.
    ASSERT_FALSE(path.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
    // the dialog fits on a 1280 x 1024 screen
    EXPECT_LE(d->GetSize().GetWidth(), 1280) << name;
    EXPECT_LE(d->GetSize().GetHeight(), 1024) << name;
}

// The network the pictures show, built afresh for each picture.
struct PictureNetwork {
    // The order of the members matters, as each is built in turn: the network first, then the two
    // buses, then the devices and branches that attach to their bars.
    DialogNetwork net;
    KaBus* bus = net.AddBus({100, 100});
    KaBus* other = net.AddBus({300, 100});
    KaGenerator* gen = net.Add<KaGenerator>({95, 110}, 4);
    KaLoad* load = net.Add<KaLoad>({105, 120}, 3);
    KaSyncCompensator* sync = net.Add<KaSyncCompensator>({295, 110}, 5);
    KaVarCompensator* svc = net.Add<KaVarCompensator>({305, 110}, 6);
    KaShunt* shunt = net.Add<KaShunt>({295, 130}, 7);
    KaCapacitor* cap = net.Add<KaCapacitor>({305, 130}, 8);
    KaReactor* rea = net.Add<KaReactor>({295, 135}, 9);
    KaVarCapacitorBank* bank = net.Add<KaVarCapacitorBank>({305, 135}, 16);
    // A reactor bank is held through a pointer to the capacitor bank class, and both kinds are
    // shown by the same dialog class below.
    KaVarCapacitorBank* rbank = net.Add<KaVarReactorBank>({95, 135}, 17);
    KaLine* line = net.Draw<KaLine>({104, 112}, {296, 112});
    KaFixedTapTransformer* fixed = net.Draw<KaFixedTapTransformer>({104, 118}, {296, 118});
    KaRegulatingTransformer* reg = net.Draw<KaRegulatingTransformer>({104, 124}, {296, 124});
    KaFreeText* text = net.AddFreeText({200, 300});
    PictureNetwork() {
        bus->SetName("Bus 1");
        other->SetName("Bus 2");
        bus->GetData()[0] = 132, bus->GetData()[1] = 1.02, bus->GetData()[3] = 1.0;
        other->GetData()[0] = 33;
        gen->GetData()[0] = 80, gen->GetData()[5] = 120;
        load->GetData()[0] = 60, load->GetData()[1] = 20;
        // The steps are set directly so that both bank dialogs have rows to show. The second
        // values are positive for the capacitor bank and negative for the reactor bank.
        bank->GetSteps() = {{2, 10}, {4, 5}, {2, 12.5}};
        rbank->GetSteps() = {{0, -10}, {5, -20}};
        reg->GetData()[3] = 2;
        reg->GetData()[16] = 16;
    }
};

// The name becomes part of both the test name and the picture's file name, so it must be unique.
// The function creates the dialog on the heap, and Picture takes ownership of it.
struct PictureCase {
    const char* name;
    std::function<CPropertyDialog*(PictureNetwork&)> make;
};

// GoogleTest finds this function by its name and argument type and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// The table is filled before main runs, when no window can be created yet. It therefore holds
// functions, and a dialog is made only inside its own test.
const PictureCase kPictures[] = {
    {"bus", [](PictureNetwork& n) { return new CDlgBusProperties(n.bus); }},
    {"generator", [](PictureNetwork& n) { return new CDlgGeneratorProperties(n.gen); }},
    {"sync_compensator", [](PictureNetwork& n) { return new CDlgSyncCompensatorProperties(n.sync); }},
    {"svc", [](PictureNetwork& n) { return new CDlgSVCProperties(n.svc); }},
    {"load", [](PictureNetwork& n) { return new CDlgLoadProperties(n.load); }},
    {"shunt", [](PictureNetwork& n) { return new CDlgShuntProperties(n.shunt); }},
    {"capacitor", [](PictureNetwork& n) { return new CDlgCapacitorProperties(n.cap); }},
    {"reactor", [](PictureNetwork& n) { return new CDlgReactorProperties(n.rea); }},
    {"power_line", [](PictureNetwork& n) { return new CDlgPowerLineProperties(n.line); }},
    {"fixed_tap_transformer", [](PictureNetwork& n) { return new CDlgFixedTapTransformerProperties(n.fixed); }},
    {"regulating_transformer",
     [](PictureNetwork& n) { return new CDlgRegulatingTransformerProperties(n.reg, 2); }},
    {"free_element",
     [](PictureNetwork& n) {
         auto* d = new CDlgFreeElement(n.text);
         // The caller fills the dialog's member variables before it is shown; the bank steps
         // dialog below is prepared in the same way and needs no element of the network.
         d->m_strName = n.text->GetName();
         return d;
     }},
    {"var_capacitor_bank", [](PictureNetwork& n) { return new CDlgVarCondenserProperties(n.bank); }},
    {"var_reactor_bank", [](PictureNetwork& n) { return new CDlgVarCondenserProperties(n.rbank); }},
    {"bank_steps",
     [](PictureNetwork&) {
         auto* d = new CDlgBankSteps;
         d->m_nSteps = 10;
         d->m_dValue = 0.1;
         return d;
     }},
};

// One picture per test (ctest runs each in a process of its own, with a fresh screen).
class DialogScreenshots : public ::testing::TestWithParam<PictureCase> {};

TEST_P(DialogScreenshots, Picture) {
    // SaveScreenshot writes PNG files, which need this handler. It is added only if none is
    // registered, and wxImage then owns it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // The network must outlive the dialog, which works on one of its elements. Picture destroys
    // the dialog before it returns, and the network goes after that.
    PictureNetwork n;
    Picture(GetParam().make(n), std::string("dialog_") + GetParam().name);
}

// The last argument names each test after its case instead of its index, so the bus case runs as
// Every/DialogScreenshots.Picture/bus and saves its picture under the name dialog_bus. GoogleTest
// allows only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Every, DialogScreenshots, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::test
