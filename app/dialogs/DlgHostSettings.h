// The host dialog of Remote > Connect: the remote solver's host name or address and its
// port, taken from and written back to the "Remote Host" settings.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/ExchangeDialog.h"

class wxTextCtrl;

namespace orv::app {

class CDlgHostSettings : public CExchangeDialog {
public:
    enum { IDD = 164, IDC_HOST = 1038, IDC_PORT = 1001 };
    static constexpr std::uint32_t kMinPort = 1025;
    static constexpr std::uint32_t kMaxPort = 65000;

    // Reads "Name" and "Port" of "Remote Host" into the members.
    explicit CDlgHostSettings(wxWindow* parent = nullptr);

    std::string m_strHost;       // Windows-1252
    std::uint32_t m_nPort = 0;

    // Connect: the fields are checked; only when they pass are they stored in the settings
    // and the dialog ends with wxID_OK. False when it stays open.
    bool OnOK();

    wxTextCtrl* GetHostEdit() const { return m_hostEdit; }
    wxTextCtrl* GetPortEdit() const { return m_portEdit; }

private:
    void DoDataExchange(DataExchange& dx) override;

    wxTextCtrl* m_hostEdit;
    wxTextCtrl* m_portEdit;
};

}  // namespace orv::app
