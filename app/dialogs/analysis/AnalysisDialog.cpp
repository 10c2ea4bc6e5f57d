#include "app/dialogs/analysis/AnalysisDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

namespace orv::app {

CAnalysisDialog::CAnalysisDialog(wxWindow* parent, const wxString& caption)
    : CExchangeDialog(parent, caption) {
    Bind(wxEVT_INIT_DIALOG, &CAnalysisDialog::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    // Enter on a closed drop-down list presses the default button, as in every other field
    // (the toolkit would open the list instead)
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
            dynamic_cast<wxChoice*>(wxWindow::FindFocus())) {
            OnOK();
            return;
        }
        event.Skip();
    });
}

void CAnalysisDialog::OnOK() {
    if (UpdateData(true)) EndDialog(wxID_OK);
}

namespace {

// The first control to work in: a field to type in, a list or a check box, else none.
wxWindow* FirstWorkingControl(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled()) continue;
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
            if (edit->IsEditable()) return edit;
            continue;
        }
        if (dynamic_cast<wxChoice*>(child) || dynamic_cast<wxListCtrl*>(child) || dynamic_cast<wxCheckBox*>(child))
            return child;
        if (wxWindow* inner = FirstWorkingControl(child)) return inner;
    }
    return nullptr;
}

}  // namespace

void CAnalysisDialog::OnInitDialogEvent(wxInitDialogEvent&) {
    OnInitDialog();
    // the dialog opens on its first control to work in, else on its default button, so
    // that Enter never lands on Cancel
    if (wxWindow* first = FirstWorkingControl(this)) first->SetFocus();
    else if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
}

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
