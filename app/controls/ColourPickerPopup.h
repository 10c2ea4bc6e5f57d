// The popup of a colour picker: a borderless window below (or above) the picker with the
// "Automatic" box, the 40 colour cells and the "More Colours..." box. It holds the mouse
// from its opening until a choice ends, takes the keys the picker passes on, reports to
// the picker only, and destroys itself after its last report.
#pragma once

#include <wx/font.h>
#include <wx/popupwin.h>

#include <functional>

#include "app/controls/ColourPopupGrid.h"

class wxActivateEvent;

namespace orv::app {

class CColourPicker;

class CColourPickerPopup : public wxPopupWindow, public CColourPopupGrid {
public:
    // Builds the popup at the screen point and opens it at once; IsOpen() tells whether
    // that worked.
    CColourPickerPopup(const wxPoint& at, COLORREF initial, CColourPicker* picker, const wxString& autoText,
                       const wxString& moreText);
    ~CColourPickerPopup() override;

    bool IsOpen() const { return m_open; }

    // Moves the highlight and tells the picker.
    void ChangeSelection(int cell);
    // Ends the choice with UM_PICKER_OK or UM_PICKER_CANCEL (OK on "More Colours..."
    // opens the colour dialog first); later calls do nothing.
    void EndSelection(int message);
    // A key from the picker (or the popup): true when the popup used it.
    bool OnKeyDown(int keyCode);
    // The picker goes away first.
    void DetachPicker() { m_pPicker = nullptr; }

    // Where a cell lies on the screen (tests and tooltips).
    wxRect GetCellScreenRect(int cell) const;

    // Stands in for the colour dialog of "More Colours..." (tests): receives the opening
    // colour and returns false for Cancel, or true with the chosen colour set.
    using ColourDialogHook = std::function<bool(COLORREF initial, COLORREF* chosen)>;
    static void SetColourDialogHook(ColourDialogHook hook);

private:
    bool Create(const wxPoint& at);
    void DrawCell(wxDC& dc, int cell);
    void RefreshCell(int cell);
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    void OnKey(wxKeyEvent& event);
    bool RunColourDialog();
    void UpdateToolTip(int cell);

    CColourPicker* m_pPicker;
    wxFont m_font;
    bool m_open = false;
    bool m_ending = false;
    int m_tipCell = kNoCell;
};

}  // namespace orv::app
