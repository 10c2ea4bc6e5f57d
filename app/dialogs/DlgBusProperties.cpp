/*
 * Edits a bus through the data block and label flags of its element. The block holds voltages
 * relative to the base voltage while the fields show kV, so OnInitDialog multiplies by the base
 * and OnOK divides by it. Edits stay in members until OnOK has passed its checks, and only then is
 * the element changed. The neighbour list collected on opening is used again on OK to turn the
 * selected controlled bus into an element ID. The chosen bus type decides which of the limit and
 * remote control fields can be edited.
 */
#include "app/dialogs/DlgBusProperties.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/MessageBox.h"
#include "platform/solver/SolverRecords.h"
#include "platform/text/Format.h"

namespace orv::app {
namespace {

// The position in this array is the type code kept in entry kType, and OnSelChangeBusType tests
// those numbers, so entries must not be reordered.
const char* const kBusTypes[] = {
    "Slack bus - Hold voltage and and angle",
    "Unregulated PQ load bus",
    "PV load bus with remote voltage control",
    "PQ load bus with voltage controlled by LTC transformer",
    "PV generator bus with Q limits",
    "PV generator bus without Q limits",
    "PQ generator bus with V limits",
    "PQ generator bus with local or remote V limits",
    "PQ generator bus with Q limits controlling V on a remote bus",
};

// data block entries of a bus
enum { kBase = 0, kV = 1, kAngle = 2, kDesired = 3, kType = 4, kVmin = 5, kVmax = 6, kControlled = 8, kShare = 9 };

}  // namespace

CDlgBusProperties::CDlgBusProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Bus Properties", element) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* general = NewGroup("General");
    wxWindow* g = general->GetStaticBox();
    auto* left = NewGrid();
    m_nameEdit = AddEdit(g, left, IDC_NAME, "Name:");
    m_nameEdit->SetMinSize(wxSize(2 * kEditWidth, -1));
    left->Add(new wxStaticText(g, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
    m_typeList = new wxChoice(g, IDC_TYPE);
    for (const char* t : kBusTypes) m_typeList->Append(t);
    left->Add(m_typeList, 1, wxEXPAND);
    m_voltageEdit = AddEdit(g, left, IDC_VOLTAGE, "Voltage [kV]:", true);
    m_angleEdit = AddEdit(g, left, IDC_ANGLE, "Angle [deg]:", true);
    m_desiredEdit = AddEdit(g, left, IDC_V_DESIRED, "V desired [kV]:");
    m_baseEdit = AddEdit(g, left, IDC_V_BASE, "V base [kV]:");
    m_vminEdit = AddEdit(g, left, IDC_VMIN, "Vmin [kV]:");
    m_vmaxEdit = AddEdit(g, left, IDC_VMAX, "Vmax [kV]:");
    left->Add(new wxStaticText(g, wxID_ANY, "Remote Q control:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* share = new wxBoxSizer(wxHORIZONTAL);
    m_remoteEdit = new wxTextCtrl(g, IDC_REMOTE_Q, wxString(), wxDefaultPosition, wxSize(kEditWidth / 2, -1));
    share->Add(m_remoteEdit, 0);
    share->Add(new wxStaticText(g, wxID_ANY, " %"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(share, 0);
    left->Add(new wxStaticText(g, wxID_ANY, "Controlled bus:"), 0, wxALIGN_CENTER_VERTICAL);
    // Left empty here; OnInitDialog fills it from the connected elements.
    m_controlledList = new wxChoice(g, IDC_CONTROLLED_BUS);
    left->Add(m_controlledList, 1, wxEXPAND);

    auto* right = NewGrid();
    // Captions, IDs and the sums array in OnInitDialog are matched by index, so all three must
    // keep the same order.
    const char* sumCaptions[6] = {"Pload [MW]:", "Qload [MVAr]:", "Pgen [MW]:", "Qgen [MVAr]:", "Pshunt [MW]:",
                                  "Qshunt [MVAr]:"};
    const int sumIds[6] = {IDC_PLOAD, IDC_QLOAD, IDC_PGEN, IDC_QGEN, IDC_PSHUNT, IDC_QSHUNT};
    for (int i = 0; i < 6; ++i) m_sumEdits[i] = AddEdit(g, right, sumIds[i], sumCaptions[i], true);
    wxStaticText* hiddenLabel = nullptr;
    m_hiddenVoltageEdit = AddEdit(g, right, IDC_VOLTAGE_HIDDEN, "Voltage [kV]:", true, &hiddenLabel);
    hiddenLabel->Hide();
    m_hiddenVoltageEdit->Hide();
    columns->Add(left, 0, wxALL, 5);
    columns->AddSpacer(15);
    columns->Add(right, 0, wxALL, 5);
    general->Add(columns, 0, wxEXPAND);

    wxStaticBoxSizer* appearance = NewGroup("Appearance");
    wxWindow* a = appearance->GetStaticBox();
    auto* look = new wxBoxSizer(wxHORIZONTAL);
    m_showNameCheck = new wxCheckBox(a, IDC_SHOW_NAME, "Show Name");
    m_showVoltageCheck = new wxCheckBox(a, IDC_SHOW_VOLTAGE, "Show Voltage and Angle");
    look->Add(m_showNameCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    look->Add(m_showVoltageCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    look->AddSpacer(20);
    look->Add(new wxStaticText(a, wxID_ANY, "Length:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_lengthEdit = new wxTextCtrl(a, IDC_LENGTH, wxString(), wxDefaultPosition, wxSize(kEditWidth / 2, -1));
    look->Add(m_lengthEdit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    appearance->Add(look, 0, wxEXPAND);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(general, 0, wxEXPAND);
    content->AddSpacer(8);
    content->Add(appearance, 0, wxEXPAND);
    FinishLayout(content);

    // Setting a selection from code sends no choice event, so OnInitDialog calls
    // OnSelChangeBusType itself.
    m_typeList->Bind(wxEVT_CHOICE, &CDlgBusProperties::OnTypeChoice, this);
}

// On saving, the order of the calls is the order in which errors are reported: the first bad field
// stops the pass, and later members keep their old values.
void CDlgBusProperties::DoDataExchange(DataExchange& dx) {
    dx.Choice(m_typeList, m_type);
    // When the dialog opens this list is still empty and the index is -1; the real selection is
    // made after the list is filled. On OK the list itself is asked.
    dx.Choice(m_controlledList, m_controlled);
    dx.Check(m_showNameCheck, m_showName);
    dx.Check(m_showVoltageCheck, m_showVoltage);
    for (int i = 0; i < 6; ++i) dx.Display(m_sumEdits[i], m_sums[i]);
    dx.Display(m_hiddenVoltageEdit, m_hiddenVoltage);
    dx.Double(m_angleEdit, m_angle, -180.0, 180.0);
    dx.Name(m_nameEdit, m_name, kMaxNameLength);
    dx.Double(m_baseEdit, m_base, 1.0, 9999999.0);
    dx.Double(m_voltageEdit, m_voltage, 0.0, 9999999999999.0);
    dx.Double(m_desiredEdit, m_desired, 0.0, 9999999999999.0);
    // Both limits only need to parse as numbers; no range applies.
    dx.Double(m_vminEdit, m_vmin);
    dx.Double(m_vmaxEdit, m_vmax);
    dx.UInt(m_lengthEdit, m_length, 0, 400);
    dx.UInt(m_remoteEdit, m_remoteShare, 0, 100);
}

void CDlgBusProperties::OnInitDialog() {
    TakeDataBlock();
    // Without a data block the fields stay unfilled, and OnOK later ends the dialog as cancelled.
    if (!m_data || !m_flags) return;
    const double* e = m_data;
    m_type = TruncateToInt32(e[kType]);
    // Has to be read before the voltage and limits below, which are multiplied by m_base: 1.05
    // with a base of 110 shows 115.5.
    m_base = e[kBase];
    m_desired = e[kBase] * e[kDesired];
    m_angle = e[kAngle];
    m_voltage = e[kV] * m_base;
    m_vmin = e[kVmin] * m_base;
    m_vmax = e[kVmax] * m_base;
    m_name = m_element->GetName();

    solver::SolverRecordArea area{};
    solver::BusRecord& record = area.bus;
    record = solver::BusRecord{};
    // When the element cannot fill a record, the six sums and the hidden voltage stay empty texts
    // instead of showing zeros. Otherwise six significant digits are kept: 12.3456789 becomes
    // 12.3457.
    if (m_element->FillSolverRecord(&area)) {
        const double sums[6] = {record.pLoad, record.qLoad, record.pGen, record.qGen, record.pShunt, record.qShunt};
        for (int i = 0; i < 6; ++i) m_sums[i] = dx::FormatSignificant(sums[i], 6);
        m_hiddenVoltage = dx::FormatSignificant(e[kV] * e[kBase], 6);
    }
    // A flag missing from a short list counts as off.
    m_showName = m_flags->size() > 0 ? (*m_flags)[0] : 0;
    m_showVoltage = m_flags->size() > 1 ? (*m_flags)[1] : 0;
    m_length = static_cast<std::uint32_t>(m_element->GetBarLength());
    m_remoteShare = dx::TruncToUInt(e[kShare]);

    // Must follow the loading above, since it copies the members into the fields.
    UpdateData(false);

    if (m_element->IsRemoteMode()) {
        for (wxWindow* w : {static_cast<wxWindow*>(m_angleEdit), static_cast<wxWindow*>(m_lengthEdit),
                            static_cast<wxWindow*>(m_nameEdit), static_cast<wxWindow*>(m_baseEdit),
                            static_cast<wxWindow*>(m_desiredEdit), static_cast<wxWindow*>(m_vmaxEdit),
                            static_cast<wxWindow*>(m_vminEdit), static_cast<wxWindow*>(m_voltageEdit),
                            static_cast<wxWindow*>(m_typeList)})
            w->Disable();
    }

    // The list and m_neighbours are filled in step, so index i means the same element in both;
    // OnOK relies on that. The pointers must stay valid until the dialog closes.
    m_neighbours.clear();
    m_element->GetConnectedElements(m_neighbours);
    m_controlledList->Clear();
    const int controlledId = TruncateToInt32(e[kControlled]);
    // Stays at "none" when no neighbour has the stored ID, which clears the selection.
    int selected = wxNOT_FOUND;
    for (std::size_t i = 0; i < m_neighbours.size(); ++i) {
        IKaElement* n = m_neighbours[i];
        m_controlledList->Append(FromModelText(n->GetNameBuffer()));
        if (n->GetID() == controlledId) selected = int(i);
    }
    m_controlledList->SetSelection(selected);
    OnSelChangeBusType();
}

void CDlgBusProperties::OnTypeChoice(wxCommandEvent&) { OnSelChangeBusType(); }

// Type 8 opens the controlled bus and share fields and locks the voltage limits; other types lock
// those two fields.
void CDlgBusProperties::OnSelChangeBusType() {
    const int t = m_typeList->GetSelection();
    const bool remote = m_element->IsRemoteMode();
    if (t == 8) {
        m_controlledList->Enable();
        m_remoteEdit->Enable();
        m_vminEdit->Disable();
        m_vmaxEdit->Disable();
        return;
    }
    m_controlledList->Disable();
    m_remoteEdit->Disable();
    // Types 1, 4 and 5 leave the limits locked, as does remote mode. Type 6, for example, has them
    // editable in local mode only.
    const bool limits = !(t == 1 || t == 4 || t == 5) && !remote;
    m_vminEdit->Enable(limits);
    m_vmaxEdit->Enable(limits);
}

void CDlgBusProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    // The range check of the base field is skipped while its text is unchanged, so a stored base
    // of 0 can get this far. This test protects the divisions below, and its negated form also
    // refuses nan.
    if (!(m_base > 0.0)) {
        ShowMessageBox("Base (nominal) voltage must be greather than zero!!", wxString(), 0, this);
        return;
    }
    double* e = m_data;
    const double base = m_base;
    // The kV figures are kept and the relative ones follow the new base: 115.5 kV desired is
    // stored as 1.05 on a base of 110, but as 0.525 on 220.
    e[kBase] = base;
    e[kDesired] = m_desired / base;
    e[kAngle] = m_angle;
    // The actual voltage restarts from the desired one; the value read from the voltage field is
    // not stored.
    e[kV] = e[kDesired];
    e[kType] = static_cast<double>(m_typeList->GetSelection());
    e[kVmax] = m_vmax / base;
    e[kVmin] = m_vmin / base;
    e[kShare] = static_cast<double>(m_remoteShare);
    m_element->SetName(m_name);
    if (m_flags->size() > 0) (*m_flags)[0] = static_cast<std::uint8_t>(m_showName);
    if (m_flags->size() > 1) (*m_flags)[1] = static_cast<std::uint8_t>(m_showVoltage);
    // Comes after the name and flags are written, so the refresh works with the new values.
    m_element->RefreshLabels(nullptr);
    m_element->SetBarLength(static_cast<int>(m_length));
    const int sel = m_controlledList->GetSelection();
    // No selection is stored as 0. The selection is stored for each type, even while the list is
    // disabled.
    e[kControlled] = (sel >= 0 && sel < int(m_neighbours.size())) ? static_cast<double>(m_neighbours[sel]->GetID()) : 0.0;
    EndDialog(wxID_OK);
}

}  // namespace orv::app
