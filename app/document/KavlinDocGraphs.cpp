// The graph windows of a diagram document: PV curves through the chooser, the bar charts
// of the sensitivity and transfer-capability files, and the graph designer.
#include <wx/filedlg.h>

#include "app/MessageBox.h"
#include "app/dialogs/DlgVoltageProfGraphGen.h"
#include "app/document/KavlinDoc.h"
#include "platform/graph/IDlgGraph.h"
#include "platform/graph/IDlgGraphDesigner.h"

namespace orv::app {
namespace {

constexpr const char* kCannotCreate = "Cannot create preview dialog!!";
// Shift between successive charts of one command; four charts get the offsets 0, 30, 60 and 90.
constexpr int kOffsetStep = 30;

// Accepts null and gives an empty string, so optional labels need no test at the call.
wxString ModelText(const char* text) { return text ? FromModelText(text) : wxString(); }

}  // namespace

// The window is registered with the document's reference manager, which the document's destructor
// empties before it releases the model. False is returned only when no window could be made, after
// the message has been shown.
bool CKavlinDoc::ShowBarChart(wxWindow* parent, const char* path, const char* captionSuffix,
                              const wxString& title, const wxString& yLabel, int offset) {
    graph::IDlgGraph* g = graph::createGraph(&m_referenceManager, parent);
    if (!g) {
        ShowMessageBox(kCannotCreate, wxString(), 0, parent);
        return false;
    }
    g->SetCaption(GetUserReadableName() + captionSuffix);
    g->SetChartType(graph::kChartTypeBars);
    // A null path becomes an empty string, so the loader never receives a null pointer.
    g->LoadDataFile(path ? path : "", 0, -1);
    g->SetXColumn("x");
    g->AddYColumn("Sensitivity");
    g->SetXLabel(wxString());
    g->SetTitle(title);
    g->SetYLabel(yLabel);
    // An offset of 0 leaves the window where it opens.
    if (offset > 0) g->SetWindowOffset(offset);
    g->Show();
    return true;
}

void CKavlinDoc::ShowSensitivityGraph(wxWindow* parent, const std::string& path, bool voltage, int offset,
                                      const char* yLabel, const char* title) {
    wxString t = voltage ? "V-Q Sensitivity Factors" : "Theta-P Sensitivity Factors";
    wxString y = voltage ? "dV/dQ (scaled to 100)" : "dTheta/dP (scaled to 100)";
    // yLabel decides for both texts: without it title is ignored, and with it a null title gives
    // an empty one. The caption suffix follows voltage in either case.
    if (yLabel) {
        y = ModelText(yLabel);
        t = ModelText(title);
    }
    ShowBarChart(parent, path.c_str(),
                 voltage ? " - Voltage Sensitivity (dV/dQ)" : " - Angle Sensitivity (dTheta/dP)", t, y, offset);
}

void CKavlinDoc::ShowTransferCapabilityGraphs(wxWindow* parent, const char* vPath, const char* thetaPath,
                                              const char* qPath, const char* lfPath) {
    struct Chart {
        const char* path;
        const char* suffix;
        const char* title;
        const char* yLabel;
    };
    const Chart charts[] = {
        {vPath, " - Transfer Capability (Voltage Drop)", "Voltage Drops", "V(TC) - Vbase [p.u.]"},
        {thetaPath, " - Transfer Capability (Angle Changes)", "Angle Changes", "Theta(TC) - Theta(base)[deg]"},
        {qPath, " - Transfer Capability (Qgen Changes)", "Qgen Changes", "Qgen(TC) - Q(base) [MVAr]"},
        {lfPath, " - Transfer Capability (LF Changes)", "Line LF Changes", "LF(TC) - LF(base)[%]"},
    };
    int shown = 0;
    for (const Chart& c : charts) {
        // A skipped chart uses up no offset: with only thetaPath and lfPath given, the two windows
        // get 0 and 30.
        if (!c.path) continue;
        // Stops at the first failure, so the message appears once and not again for each remaining
        // chart.
        if (!ShowBarChart(parent, c.path, c.suffix, c.title, c.yLabel, kOffsetStep * shown)) return;
        ++shown;
    }
}

void CKavlinDoc::ShowLineSensitivityGraph(wxWindow* parent, const char* path, const char* yLabel,
                                          const char* title) {
    ShowBarChart(parent, path, " - LF Sensitivity (dI/dV)", ModelText(title), ModelText(yLabel), 0);
}

void CKavlinDoc::ShowPVCurves(wxWindow* parent, const std::string& path) {
    // The graph is made before the chooser opens, so a failure is reported before the user picks
    // anything. In return, each exit before Show has to release it.
    graph::IDlgGraph* g = graph::createGraph(&m_referenceManager, parent);
    if (!g) {
        ShowMessageBox(kCannotCreate, wxString(), 0, parent);
        return;
    }
    CDlgVoltageProfGraphGen chooser(path, parent);
    const int answer = chooser.ShowModal();
    // Confirming the chooser is not enough: without a curve found in the file it counts as a
    // cancel.
    if (answer != wxID_OK || !chooser.m_bCurveFound) {
        g->Release();
        return;
    }
    g->SetCaption(GetUserReadableName() + " - PV Curves");
    g->LoadDataFile(path, 0, -1);
    g->SetXColumn(chooser.m_strXColumn);
    std::size_t added = 0;
    for (const std::string& name : chooser.m_chosenNames) {
        // The counter is compared before it is incremented, so the values 0 to 11 let twelve
        // columns through and the thirteenth name ends the loop. Of 15 chosen names the first 12
        // are drawn.
        if (added++ == 12) break;
        g->AddYColumn(name);
    }
    g->SetTitle("PV Curves");
    g->SetXLabel("Total Load [p.u.]");
    g->SetYLabel("Voltage [p.u.]");
    g->Show();
}

void CKavlinDoc::OnGenerateGraphFromFile(wxWindow* parent) {
    // GTK's filters match case, so both cases are listed
    wxFileDialog dialog(parent, "Open", wxString(), wxString(),
                        "Result Data (*.PRN,*.TXT,*.DAT) |*.PRN;*.TXT;*.DAT;*.prn;*.txt;*.dat|All Files (*.*)|*.*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling leaves before a designer is created, so there is nothing to release.
    if (dialog.ShowModal() != wxID_OK) return;
    const std::string path(dialog.GetPath().fn_str());
    graph::IDlgGraphDesigner* designer = graph::createGraphDesigner(&m_referenceManager, parent);
    if (!designer) {
        ShowMessageBox(kCannotCreate, wxString(), 0, parent);
        return;
    }
    designer->LoadDataFile(path);
    designer->Show();
    // The local reference is given back once the window is shown; the designer is not used after
    // this.
    designer->Release();
}

}  // namespace orv::app
