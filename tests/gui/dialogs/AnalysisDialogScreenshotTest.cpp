// Pictures of the analysis dialogs on the IEEE 14-bus network for checking the layout by
// eye: PNG files in $ORVESSA_SCREENSHOT_DIR (else ./screenshots), one process per picture:
//   ORVESSA_SCREENSHOT_DIR=/tmp/shots xvfb-run -a ctest --test-dir <build> -R AnalysisDialogScreenshots
#include "tests/gui/dialogs/DialogFixture.h"

#include <wx/image.h>

#include <filesystem>
#include <functional>

#include "app/controls/ReportListCtrl.h"
#include "app/dialogs/analysis/DlgLoadDirections.h"
#include "app/dialogs/analysis/DlgSensitivity.h"
#include "app/dialogs/analysis/DlgTransferCapability.h"
#include "tests/support/Ieee14Builder.h"

namespace orv::test {
namespace {

using namespace orv::app;

// Holds one reference to the model for as long as it lives. The view is a member, so it exists
// before the constructor body attaches it and is destroyed only after the destructor body has
// released the model.
struct Ieee14Model {
    Ieee14Model() {
        model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        model->AddRef();
        model->AttachView(&view, 0);
        net = BuildIeee14(*model);
    }
    ~Ieee14Model() { model->Release(); }
    PowerSystem* model;
    RecordingViewHost view;
    Ieee14Network net;
};

// The name becomes part of both the file name and the test name, so it must be unique and use only
// letters, digits and underscores. The maker returns a new dialog that the test destroys; an empty
// prepare step is skipped.
struct AnalysisPicture {
    const char* name;
    std::function<wxDialog*(Ieee14Model&)> make;
    std::function<void(wxDialog*)> prepare;  // after opening
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the structure.
void PrintTo(const AnalysisPicture& c, std::ostream* os) { *os << c.name; }

const AnalysisPicture kPictures[] = {
    {"load_directions",
     [](Ieee14Model& m) { return new CDlgLoadDirections(m.model->GetRecordCursor(), m.model); },
     [](wxDialog* d) {
         auto* dialog = static_cast<CDlgLoadDirections*>(d);
         // The row is selected from code, so the dialog's change handler is called by hand to
         // bring the other controls in line with it.
         dialog->GetList()->SelectRow(1);
         dialog->OnListChanged();
     }},
    {"edit_load_direction",
     [](Ieee14Model&) {
         auto* d = new CDlgEditLoadDirection;
         // The values are set before the dialog opens, because its initialisation is what carries
         // them into the controls.
         d->m_kPgen = 1, d->m_kPload = 1.25, d->m_kQload = -0.5, d->m_bHasGenerator = true, d->m_bHasLoad = true;
         return d;
     },
     {}},
    {"edit_all_directions",
     [](Ieee14Model&) {
         auto* d = new CDlgEditAllDirections;
         d->m_kPgen = 1, d->m_kPload = 1, d->m_kQload = 1, d->m_bHasGenerator = false, d->m_bHasLoad = true;
         return d;
     },
     {}},
    {"sensitivity_buses", [](Ieee14Model& m) { return new CDlgSensitivity(m.model, 1); }, {}},
    {"sensitivity_branches", [](Ieee14Model& m) { return new CDlgSensitivity(m.model, 2); }, {}},
    {"transfer_capability", [](Ieee14Model& m) { return new CDlgTransferCapability(m.model->GetRecordCursor()); },
     {}},
    {"transfer_capability_results",
     [](Ieee14Model&) {
         // The results are filled in by hand, so the picture needs no calculation.
         auto* d = new CDlgTransferCapabilityResults;
         d->m_strSource = "Bus 1 HV";
         d->m_strDest = "Bus 14 LV";
         d->m_strRate = "151.208";
         d->m_strCriticalLine = "Line5(Bus 2 HV-Bus 4 HV)";
         d->m_strMaxLoading = "100.12";
         return d;
     },
     {}},
};

class AnalysisDialogScreenshots : public ::testing::TestWithParam<AnalysisPicture> {};

TEST_P(AnalysisDialogScreenshots, Picture) {
    // The handler is added only if missing; wxWidgets then owns and deletes it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    Ieee14Model m;
    wxDialog* dialog = GetParam().make(m);
    dialog->Move(0, 0);
    // The owning pointer is given up because the dialog is ended with Destroy below; keeping both
    // would delete it twice.
    Open(dialog).release();
    if (GetParam().prepare) GetParam().prepare(dialog);
    dialog->Raise();
    dialog->Refresh();
    // Update paints at once what Refresh only marks, so the picture includes the changes of the
    // prepare step.
    dialog->Update();
    const std::string path = SaveScreenshot(dialog, std::string("dialog_") + GetParam().name);
    ASSERT_FALSE(path.empty());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_LE(dialog->GetSize().GetWidth(), 1280);
    EXPECT_LE(dialog->GetSize().GetHeight(), 1024);
    dialog->Destroy();
    // Destroy may put off the deletion of a top-level window, so events are handled here while the
    // model the dialog uses still exists.
    Pump(50);
}

INSTANTIATE_TEST_SUITE_P(Every, AnalysisDialogScreenshots, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<AnalysisPicture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::test
