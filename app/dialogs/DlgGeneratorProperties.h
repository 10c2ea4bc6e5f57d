// Properties of a generator: active and reactive power with their limits.
#pragma once

#include <cstdint>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

// Works on copies: OnInitDialog fills the members from the data block, and OnOK writes them back
// only after the controls were read successfully.
class CDlgGeneratorProperties : public CPropertyDialog {
public:
    enum { IDC_PG = 1009, IDC_QG = 1010, IDC_QGMAX = 1011, IDC_QGMIN = 1012, IDC_PGMAX = 1014, IDC_PGMIN = 1015,
           IDC_DISPLAY = 1013 };

    CDlgGeneratorProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    // These correspond to block entries 0, 1, 3, 2, 5 and 4, so they cannot be copied in
    // declaration order.
    double m_pg = 0, m_qg = 0, m_qgmax = 0, m_qgmin = 0, m_pgmax = 0, m_pgmin = 0;
    std::int32_t m_display = 0;
    wxTextCtrl *m_pgEdit, *m_qgEdit, *m_qgmaxEdit, *m_qgminEdit, *m_pgmaxEdit, *m_pgminEdit;
    wxCheckBox* m_displayCheck;
};

}  // namespace orv::app
