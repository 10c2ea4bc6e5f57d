// The PV graph chooser: reads the PV-profile file, lists its bus voltages ordered by their
// drop (largest first), checks the first 6 and lets the user choose up to 12 for the graph.
#pragma once

#include <wx/dialog.h>

#include <list>
#include <string>
#include <vector>

class wxCheckListBox;

namespace orv::app {

class CDlgVoltageProfGraphGen : public wxDialog {
public:
    enum { IDD = 214, IDC_CHECK_LIST = 1126, IDC_SELECT_ALL = 1129, IDC_DESELECT_ALL = 1130 };

    CDlgVoltageProfGraphGen(const std::string& fileName, wxWindow* parent);

    // Reads the file and fills the list (run when the dialog starts).
    void OnInitDialog();
    void OnSelectAll();
    void OnDeselectAll();
    // Takes the checked names (at most 12) as OK does; the dialog still has to be ended.
    void CollectChoices();

    wxCheckListBox* CheckList() const { return m_checkList; }

    std::string m_strFileName;
    std::vector<int> m_order;
    std::string m_strXColumn;
    std::list<std::string> m_chosenNames;
    bool m_bCurveFound = false;
    int m_nColumns = 0;

private:
    wxCheckListBox* m_checkList = nullptr;
    std::vector<std::string> m_names;  // the variables in file order
};

}  // namespace orv::app
