#include "app/dialogs/DlgCompensatorProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace orv::app {

// ---- synchronous compensator ----------------------------------------------------------

CDlgSyncCompensatorProperties::CDlgSyncCompensatorProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Synchronous Compensator Properties", element) {
    wxStaticBoxSizer* general = NewGroup("General");
    wxWindow* g = general->GetStaticBox();
    auto* grid = NewGrid();
    m_qEdit = AddEdit(g, grid, IDC_Q, "Q compenser [MVAr]:", true);
    m_qmaxEdit = AddEdit(g, grid, IDC_QMAX, "Max Q compenser  (for 1 p.u.) [MVAr]:");
    m_qminEdit = AddEdit(g, grid, IDC_QMIN, "Min Q compensator (for 1 p.u.) [MVAr]:");
    general->Add(grid, 0, wxEXPAND | wxALL, 5);
    m_displayCheck = AddCheck(g, general, IDC_DISPLAY, "Display Qcomp");
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(general, 0, wxEXPAND);
    FinishLayout(content);
}

void CDlgSyncCompensatorProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_qEdit, m_q);
    dx.Double(m_qmaxEdit, m_qmax);
    dx.Double(m_qminEdit, m_qmin);
    dx.Check(m_displayCheck, m_display);
}

void CDlgSyncCompensatorProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_q = m_data[1];
    m_qmax = m_data[3];
    m_qmin = m_data[2];
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    UpdateData(false);
    if (m_element->IsRemoteMode()) {
        m_qEdit->Disable();
        m_qmaxEdit->Disable();
        m_qminEdit->Disable();
    }
}

void CDlgSyncCompensatorProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    m_data[0] = 0.0;
    m_data[1] = m_q;
    m_data[3] = m_qmax;
    m_data[2] = m_qmin;
    if (!m_flags->empty()) (*m_flags)[0] = static_cast<std::uint8_t>(m_display);
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

// ---- static VAR compensator -----------------------------------------------------------

CDlgSVCProperties::CDlgSVCProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "SVC Properties", element) {
    wxStaticBoxSizer* general = NewGroup("General");
    wxWindow* g = general->GetStaticBox();
    auto* grid = NewGrid();
    m_qEdit = AddEdit(g, grid, IDC_Q, "Qcomp [MVAr]:", true);
    m_qmaxEdit = AddEdit(g, grid, IDC_QMAX, "Max Q compenser  (for 1 p.u.) [MVAr]:");
    m_qminEdit = AddEdit(g, grid, IDC_QMIN, "Min Q compensator (for 1 p.u.) [MVAr]:");
    general->Add(grid, 0, wxEXPAND | wxALL, 5);
    m_displayCheck = AddCheck(g, general, IDC_DISPLAY, "Display Qcomp");
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(general, 0, wxEXPAND);
    FinishLayout(content);
}

void CDlgSVCProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_qEdit, m_q);
    dx.Double(m_qmaxEdit, m_qmax);
    dx.Double(m_qminEdit, m_qmin);
    dx.Check(m_displayCheck, m_display);
}

void CDlgSVCProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_q = m_data[1];
    m_qmax = m_data[3];
    m_qmin = m_data[2];
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    UpdateData(false);
    if (m_element->IsRemoteMode()) m_qEdit->Disable();
}

void CDlgSVCProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    m_data[0] = 0.0;
    m_data[1] = m_q;
    m_data[3] = m_qmax;
    m_data[2] = m_qmin;
    if (!m_flags->empty()) (*m_flags)[0] = static_cast<std::uint8_t>(m_display);
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

}  // namespace orv::app
