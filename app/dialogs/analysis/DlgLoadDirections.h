// The loading directions of a PV-curve run: the buses with a generator or a load, their
// present generation and load and their three factors, edited one bus or several at a
// time, reset to 1; the output-file and stop-at-load options. OK hands the factors and the
// output file name to the model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/dialogs/analysis/AnalysisDialog.h"
#include "app/dialogs/analysis/LoadDirectionTable.h"

class wxButton;
class wxCheckBox;
class wxTextCtrl;

namespace orv {
class IPowerSystem;
namespace solver {
class IRecordCursor;
}
}  // namespace orv

namespace orv::app {

class CReportListCtrl;

class CDlgLoadDirections : public CAnalysisDialog {
public:
    enum {
        IDC_LIST = 1115,
        IDC_EDIT_DIRECTION = 1051,
        IDC_ADJUST_ALL = 1052,
        IDC_AUTO_ADJUST = 1053,
        IDC_STOP_CHECK = 1133,
        IDC_STOP_LOAD = 1134,
        IDC_OUTPUT_CHECK = 1132,
        IDC_OUTPUT_FILE = 1117,
        IDC_BROWSE = 1116,
        IDC_LOAD = 1118,
        IDC_SAVE = 1050,
    };

    CDlgLoadDirections(solver::IRecordCursor* cursor, IPowerSystem* model, wxWindow* parent = nullptr);

    // ---- what the view reads after OK ----
    std::int32_t m_bOutputFile = 0;
    std::int32_t m_bStopAtLoad = 0;
    double m_stopLoad = 0.0;  // MW

    CReportListCtrl* GetList() const { return m_list; }
    const std::vector<LoadDirectionRow>& GetRows() const { return m_rows; }

    // ---- handlers ----
    void OnOutputFileCheck();
    void OnStopLoadCheck();
    void OnListChanged();
    void OnEditDirection();
    void OnAdjustAll();
    void OnResetDirections();
    void OnBrowseOutputFile();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ShowRow(int row);
    void ApplyOptionEnables();
    std::vector<int> SelectedRows() const;

    solver::IRecordCursor* m_pCursor;
    IPowerSystem* m_pModel;
    std::vector<LoadDirectionRow> m_rows;
    std::vector<int> m_busIds;
    std::string m_strOutputFile;

    CReportListCtrl* m_list;
    wxButton *m_editButton, *m_adjustAllButton;
    wxCheckBox *m_stopCheck, *m_outputCheck;
    wxTextCtrl *m_stopEdit, *m_outputEdit;
    wxButton* m_browseButton;
};

// The factors of one bus.
class CDlgEditLoadDirection : public CAnalysisDialog {
public:
    enum { IDC_KPGEN = 1119, IDC_KPLOAD = 1001, IDC_KQLOAD = 1002 };

    explicit CDlgEditLoadDirection(wxWindow* parent = nullptr);

    double m_kPgen = 0.0, m_kPload = 0.0, m_kQload = 0.0;
    bool m_bHasGenerator = false, m_bHasLoad = false;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    wxTextCtrl *m_genEdit, *m_ploadEdit, *m_qloadEdit;
};

// The factors of several buses at once, each factor with its own check box.
class CDlgEditAllDirections : public CAnalysisDialog {
public:
    enum {
        IDC_ADJUST_GEN = 1121,
        IDC_ADJUST_PLOAD = 1122,
        IDC_ADJUST_QLOAD = 1123,
        IDC_KPGEN = 1124,
        IDC_KPLOAD = 1125,
        IDC_KQLOAD = 1126,
    };

    explicit CDlgEditAllDirections(wxWindow* parent = nullptr);

    std::int32_t m_bAdjustGen = 0, m_bAdjustPload = 0, m_bAdjustQload = 0;
    double m_kPgen = 0.0, m_kPload = 0.0, m_kQload = 0.0;
    bool m_bHasGenerator = false, m_bHasLoad = false;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    void OnAdjustCheck();

    wxCheckBox *m_genCheck, *m_ploadCheck, *m_qloadCheck;
    wxTextCtrl *m_genEdit, *m_ploadEdit, *m_qloadEdit;
};

}  // namespace orv::app
