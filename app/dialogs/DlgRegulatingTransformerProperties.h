// Properties of a line with a regulating transformer (tap changer or phase shifter).
#pragma once

#include <cstdint>

#include "app/dialogs/BranchDialogFields.h"

class wxChoice;
class wxStaticText;

namespace orv::app {

class CDlgRegulatingTransformerProperties : public CPropertyDialog {
public:
    // The ids are set one by one and follow no order, so a new entry needs its own value. Left
    // without one it takes its predecessor's plus one: after IDC_TAP_TO (1033) that gives 1034,
    // which IDC_TAP_FROM already uses.
    enum {
        IDC_SN = 1028, IDC_TYPE = 1023, IDC_CONTROLLED_BUS = 1029, IDC_VAR_TAP_FROM = 1098, IDC_VAR_TAP_TO = 1099,
        IDC_TAP_FROM = 1034, IDC_TAP_TO = 1033, IDC_TAP_TO_LABEL = 1079, IDC_MIN_TAP = 1040, IDC_MIN_TAP_LABEL = 1081,
        IDC_MAX_TAP = 1041, IDC_MAX_TAP_LABEL = 1082, IDC_PHASE_SHIFT = 1032, IDC_RATIO = 1031, IDC_TAP_STEPS = 1035,
        IDC_LIMIT1_LABEL = 1093, IDC_LIMIT1 = 1043, IDC_LIMIT2_LABEL = 1094, IDC_LIMIT2 = 1044, IDC_SHOW_RATIO = 1088,
        IDC_LOAD_FACTOR = 1008
    };

    // extra: the properties request's extra value (the element's transformer kind, 2).
    CDlgRegulatingTransformerProperties(IKaElement* element, std::intptr_t extra, wxWindow* parent = nullptr);

    // These take no event, so code outside the class can call them without building a
    // wxCommandEvent.
    void OnShowValues();
    void OnSelChangeRegulationType();
    void OnVarTapAtFrom();
    void OnVarTapAtTo();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnShowValuesClick(wxCommandEvent& event);
    void OnTypeChoice(wxCommandEvent& event);
    void OnVarTapFromClick(wxCommandEvent& event);
    void OnVarTapToClick(wxCommandEvent& event);

    std::intptr_t m_extra;
    BranchDialogFields m_branch;
    double m_sn = 0, m_tapFrom = 0, m_tapTo = 0, m_minTap = 0, m_maxTap = 0, m_phaseShift = 0, m_ratio = 0;
    double m_limit1 = 0, m_limit2 = 0;
    std::uint32_t m_tapSteps = 1;
    // m_type and m_controlled start at -1, which wxChoice uses for "nothing selected"; 0 would
    // mean the first entry of the list.
    std::int32_t m_type = -1, m_controlled = -1, m_varTap = 0, m_showRatio = 0;
    // The control pointers have no initial value, so the constructor must set them before anything
    // reads them. The controls belong to their parent window, which deletes them.
    wxTextCtrl *m_snEdit, *m_tapFromEdit, *m_tapToEdit, *m_minTapEdit, *m_maxTapEdit, *m_phaseShiftEdit,
        *m_ratioEdit, *m_tapStepsEdit, *m_limit1Edit, *m_limit2Edit;
    wxStaticText *m_minTapLabel, *m_maxTapLabel, *m_limit1Label, *m_limit2Label;
    wxChoice *m_typeList, *m_controlledList;
    wxRadioButton *m_varTapFrom, *m_varTapTo;
    wxCheckBox* m_showRatioCheck;
};

}  // namespace orv::app
