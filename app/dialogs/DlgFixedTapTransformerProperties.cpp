/*
 * Edits the data of a transformer branch whose taps are fixed. The general, display and
 * current-value parts come from m_branch, and this class adds the rated entry, the two taps, the
 * angle shift and the ratio check. OnInitDialog copies the data block and label flags into members
 * and then into the controls; OnOK reads the controls back and writes the block. The controls of
 * m_branch must be built before the extra check and the click handler can be attached to them.
 */
#include "app/dialogs/DlgFixedTapTransformerProperties.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace orv::app {
namespace {
// Positions in the element's data block. The highest is 23, so the block must hold at least 24
// entries. The power line dialog uses entries 8 and 9 for other quantities.
enum { kCircuits = 2, kR = 4, kX = 5, kB = 6, kG = 7, kSn = 8, kTapSide = 9, kMetered = 11, kAngle = 12,
       kTapFrom = 14, kTapTo = 15, kNotification = 23 };
}

CDlgFixedTapTransformerProperties::CDlgFixedTapTransformerProperties(IKaElement* element, wxWindow* parent)
    : CPropertyDialog(parent, "Fixed Tap Transformer - Properties", element) {
    wxStaticBoxSizer* general =
        m_branch.BuildTransformerGeneral(this, IDC_SN, &m_snEdit, "Metered bus for flow interchange:");
    const FieldGroup tap = NewFieldGroup("Tap position");
    m_tapFromEdit = AddEdit(tap.box, tap.grid, IDC_TAP_FROM, "Tap position 'from' [kV]:");
    m_tapToEdit = AddEdit(tap.box, tap.grid, IDC_TAP_TO, "Tap position 'to' [kV]:");
    m_angleShiftEdit = AddEdit(tap.box, tap.grid, IDC_ANGLE_SHIFT, "Angle shift [deg]:");
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(general, 0, wxEXPAND);
    left->AddSpacer(8);
    left->Add(tap.group, 0, wxEXPAND);
    wxStaticBoxSizer* display = m_branch.BuildDisplay(this, "Show data on the \"from\" side",
                                                      "Show data on the \"to\" side", "Show load factor");
    // The check goes into the grid that m_branch keeps for its display group, so BuildDisplay has
    // to come first. Its parent is the static box, as wxWidgets expects for controls inside a
    // wxStaticBoxSizer.
    m_showRatioCheck = new wxCheckBox(display->GetStaticBox(), IDC_SHOW_RATIO, "Show transformer ratio");
    m_branch.displayGrid->Add(m_showRatioCheck);
    FinishLayout(m_branch.ArrangeWithCurrentValues(this, left, IDC_LOAD_FACTOR, display));

    m_branch.showLossCheck->Bind(wxEVT_CHECKBOX, &CDlgFixedTapTransformerProperties::OnShowValuesClick, this);
}

void CDlgFixedTapTransformerProperties::DoDataExchange(DataExchange& dx) {
    m_branch.ExchangeShown(dx);
    dx.Check(m_showRatioCheck, m_showRatio);
    dx.Double(m_tapFromEdit, m_tapFrom, 0.0, 999999999999.0);
    dx.Double(m_tapToEdit, m_tapTo, 0.0, 99999999999.0);
    dx.Double(m_angleShiftEdit, m_angleShift);
    dx.Double(m_branch.bEdit, m_branch.b);
    dx.Double(m_branch.gEdit, m_branch.g, 0.0, 9999999999.0);
    dx.Double(m_branch.xEdit, m_branch.x);
    dx.Double(m_snEdit, m_sn);
    dx.Double(m_branch.rEdit, m_branch.r);
    dx.Double(m_branch.notificationEdit, m_branch.notification, 0.0, 1e22);
}

void CDlgFixedTapTransformerProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    m_tapFrom = m_data[kTapFrom];
    m_tapTo = m_data[kTapTo];
    m_angleShift = m_data[kAngle];
    m_branch.LoadShown(m_element, m_data, *m_flags, true, "");
    // The ratio check is the fifth label flag; a shorter flag list counts as unchecked, and OnOK
    // then skips the write.
    m_showRatio = m_flags->size() > 4 ? (*m_flags)[4] : 0;
    m_sn = m_data[kSn];
    // Fill the controls, then read them back, so that EnableLossModes starts from the same state
    // as after a click on the check.
    UpdateData(false);
    UpdateData(true);
    m_branch.EnableLossModes();
}

void CDlgFixedTapTransformerProperties::OnShowValuesClick(wxCommandEvent&) { OnShowValues(); }

void CDlgFixedTapTransformerProperties::OnShowValues() {
    // The result is not tested: the loss modes are updated even when a field cannot be read.
    UpdateData(true);
    m_branch.EnableLossModes();
}

void CDlgFixedTapTransformerProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    if (!UpdateData(true)) return;
    m_data[kTapFrom] = m_tapFrom;
    m_data[kTapTo] = m_tapTo;
    m_data[kAngle] = m_angleShift;
    m_branch.StoreFlags(*m_flags);
    if (m_flags->size() > 4) (*m_flags)[4] = static_cast<std::uint8_t>(m_showRatio);
    m_data[kR] = m_branch.r;
    m_data[kX] = m_branch.x;
    m_data[kB] = m_branch.b;
    m_data[kG] = m_branch.g;
    // Number of circuits and tap side have no control in this dialog, so OK sets them to fixed
    // values whatever the block held before.
    m_data[kCircuits] = 1.0;
    m_data[kSn] = m_sn;
    m_data[kNotification] = m_branch.notification;
    m_data[kTapSide] = 0.0;
    // Stored as exactly 0.0 or 1.0; any choice other than 0 becomes 1.0.
    m_data[kMetered] = m_branch.metered == 0 ? 0.0 : 1.0;
    m_element->RefreshLabels(nullptr);
    EndDialog(wxID_OK);
}

}  // namespace orv::app
