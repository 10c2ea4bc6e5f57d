/*
 * Runs the property dialogs of two compensators that share one set of fields. CompensatorFields
 * makes the controls and carries the values between them, its own members and the element's data
 * block, while the dialog classes mostly forward to it. On opening, values go from the block to
 * the members and then to the controls; OK takes them back the opposite way. Until Store runs,
 * edits live in the members and controls alone, so cancelling leaves the block's values as they
 * were.
 */
#include "app/dialogs/DlgCompensatorProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace orv::app {

// ---- the fields of both -----------------------------------------------------------------

wxSizer* CompensatorFields::Build(wxWindow* dialog, const wxString& qCaption) {
    const CPropertyDialog::FieldGroup general = CPropertyDialog::NewFieldGroup(dialog, "General");
    qEdit = CPropertyDialog::AddEdit(general.box, general.grid, IDC_Q, qCaption, true);
    qmaxEdit = CPropertyDialog::AddEdit(general.box, general.grid, IDC_QMAX, "Max Q compenser  (for 1 p.u.) [MVAr]:");
    qminEdit = CPropertyDialog::AddEdit(general.box, general.grid, IDC_QMIN, "Min Q compensator (for 1 p.u.) [MVAr]:");
    displayCheck = CPropertyDialog::AddCheck(general.box, general.group, IDC_DISPLAY, "Display Qcomp");
    return general.group;
}

void CompensatorFields::Exchange(DataExchange& dx) {
    dx.Double(qEdit, q);
    dx.Double(qmaxEdit, qmax);
    dx.Double(qminEdit, qmin);
    dx.Check(displayCheck, display);
}

void CompensatorFields::Load(const double* e, const LabelFlags& flags) {
    // The block keeps Qmin at entry 2 and Qmax at entry 3, the reverse of their order on screen.
    // Store has to use the same indices, or an OK without edits would swap the limits.
    q = e[1];
    qmax = e[3];
    qmin = e[2];
    display = flags.empty() ? 0 : flags[0];
}

void CompensatorFields::Store(double* e, LabelFlags& flags) const {
    e[0] = 0.0;
    e[1] = q;
    e[3] = qmax;
    e[2] = qmin;
    // An element without label flags is accepted: Load then shows the check as 0, and nothing is
    // written here.
    if (!flags.empty()) flags[0] = static_cast<std::uint8_t>(display);
}

// ---- synchronous compensator ----------------------------------------------------------

CDlgSyncCompensatorProperties::CDlgSyncCompensatorProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Synchronous Compensator Properties", element) {
    FinishLayout(m_fields.Build(this, "Q compenser [MVAr]:"));
}

void CDlgSyncCompensatorProperties::DoDataExchange(DataExchange& dx) { m_fields.Exchange(dx); }

void CDlgSyncCompensatorProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_fields.Load(m_data, *m_flags);
    UpdateData(false);
    // Remote mode locks Q and both limits but leaves the display check usable.
    if (m_element->IsRemoteMode()) {
        m_fields.qEdit->Disable();
        m_fields.qmaxEdit->Disable();
        m_fields.qminEdit->Disable();
    }
}

void CDlgSyncCompensatorProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    // A failed read returns before Store, so the dialog stays open and the block is untouched.
    if (!UpdateData(true)) return;
    m_fields.Store(m_data, *m_flags);
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

// ---- static VAR compensator -----------------------------------------------------------

CDlgSVCProperties::CDlgSVCProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "SVC Properties", element) {
    FinishLayout(m_fields.Build(this, "Qcomp [MVAr]:"));
}

void CDlgSVCProperties::DoDataExchange(DataExchange& dx) { m_fields.Exchange(dx); }

void CDlgSVCProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_fields.Load(m_data, *m_flags);
    UpdateData(false);
    // Unlike the synchronous compensator, only Q is locked here; the limits stay editable in
    // remote mode.
    if (m_element->IsRemoteMode()) m_fields.qEdit->Disable();
}

void CDlgSVCProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    m_fields.Store(m_data, *m_flags);
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

}  // namespace orv::app
