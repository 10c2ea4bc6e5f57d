// The diagram view's Results commands that show the network's present values: the
// load-flow report in a report window and the data sheet.
#include <wx/docview.h>

#include <string>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/dialogs/DataDlg.h"
#include "app/document/KavlinDoc.h"
#include "app/view/KavlinView.h"
#include "model/IPowerSystem.h"

namespace orv::app {

void CKavlinView::OnResultsPreview(wxCommandEvent&) {
    CKavlinDoc* doc = GetDiagramDocument();
    CKavlinApp* app = CKavlinApp::Get();
    if (!doc || !doc->GetModel() || !app) return;
    const std::string title = ToModelText(doc->GetUserReadableName());
    if (IDBReport* report = doc->GetModel()->CreateLoadFlowReport(title.c_str(), 0)) app->OpenReportWindow(report);
}

void CKavlinView::OnResultsTable(wxCommandEvent& event) {
    CKavlinDoc* doc = GetDiagramDocument();
    if (!doc || !doc->GetModel()) return;
    CDataDlg sheet(CDataDlg::kCaptionId, doc->GetModel(), nullptr, 0);
    if (sheet.ShowModal() == wxID_OK) OnResultsPreview(event);
}

}  // namespace orv::app
