#include "app/dialogs/DlgIdiNaStranu.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>

#include "app/MessageBox.h"
#include "app/dialogs/DataExchange.h"

namespace orv::app {
namespace {

// A control's place in dialog units (x, y, width, height).
struct Place {
    int x, y, w, h;
};

// Places a control at its place in dialog units, moved right by `shift` pixels; a text
// keeps at least the width it needs, so nothing wraps or is cut.
void PlaceControl(wxWindow* dialog, wxWindow* control, const Place& p, int shift) {
    const wxPoint at = dialog->ConvertDialogToPixels(wxPoint(p.x, p.y));
    const wxSize size = dialog->ConvertDialogToPixels(wxSize(p.w, p.h));
    const wxSize best = control->GetBestSize();
    // the toolkit's controls may need more height than the dialog units give
    const int height = std::max(size.y, best.y);
    const int width = dynamic_cast<wxStaticText*>(control) ? std::max(size.x, best.x) : size.x;
    control->SetSize(at.x + shift, at.y - (height - size.y) / 2, std::max(width, 1), height);
}

// The entry as a page number: false when it is no integer; a number too large for an int
// counts as INT_MAX (it is out of range either way).
bool ReadPageNumber(const wxString& text, int& page) {
    wxString t = text;
    t.Trim(true).Trim(false);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i >= t.length()) return false;
    long long value = 0;
    for (; i < t.length(); ++i) {
        const wxUniChar c = t[i];
        if (c < '0' || c > '9') return false;
        value = std::min<long long>(value * 10 + (c - '0'), LLONG_MAX / 10);
    }
    if (negative) value = -value;
    page = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

}  // namespace

CDlgIdiNaStranu::CDlgIdiNaStranu(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Idi na stranu", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    SetClientSize(ConvertDialogToPixels(wxSize(234, 56)));
    // in the order of the controls
    m_edit = new wxTextCtrl(this, IDC_PAGE_NUMBER, wxString(), wxDefaultPosition, wxDefaultSize, 0);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* countLabel = new wxStaticText(this, wxID_ANY, "Broj strana u dokumentu:");
    m_countText = new wxStaticText(this, IDC_PAGE_COUNT, "1");
    auto* pageLabel = new wxStaticText(this, wxID_ANY, "Idi na stranu broj:");
    auto* currentLabel = new wxStaticText(this, wxID_ANY, "Trenutna strana:");
    m_currentText = new wxStaticText(this, IDC_CURRENT_PAGE, "1");
    // the labels' column grows to the widest label, and what stands right of it moves along
    int labels = 0;
    for (wxWindow* label : {countLabel, pageLabel, currentLabel}) labels = std::max(labels, label->GetBestSize().x);
    const int shift = std::max(0, labels - ConvertDialogToPixels(wxSize(80, 0)).x);
    PlaceControl(this, m_edit, {89, 37, 77, 12}, shift);
    PlaceControl(this, ok, {177, 7, 50, 14}, shift);
    PlaceControl(this, cancel, {177, 24, 50, 14}, shift);
    PlaceControl(this, countLabel, {7, 23, 81, 11}, 0);
    PlaceControl(this, m_countText, {90, 22, 78, 10}, shift);
    PlaceControl(this, pageLabel, {7, 41, 78, 8}, 0);
    PlaceControl(this, currentLabel, {7, 7, 78, 9}, 0);
    PlaceControl(this, m_currentText, {90, 7, 78, 10}, shift);
    // room for controls the toolkit draws taller than the dialog units
    int bottom = 0;
    for (wxWindow* child : GetChildren()) bottom = std::max(bottom, child->GetRect().GetBottom());
    const wxSize client = GetClientSize();
    SetClientSize(client.x + shift, std::max(client.y, bottom + ConvertDialogToPixels(wxSize(0, 7)).y));
    ok->SetDefault();
    m_edit->Bind(wxEVT_CHAR, &CDlgIdiNaStranu::OnChar, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
}

CDlgIdiNaStranu::~CDlgIdiNaStranu() = default;

void CDlgIdiNaStranu::OnInitDialog() {
    if (m_initialised) return;
    m_initialised = true;
    m_countText->SetLabel(wxString::Format("%d", m_nPageCount));
    wxFont bold = GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    m_pBoldFont = std::make_unique<wxFont>(bold);
    m_countText->SetFont(*m_pBoldFont);
    m_currentText->SetFont(*m_pBoldFont);
    m_currentText->SetLabel(wxString::Format("%d", m_nCurrentPage));
    m_nPage = m_nCurrentPage;
    m_edit->ChangeValue(wxString::Format("%d", m_nPage));
    m_edit->SetFocus();
    m_edit->SelectAll();
}

bool CDlgIdiNaStranu::OnOK() {
    int page = 0;
    if (!ReadPageNumber(m_edit->GetValue(), page)) {
        ShowMessageBox(dx::kEnterInteger, wxString(), 0, this);
        m_edit->SetFocus();
        m_edit->SelectAll();
        return false;
    }
    m_nPage = page;
    if (m_nPage < 1 || m_nPage > m_nPageCount) {
        ShowMessageBox(wxString::Format(wxString::FromUTF8("Morate unijeti broj između 1 i %d!"), m_nPageCount),
                       wxString::FromUTF8("Pogrešan broj strane"), 0, this);
        return false;
    }
    EndDialog(wxID_OK);
    return true;
}

void CDlgIdiNaStranu::EndDialog(int code) {
    if (IsModal()) EndModal(code);
    else {
        SetReturnCode(code);
        Hide();
    }
}

void CDlgIdiNaStranu::OnChar(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // digits only; editing and moving keys pass
    if ((key >= '0' && key <= '9') || key < WXK_SPACE || key == WXK_DELETE || key >= WXK_START ||
        event.HasAnyModifiers())
        event.Skip();
}

}  // namespace orv::app
