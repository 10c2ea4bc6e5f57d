// Properties of a transmission line.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/BranchDialogFields.h"

namespace orv::app {

class CDlgPowerLineProperties : public CPropertyDialog {
public:
    enum { IDC_NAME = 1052, IDC_CIRCUITS = 1022, IDC_MAX_CURRENT = 1028, IDC_LENGTH = 1089, IDC_SHOW_NAME = 1042,
           IDC_LOAD_FACTOR = 1010 };

    CDlgPowerLineProperties(IKaElement* element, wxWindow* parent = nullptr);

    // Click on the loss check: read the fields back, offer the loss modes by the check.
    void OnShowValues();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnShowValuesClick(wxCommandEvent& event);

    BranchDialogFields m_branch;
    std::string m_name;
    std::int32_t m_circuits = 1, m_showName = 0;
    double m_maxCurrent = 0, m_length = 0;
    wxTextCtrl *m_nameEdit, *m_circuitsEdit, *m_maxCurrentEdit, *m_lengthEdit;
    wxCheckBox* m_showNameCheck;
};

}  // namespace orv::app
