// The frame of the analysis dialogs: the exchange of their fields, the opening, OK and
// Cancel, and ending a run also when the dialog is shown without a modal loop (tests).
#pragma once

#include <wx/dialog.h>

#include "app/dialogs/DataExchange.h"

namespace orv::app {

class CAnalysisDialog : public wxDialog {
public:
    CAnalysisDialog(wxWindow* parent, const wxString& caption);

    // Shows the members in the fields (save = false) or reads and checks them back
    // (save = true); false when a field failed (its message shown, the field focused).
    bool UpdateData(bool save = true);
    // The field the last failed exchange focused, null after one that passed.
    wxWindow* GetFailedField() const { return m_failedField; }
    // EndModal while modal, else the dialog is hidden with the code as its return code.
    void EndDialog(int code);

protected:
    virtual void DoDataExchange(DataExchange& dx) = 0;
    // Opening: fill the lists and show the members.
    virtual void OnInitDialog() = 0;
    // OK: check, pass on, end with wxID_OK. The default reads the fields and ends.
    virtual void OnOK();

    // The content above OK and Cancel (their labels given), then fit the dialog.
    void FinishLayout(wxSizer* content, const wxString& okLabel = wxString(),
                      const wxString& cancelLabel = wxString());

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);

    wxWindow* m_failedField = nullptr;
};

}  // namespace orv::app
