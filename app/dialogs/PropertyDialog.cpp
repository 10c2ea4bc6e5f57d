#include "app/dialogs/PropertyDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace orv::app {

CPropertyDialog::CPropertyDialog(wxWindow* parent, const wxString& caption, IKaElement* element)
    : CExchangeDialog(parent, caption), m_element(element) {
    Bind(wxEVT_INIT_DIALOG, &CPropertyDialog::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, &CPropertyDialog::OnOkButton, this, wxID_OK);
    // Cancel, Esc and the close box write nothing
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
}

void CPropertyDialog::TakeDataBlock() {
    // Cleared first, so an element that sets neither pointer leaves null, which the dialogs test
    // for.
    m_data = nullptr;
    m_flags = nullptr;
    m_element->GetDataAndLabelFlags(&m_data, &m_flags);
}

void CPropertyDialog::FinishOk(std::int32_t display, bool changed) {
    // The flag is stored before the labels are refreshed, so that they can follow the new setting.
    if (m_flags && !m_flags->empty()) (*m_flags)[0] = static_cast<std::uint8_t>(display);
    m_element->RefreshLabels(nullptr);
    if (changed) m_element->SendChangeCommand();
    EndDialog(wxID_OK);
}

namespace {

// The first field in tab order that can be typed into.
wxTextCtrl* FirstEditableField(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        // A hidden or disabled window is skipped with everything inside it.
        if (!child->IsShown() || !child->IsEnabled()) continue;
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->IsEditable()) return edit;
        if (wxTextCtrl* inner = FirstEditableField(child)) return inner;
    }
    return nullptr;
}

}  // namespace

void CPropertyDialog::OnInitDialogEvent(wxInitDialogEvent&) {
    OnInitDialog();
    // the dialog opens on the first field to edit, not on a value that is only shown
    // (unless a field failed its check as the dialog opened and has the focus)
    if (!GetFailedField())
        if (wxTextCtrl* first = FirstEditableField(this)) first->SetFocus();
}

void CPropertyDialog::OnOkButton(wxCommandEvent&) { OnOK(); }

wxStaticBoxSizer* CPropertyDialog::NewGroup(wxWindow* window, const wxString& title) {
    return new wxStaticBoxSizer(wxVERTICAL, window, title);
}

wxFlexGridSizer* CPropertyDialog::NewGrid() {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    // Spare width goes to column 1, the edits, and the captions keep their size.
    grid->AddGrowableCol(1);
    return grid;
}

CPropertyDialog::FieldGroup CPropertyDialog::NewFieldGroup(wxWindow* window, const wxString& title) {
    FieldGroup g{NewGroup(window, title), nullptr, NewGrid()};
    g.box = g.group->GetStaticBox();
    g.group->Add(g.grid, 0, wxEXPAND | wxALL, 5);
    return g;
}

wxTextCtrl* CPropertyDialog::AddEdit(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& caption,
                                     bool readOnly, wxStaticText** label) {
    auto* text = new wxStaticText(parent, wxID_ANY, caption);
    auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(kEditWidth, -1),
                                readOnly ? wxTE_READONLY : 0);
    // wide enough for a number in 15 significant digits with its sign and exponent
    const wxSize widest = edit->GetSizeFromTextSize(edit->GetTextExtent(kWidestNumber));
    edit->SetMinSize(wxSize(std::max(kEditWidth, widest.GetWidth()), -1));
    if (readOnly) ShowAsReadOnly(edit);
    grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit, 1, wxEXPAND);
    if (label) *label = text;
    return edit;
}

void CPropertyDialog::ShowAsReadOnly(wxTextCtrl* edit) {
    // a value that is only shown sits on the dialog's own colour, not on the white of a field to type in
    edit->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

wxCheckBox* CPropertyDialog::AddCheck(wxWindow* parent, wxSizer* sizer, int id, const wxString& caption) {
    auto* box = new wxCheckBox(parent, id, caption);
    if (auto* grid = dynamic_cast<wxFlexGridSizer*>(sizer)) {
        grid->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        // The empty cell fills column 1; without it the next caption would land beside the check
        // box and shift the rows after it.
        grid->AddSpacer(0);
    } else {
        sizer->Add(box, 0, wxALL, 3);
    }
    return box;
}

void CPropertyDialog::FinishLayout(wxSizer* content) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK);
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    // Realize arranges the buttons in the platform's order, so it must follow the AddButton calls.
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Fits the window to its content, so the controls must exist by now; centring comes after
    // because it needs the final size.
    SetSizerAndFit(top);
    CentreOnParent();
}

}  // namespace orv::app
