// The font dialog of the format dialogs: face, style and size with the effects
// (strike-out, underline, colour) and a sample. It edits a logical font and writes back
// only what the user changed.
#pragma once

#include "app/dialogs/FontChoice.h"
#include "app/dialogs/PropertyDialog.h"
#include "platform/gdi/WinTypes.h"

class wxListBox;
class wxPanel;

namespace orv::app {

class CColourPicker;

class CDlgFont : public CPropertyDialog {
public:
    enum {
        IDC_FACE_EDIT = 1152, IDC_FACE_LIST = 1136, IDC_STYLE_LIST = 1137, IDC_SIZE_EDIT = 1154,
        IDC_STYLE_EDIT = 1153, IDC_SIZE_LIST = 1138, IDC_STRIKEOUT = 1040, IDC_UNDERLINE = 1041, IDC_COLOUR = 1139,
        IDC_SAMPLE = 1092,
    };

    CDlgFont(wxWindow* parent, const LOGFONT& font, COLORREF colour);

    // The font and colour as chosen (after OK).
    const LOGFONT& GetLogFont() const { return m_logFont; }
    COLORREF GetColour() const { return m_colour; }
    // The font the sample shows now.
    LOGFONT GetSampleFont() const;

    static constexpr const char* kSampleText = "AaBbYyZz";
    static constexpr const char* kNoSuchFace = "There is no font with that name.\nChoose a font from the list of fonts.";
    static constexpr int kMaxPoints = 720;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    // The choice as the controls show it (the size as typed, when it is a number).
    FontChoice CurrentChoice() const;
    void ShowChoice();
    void OnFaceTyped();
    void OnSizeTyped();
    void RefreshSample();

    LOGFONT m_logFont;
    COLORREF m_colour;
    FontChoice m_opened;
    FontChoice m_choice;
    std::int32_t m_points = 0;

    wxTextCtrl* m_faceEdit = nullptr;
    wxListBox* m_faceList = nullptr;
    wxTextCtrl* m_styleEdit = nullptr;
    wxListBox* m_styleList = nullptr;
    wxTextCtrl* m_sizeEdit = nullptr;
    wxListBox* m_sizeList = nullptr;
    wxCheckBox* m_strikeOut = nullptr;
    wxCheckBox* m_underline = nullptr;
    CColourPicker* m_picker = nullptr;
    wxPanel* m_sample = nullptr;
};

}  // namespace orv::app
