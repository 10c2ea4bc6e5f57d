// A dialog whose fields go through the data exchange: showing the members, reading and
// checking them back, and ending the run also when it is shown without a modal loop (tests).
#pragma once

#include <wx/dialog.h>

#include "app/dialogs/DataExchange.h"

namespace orv::app {

class CExchangeDialog : public wxDialog {
public:
    CExchangeDialog(wxWindow* parent, const wxString& caption);

    // Shows the members in the fields (save = false) or reads and checks them back
    // (save = true); false when a field failed (its message shown, the field focused).
    bool UpdateData(bool save = true);
    // The field the last failed exchange focused, null after one that passed.
    wxWindow* GetFailedField() const { return m_failedField; }
    // Ends the run with the code: EndModal while modal, else the dialog is hidden with
    // the code as its return code.
    void EndDialog(int code);

protected:
    // The dialog's fields in their order of exchange.
    virtual void DoDataExchange(DataExchange& dx) = 0;

private:
    wxWindow* m_failedField = nullptr;
};

}  // namespace orv::app
