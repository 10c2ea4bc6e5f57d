// The name of a free annotation (free text, free dashed line, arrowed line). The caller
// fills m_strName before the run and takes it back after OK.
#pragma once

#include <string>

#include "app/dialogs/PropertyDialog.h"

namespace orv::app {

class CDlgFreeElement : public CPropertyDialog {
public:
    enum { IDC_NAME = 1050 };

    CDlgFreeElement(IKaElement* element, wxWindow* parent = nullptr);

    std::string m_strName;  // Windows-1252

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    wxTextCtrl* m_nameEdit;
};

}  // namespace orv::app
