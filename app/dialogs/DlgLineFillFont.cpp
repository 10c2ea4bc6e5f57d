/*
 * Edits a line colour, a line width and a set of label fonts in one dialog. The fonts and their
 * colours are copied into two parallel vectors, and the item list picks which pair the sample
 * shows and the nested font dialog changes. OnOK copies the pairs back into the caller's list,
 * while colour, width and the default check stay in public members for the caller to read.
 */
#include "app/dialogs/DlgLineFillFont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/MessageBox.h"
#include "app/controls/ColourPicker.h"
#include "app/controls/EditEx.h"
#include "app/dialogs/DlgFont.h"

namespace orv::app {
namespace {

// These limits serve the spin range, the exchange and the check while typing, so the three agree.
constexpr int kMinWidth = 1;
constexpr int kMaxWidth = 4;

}  // namespace

// Keeps pointers to the caller's font list and names, so both must outlive the dialog. A null font
// list gives m_nCount 0, and no font can then be edited.
CDlgLineFillFont::CDlgLineFillFont(FontSettingList* fonts, const wxArrayString& names, COLORREF lineColour,
                                   wxWindow* parent)
    : CPropertyDialog(parent, "Line, Fill  And Font Properties", nullptr),
      m_lineColour(lineColour),
      m_pFonts(fonts),
      m_pNames(&names),
      m_nCount(int(std::min<std::size_t>(names.size(), fonts ? fonts->size() : 0))) {
    for (int i = 0; i < m_nCount; ++i) {
        m_workFonts.push_back((*fonts)[std::size_t(i)].logFont);
        m_workColours.push_back((*fonts)[std::size_t(i)].color);
    }

    auto* content = new wxBoxSizer(wxVERTICAL);
    auto text = NewFieldGroup("Text");
    m_comboItem = new wxChoice(text.box, IDC_ITEM, wxDefaultPosition, wxSize(2 * kEditWidth, -1), 0, nullptr,
                               wxCB_SORT);
    text.grid->Add(new wxStaticText(text.box, wxID_ANY, "Item:"), 0, wxALIGN_CENTER_VERTICAL);
    text.grid->Add(m_comboItem, 1, wxEXPAND);
    m_sample = new CEditEx(text.box, IDC_SAMPLE, wxString(), wxDefaultPosition, wxSize(2 * kEditWidth, 40),
                           wxTE_READONLY | wxTE_CENTRE);
    text.grid->Add(new wxStaticText(text.box, wxID_ANY, "Font:"), 0, wxALIGN_CENTER_VERTICAL);
    text.grid->Add(m_sample, 1, wxEXPAND);
    text.grid->AddSpacer(0);
    text.grid->Add(new wxButton(text.box, IDC_SELECT_FONT, "Select Font Properties..."), 0, wxALIGN_RIGHT);
    content->Add(text.group, 0, wxEXPAND | wxBOTTOM, 8);

    auto line = NewFieldGroup("Line and Fill");
    m_colourPicker = new CColourPicker(line.box, IDC_COLOUR, "Select Color ", wxDefaultPosition, wxSize(120, -1));
    line.grid->Add(new wxStaticText(line.box, wxID_ANY, "Color:"), 0, wxALIGN_CENTER_VERTICAL);
    line.grid->Add(m_colourPicker, 0, wxALIGN_CENTER_VERTICAL);
    auto* widthRow = new wxBoxSizer(wxHORIZONTAL);
    m_editWidth = new wxTextCtrl(line.box, IDC_LINE_WIDTH, wxString(), wxDefaultPosition, wxSize(50, -1));
    m_spinWidth = new wxSpinButton(line.box, IDC_WIDTH_SPIN, wxDefaultPosition, wxDefaultSize,
                                   wxSP_VERTICAL | wxSP_ARROW_KEYS);
    widthRow->Add(m_editWidth, 0, wxALIGN_CENTER_VERTICAL);
    widthRow->Add(m_spinWidth, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    line.grid->Add(new wxStaticText(line.box, wxID_ANY, "Line width:"), 0, wxALIGN_CENTER_VERTICAL);
    line.grid->Add(widthRow);
    content->Add(line.group, 0, wxEXPAND | wxBOTTOM, 8);

    m_setDefaultBox = new wxCheckBox(this, IDC_SET_DEFAULT, "Set as default");
    content->Add(m_setDefaultBox);
    FinishLayout(content);

    m_comboItem->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeItem(); });
    // Bound on the dialog by id: button events propagate up from the group box that holds the
    // button.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectFont(); }, IDC_SELECT_FONT);
    m_spinWidth->Bind(wxEVT_SPIN, &CDlgLineFillFont::OnSpin, this);
    m_editWidth->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnWidthTyped(); });
    // digits only
    m_editWidth->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        // Swallows printable characters other than digits. Keys without a character, control
        // characters such as Backspace, and modifier combinations pass, so editing still works.
        // Pasted text does not come through here; the exchange checks it on OK.
        const int c = event.GetUnicodeKey();
        if (c != WXK_NONE && c >= ' ' && (c < '0' || c > '9') && !event.HasAnyModifiers()) return;
        event.Skip();
    });
}

void CDlgLineFillFont::DoDataExchange(DataExchange& dx) {
    DDX_ColourPicker(dx, m_colourPicker, m_lineColour);
    dx.Check(m_setDefaultBox, m_bSetDefault);
    dx.Int(m_editWidth, m_nLineWidth, kMinWidth, kMaxWidth);
}

void CDlgLineFillFont::OnInitDialog() {
    m_sample->SetTextColor(RGB(255, 0, 0));
    // All names are listed, even those beyond m_nCount; SelectedEntry returns -1 for these, so
    // choosing one changes nothing.
    for (int i = 0; i < int(m_pNames->size()); ++i) {
        // the entry index travels with the name, whatever place the sorted list gives it
        const int at = m_comboItem->Append((*m_pNames)[std::size_t(i)]);
        m_comboItem->SetClientData(unsigned(at), reinterpret_cast<void*>(std::intptr_t(i)));
    }
    if (m_comboItem->GetCount() > 0) m_comboItem->SetSelection(0);
    // Must come before UpdateData(false), which writes the width to its field.
    if (m_nLineWidth == 0) m_nLineWidth = 1;
    // The range is set before the value, so that the value is not judged against the control's
    // default range.
    m_spinWidth->SetRange(kMinWidth, kMaxWidth);
    m_spinWidth->SetValue(std::clamp(int(m_nLineWidth), kMinWidth, kMaxWidth));
    OnSelChangeItem();
    UpdateData(false);
}

// Returns the index stored with the item, not its place in the sorted list. With three names and
// two fonts, the item holding index 2 gives -1.
int CDlgLineFillFont::SelectedEntry() const {
    const int selection = m_comboItem->GetSelection();
    if (selection == wxNOT_FOUND) return -1;
    const auto entry = int(reinterpret_cast<std::intptr_t>(m_comboItem->GetClientData(unsigned(selection))));
    return entry < m_nCount ? entry : -1;
}

void CDlgLineFillFont::OnSelChangeItem() {
    const int i = SelectedEntry();
    if (i < 0) return;
    m_sample->SetTextColor(m_workColours[std::size_t(i)]);
    m_sample->SetFocusTextColor(m_workColours[std::size_t(i)]);
    // Passes a pointer into m_workFonts. Only the constructor adds elements, so the address holds
    // while the dialog is open.
    m_sample->SetFont(&m_workFonts[std::size_t(i)]);
    m_sample->ChangeValue(FromModelText(GetFaceName(m_workFonts[std::size_t(i)])));
}

// The font dialog starts from the working pair, so reopening it shows earlier changes. Cancel
// leaves the pair as it was; OK replaces both halves and refreshes the sample.
void CDlgLineFillFont::OnSelectFont() {
    const int i = SelectedEntry();
    if (i < 0) return;
    CDlgFont dialog(this, m_workFonts[std::size_t(i)], m_workColours[std::size_t(i)]);
    if (dialog.ShowModal() != wxID_OK) return;
    m_workFonts[std::size_t(i)] = dialog.GetLogFont();
    m_workColours[std::size_t(i)] = dialog.GetColour();
    OnSelChangeItem();
}

void CDlgLineFillFont::OnSpin(wxSpinEvent& event) {
    // ChangeValue sends no text event, so the arrows do not call back into OnWidthTyped.
    m_editWidth->ChangeValue(wxString::Format("%d", event.GetPosition()));
}

// Moves the arrows only for a valid width: "3" sets them to 3, while an empty field, "0" or "9"
// leaves them where they were until OK checks the entry.
void CDlgLineFillFont::OnWidthTyped() {
    long value = 0;
    if (m_editWidth->GetValue().ToLong(&value) && value >= kMinWidth && value <= kMaxWidth)
        m_spinWidth->SetValue(int(value));
}

// The caller's list is touched only after every exchanged field has passed. It must still hold at
// least m_nCount entries, the number counted in the constructor.
void CDlgLineFillFont::OnOK() {
    if (!UpdateData(true)) return;
    for (int i = 0; i < m_nCount; ++i) {
        FontSetting& entry = (*m_pFonts)[std::size_t(i)];
        entry.CopyLogFont(m_workFonts[std::size_t(i)]);
        entry.color = m_workColours[std::size_t(i)];
    }
    EndDialog(wxID_OK);
}

}  // namespace orv::app
