/*
 * Lets the user edit the remote host and port held by the application object. The constructor
 * loads both values, builds the controls and fills them, so the dialog is ready without an init
 * event; OnOK reads the fields back and saves them.
 */
#include "app/dialogs/DlgHostSettings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/KavlinApp.h"
#include "app/MessageBox.h"
#include "app/dialogs/DataExchange.h"

namespace orv::app {

CDlgHostSettings::CDlgHostSettings(wxWindow* parent)
    : CExchangeDialog(parent, "Host Settings") {
    // Without an application object the host stays empty and the port starts at 2503.
    if (CKavlinApp* app = CKavlinApp::Get()) {
        m_strHost = ToModelText(app->GetRemoteHostName());
        m_nPort = std::uint32_t(app->GetRemoteHostPort());
    } else {
        m_nPort = 2503;
    }

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Host:"), 0, wxALIGN_CENTER_VERTICAL);
    m_hostEdit = new wxTextCtrl(this, IDC_HOST, wxString(), wxDefaultPosition, wxSize(220, -1));
    grid->Add(m_hostEdit, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Port:"), 0, wxALIGN_CENTER_VERTICAL);
    m_portEdit = new wxTextCtrl(this, IDC_PORT, wxString(), wxDefaultPosition, wxSize(80, -1));
    grid->Add(m_portEdit, 0);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* connect = new wxButton(this, wxID_OK, "Connect");
    connect->SetDefault();
    buttons->AddButton(connect);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 12);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();

    // Both edits must exist by now, since DoDataExchange uses them. The virtual call reaches this
    // class's version because its own constructor is already running.
    UpdateData(false);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CDlgHostSettings::DoDataExchange(DataExchange& dx) {
    dx.Text(m_hostEdit, m_strHost);
    dx.UInt(m_portEdit, m_nPort, kMinPort, kMaxPort);
}

bool CDlgHostSettings::OnOK() {
    if (!UpdateData(true)) return false;
    // Without an application object nothing is saved, but the dialog still ends with OK.
    if (CKavlinApp* app = CKavlinApp::Get()) app->SaveRemoteHost(FromModelText(m_strHost), int(m_nPort));
    // EndModal is valid only during a modal run; otherwise just the return code is set.
    if (IsModal()) EndModal(wxID_OK);
    else SetReturnCode(wxID_OK);
    return true;
}

}  // namespace orv::app
