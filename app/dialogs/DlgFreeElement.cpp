/*
 * Asks for the name of a free annotation. The text travels between m_strName and the edit only; no
 * data block is used, and the caller passes the name in and collects it.
 */
#include "app/dialogs/DlgFreeElement.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace orv::app {

CDlgFreeElement::CDlgFreeElement(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Free Element", element) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_nameEdit = new wxTextCtrl(this, IDC_NAME, wxString(), wxDefaultPosition, wxSize(3 * kEditWidth, -1));
    row->Add(m_nameEdit, 1, wxEXPAND);
    FinishLayout(row);
}

void CDlgFreeElement::DoDataExchange(DataExchange& dx) { dx.Name(m_nameEdit, m_strName); }

void CDlgFreeElement::OnInitDialog() {
    UpdateData(false);
    // The element may be null here, so it is tested before the remote mode query.
    if (m_element && m_element->IsRemoteMode()) m_nameEdit->Disable();
}

void CDlgFreeElement::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(wxID_OK);
}

}  // namespace orv::app
