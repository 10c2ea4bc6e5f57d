// The transfer-capability search: source and destination buses, initial step, the
// optional stop limit and the graphs to show; and the dialog that shows the outcome and
// offers the report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/dialogs/analysis/AnalysisChoices.h"
#include "app/dialogs/analysis/AnalysisDialog.h"

class wxCheckBox;
class wxChoice;
class wxSpinButton;
class wxTextCtrl;

namespace orv::solver {
class IRecordCursor;
}

namespace orv::app {

class CDlgTransferCapability : public CAnalysisDialog {
public:
    enum {
        IDC_SOURCE = 1135,
        IDC_DESTINATION = 1136,
        IDC_STEP = 1147,
        IDC_STEP_SPIN = 1145,
        IDC_USE_LIMIT = 1144,
        IDC_LIMIT = 1131,
        IDC_LIMIT_SPIN = 1146,
        IDC_GRAPH_VOLTAGE = 1141,
        IDC_GRAPH_ANGLE = 1143,
        IDC_GRAPH_QGEN = 1148,
        IDC_GRAPH_LOADING = 1142,
    };

    explicit CDlgTransferCapability(solver::IRecordCursor* cursor, wxWindow* parent = nullptr);

    // ---- what the view reads after OK ----
    std::int32_t m_bUseLimit = 0;
    std::int32_t m_bGraphVoltage = 0;
    std::int32_t m_bGraphAngle = 0;
    std::int32_t m_bGraphQgen = 0;
    std::int32_t m_bGraphLoading = 0;
    double m_step = 10.0;   // MW
    double m_limit = 50.0;  // MW
    int m_nSourceId = 0;
    int m_nDestId = 0;
    std::string m_strSource;
    std::string m_strDest;

    void OnStopLimitCheck();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    solver::IRecordCursor* m_pCursor;
    std::vector<ChoiceItem> m_items;
    wxChoice *m_comboSource, *m_comboDest;
    wxSpinButton *m_spinStep, *m_spinLimit;
    wxTextCtrl *m_editLimit, *m_editStep;
    wxCheckBox *m_useLimitCheck, *m_voltageCheck, *m_angleCheck, *m_qgenCheck, *m_loadingCheck;
};

class CDlgTransferCapabilityResults : public CAnalysisDialog {
public:
    enum {
        IDC_SOURCE = 1130,
        IDC_DESTINATION = 1131,
        IDC_RATE = 1132,
        IDC_CRITICAL_LINE = 1133,
        IDC_MAX_LOADING = 1134,
    };

    explicit CDlgTransferCapabilityResults(wxWindow* parent = nullptr);

    // Filled by the caller before the run (Windows-1252 text).
    std::string m_strSource, m_strDest, m_strRate, m_strCriticalLine, m_strMaxLoading;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override { UpdateData(false); }

private:
    wxTextCtrl *m_source, *m_dest, *m_rate, *m_criticalLine, *m_maxLoading;
};

}  // namespace orv::app
