/*
 * Edits the active and reactive power of a load. OnInitDialog copies both from the data block to
 * members and controls, and OnOK reads them back, stores them and leaves the display flag and
 * closing to FinishOk.
 */
#include "app/dialogs/DlgLoadProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace orv::app {

CDlgLoadProperties::CDlgLoadProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Load Properties", element) {
    const FieldGroup general = NewFieldGroup("General");
    m_pEdit = AddEdit(general.box, general.grid, IDC_P, "P load [MW]:");
    m_qEdit = AddEdit(general.box, general.grid, IDC_Q, "Q load [MVAr]:");
    m_displayCheck = AddCheck(general.box, general.group, IDC_DISPLAY, "Display Pload and Qload values");
    FinishLayout(general.group);
}

void CDlgLoadProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_pEdit, m_p);
    dx.Double(m_qEdit, m_q);
    dx.Check(m_displayCheck, m_display);
}

void CDlgLoadProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_p = m_data[0];
    m_q = m_data[1];
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    UpdateData(false);
}

void CDlgLoadProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    // Compared before the entries are overwritten, since afterwards both tests would find equal
    // values. A difference in either power is enough.
    const bool changed = !(m_p == m_data[0]) || !(m_q == m_data[1]);
    m_data[0] = m_p;
    m_data[1] = m_q;
    FinishOk(m_display, changed);
}

}  // namespace orv::app
