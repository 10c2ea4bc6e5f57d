// Properties of a load: its active and reactive power.
#pragma once

#include <cstdint>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

// Holds copies of the two powers while the dialog is open; the element's data block receives them
// in OnOK.
class CDlgLoadProperties : public CPropertyDialog {
public:
    enum { IDC_P = 1014, IDC_Q = 1015, IDC_DISPLAY = 1016 };

    CDlgLoadProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    // Block entries 0 and 1, valid once OnInitDialog has found a data block.
    double m_p = 0, m_q = 0;
    std::int32_t m_display = 0;
    wxTextCtrl *m_pEdit, *m_qEdit;
    wxCheckBox* m_displayCheck;
};

}  // namespace orv::app
