/*
 * Edits a generator's powers and limits. The values are copied from the data block into members on
 * opening, shown through DoDataExchange, and written back on OK after a successful read. The
 * display flag and the closing of the dialog are handed to FinishOk, along with whether the active
 * power changed.
 */
#include "app/dialogs/DlgGeneratorProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace orv::app {

CDlgGeneratorProperties::CDlgGeneratorProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Generator Properties", element) {
    const FieldGroup general = NewFieldGroup("General");
    m_pgEdit = AddEdit(general.box, general.grid, IDC_PG, "Pg [MW]:");
    m_qgEdit = AddEdit(general.box, general.grid, IDC_QG, "Qg [MVAr]:");
    m_qgmaxEdit = AddEdit(general.box, general.grid, IDC_QGMAX, "Qgmax[MVAr]:");
    m_qgminEdit = AddEdit(general.box, general.grid, IDC_QGMIN, "Qgmin[MVAr]:");
    m_pgmaxEdit = AddEdit(general.box, general.grid, IDC_PGMAX, "Pgmax[MW]:");
    m_pgminEdit = AddEdit(general.box, general.grid, IDC_PGMIN, "Pgmin[MW.]:");
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(general.group, 0, wxEXPAND);
    // This check sits below the group, so its parent is the dialog itself and not the group's
    // static box.
    m_displayCheck = AddCheck(this, content, IDC_DISPLAY, "Display Pg and Qg");
    FinishLayout(content);
}

void CDlgGeneratorProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_pgEdit, m_pg, 0.0, 9999.0);
    dx.Double(m_qgEdit, m_qg, -100.0, 100.0);
    dx.Double(m_qgminEdit, m_qgmin);
    dx.Double(m_qgmaxEdit, m_qgmax);
    dx.Double(m_pgmaxEdit, m_pgmax, 0.0, 99999.0);
    dx.Double(m_pgminEdit, m_pgmin);
    dx.Check(m_displayCheck, m_display);
}

void CDlgGeneratorProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_pg = m_data[0];
    m_qg = m_data[1];
    // Entries 2 and 3 hold Qmin and Qmax, in that order; OnOK mirrors these indices.
    m_qgmax = m_data[3];
    m_qgmin = m_data[2];
    m_pgmin = m_data[4];
    m_pgmax = m_data[5];
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    if (m_element->IsRemoteMode()) {
        m_qgmaxEdit->Disable();
        m_qgminEdit->Disable();
        m_qgEdit->Disable();
    }
    UpdateData(false);
}

void CDlgGeneratorProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    // Must be worked out before entry 0 is overwritten. With 50 in the block and 60 entered it is
    // true; a change of the reactive power or a limit alone leaves it false.
    const bool changed = !(m_pg == m_data[0]);
    m_data[0] = m_pg;
    m_data[1] = m_qg;
    m_data[3] = m_qgmax;
    m_data[2] = m_qgmin;
    m_data[4] = m_pgmin;
    m_data[5] = m_pgmax;
    FinishOk(m_display, changed);
}

}  // namespace orv::app
