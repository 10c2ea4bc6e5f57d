/*
 * Runs a font picker in which text fields and lists mirror each other, and turns what they show
 * into a LOGFONT. The constructor splits the given font into m_opened, the baseline for telling
 * what changed, and m_choice, which fills the controls through ShowChoice. From then on the
 * controls hold the state: CurrentChoice reads them whenever the sample is painted or OK is
 * pressed. ApplyFontChoice then merges that choice into a copy of m_logFont for the sample, or
 * into m_logFont itself in OnOK.
 */
#include "app/dialogs/DlgFont.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/MessageBox.h"
#include "app/controls/ColourPicker.h"
#include "app/gdi/WxCanvas.h"

namespace orv::app {
namespace {

// The position of a name is the style value in FontChoice. The style list is filled in this order,
// so its selection can be stored as the style directly.
const char* const kStyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The list entry with this text (case ignored), wxNOT_FOUND when none.
int FindEntry(const wxListBox* list, const wxString& text) {
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetString(i).IsSameAs(text, false)) return int(i);
    return wxNOT_FOUND;
}

void SelectEntry(wxListBox* list, int index) {
    // EnsureVisible needs a real entry, so the no-match case clears the selection and leaves.
    if (index == wxNOT_FOUND) {
        list->SetSelection(wxNOT_FOUND);
        return;
    }
    list->SetSelection(index);
    list->EnsureVisible(index);
}

// Leaves *points untouched on failure, so a caller can keep an earlier size. " 12 " gives 12,
// while an empty text, "12pt", "0" and "721" are refused.
bool ParsePoints(const wxString& text, int* points) {
    long value = 0;
    if (!text.Strip(wxString::both).ToLong(&value) || value < 1 || value > CDlgFont::kMaxPoints) return false;
    *points = int(value);
    return true;
}

}  // namespace

// m_choice is copied from m_opened, so m_opened has to stay declared before it in the class.
CDlgFont::CDlgFont(wxWindow* parent, const LOGFONT& font, COLORREF colour)
    : CPropertyDialog(parent, "Font", nullptr),
      m_logFont(font),
      m_colour(colour),
      m_opened(ChoiceFromLogFont(font)),
      m_choice(m_opened) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    const auto column = [&](const wxString& caption, wxTextCtrl* edit, wxListBox* list, int proportion) {
        auto* c = new wxBoxSizer(wxVERTICAL);
        c->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxBOTTOM, 2);
        c->Add(edit, 0, wxEXPAND);
        c->Add(list, 1, wxEXPAND);
        columns->Add(c, proportion, wxEXPAND | wxRIGHT, 8);
    };
    m_faceEdit = new wxTextCtrl(this, IDC_FACE_EDIT);
    m_faceList = new wxListBox(this, IDC_FACE_LIST, wxDefaultPosition, wxSize(200, 180), 0, nullptr,
                               wxLB_SINGLE | wxLB_SORT);
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    // A stored face that is not installed still gets an entry. Without it, OnOK would refuse a
    // font the user never touched.
    const wxString stored = FromModelText(m_opened.face);
    if (!stored.empty() && faces.Index(stored, false) == wxNOT_FOUND) faces.Add(stored);
    faces.Sort();
    // The lookup ignores case, so names that differ only in case end up as one entry.
    for (const wxString& f : faces)
        if (FindEntry(m_faceList, f) == wxNOT_FOUND) m_faceList->Append(f);
    column("Font:", m_faceEdit, m_faceList, 3);

    m_styleEdit = new wxTextCtrl(this, IDC_STYLE_EDIT, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_styleList = new wxListBox(this, IDC_STYLE_LIST, wxDefaultPosition, wxSize(110, 180));
    for (const char* s : kStyleNames) m_styleList->Append(s);
    column("Font style:", m_styleEdit, m_styleList, 2);

    m_sizeEdit = new wxTextCtrl(this, IDC_SIZE_EDIT);
    m_sizeList = new wxListBox(this, IDC_SIZE_LIST, wxDefaultPosition, wxSize(60, 180));
    for (int s : kSizes) m_sizeList->Append(wxString::Format("%d", s));
    column("Size:", m_sizeEdit, m_sizeList, 1);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    auto* effects = NewGroup("Effects");
    wxWindow* effectsBox = effects->GetStaticBox();
    m_strikeOut = new wxCheckBox(effectsBox, IDC_STRIKEOUT, "Strikeout");
    m_underline = new wxCheckBox(effectsBox, IDC_UNDERLINE, "Underline");
    effects->Add(m_strikeOut, 0, wxALL, 3);
    effects->Add(m_underline, 0, wxALL, 3);
    effects->Add(new wxStaticText(effectsBox, wxID_ANY, "Color:"), 0, wxLEFT | wxRIGHT | wxTOP, 3);
    m_picker = new CColourPicker(effectsBox, IDC_COLOUR, wxString(), wxDefaultPosition, wxSize(110, -1));
    m_picker->m_strAutoText.clear();  // a font has a colour of its own
    effects->Add(m_picker, 0, wxALL, 3);
    lower->Add(effects, 0, wxEXPAND | wxRIGHT, 8);

    auto* sample = NewGroup("Sample");
    m_sample = new wxPanel(sample->GetStaticBox(), IDC_SAMPLE, wxDefaultPosition, wxSize(220, 70), wxBORDER_SUNKEN);
    // wxAutoBufferedPaintDC requires this style. The background is then not erased beforehand, so
    // the handler clears it itself.
    m_sample->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Font and colour are read from the controls at each paint, so a handler only has to
    // invalidate the panel to bring the sample up to date.
    m_sample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_sample);
        dc.SetBackground(wxBrush(m_sample->GetParent()->GetBackgroundColour()));
        dc.Clear();
        dc.SetFont(FontFromLogFont(GetSampleFont()));
        dc.SetTextForeground(ColourFromColorref(m_picker->GetShownColour()));
        wxDCClipper clip(dc, m_sample->GetClientRect());
        dc.DrawLabel(kSampleText, m_sample->GetClientRect(), wxALIGN_CENTER);
    });
    sample->Add(m_sample, 1, wxEXPAND | wxALL, 3);
    lower->Add(sample, 1, wxEXPAND);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(columns, 1, wxEXPAND | wxBOTTOM, 8);
    content->Add(lower, 0, wxEXPAND);
    FinishLayout(content);

    // ChangeValue sends no text event, so a click in the list does not run OnFaceTyped and move
    // the selection to another prefix match.
    m_faceList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        if (m_faceList->GetSelection() != wxNOT_FOUND) m_faceEdit->ChangeValue(m_faceList->GetStringSelection());
        RefreshSample();
    });
    m_faceEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFaceTyped(); });
    m_styleList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_styleEdit->ChangeValue(m_styleList->GetStringSelection());
        RefreshSample();
    });
    m_sizeList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        if (m_sizeList->GetSelection() != wxNOT_FOUND) m_sizeEdit->ChangeValue(m_sizeList->GetStringSelection());
        RefreshSample();
    });
    m_sizeEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSizeTyped(); });
    for (wxCheckBox* box : {m_strikeOut, m_underline})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RefreshSample(); });
    // Skip lets the event travel on to further handlers after the sample is invalidated.
    Bind(EVT_PICKER_OK, [this](CColourPickerEvent& e) {
        RefreshSample();
        e.Skip();
    }, IDC_COLOUR);
}

// Only size and colour go through the exchange; face, style and effects are written by ShowChoice
// and read by CurrentChoice.
void CDlgFont::DoDataExchange(DataExchange& dx) {
    dx.Int(m_sizeEdit, m_points, 1, kMaxPoints);
    DDX_ColourPicker(dx, m_picker, m_colour);
}

// m_points must be set before UpdateData writes it to the size field. ShowChoice comes last
// because it fills the remaining fields and selects the matching list entries.
void CDlgFont::OnInitDialog() {
    m_points = m_opened.points;
    UpdateData(false);
    ShowChoice();
}

void CDlgFont::ShowChoice() {
    m_faceEdit->ChangeValue(FromModelText(m_choice.face));
    SelectEntry(m_faceList, FindEntry(m_faceList, m_faceEdit->GetValue()));
    m_styleList->SetSelection(m_choice.style);
    // The mask keeps the index within the four names.
    m_styleEdit->ChangeValue(kStyleNames[m_choice.style & 3]);
    m_sizeEdit->ChangeValue(wxString::Format("%d", m_choice.points));
    // A size outside kSizes, such as 13, stays in the field while the list shows no selection.
    SelectEntry(m_sizeList, FindEntry(m_sizeList, m_sizeEdit->GetValue()));
    m_strikeOut->SetValue(m_choice.strikeOut);
    m_underline->SetValue(m_choice.underline);
    RefreshSample();
}

// Selects the first entry that begins with the typed text, ignoring case, but does not complete
// the text. Typing "ari" may select "Arial", yet the field still holds "ari", and that is what
// CurrentChoice and OnOK read.
void CDlgFont::OnFaceTyped() {
    const wxString typed = m_faceEdit->GetValue().Lower();
    int match = wxNOT_FOUND;
    if (!typed.empty())
        for (unsigned i = 0; i < m_faceList->GetCount() && match == wxNOT_FOUND; ++i)
            if (m_faceList->GetString(i).Lower().StartsWith(typed)) match = int(i);
    SelectEntry(m_faceList, match);
    RefreshSample();
}

// Unlike faces, sizes must match as a whole: "1" selects nothing, "12" selects 12.
void CDlgFont::OnSizeTyped() {
    SelectEntry(m_sizeList, FindEntry(m_sizeList, m_sizeEdit->GetValue().Strip(wxString::both)));
    RefreshSample();
}

// Starts from m_choice, so a size that cannot be parsed or a missing style selection keeps the
// value the dialog opened with.
FontChoice CDlgFont::CurrentChoice() const {
    FontChoice c = m_choice;
    const wxString typed = m_faceEdit->GetValue().Strip(wxString::both);
    const int entry = FindEntry(m_faceList, typed);
    // A match takes the list's spelling, so "arial" typed for "Arial" does not count as a
    // different face.
    const wxString face = entry == wxNOT_FOUND ? typed : m_faceList->GetString(unsigned(entry));
    c.face = ToModelText(face);
    // An unchanged face keeps its stored pitch and family. For another face a probe font tells
    // fixed from variable width, and a probe that fails counts as variable.
    if (c.face == m_opened.face) {
        c.pitchAndFamily = m_opened.pitchAndFamily;
    } else {
        const wxFont probe(wxFontInfo(12).FaceName(face));
        c.pitchAndFamily = probe.IsOk() && probe.IsFixedWidth() ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
    }
    if (m_styleList->GetSelection() != wxNOT_FOUND) c.style = m_styleList->GetSelection();
    int points = 0;
    if (ParsePoints(m_sizeEdit->GetValue(), &points)) c.points = points;
    c.underline = m_underline->GetValue();
    c.strikeOut = m_strikeOut->GetValue();
    return c;
}

// Works on a copy, so painting never alters m_logFont.
LOGFONT CDlgFont::GetSampleFont() const {
    LOGFONT lf = m_logFont;
    ApplyFontChoice(lf, m_opened, CurrentChoice());
    return lf;
}

void CDlgFont::RefreshSample() {
    if (m_sample) m_sample->Refresh();
}

// The exchange runs first because it checks the size and loads m_points and m_colour; m_logFont is
// written only after the face has passed too.
void CDlgFont::OnOK() {
    if (!UpdateData(true)) return;
    // The whole name must be in the list here; the prefix match that OnFaceTyped selects is not
    // enough.
    if (FindEntry(m_faceList, m_faceEdit->GetValue().Strip(wxString::both)) == wxNOT_FOUND) {
        ShowMessageBox(kNoSuchFace, "Font", 0, this);
        m_faceEdit->SetFocus();
        m_faceEdit->SelectAll();
        return;
    }
    FontChoice chosen = CurrentChoice();
    chosen.points = m_points;
    ApplyFontChoice(m_logFont, m_opened, chosen);
    EndDialog(wxID_OK);
}

}  // namespace orv::app
