// "Set Background Color": the colour of the diagram's background.
#pragma once

#include <cstdint>

#include "app/dialogs/PropertyDialog.h"
#include "platform/gdi/WinTypes.h"

namespace orv::app {

class CColourPicker;

// Created without a model element: the colour comes in through the constructor, and the caller
// takes both results from the public members after wxID_OK.
class CDlgBackgroundColor : public CPropertyDialog {
public:
    enum { IDC_COLOUR = 1049, IDC_SET_DEFAULT = 1103 };

    CDlgBackgroundColor(COLORREF colour, wxWindow* parent);

    COLORREF m_colour;
    CColourPicker* m_picker = nullptr;
    // An integer because DataExchange::Check works on 0 or 1.
    std::int32_t m_bSetDefault = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    wxCheckBox* m_setDefaultBox = nullptr;
};

}  // namespace orv::app
