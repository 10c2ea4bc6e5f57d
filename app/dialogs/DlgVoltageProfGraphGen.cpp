#include "app/dialogs/DlgVoltageProfGraphGen.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "analysis/PvProfile.h"
#include "app/MessageBox.h"

namespace orv::app {

namespace {
constexpr std::size_t kMaxChosen = 12;
constexpr unsigned kInitiallyChecked = 6;
}  // namespace

CDlgVoltageProfGraphGen::CDlgVoltageProfGraphGen(const std::string& fileName, wxWindow* parent)
    : wxDialog(parent, IDD, "Voltage Profiles - Graph Generator", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strFileName(fileName) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Bus voltages (voltage drop ordered):"), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    // wide enough that a window manager shows the whole caption beside its buttons
    const int width = std::max(280, GetTextExtent(GetTitle()).GetWidth() + 120);
    m_checkList = new wxCheckListBox(this, IDC_CHECK_LIST, wxDefaultPosition, wxSize(width, 300));
    top->Add(m_checkList, 1, wxEXPAND | wxALL, 10);
    auto* select = new wxBoxSizer(wxHORIZONTAL);
    select->Add(new wxButton(this, IDC_SELECT_ALL, "Select All"), 0, wxRIGHT, 8);
    select->Add(new wxButton(this, IDC_DESELECT_ALL, "Deselect All"));
    top->Add(select, 0, wxLEFT | wxRIGHT, 10);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        OnInitDialog();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(); }, IDC_SELECT_ALL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeselectAll(); }, IDC_DESELECT_ALL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CollectChoices();
        EndModal(wxID_OK);
    }, wxID_OK);
}

void CDlgVoltageProfGraphGen::OnInitDialog() {
    m_bCurveFound = false;
    m_checkList->Clear();
    m_order.clear();
    const analysis::PvProfile profile = analysis::ReadPvProfile(m_strFileName);
    m_nColumns = profile.columns;
    m_strXColumn = profile.xColumn;
    m_names = profile.names;
    m_bCurveFound = profile.curveFound;
    if (!m_bCurveFound) return;
    m_order = profile.order;
    wxArrayString items;
    for (int i : m_order) items.Add(FromModelText(m_names[i]));
    m_checkList->Append(items);
    for (unsigned i = 0; i < kInitiallyChecked && i < m_checkList->GetCount(); ++i) m_checkList->Check(i);
}

void CDlgVoltageProfGraphGen::OnSelectAll() {
    for (unsigned i = 0; i < m_checkList->GetCount(); ++i) m_checkList->Check(i, true);
}

void CDlgVoltageProfGraphGen::OnDeselectAll() {
    for (unsigned i = 0; i < m_checkList->GetCount(); ++i) m_checkList->Check(i, false);
}

void CDlgVoltageProfGraphGen::CollectChoices() {
    m_chosenNames.clear();
    if (m_checkList->GetCount() == 0) {
        m_bCurveFound = false;
        return;
    }
    for (unsigned i = 0; i < m_checkList->GetCount(); ++i) {
        if (!m_checkList->IsChecked(i)) continue;
        if (m_chosenNames.size() == kMaxChosen) {
            ShowMessageBox("Only first 12 variables will be added on graph", "Too many selections", 0, this);
            break;
        }
        // the item's text as the file holds it
        m_chosenNames.push_back(i < m_order.size() ? m_names[m_order[i]] : ToModelText(m_checkList->GetString(i)));
    }
    if (m_chosenNames.empty()) m_bCurveFound = false;
}

}  // namespace orv::app
