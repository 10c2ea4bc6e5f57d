// Properties of a bus (vertical or horizontal bar): name, type, voltages, the bus it
// controls, label display and bar length, with the sums of what is attached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/dialogs/PropertyDialog.h"

class wxChoice;

namespace orv::app {

class CDlgBusProperties : public CPropertyDialog {
public:
    enum {
        IDC_NAME = 1131, IDC_TYPE = 1002, IDC_VOLTAGE = 1003, IDC_ANGLE = 1004, IDC_V_DESIRED = 1008,
        IDC_V_BASE = 1005, IDC_VMIN = 1009, IDC_VMAX = 1010, IDC_REMOTE_Q = 1017, IDC_CONTROLLED_BUS = 1018,
        IDC_SHOW_NAME = 1006, IDC_SHOW_VOLTAGE = 1007, IDC_LENGTH = 1051, IDC_PLOAD = 1084, IDC_QLOAD = 1011,
        IDC_PGEN = 1012, IDC_QGEN = 1013, IDC_PSHUNT = 1014, IDC_QSHUNT = 1015, IDC_VOLTAGE_HIDDEN = 1016
    };
    static constexpr std::size_t kMaxNameLength = 300;

    CDlgBusProperties(IKaElement* element, wxWindow* parent = nullptr);

    // Selection change of the type list (also run once as the dialog opens).
    void OnSelChangeBusType();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnTypeChoice(wxCommandEvent& event);

    std::string m_name;
    std::int32_t m_type = -1;
    double m_voltage = 0, m_angle = 0, m_desired = 0, m_base = 0, m_vmin = 0, m_vmax = 0;
    std::uint32_t m_remoteShare = 0;
    std::int32_t m_controlled = -1;
    std::int32_t m_showName = 0, m_showVoltage = 0;
    std::uint32_t m_length = 0;
    std::string m_sums[6];
    std::string m_hiddenVoltage;
    std::vector<IKaElement*> m_neighbours;

    wxTextCtrl *m_nameEdit, *m_voltageEdit, *m_angleEdit, *m_desiredEdit, *m_baseEdit, *m_vminEdit, *m_vmaxEdit;
    wxTextCtrl *m_remoteEdit, *m_lengthEdit, *m_sumEdits[6], *m_hiddenVoltageEdit;
    wxChoice *m_typeList, *m_controlledList;
    wxCheckBox *m_showNameCheck, *m_showVoltageCheck;
};

}  // namespace orv::app
