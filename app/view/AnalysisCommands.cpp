// The analysis commands of the diagram view: PV curves, transfer capability, the
// sensitivity factors of the whole system, of one bus and of one line, and the export in
// IEEE Common Data Format. Each command keeps its data files in a private temporary folder
// of its own, which goes with everything in it when the command returns.
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <string>

#include "analysis/TransferResults.h"
#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/Resource.h"
#include "app/dialogs/SavePath.h"
#include "app/dialogs/analysis/DlgLoadDirections.h"
#include "app/dialogs/analysis/DlgSensitivity.h"
#include "app/dialogs/analysis/DlgTransferCapability.h"
#include "app/document/KavlinDoc.h"
#include "app/view/AnalysisGraphs.h"
#include "app/view/AnalysisTexts.h"
#include "app/view/KavlinView.h"
#include "model/IPowerSystem.h"
#include "model/elements/IKaElement.h"
#include "platform/files/SafeFile.h"
#include "platform/text/Format.h"

namespace orv::app {

namespace {

// BindAnalysisCommands loops over this list to install the handler that enables each menu item. A
// command added to the Bind calls there needs its ID here too, or it gets no such handler.
constexpr int kCommands[] = {
    ID_VOLTAGE_PROFILES,        ID_TRANSFER_CAPABILITY,         ID_SUPPLEMENTARY_MOTION_SENSITIVITY,
    ID_BUS_SENSITIVITY_FACTORS, ID_POWER_TRANSFER_DISTRIBUTION, ID_EXPORT_IEEE_CDF,
};

// Megawatts to per unit on the 100 MVA base.
constexpr double kPerUnitPerMW = 0.01;
// Pixels between a command's first graph window and its second.
constexpr int kSecondGraphOffset = 30;

// True only for an existing regular file. The error_code overload turns a file system failure into
// false instead of an exception, and the empty path that stands for a graph not asked for is false
// as well.
bool FileWritten(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// False, after the message, when the command's private folder could not be made.
bool FolderReady(const files::PrivateTempFolder& folder, wxWindow* parent) {
    if (folder.IsOpen()) return true;
    ShowMessageBox("Cannot create temp file!", wxString(), 0, parent);
    return false;
}

// Deleter for the unique_ptr below: the store is given back through its own Release on every
// return path, not with delete.
struct ReleaseResults {
    void operator()(TransferResults* store) const {
        if (store) store->Release();
    }
};

}  // namespace

void CKavlinView::BindAnalysisCommands() {
    Bind(wxEVT_MENU, &CKavlinView::OnCalculateVoltageProfiles, this, ID_VOLTAGE_PROFILES);
    Bind(wxEVT_MENU, &CKavlinView::OnCalculateTransferCapability, this, ID_TRANSFER_CAPABILITY);
    Bind(wxEVT_MENU, &CKavlinView::OnSupplementaryMotionSensitivity, this, ID_SUPPLEMENTARY_MOTION_SENSITIVITY);
    Bind(wxEVT_MENU, &CKavlinView::OnBusSensitivityFactors, this, ID_BUS_SENSITIVITY_FACTORS);
    Bind(wxEVT_MENU, &CKavlinView::OnPowerTransferDistributionFactors, this, ID_POWER_TRANSFER_DISTRIBUTION);
    Bind(wxEVT_MENU, &CKavlinView::OnExportIeeeCdf, this, ID_EXPORT_IEEE_CDF);
    // enabled also in a remote document: they work on its local copy of the network
    for (int id : kCommands) Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
}

// Charts PV curves in one of three ways. With m_bOutputFile set, SolvePV gets no path and the file
// charted is the one GetPVOutputFile names. Otherwise the solver writes to a temporary file of
// this command, which is charted, unless m_bStopAtLoad is set: then no chart opens and the diagram
// is redrawn instead.
void CKavlinView::OnCalculateVoltageProfiles(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model) return;
    CDlgLoadDirections dialog(model->GetRecordCursor(), model, GetFrame());
    if (dialog.ShowModal() != wxID_OK) return;
    // Marked before solving, so a solve that fails below still leaves the document flagged as
    // changed.
    doc->Modify(true);  // the loading directions of generators and loads may have changed

    if (dialog.m_bOutputFile) {
        int solved = 0;
        {
            // The inner block ends the busy cursor as soon as the solver returns, before a window
            // or message appears. The other commands use the same pattern.
            wxBusyCursor wait;
            solved = model->SolvePV(nullptr, false, -1.0);
        }
        if (!solved) return;
        const char* kept = model->GetPVOutputFile();
        // A null name becomes an empty string, since a std::string must not be built from a null
        // pointer.
        ShowPVCurvesOf(*doc, m_window, kept ? kept : "");
        return;
    }

    files::PrivateTempFolder folder;
    if (!FolderReady(folder, GetFrame())) return;
    const std::string path = folder.Path("PVProf");
    const bool showOnDiagram = dialog.m_bStopAtLoad != 0;
    int solved = 0;
    {
        wxBusyCursor wait;
        // The stop load is converted from megawatts, so 250 MW goes in as 2.5 per unit. It is
        // passed even when showOnDiagram is false.
        solved = model->SolvePV(path.c_str(), showOnDiagram, dialog.m_stopLoad * kPerUnitPerMW);
    }
    if (!solved) return;
    if (showOnDiagram) {
        if (m_window) m_window->Refresh(false);
    } else {
        ShowPVCurvesOf(*doc, m_window, path);
    }
}

// Searches the transfer limit between the chosen source and destination, draws the graphs asked
// for, then shows the result figures and, on OK, a report. The result dialog appears even when the
// search returns no store; only the graphs and the report depend on it.
void CKavlinView::OnCalculateTransferCapability(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model) return;
    CDlgTransferCapability dialog(model->GetRecordCursor(), GetFrame());
    if (dialog.ShowModal() != wxID_OK) return;

    // one file for each graph asked for, and only for those
    std::unique_ptr<files::PrivateTempFolder> folder;
    // This must cover the same options as the named calls below: named dereferences folder
    // whenever its option is set, and folder exists only when anyGraph is true.
    const bool anyGraph = dialog.m_bGraphVoltage || dialog.m_bGraphAngle || dialog.m_bGraphQgen || dialog.m_bGraphLoading;
    if (anyGraph) {
        folder = std::make_unique<files::PrivateTempFolder>();
        if (!FolderReady(*folder, GetFrame())) return;
    }
    auto named = [&](std::int32_t option, const char* prefix) {
        return option ? folder->Path(prefix) : std::string();
    };
    const std::string vPath = named(dialog.m_bGraphVoltage, "TCV");
    const std::string thetaPath = named(dialog.m_bGraphAngle, "TCTheta");
    const std::string qPath = named(dialog.m_bGraphQgen, "TCQ");
    const std::string lfPath = named(dialog.m_bGraphLoading, "TCLF");
    // The returned pointer belongs to the string passed in, so it is valid only while that string
    // lives. The four paths are locals of this handler and outlast the calls that use them.
    auto pathOrNull = [](const std::string& p) { return p.empty() ? nullptr : p.c_str(); };

    // These start at zero because they are shown further down even when the search fails.
    double rate = 0.0, maxLoading = 0.0;
    int criticalLine = 0;
    // Declared after folder, so on return the store is released first and the temporary files are
    // deleted after it.
    std::unique_ptr<TransferResults, ReleaseResults> results;
    {
        wxBusyCursor wait;
        // The limit from the dialog counts only with m_bUseLimit; otherwise 0.0 is passed. A null
        // path stands for a graph that was not asked for.
        results.reset(model->ComputeTransferCapability(&rate, &criticalLine, &maxLoading, dialog.m_nSourceId,
                                                       dialog.m_nDestId, dialog.m_step,
                                                       dialog.m_bUseLimit ? dialog.m_limit : 0.0, pathOrNull(vPath),
                                                       pathOrNull(thetaPath), pathOrNull(qPath), pathOrNull(lfPath)));
    }
    if (results) {
        // a chart only for a file the search wrote
        auto written = [](const std::string& p) { return FileWritten(p) ? p.c_str() : nullptr; };
        // FileWritten rejects the empty paths too, so each position holds either a real file or
        // null. If only the voltage and Q graphs were asked for and written, the call gets vPath,
        // null, qPath, null.
        if (anyGraph)
            ShowTransferCapabilityGraphsOf(*doc, m_window, written(vPath), written(thetaPath), written(qPath),
                                           written(lfPath));
    } else {
        ShowMessageBox("The transfer capability could not be calculated: the power flow of the base case does not "
                       "solve. The results that follow are not a transfer capability.",
                       wxString(), 0, GetFrame());
    }

    CDlgTransferCapabilityResults shown(GetFrame());
    shown.m_strSource = dialog.m_strSource;
    shown.m_strDest = dialog.m_strDest;
    shown.m_strRate = Format("%.3f", rate);
    // A criticalLine still at 0, or one that names no element, shows as empty text.
    shown.m_strCriticalLine = CriticalLineText(*model, criticalLine);
    shown.m_strMaxLoading = Format("%.2f", maxLoading);
    if (shown.ShowModal() != wxID_OK) return;
    // Checked only after the result dialog is accepted, so the user has seen the figures before
    // being told that no report can be made.
    if (!results) {
        ShowMessageBox("Cannot create report!!", wxString(), 0, GetFrame());
        return;
    }
    // Kept in a named string so that the pointer given to the report stays valid during the call.
    const std::string title = ToModelText(doc->GetUserReadableName());
    // results keeps ownership of the store and releases it when the handler returns, after the
    // report window has been asked for. A null report opens no window.
    if (IDBReport* report = model->CreateTransferReport(results.get(), title.c_str(), 0))
        if (CKavlinApp* app = CKavlinApp::Get()) app->OpenReportWindow(report);
}

// Makes two independent runs over the whole system, first mode 0 for the angle factors, then mode
// 1 for the voltage factors. If one fails its message is shown, and the failure of the first does
// not stop the second.
void CKavlinView::OnSupplementaryMotionSensitivity(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model) return;
    files::PrivateTempFolder folder;
    if (!FolderReady(folder, GetFrame())) return;
    // one file per run, so the voltage graph never shows what the angle run left
    const std::string anglePath = folder.Path("dVdQ.angle");
    const std::string voltagePath = folder.Path("dVdQ.voltage");
    // path is a reference, so the two path strings have to be declared before the runs array and
    // outlive it.
    struct Run {
        int mode;
        const std::string& path;
        bool voltage;
        int offset;
        const char* failure;
    };
    // The voltage window has its offset of 30 pixels fixed here, whether or not the angle window
    // opened before it.
    const Run runs[] = {
        {0, anglePath, false, 0, "Cannot calculate the angle sensitivity factors (dTheta/dP)!"},
        {1, voltagePath, true, kSecondGraphOffset, "Cannot calculate the voltage sensitivity factors (dV/dQ)!"},
    };
    for (const Run& run : runs) {
        bool computed = false;
        {
            wxBusyCursor wait;
            computed = model->ComputeSensitivityByPerturbation(run.path.c_str(), run.mode);
        }
        // A successful return alone is not enough: the file must also exist before a graph is
        // built from it. The two null texts leave the builder's default label and title in place.
        if (computed && FileWritten(run.path))
            ShowSensitivityGraphOf(*doc, m_window, run.path, run.voltage, run.offset, nullptr, nullptr);
        else
            ShowMessageBox(run.failure, wxString(), 0, GetFrame());
    }
}

// A single model call gets both file paths and reports through flags which results to show: bit
// value 1 for voltage, 2 for angle. With flags 3 and both files present, two windows open and the
// voltage one is shifted by 30 pixels; with flags 1 only the voltage graph opens, at offset 0.
void CKavlinView::OnBusSensitivityFactors(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model) return;
    CDlgSensitivity dialog(model, kSensitivityBuses, GetFrame());
    if (dialog.ShowModal() != wxID_OK) return;

    files::PrivateTempFolder folder;
    if (!FolderReady(folder, GetFrame())) return;
    const std::string voltagePath = folder.Path("QVSens");
    const std::string anglePath = folder.Path("ThetaPSens");
    int flags = 0;
    bool computed = false;
    {
        wxBusyCursor wait;
        computed = model->ComputeBusSensitivityFactors(dialog.m_nSelectedId, voltagePath.c_str(), anglePath.c_str(),
                                                       &flags);
    }
    if (!computed) {
        ShowMessageBox("Cannot calculate the sensitivity factors of the bus!", wxString(), 0, GetFrame());
        return;
    }
    IKaElement* bus = model->GetElementById(dialog.m_nSelectedId);
    // An element that is not found gives an empty name, and the graphs are still shown, with
    // nothing after "Bus: " in their titles.
    const std::string name = bus ? bus->GetName() : std::string();
    const bool angle = (flags & 2) && FileWritten(anglePath);
    const bool voltage = (flags & 1) && FileWritten(voltagePath);
    // Here the calculation itself succeeded but left nothing to draw, so this case has its own
    // message, apart from the failure above.
    if (!angle && !voltage) {
        ShowMessageBox("The bus has no sensitivity factors to show.", wxString(), 0, GetFrame());
        return;
    }
    if (angle) {
        const GraphTexts t = BusAngleGraphTexts(name);
        ShowSensitivityGraphOf(*doc, m_window, anglePath, false, 0, t.yLabel.c_str(), t.title.c_str());
    }
    if (voltage) {
        const GraphTexts t = BusVoltageGraphTexts(name);
        ShowSensitivityGraphOf(*doc, m_window, voltagePath, true, angle ? kSecondGraphOffset : 0, t.yLabel.c_str(),
                               t.title.c_str());
    }
}

// Works like the bus command, but for one branch, with one file and one graph.
void CKavlinView::OnPowerTransferDistributionFactors(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model) return;
    CDlgSensitivity dialog(model, kSensitivityBranches, GetFrame());
    if (dialog.ShowModal() != wxID_OK) return;

    files::PrivateTempFolder folder;
    if (!FolderReady(folder, GetFrame())) return;
    const std::string path = folder.Path("LFSens");
    bool computed = false;
    {
        wxBusyCursor wait;
        computed = model->ComputeLineCurrentSensitivity(dialog.m_nSelectedId, path.c_str());
    }
    // Looked up before the check because the graph texts take the branch by reference. A missing
    // branch therefore counts as a failure here, unlike a missing bus, which only loses its name.
    IKaElement* branch = model->GetElementById(dialog.m_nSelectedId);
    if (!computed || !branch || !FileWritten(path)) {
        ShowMessageBox("Cannot calculate all sensitivity factors!!", wxString(), 0, GetFrame());
        return;
    }
    const GraphTexts t = LineSensitivityGraphTexts(*branch);
    ShowLineSensitivityGraphOf(*doc, m_window, path, t.yLabel.c_str(), t.title.c_str());
}

// The export goes through the model's Solve, which receives the chosen path, so no temporary
// folder is needed. The redraw afterwards lets the diagram show what the call may have changed.
void CKavlinView::OnExportIeeeCdf(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    IPowerSystem* model = doc ? doc->GetModel() : nullptr;
    if (!model) return;
    const wxString path = AskSavePath(GetFrame(), "IEEE Common Data Format (*.cf)|*.cf;*.CF", "cf");
    // An empty path ends the command before the model is touched.
    if (path.empty()) return;
    {
        wxBusyCursor wait;
        // The temporary UTF-8 string lives until the end of this full expression, so its pointer
        // is valid for the whole call but not after it.
        model->Solve(nullptr, path.utf8_string().c_str(), 0);
    }
    if (m_window) m_window->Refresh(false);
}

}  // namespace orv::app
