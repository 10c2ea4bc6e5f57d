// The frame of the analysis dialogs: the exchange of their fields, the opening, OK and
// Cancel, and ending a run also when the dialog is shown without a modal loop (tests).
#pragma once

#include "app/dialogs/ExchangeDialog.h"

namespace orv::app {

class CAnalysisDialog : public CExchangeDialog {
public:
    CAnalysisDialog(wxWindow* parent, const wxString& caption);

protected:
    // Opening: fill the lists and show the members.
    virtual void OnInitDialog() = 0;
    // OK: check, pass on, end with wxID_OK. The default reads the fields and ends.
    virtual void OnOK();

    // The content above OK and Cancel (their labels given), then fit the dialog.
    void FinishLayout(wxSizer* content, const wxString& okLabel = wxString(),
                      const wxString& cancelLabel = wxString());

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);
};

}  // namespace orv::app
