/*
 * Edits a step count and the MVAr of each step: both members are shown when the dialog opens, and
 * OK closes it only after both fields read back without error.
 */
#include "app/dialogs/DlgBankSteps.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace orv::app {

CDlgBankSteps::CDlgBankSteps(wxWindow* parent) : CPropertyDialog(parent, "Steps", nullptr) {
    auto* grid = NewGrid();
    m_numberEdit = AddEdit(this, grid, IDC_NUMBER, "Number of steps:");
    m_valueEdit = AddEdit(this, grid, IDC_VALUE, "Value for each step [MVAr]:");
    FinishLayout(grid);
}

void CDlgBankSteps::DoDataExchange(DataExchange& dx) {
    // Zero steps are refused, while the MVAr value may be negative.
    dx.Int(m_numberEdit, m_nSteps, 1, 9999999);
    dx.Double(m_valueEdit, m_dValue);
}

void CDlgBankSteps::OnInitDialog() { UpdateData(false); }

void CDlgBankSteps::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(wxID_OK);
}

}  // namespace orv::app
