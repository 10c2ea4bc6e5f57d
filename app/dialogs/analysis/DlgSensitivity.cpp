/*
 * Lets the user pick one bus or branch from a choice filled from the model and leaves its element
 * id for the caller. The choice is filled in the same order as the item list, so the selected
 * position serves as the index of the id.
 */
#include "app/dialogs/analysis/DlgSensitivity.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/MessageBox.h"

namespace orv::app {

CDlgSensitivity::CDlgSensitivity(IPowerSystem* model, int mode, wxWindow* parent)
    : CAnalysisDialog(parent, "Sensitivity Analysis"), m_pModel(model), m_nMode(mode) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Bus:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_combo = new wxChoice(this, IDC_LIST, wxDefaultPosition, wxSize(320, -1));
    row->Add(m_combo, 1, wxEXPAND);
    FinishLayout(row);
}

// Without a model the list is empty, nothing is preselected and OK is refused.
void CDlgSensitivity::OnInitDialog() {
    m_items = m_pModel ? SensitivityItems(*m_pModel, m_nMode) : std::vector<ChoiceItem>();
    m_combo->Clear();
    for (const ChoiceItem& item : m_items) m_combo->Append(FromModelText(item.text));
    if (!m_items.empty()) m_combo->SetSelection(0);
}

void CDlgSensitivity::OnOK() {
    const int index = m_combo->GetSelection();
    // An empty choice reports -1, which fails the first half of this test.
    if (index < 0 || index >= int(m_items.size())) {
        // nothing to compute for: the dialog stays open
        m_nSelectedId = -1;
        ShowMessageBox(m_nMode == kSensitivityBranches ? kNoBranchToChoose : kNoBusToChoose, wxString(), 0, this);
        return;
    }
    m_nSelectedId = m_items[std::size_t(index)].id;
    EndDialog(wxID_OK);
}

}  // namespace orv::app
