#include "app/dialogs/DlgShuntFamilyProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/MessageBox.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"

namespace orv::app {
namespace {

// V^2 x P and V^2 x Q at the voltage of the bus the element hangs on (0 when it is out of
// service or not attached to exactly one element).
solver::ShuntRecord CurrentValues(IKaElement* element) {
    // Starts from an empty record, so a value the element does not fill in keeps the record's
    // default.
    solver::SolverRecordArea area{};
    area.shunt = solver::ShuntRecord{};
    element->FillSolverRecord(&area);
    return area.shunt;
}

wxString G6(double v) { return FromModelText(dx::FormatSignificant(v, 6)); }

}  // namespace

// ---- shunt ----------------------------------------------------------------------------

CDlgShuntProperties::CDlgShuntProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Shunt Properties", element) {
    const FieldGroup general = NewFieldGroup("General");
    m_pEdit = AddEdit(general.box, general.grid, IDC_P, "Psh for nominal voltage (for 1 p.u.) [MW]:");
    m_qEdit = AddEdit(general.box, general.grid, IDC_Q, "Qsh for nominal voltage (+ capacitor, - reactor) [MVAr]:");
    m_currentPEdit = AddEdit(general.box, general.grid, IDC_CURRENT_P, "Current Psh value [MW]:", true);
    m_currentQEdit = AddEdit(general.box, general.grid, IDC_CURRENT_Q, "Current Qsh value [MVAr]:", true);
    m_displayCheck = AddCheck(general.box, general.group, IDC_DISPLAY, "Display value");
    FinishLayout(general.group);
}

// The two current-value fields are left out, so OK does not parse them and they have no member to
// keep in step.
void CDlgShuntProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_pEdit, m_p);
    dx.Double(m_qEdit, m_q);
    dx.Check(m_displayCheck, m_display);
}

void CDlgShuntProperties::OnInitDialog() {
    TakeDataBlock();
    // Without a block or a flag list the fields stay blank, and OnOK then closes as a cancel.
    if (!m_data || !m_flags) return;
    m_q = m_data[1];
    m_p = m_data[0];
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    UpdateData(false);
    const solver::ShuntRecord now = CurrentValues(m_element);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_currentPEdit->ChangeValue(G6(now.pAtVoltage));
    m_currentQEdit->ChangeValue(G6(now.qAtVoltage));
}

void CDlgShuntProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    // A field that fails its check keeps the dialog open with the block still untouched.
    if (!UpdateData(true)) return;
    // Must be worked out before the block is overwritten, as the values would be equal afterwards.
    // A new display flag alone does not count as a change.
    const bool changed = !(m_q == m_data[1]) || !(m_p == m_data[0]);
    m_data[1] = m_q;
    m_data[0] = m_p;
    FinishOk(m_display, changed);
}

// ---- capacitor ------------------------------------------------------------------------

CDlgCapacitorProperties::CDlgCapacitorProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Capacitor Properties", element) {
    const FieldGroup general = NewFieldGroup("General");
    m_qEdit = AddEdit(general.box, general.grid, IDC_Q, "Generated reactive Q for nominal voltage (1 p.u.) [MVAr]:");
    m_currentQEdit = AddEdit(general.box, general.grid, IDC_CURRENT_Q, "Currently generated Qc:", true);
    m_displayCheck = AddCheck(general.box, general.group, IDC_DISPLAY, "Display Qc value");
    FinishLayout(general.group);
}

void CDlgCapacitorProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_qEdit, m_q);
    dx.Check(m_displayCheck, m_display);
}

void CDlgCapacitorProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_q = m_data[1];
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    UpdateData(false);
    m_currentQEdit->ChangeValue(G6(CurrentValues(m_element).qAtVoltage));
}

void CDlgCapacitorProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    const bool changed = !(m_q == m_data[1]);
    // A capacitor's Q is stored as positive whatever sign was typed: -5 is stored as 5.
    m_data[1] = std::fabs(m_q);
    // This dialog has no active power field, so slot 0 is set to zero.
    m_data[0] = 0.0;
    FinishOk(m_display, changed);
}

// ---- reactor --------------------------------------------------------------------------

CDlgReactorProperties::CDlgReactorProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Reactor Properties", element) {
    const FieldGroup general = NewFieldGroup("General");
    m_qEdit = AddEdit(general.box, general.grid, IDC_Q, "Reactive shunt for nominal voltage (for 1 p.u.) [MVAr]:");
    m_currentQEdit = AddEdit(general.box, general.grid, IDC_CURRENT_Q, "Current Ql shunt value:", true);
    m_displayCheck = AddCheck(general.box, general.group, IDC_DISPLAY, "Display Ql value");
    FinishLayout(general.group);
}

void CDlgReactorProperties::DoDataExchange(DataExchange& dx) {
    dx.Double(m_qEdit, m_q);
    dx.Check(m_displayCheck, m_display);
}

void CDlgReactorProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_q = std::fabs(m_data[1]);
    // The block holds a negative Q but the field shows its magnitude, so the shown number is kept
    // for the comparison in OnOK. Compared with the block itself, an untouched 20 would differ
    // from the stored -20 and look like an edit.
    m_shownQ = m_q;
    m_display = m_flags->empty() ? 0 : (*m_flags)[0];
    UpdateData(false);
    m_currentQEdit->ChangeValue(G6(std::fabs(CurrentValues(m_element).qAtVoltage)));
}

void CDlgReactorProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    const bool changed = !(m_q == m_shownQ);
    // The sign goes back on here: 25 in the field is stored as -25.
    m_data[1] = -std::fabs(m_q);
    m_data[0] = 0.0;
    FinishOk(m_display, changed);
}

}  // namespace orv::app
