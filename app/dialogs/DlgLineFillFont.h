// "Line, Fill  And Font Properties": the line or fill colour, the line width and the
// label fonts with their colours, of one element or of the defaults for new elements.
// The fonts are edited in working copies; the caller's list changes only on OK.
#pragma once

#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

#include "app/dialogs/PropertyDialog.h"
#include "model/elements/FontSetting.h"

class wxButton;
class wxChoice;
class wxSpinButton;
class wxSpinEvent;

namespace orv::app {

class CColourPicker;
class CEditEx;

class CDlgLineFillFont : public CPropertyDialog {
public:
    enum {
        IDC_COLOUR = 1045, IDC_ITEM = 1046, IDC_SAMPLE = 1047, IDC_SELECT_FONT = 1048, IDC_SET_DEFAULT = 1103,
        IDC_LINE_WIDTH = 1130, IDC_WIDTH_SPIN = 1145,
    };

    // names: one per font entry, in alphabetical order; the first min(names, fonts)
    // entries are edited.
    CDlgLineFillFont(FontSettingList* fonts, const wxArrayString& names, COLORREF lineColour, wxWindow* parent);

    COLORREF m_lineColour;
    FontSettingList* m_pFonts;
    const wxArrayString* m_pNames;
    int m_nCount;
    std::vector<LOGFONT> m_workFonts;
    std::vector<COLORREF> m_workColours;
    std::int32_t m_bSetDefault = 0;
    std::int32_t m_nLineWidth = 0;  // 1 to 4; the caller sets it, 0 shows 1

    wxChoice* m_comboItem = nullptr;
    CColourPicker* m_colourPicker = nullptr;
    CEditEx* m_sample = nullptr;
    wxSpinButton* m_spinWidth = nullptr;
    wxTextCtrl* m_editWidth = nullptr;

    void OnSelChangeItem();
    void OnSelectFont();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    // The font entry of the selected item, -1 for none.
    int SelectedEntry() const;
    void OnSpin(wxSpinEvent& event);
    void OnWidthTyped();

    wxCheckBox* m_setDefaultBox = nullptr;
};

}  // namespace orv::app
