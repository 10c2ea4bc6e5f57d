// Properties of the shunt family: the shunt (active and reactive power at 1 p.u.), the
// fixed capacitor and the fixed reactor (reactive power only, stored with the sign
// convention + capacitor, - reactor). Each shows the value at the present bus voltage.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

class CDlgShuntProperties : public CPropertyDialog {
public:
    enum { IDC_P = 1017, IDC_Q = 1018, IDC_CURRENT_P = 1020, IDC_CURRENT_Q = 1021, IDC_DISPLAY = 1019 };

    CDlgShuntProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    double m_p = 0, m_q = 0;
    std::int32_t m_display = 0;
    wxTextCtrl *m_pEdit, *m_qEdit, *m_currentPEdit, *m_currentQEdit;
    wxCheckBox* m_displayCheck;
};

class CDlgCapacitorProperties : public CPropertyDialog {
public:
    enum { IDC_Q = 1018, IDC_CURRENT_Q = 1021, IDC_DISPLAY = 1019 };

    CDlgCapacitorProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    double m_q = 0;
    std::int32_t m_display = 0;
    wxTextCtrl *m_qEdit, *m_currentQEdit;
    wxCheckBox* m_displayCheck;
};

class CDlgReactorProperties : public CPropertyDialog {
public:
    enum { IDC_Q = 1018, IDC_CURRENT_Q = 1021, IDC_DISPLAY = 1019 };

    CDlgReactorProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    double m_q = 0;        // magnitude
    double m_shownQ = 0;   // what the field showed on opening
    std::int32_t m_display = 0;
    wxTextCtrl *m_qEdit, *m_currentQEdit;
    wxCheckBox* m_displayCheck;
};

}  // namespace orv::app
