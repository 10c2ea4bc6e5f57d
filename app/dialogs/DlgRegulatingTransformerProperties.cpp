#include "app/dialogs/DlgRegulatingTransformerProperties.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/MessageBox.h"

namespace orv::app {
namespace {

// Positions in the data block, which must hold at least 24 entries. OnInitDialog and OnOK use the
// same names, so a changed index moves both the read and the write.
enum { kCircuits = 2, kType = 3, kR = 4, kX = 5, kB = 6, kG = 7, kSn = 8, kTapSide = 9, kControlledEnd = 10,
       kMetered = 11, kPhaseShift = 12, kRatio = 13, kTapFrom = 14, kTapTo = 15, kTapSteps = 16, kMinTap = 17,
       kMaxTap = 18, kNotification = 23 };

// The list index is the stored type, 0 to 4. OnSelChangeRegulationType tests these numbers as
// well, so inserting or reordering texts would change the meaning of existing data.
const char* const kRegulationTypes[] = {
    "LTC controlling voltage on a load bus with tap limits (LTC)",
    "LTC controlling Q out of 'To'  (sending) bus",
    "LTC keeping Q out of 'To' bus within MVAr limits",
    "Phase shifter controlling P out of 'To'  (sending) bus",
    "Phase shifter keeping P out of 'To' bus within MW limits",
};

// The labels that change with the regulation type.
const char* const kMinTapText = "Min tap [kV]:";                      // 2008
const char* const kMaxTapText = "Max tap [kV]:";                      // 2009
const char* const kMinAngleText = "Min phase angle [deg]:";           // 2010
const char* const kMaxAngleText = "Max phase angle [deg]:";           // 2011
// The scheduled and maximum texts go to the first limit row, the minimum texts to the second.
const char* const kScheduledMVArText = "Scheduled MVAr of 'To' bus:";  // 2014
const char* const kMaxMWText = "Max MW out of 'To' bus:";             // 2015
const char* const kMaxMVArText = "Max MVAr out of 'To' bus:";         // 2016
const char* const kScheduledMWText = "Scheduled MW of 'To\" bus:";    // 2017
const char* const kMinMVArText = "Min MVAr out of 'To':";             // 2018
const char* const kMinMWText = "Min MW out of 'To':";                 // 2019

}  // namespace

CDlgRegulatingTransformerProperties::CDlgRegulatingTransformerProperties(IKaElement* element, std::intptr_t extra,
                                                                         wxWindow* parent)
    : CPropertyDialog(parent, "Regulating Transformer Properties", element), m_extra(extra) {
    wxStaticBoxSizer* general =
        m_branch.BuildTransformerGeneral(this, IDC_SN, &m_snEdit, "Metered Bus for flow interchange:");

    wxStaticBoxSizer* transformer = NewGroup("Transformer");
    wxWindow* t = transformer->GetStaticBox();
    auto* tg = NewGrid();
    tg->Add(new wxStaticText(t, wxID_ANY, "Type:"), 0, wxALIGN_CENTER_VERTICAL);
    m_typeList = new wxChoice(t, IDC_TYPE);
    for (const char* text : kRegulationTypes) m_typeList->Append(text);
    tg->Add(m_typeList, 1, wxEXPAND);
    tg->Add(new wxStaticText(t, wxID_ANY, "Controlled bus:"), 0, wxALIGN_CENTER_VERTICAL);
    m_controlledList = new wxChoice(t, IDC_CONTROLLED_BUS);
    tg->Add(m_controlledList, 1, wxEXPAND);
    tg->Add(new wxStaticText(t, wxID_ANY, "Var Tap position:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new radio group, and the next button joins it because it lacks the flag.
    // Their order gives m_varTap its values: 0 for 'From', 1 for 'To'.
    m_varTapFrom = new wxRadioButton(t, IDC_VAR_TAP_FROM, "At 'From' side", wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    m_varTapTo = new wxRadioButton(t, IDC_VAR_TAP_TO, "At 'To' side");
    sides->Add(m_varTapFrom, 0, wxRIGHT, 10);
    sides->Add(m_varTapTo);
    tg->Add(sides, 0, wxALIGN_CENTER_VERTICAL);
    m_tapFromEdit = AddEdit(t, tg, IDC_TAP_FROM, "Tap for \"From\" bus [kV]:");
    wxStaticText* tapToLabel = nullptr;
    m_tapToEdit = AddEdit(t, tg, IDC_TAP_TO, "Tap for \"To\" bus [kV]:", false, &tapToLabel);
    // AddEdit hands the label back through its last argument, and the label gets its own id
    // afterwards.
    tapToLabel->SetId(IDC_TAP_TO_LABEL);
    m_minTapEdit = AddEdit(t, tg, IDC_MIN_TAP, kMinTapText, false, &m_minTapLabel);
    m_minTapLabel->SetId(IDC_MIN_TAP_LABEL);
    m_maxTapEdit = AddEdit(t, tg, IDC_MAX_TAP, kMaxTapText, false, &m_maxTapLabel);
    m_maxTapLabel->SetId(IDC_MAX_TAP_LABEL);
    m_phaseShiftEdit = AddEdit(t, tg, IDC_PHASE_SHIFT, "Phase shift [deg]:", true);
    wxStaticText* ratioLabel = nullptr;
    m_ratioEdit = AddEdit(t, tg, IDC_RATIO, "Current ratio [p.u]:", true, &ratioLabel);
    // The ratio and tap step rows stay hidden in this class, but their edits still exist because
    // DoDataExchange carries both values through them and OnOK writes them back.
    ratioLabel->Hide();
    m_ratioEdit->Hide();
    wxStaticText* stepsLabel = nullptr;
    m_tapStepsEdit = AddEdit(t, tg, IDC_TAP_STEPS, "Number of tap steps:", false, &stepsLabel);
    stepsLabel->Hide();
    m_tapStepsEdit->Hide();
    m_limit1Edit = AddEdit(t, tg, IDC_LIMIT1, kMaxMWText, false, &m_limit1Label);
    m_limit1Label->SetId(IDC_LIMIT1_LABEL);
    m_limit2Edit = AddEdit(t, tg, IDC_LIMIT2, kMinMWText, false, &m_limit2Label);
    m_limit2Label->SetId(IDC_LIMIT2_LABEL);
    // The limit rows start hidden; OnSelChangeRegulationType shows those the selected type needs.
    m_limit1Label->Hide();
    m_limit1Edit->Hide();
    m_limit2Label->Hide();
    m_limit2Edit->Hide();
    transformer->Add(tg, 0, wxEXPAND | wxALL, 5);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(general, 0, wxEXPAND);
    top->AddSpacer(8);
    top->Add(transformer, 1, wxEXPAND);
    wxStaticBoxSizer* current =
        m_branch.BuildCurrentValues(this, IDC_LOAD_FACTOR, "V base for 'From' [kV]:", "V base for 'To' [kV]:");
    wxStaticBoxSizer* display = m_branch.BuildDisplay(this, "Show data on the \"from\" side",
                                                      "Show data on the \"to\" side", "Show load factor");
    m_showRatioCheck = new wxCheckBox(display->GetStaticBox(), IDC_SHOW_RATIO, "Show transf ratio");
    m_branch.displayGrid->Add(m_showRatioCheck);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(current, 0, wxEXPAND);
    bottom->AddSpacer(8);
    bottom->Add(display, 1, wxEXPAND);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(top, 0, wxEXPAND);
    content->AddSpacer(8);
    content->Add(bottom, 1, wxEXPAND);
    FinishLayout(content);

    // Bound last, once the controls exist and the layout is finished.
    m_branch.showLossCheck->Bind(wxEVT_CHECKBOX, &CDlgRegulatingTransformerProperties::OnShowValuesClick, this);
    m_typeList->Bind(wxEVT_CHOICE, &CDlgRegulatingTransformerProperties::OnTypeChoice, this);
    m_varTapFrom->Bind(wxEVT_RADIOBUTTON, &CDlgRegulatingTransformerProperties::OnVarTapFromClick, this);
    m_varTapTo->Bind(wxEVT_RADIOBUTTON, &CDlgRegulatingTransformerProperties::OnVarTapToClick, this);
}

void CDlgRegulatingTransformerProperties::DoDataExchange(DataExchange& dx) {
    m_branch.ExchangeShown(dx);
    dx.Check(m_showRatioCheck, m_showRatio);
    dx.Choice(m_typeList, m_type);
    dx.Choice(m_controlledList, m_controlled);
    // The index follows the order of the buttons in this list, so 'From' has to stay first.
    dx.Radio({m_varTapFrom, m_varTapTo}, m_varTap);
    dx.Double(m_branch.bEdit, m_branch.b);
    dx.Double(m_branch.gEdit, m_branch.g, 0.0, 9999999999.0);
    dx.Double(m_phaseShiftEdit, m_phaseShift);
    dx.Double(m_ratioEdit, m_ratio);
    dx.Double(m_branch.xEdit, m_branch.x);
    dx.Double(m_tapToEdit, m_tapTo, 0.0, 999999999.0);
    dx.Double(m_tapFromEdit, m_tapFrom, 0.0, 999999999.0);
    dx.Double(m_snEdit, m_sn);
    dx.Double(m_maxTapEdit, m_maxTap);
    dx.Double(m_minTapEdit, m_minTap);
    dx.Double(m_branch.rEdit, m_branch.r);
    // The lower bound is 1, which is why OnInitDialog replaces a step count of 0 in the block
    // before loading it.
    dx.UInt(m_tapStepsEdit, m_tapSteps, 1, 999999999);
    dx.Double(m_branch.notificationEdit, m_branch.notification, 0.0, 1e22);
    dx.Double(m_limit1Edit, m_limit1);
    dx.Double(m_limit2Edit, m_limit2);
}

void CDlgRegulatingTransformerProperties::OnInitDialog() {
    TakeDataBlock();
    if (!m_data || !m_flags) return;
    double* e = m_data;
    m_branch.LoadShown(m_element, e, *m_flags, true, "Unconnected");
    m_showRatio = m_flags->size() > 4 ? (*m_flags)[4] : 0;
    // a transformer without tap steps gets one at once (it stays when the dialog is cancelled)
    if (e[kTapSteps] == 0.0) e[kTapSteps] = 1.0;
    m_phaseShift = e[kPhaseShift];
    m_ratio = e[kRatio];
    m_tapTo = e[kTapTo];
    m_tapFrom = e[kTapFrom];
    m_sn = e[kSn];
    m_maxTap = e[kMaxTap];
    m_minTap = e[kMinTap];
    m_tapSteps = dx::TruncToUInt(e[kTapSteps]);
    m_type = TruncateToInt32(e[kType]);
    m_varTap = e[kTapSide] < 1.0 ? 0 : 1;
    m_controlledList->Clear();
    m_controlledList->Append(FromModelText(m_branch.fromName));
    m_controlledList->Append(FromModelText(m_branch.toName));
    m_controlled = TruncateToInt32(e[kControlledEnd]);
    UpdateData(false);

    const int t = m_type;
    m_typeList->SetSelection(t >= 0 && t < int(m_typeList->GetCount()) ? t : wxNOT_FOUND);
    OnSelChangeRegulationType();

    if (m_element->IsRemoteMode()) {
        for (wxWindow* w : {static_cast<wxWindow*>(m_typeList), static_cast<wxWindow*>(m_controlledList),
                            static_cast<wxWindow*>(m_phaseShiftEdit), static_cast<wxWindow*>(m_branch.rEdit),
                            static_cast<wxWindow*>(m_branch.xEdit), static_cast<wxWindow*>(m_branch.bEdit),
                            static_cast<wxWindow*>(m_snEdit), static_cast<wxWindow*>(m_branch.gEdit),
                            static_cast<wxWindow*>(m_branch.notificationEdit)})
            w->Disable();
        if (m_extra == 0) m_ratioEdit->Disable();
    }
    UpdateData(true);
    m_branch.EnableLossModes();
}

void CDlgRegulatingTransformerProperties::OnShowValuesClick(wxCommandEvent&) { OnShowValues(); }
void CDlgRegulatingTransformerProperties::OnTypeChoice(wxCommandEvent&) { OnSelChangeRegulationType(); }
void CDlgRegulatingTransformerProperties::OnVarTapFromClick(wxCommandEvent&) { OnVarTapAtFrom(); }
void CDlgRegulatingTransformerProperties::OnVarTapToClick(wxCommandEvent&) { OnVarTapAtTo(); }

void CDlgRegulatingTransformerProperties::OnShowValues() {
    // As in the other branch dialogs, a failed read does not stop the modes from being updated.
    UpdateData(true);
    m_branch.EnableLossModes();
}

// Adapts the form to the selected type. It works from the controls and not from m_type, so it
// serves both the opening of the dialog and a fresh choice that has not been read back yet.
void CDlgRegulatingTransformerProperties::OnSelChangeRegulationType() {
    const int t = m_typeList->GetSelection();
    // Only type 0 lets the user pick the controlled bus. The others act on the 'To' bus, so entry
    // 1 is forced and the list locked. Returning to type 0 unlocks the list but keeps 'To'
    // selected.
    if (t != 0) {
        m_controlledList->SetSelection(1);
        m_controlledList->Disable();
    } else {
        m_controlledList->Enable();
    }
    // Types up to 2 regulate by tap, so the limits are in kV and the tap on the variable side is
    // locked while the other stays editable. For 'At From' that means the 'From' edit is off and
    // the 'To' edit on.
    if (t <= 2) {
        m_minTapLabel->SetLabel(kMinTapText);
        m_maxTapLabel->SetLabel(kMaxTapText);
        const bool fromSide = m_varTapFrom->GetValue();
        m_tapFromEdit->Enable(!fromSide);
        m_tapToEdit->Enable(fromSide);
    } else {
        // Phase shifters are limited by angle. The tap edits are not touched here and keep
        // whatever state they had.
        m_minTapLabel->SetLabel(kMinAngleText);
        m_maxTapLabel->SetLabel(kMaxAngleText);
    }
    // Label and edit change together, so no caption is left without its field.
    const auto show = [](wxWindow* label, wxWindow* edit, bool on) {
        label->Show(on);
        edit->Show(on);
    };
    switch (t) {
    case 0:
        show(m_limit1Label, m_limit1Edit, false);
        show(m_limit2Label, m_limit2Edit, false);
        break;
    case 1:
        // A scheduled value is a single target, so one row is enough; type 3 does the same with
        // MW.
        m_limit1Label->SetLabel(kScheduledMVArText);
        show(m_limit1Label, m_limit1Edit, true);
        show(m_limit2Label, m_limit2Edit, false);
        break;
    case 2:
        // Keeping within limits takes two values: the maximum in the first row and the minimum in
        // the second.
        m_limit1Label->SetLabel(kMaxMVArText);
        m_limit2Label->SetLabel(kMinMVArText);
        show(m_limit1Label, m_limit1Edit, true);
        show(m_limit2Label, m_limit2Edit, true);
        break;
    case 3:
        m_limit1Label->SetLabel(kScheduledMWText);
        show(m_limit1Label, m_limit1Edit, true);
        show(m_limit2Label, m_limit2Edit, false);
        break;
    default:  // 4 or none
        m_limit1Label->SetLabel(kMaxMWText);
        m_limit2Label->SetLabel(kMinMWText);
        show(m_limit1Label, m_limit1Edit, true);
        show(m_limit2Label, m_limit2Edit, true);
        break;
    }
    // Rows have appeared or vanished, so the contents are arranged again and SetSizeHints fits the
    // window and its minimum size to them.
    Layout();
    GetSizer()->SetSizeHints(this);
}

void CDlgRegulatingTransformerProperties::OnVarTapAtFrom() {
    // For phase shifters, types 3 and 4, the tap side does not govern the edits. If a tap type is
    // selected later, OnSelChangeRegulationType reads the radio button and catches up.
    if (m_typeList->GetSelection() > 2) return;
    m_tapFromEdit->Disable();
    m_tapToEdit->Enable();
}

void CDlgRegulatingTransformerProperties::OnVarTapAtTo() {
    // Mirror of OnVarTapAtFrom, with the same exemption for phase shifters.
    if (m_typeList->GetSelection() > 2) return;
    m_tapFromEdit->Enable();
    m_tapToEdit->Disable();
}

void CDlgRegulatingTransformerProperties::OnOK() {
    if (!m_data || !m_flags) return EndDialog(wxID_CANCEL);
    // Every write to the block comes after this read, so a failure leaves the stored values alone
    // and the dialog open.
    if (!UpdateData(true)) return;
    double* e = m_data;
    // Must be compared before e[kRatio] is overwritten below, or the test would always find the
    // ratio unchanged.
    const bool changed = !(m_ratio == e[kRatio]);
    m_branch.StoreFlags(*m_flags);
    if (m_flags->size() > 4) (*m_flags)[4] = static_cast<std::uint8_t>(m_showRatio);
    e[kR] = m_branch.r;
    e[kX] = m_branch.x;
    e[kB] = m_branch.b;
    e[kG] = m_branch.g;
    // The dialog has no field for the number of circuits; OK always stores one.
    e[kCircuits] = 1.0;
    e[kPhaseShift] = m_phaseShift;
    e[kRatio] = m_ratio;
    e[kSn] = m_sn;
    e[kTapTo] = m_tapTo;
    e[kTapFrom] = m_tapFrom;
    e[kMaxTap] = m_maxTap;
    e[kMinTap] = m_minTap;
    e[kTapSteps] = static_cast<double>(m_tapSteps);
    e[kNotification] = m_branch.notification;
    // The values keep clear of the 1.0 boundary tested in OnInitDialog: 0.5 reads back as 'From',
    // 1.5 as 'To'.
    e[kTapSide] = m_varTapFrom->GetValue() ? 0.5 : 1.5;
    e[kType] = static_cast<double>(m_typeList->GetSelection());
    e[kMetered] = m_branch.meteredFrom->GetValue() ? 0.0 : 1.0;
    // The selection can be read even while the list is disabled, so types 1 to 4 store the forced
    // entry as 1.0.
    e[kControlledEnd] = static_cast<double>(m_controlledList->GetSelection());
    m_element->RefreshLabels(nullptr);
    // Sent only for a different ratio, and after the whole block has been written, so the command
    // goes out with the new values in place.
    if (changed) m_element->SendChangeCommand();
    EndDialog(wxID_OK);
}

}  // namespace orv::app
