#include "app/dialogs/ExchangeDialog.h"

namespace orv::app {

CExchangeDialog::CExchangeDialog(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {}

bool CExchangeDialog::UpdateData(bool save) {
    DataExchange dx(this, save);
    DoDataExchange(dx);
    m_failedField = dx.FailedField();
    return !dx.Failed();
}

void CExchangeDialog::EndDialog(int code) {
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

}  // namespace orv::app
