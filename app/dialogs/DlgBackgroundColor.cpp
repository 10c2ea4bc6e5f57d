/*
 * Lets the user pick a background colour and tick whether it becomes the default. Values travel
 * between controls and members through DoDataExchange in both directions: out when the dialog
 * opens, back on OK. Nothing is applied here; the result stays in the members.
 */
#include "app/dialogs/DlgBackgroundColor.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/controls/ColourPicker.h"

namespace orv::app {

CDlgBackgroundColor::CDlgBackgroundColor(COLORREF colour, wxWindow* parent)
    : CPropertyDialog(parent, "Set Background Color", nullptr), m_colour(colour) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Select background color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_picker = new CColourPicker(this, IDC_COLOUR, "Background Color", wxDefaultPosition, wxSize(170, -1));
    row->Add(m_picker, 0, wxALIGN_CENTER_VERTICAL);
    content->Add(row, 0, wxBOTTOM, 10);
    m_setDefaultBox = new wxCheckBox(this, IDC_SET_DEFAULT, "Set as default");
    content->Add(m_setDefaultBox);
    FinishLayout(content);
}

// The same two calls serve showing and reading; the direction comes from dx.
void CDlgBackgroundColor::DoDataExchange(DataExchange& dx) {
    DDX_ColourPicker(dx, m_picker, m_colour);
    dx.Check(m_setDefaultBox, m_bSetDefault);
}

void CDlgBackgroundColor::OnInitDialog() {
    UpdateData(false);
    m_picker->SetFocus();
}

// A failed read keeps the dialog open.
void CDlgBackgroundColor::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(wxID_OK);
}

}  // namespace orv::app
