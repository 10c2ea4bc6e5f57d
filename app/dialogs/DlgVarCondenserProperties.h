// Properties of a switched capacitor or reactor bank: its present step position and
// reactive power, the reactive power at step position 0 and the list of step groups.
// The rows are a working copy; the element's step list is written on OK only.
#pragma once

#include <cstdint>
#include <functional>

#include "app/dialogs/PropertyDialog.h"
#include "platform/solver/SolverRecords.h"

class wxButton;
class wxListEvent;

namespace orv::app {

class CDlgBankSteps;
class CReportListCtrl;

class CDlgVarCondenserProperties : public CPropertyDialog {
public:
    enum { IDC_POSITION = 1109, IDC_Q_GENERATED = 1110, IDC_VALUE_AT_0 = 1108, IDC_STEPS = 1054, IDC_ADD = 1106,
           IDC_EDIT = 1113, IDC_DELETE = 1107, IDC_UP = 1111, IDC_DOWN = 1112, IDC_SHOW = 1114 };

    CDlgVarCondenserProperties(IKaElement* element, wxWindow* parent = nullptr);

    CReportListCtrl* GetStepList() const { return m_list; }

    // Runs the "Steps" dialog; tests replace it to answer without a modal run.
    using StepsRunner = std::function<int(CDlgBankSteps& dialog)>;
    static void SetStepsRunner(StepsRunner runner);

    void OnAddStep();
    void OnEditStep();
    void OnDeleteStep();
    void OnMoveStepUp();
    void OnMoveStepDown();
    void OnKillFocusValue();
    // the list's notifications: selection changed by a click or a key, focus gained or lost
    void OnClickSteps();
    void OnSetFocusSteps();
    void OnKillFocusSteps();
    void UpdateButtons(bool enable);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void MoveStep(bool up);
    void AppendRow(long count, double value);
    int RunSteps(CDlgBankSteps& dialog);

    solver::BankStepList* m_steps = nullptr;
    double m_valueAt0 = 0;
    std::int32_t m_position = 0;
    double m_qGenerated = 0;
    std::int32_t m_display = 0;
    std::uint8_t m_capacitor = 1;

    CReportListCtrl* m_list;
    wxTextCtrl *m_positionEdit, *m_qGeneratedEdit, *m_valueEdit;
    wxButton *m_add, *m_edit, *m_delete, *m_up, *m_down;
    wxCheckBox* m_showCheck;
};

}  // namespace orv::app
