// A button that shows a colour and opens a popup of 40 named colours, an "Automatic" box
// and a "More Colours..." box (the colour dialog) to choose another. The progress of a
// choice reaches the parent as picker events, in this order: DROPDOWN when the popup
// opens, CHANGED while the highlight moves, then CLOSEUP and OK (with CHANGED when the
// colour changed) or CLOSEUP and CANCEL.
#pragma once

#include <wx/control.h>
#include <wx/event.h>

#include "app/controls/ColourPopupGrid.h"
#include "platform/gdi/WinTypes.h"

namespace orv::app {

class CColourPickerPopup;
class DataExchange;

// A picker notification: the colour and which of the five it is (2025..2029); the id is
// the picker's.
class CColourPickerEvent : public wxCommandEvent {
public:
    CColourPickerEvent(wxEventType type = wxEVT_NULL, int id = 0, COLORREF colour = 0, int message = 0)
        : wxCommandEvent(type, id), m_colour(colour), m_message(message) {}
    COLORREF GetColour() const { return m_colour; }
    int GetMessage() const { return m_message; }
    wxEvent* Clone() const override { return new CColourPickerEvent(*this); }

private:
    COLORREF m_colour;
    int m_message;
};

wxDECLARE_EVENT(EVT_PICKER_CHANGED, CColourPickerEvent);
wxDECLARE_EVENT(EVT_PICKER_DROPDOWN, CColourPickerEvent);
wxDECLARE_EVENT(EVT_PICKER_CLOSEUP, CColourPickerEvent);
wxDECLARE_EVENT(EVT_PICKER_OK, CColourPickerEvent);
wxDECLARE_EVENT(EVT_PICKER_CANCEL, CColourPickerEvent);

class CColourPicker : public wxControl {
public:
    CColourPicker();
    // Creates the window and sizes it (the width given is the least it keeps).
    CColourPicker(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    ~CColourPicker() override;

    COLORREF GetColour() const { return m_crColour; }
    // Stores the colour and redraws at once.
    void SetColour(COLORREF colour);
    // The colour as drawn: the automatic colour is the button face.
    COLORREF GetShownColour() const;

    // Height and arrow from the system metrics; the width grows to hold two arrows.
    void SetWindowSize();

    // Opens the popup below the picker (what a click, Space, Enter or Alt+Down does).
    void OnClicked();
    CColourPickerPopup* GetPopup() const { return m_pPopup; }

    // From the popup: a colour accepted, the choice cancelled (with the opening colour),
    // the highlight changed. Each returns 1.
    long OnPickerOk(COLORREF colour);
    long OnPickerCancel(COLORREF colour);
    long OnPickerChanged(COLORREF colour);
    // The popup is gone (its window destroyed).
    void OnPopupDestroyed(CColourPickerPopup* popup);

    void SetLabel(const wxString& label) override;

    int m_bPopupOpen = 0;
    COLORREF m_crColour;
    COLORREF m_crCaption;
    RECT m_rcArrow{};
    wxString m_strAutoText = "Automatic";
    wxString m_strMoreText = "More Colours...";

protected:
    wxSize DoGetBestSize() const override;

private:
    void Init();
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void Notify(wxEventType type, int message, COLORREF colour);

    CColourPickerPopup* m_pPopup = nullptr;
    bool m_pressed = false;  // the left button went down on the picker
    int m_leastWidth = 0;
};

// Shows the value in the picker (save = false) or reads it back; what is read is the
// colour as shown, so the automatic colour arrives as the button face.
void DDX_ColourPicker(DataExchange& dx, CColourPicker* picker, COLORREF& value);

}  // namespace orv::app
