// Properties of the two compensators: the synchronous compensator and the static VAR
// compensator. Both show the reactive power and edit its limits; they differ in caption,
// labels and in what remote mode locks.
#pragma once

#include <cstdint>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

class CDlgSyncCompensatorProperties : public CPropertyDialog {
public:
    enum { IDC_Q = 1010, IDC_QMAX = 1011, IDC_QMIN = 1012, IDC_DISPLAY = 1013 };

    CDlgSyncCompensatorProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    double m_q = 0, m_qmax = 0, m_qmin = 0;
    std::int32_t m_display = 0;
    wxTextCtrl *m_qEdit, *m_qmaxEdit, *m_qminEdit;
    wxCheckBox* m_displayCheck;
};

class CDlgSVCProperties : public CPropertyDialog {
public:
    enum { IDC_Q = 1010, IDC_QMAX = 1011, IDC_QMIN = 1012, IDC_DISPLAY = 1013 };

    CDlgSVCProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    double m_q = 0, m_qmax = 0, m_qmin = 0;
    std::int32_t m_display = 0;
    wxTextCtrl *m_qEdit, *m_qmaxEdit, *m_qminEdit;
    wxCheckBox* m_displayCheck;
};

}  // namespace orv::app
