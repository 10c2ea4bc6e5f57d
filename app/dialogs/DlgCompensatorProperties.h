// Properties of the two compensators: the synchronous compensator and the static VAR
// compensator. Both show the reactive power and edit its limits; they differ in caption,
// labels and in what remote mode locks.
#pragma once

#include <cstdint>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

// The fields both compensator dialogs have: the reactive power (shown only), its two
// limits and the display check.
struct CompensatorFields {
    enum { IDC_Q = 1010, IDC_QMAX = 1011, IDC_QMIN = 1012, IDC_DISPLAY = 1013 };

    // The "General" group with the fields; qCaption labels the reactive power.
    wxSizer* Build(wxWindow* dialog, const wxString& qCaption);
    void Exchange(DataExchange& dx);
    // Q, Qmax and Qmin from their entries, the display check from label flag 0.
    void Load(const double* e, const LabelFlags& flags);
    // A compensator carries no active power: entry 0 := 0.
    void Store(double* e, LabelFlags& flags) const;

    double q = 0, qmax = 0, qmin = 0;
    std::int32_t display = 0;
    wxTextCtrl *qEdit = nullptr, *qmaxEdit = nullptr, *qminEdit = nullptr;
    wxCheckBox* displayCheck = nullptr;
};

class CDlgSyncCompensatorProperties : public CPropertyDialog {
public:
    enum { IDC_Q = CompensatorFields::IDC_Q, IDC_QMAX = CompensatorFields::IDC_QMAX,
           IDC_QMIN = CompensatorFields::IDC_QMIN, IDC_DISPLAY = CompensatorFields::IDC_DISPLAY };

    CDlgSyncCompensatorProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    CompensatorFields m_fields;
};

class CDlgSVCProperties : public CPropertyDialog {
public:
    enum { IDC_Q = CompensatorFields::IDC_Q, IDC_QMAX = CompensatorFields::IDC_QMAX,
           IDC_QMIN = CompensatorFields::IDC_QMIN, IDC_DISPLAY = CompensatorFields::IDC_DISPLAY };

    CDlgSVCProperties(IKaElement* element, wxWindow* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    CompensatorFields m_fields;
};

}  // namespace orv::app
