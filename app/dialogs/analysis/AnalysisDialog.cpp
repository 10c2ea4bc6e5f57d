#include "app/dialogs/analysis/AnalysisDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace orv::app {

CAnalysisDialog::CAnalysisDialog(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    Bind(wxEVT_INIT_DIALOG, &CAnalysisDialog::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
}

bool CAnalysisDialog::UpdateData(bool save) {
    DataExchange dx(this, save);
    DoDataExchange(dx);
    m_failedField = dx.FailedField();
    return !dx.Failed();
}

void CAnalysisDialog::EndDialog(int code) {
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void CAnalysisDialog::OnOK() {
    if (UpdateData(true)) EndDialog(wxID_OK);
}

void CAnalysisDialog::OnInitDialogEvent(wxInitDialogEvent&) { OnInitDialog(); }

void CAnalysisDialog::FinishLayout(wxSizer* content, const wxString& okLabel, const wxString& cancelLabel) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, okLabel);
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, cancelLabel));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
}

}  // namespace orv::app
