// One step group of a switched bank: the number of equal steps and the reactive power
// of each. The caller sets the two members before the run and reads them after OK.
#pragma once

#include <cstdint>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

class CDlgBankSteps : public CPropertyDialog {
public:
    enum { IDC_NUMBER = 1111, IDC_VALUE = 1001 };

    explicit CDlgBankSteps(wxWindow* parent = nullptr);

    std::int32_t m_nSteps = 0;
    double m_dValue = 0.0;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    wxTextCtrl *m_numberEdit, *m_valueEdit;
};

}  // namespace orv::app
