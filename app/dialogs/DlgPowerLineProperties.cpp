/*
 * Shows and edits the data of a power line element. OnInitDialog copies the element's data block
 * and flags into members and from there into the fields; OnOK goes the opposite way once the
 * fields pass. m_branch carries the controls and values for line ends, impedance, shunt,
 * notification and display modes, while this class handles name, circuits, current limit, length
 * and the name check.
 */
#include "app/dialogs/DlgPowerLineProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace orv::app {
namespace {
// Indices into m_data, shared by loading and storing, so a changed number moves both.
enum { kCircuits = 2, kR = 4, kX = 5, kB = 6, kG = 7, kMaxCurrent = 8, kLength = 9, kMetered = 11, kNotification = 23 };
}

CDlgPowerLineProperties::CDlgPowerLineProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Power Line Properties", element) {
    const FieldGroup general = NewFieldGroup("General");
    wxWindow* g = general.box;
    wxFlexGridSizer* grid = general.grid;
    m_nameEdit = AddEdit(g, grid, IDC_NAME, "Name:");
    m_branch.AddEnds(g, grid);
    m_circuitsEdit = AddEdit(g, grid, IDC_CIRCUITS, "Number of circuits:");
    m_branch.AddResistanceReactance(g, grid);
    m_branch.AddShunt(g, grid);
    m_maxCurrentEdit = AddEdit(g, grid, IDC_MAX_CURRENT, "Max current [A]:");
    m_lengthEdit = AddEdit(g, grid, IDC_LENGTH, "Length [km]:");
    m_branch.AddNotification(g, grid);
    m_branch.AddMetered(g, grid, "Metered bus for flow interchange:");
    // Has to come before the name check, which is placed in this box and in displayGrid, and
    // before the binding to showLossCheck.
    wxStaticBoxSizer* display = m_branch.BuildDisplay(this, "Show Data on the \"From\" side",
                                                      "Show Data on the \"To\" side", "Show Loss");
    m_showNameCheck = new wxCheckBox(display->GetStaticBox(), IDC_SHOW_NAME, "Show Name");
    m_branch.displayGrid->Add(m_showNameCheck);
    FinishLayout(m_branch.ArrangeWithCurrentValues(this, general.group, IDC_LOAD_FACTOR, display));

    m_branch.showLossCheck->Bind(wxEVT_CHECKBOX, &CDlgPowerLineProperties::OnShowValuesClick, this);
}

void CDlgPowerLineProperties::DoDataExchange(DataExchange& dx) {
    m_branch.ExchangeShown(dx);
    dx.Check(m_showNameCheck, m_showName);
    dx.Name(m_nameEdit, m_name);
    dx.Double(m_branch.bEdit, m_branch.b);
    dx.Double(m_branch.gEdit, m_branch.g, 0.0, 9999999999.0);
    dx.Int(m_circuitsEdit, m_circuits, 1, 3);
    dx.Double(m_branch.xEdit, m_branch.x);
    dx.Double(m_maxCurrentEdit, m_maxCurrent);
    dx.Double(m_branch.rEdit, m_branch.r);
    dx.Double(m_branch.notificationEdit, m_branch.notification, 0.0, 1e22);
    dx.Double(m_lengthEdit, m_length, 0.0, 99999999.0);
}

void CDlgPowerLineProperties::OnInitDialog() {
    TakeDataBlock();
    // Without a data block or flags the fields stay unfilled, and OnOK later ends as Cancel
    // without writing.
    if (!m_data || !m_flags) return;
    m_name = m_element->GetName();
    m_branch.LoadShown(m_element, m_data, *m_flags, false, "Unconnected");
    // Flag 0 is the name check; an empty flag list counts as off.
    m_showName = m_flags->empty() ? 0 : (*m_flags)[0];
    // The block holds doubles, so the circuit count is cut to a whole number: 2.9 becomes 2.
    m_circuits = TruncateToInt32(m_data[kCircuits]);
    m_maxCurrent = m_data[kMaxCurrent];
    m_length = m_data[kLength];
    UpdateData(false);
    UpdateData(true);
    m_branch.EnableLossModes();
}

void CDlgPowerLineProperties::OnShowValuesClick(wxCommandEvent&) { OnShowValues(); }

void CDlgPowerLineProperties::OnShowValues() {
    // Brings the members up to date with the checks before the modes are enabled from them. The
    // result is not tested, so the modes follow the click even when another field is invalid.
    UpdateData(true);
    m_branch.EnableLossModes();
}

void CDlgPowerLineProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    // Every write to the element comes after this check, so a refused entry leaves it unchanged.
    if (!UpdateData(true)) return;
    m_branch.StoreFlags(*m_flags);
    if (!m_flags->empty()) (*m_flags)[0] = static_cast<std::uint8_t>(m_showName);
    m_element->SetName(m_name);
    m_data[kR] = m_branch.r;
    m_data[kX] = m_branch.x;
    m_data[kB] = m_branch.b;
    m_data[kG] = m_branch.g;
    m_data[kCircuits] = m_circuits;
    m_data[kMaxCurrent] = m_maxCurrent;
    m_data[kNotification] = m_branch.notification;
    m_data[kLength] = m_length;
    // Stored as exactly 0.0 or 1.0, whichever nonzero value the member has.
    m_data[kMetered] = m_branch.metered == 0 ? 0.0 : 1.0;
    // Comes after the name, flags and data are stored, so the labels are refreshed from the new
    // values.
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

}  // namespace orv::app
