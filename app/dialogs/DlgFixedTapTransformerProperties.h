// Properties of a line with a fixed-tap transformer.
#pragma once

#include <cstdint>

#include "app/dialogs/BranchDialogFields.h"

namespace orv::app {

class CDlgFixedTapTransformerProperties : public CPropertyDialog {
public:
    enum { IDC_SN = 1028, IDC_TAP_FROM = 1105, IDC_TAP_TO = 1008, IDC_ANGLE_SHIFT = 1009, IDC_SHOW_RATIO = 1125,
           IDC_LOAD_FACTOR = 1010 };

    CDlgFixedTapTransformerProperties(IKaElement* element, wxWindow* parent = nullptr);

    // Click on the load-factor check: read the fields back, offer the modes by the check.
    void OnShowValues();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnShowValuesClick(wxCommandEvent& event);

    BranchDialogFields m_branch;
    double m_sn = 0, m_tapFrom = 0, m_tapTo = 0, m_angleShift = 0;
    std::int32_t m_showRatio = 0;
    wxTextCtrl *m_snEdit, *m_tapFromEdit, *m_tapToEdit, *m_angleShiftEdit;
    wxCheckBox* m_showRatioCheck;
};

}  // namespace orv::app
