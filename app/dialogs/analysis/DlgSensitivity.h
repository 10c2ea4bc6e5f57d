// The bus (mode 1) or the branch (mode 2) whose sensitivity factors are computed.
#pragma once

#include <vector>

#include "app/dialogs/analysis/AnalysisChoices.h"
#include "app/dialogs/analysis/AnalysisDialog.h"

class wxChoice;

namespace orv {
class IPowerSystem;
}

namespace orv::app {

class CDlgSensitivity : public CAnalysisDialog {
public:
    enum { IDC_LIST = 1148 };

    CDlgSensitivity(IPowerSystem* model, int mode, wxWindow* parent = nullptr);

    // The element id of the chosen item, set by OK.
    int m_nSelectedId = -1;

    wxChoice* GetList() const { return m_combo; }

protected:
    void DoDataExchange(DataExchange&) override {}
    void OnInitDialog() override;
    void OnOK() override;

private:
    IPowerSystem* m_pModel;
    int m_nMode;
    wxChoice* m_combo;
    std::vector<ChoiceItem> m_items;
};

}  // namespace orv::app
