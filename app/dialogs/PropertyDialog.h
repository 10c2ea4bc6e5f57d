// The frame every element property dialog is built on: the element it edits, the data
// block and label flags taken when it opens, the exchange of its fields, ending the run,
// and the helpers that lay out its groups of labelled fields.
#pragma once

#include <cstdint>

#include "app/dialogs/ExchangeDialog.h"
#include "model/elements/IKaElement.h"

class wxBoxSizer;
class wxCheckBox;
class wxFlexGridSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

namespace orv::app {

class CPropertyDialog : public CExchangeDialog {
public:
    CPropertyDialog(wxWindow* parent, const wxString& caption, IKaElement* element);

    IKaElement* GetElement() const { return m_element; }

protected:
    // Opening: load the members from the element, show them, lock and enable.
    virtual void OnInitDialog() = 0;
    // OK: validate, write the element, end with wxID_OK.
    virtual void OnOK() = 0;

    // Takes the element's data block and label flags (both null for an element without).
    void TakeDataBlock();
    // The end of an OK that has written the data block: stores the label display flag,
    // redraws the labels, announces the change (when changed) and ends with wxID_OK.
    void FinishOk(std::int32_t display, bool changed);

public:
    // ---- layout ----
    // A titled group of fields on a window; its static box is the parent of the group's
    // controls.
    static wxStaticBoxSizer* NewGroup(wxWindow* window, const wxString& title);
    wxStaticBoxSizer* NewGroup(const wxString& title) { return NewGroup(this, title); }
    // Two columns, labels on the left.
    static wxFlexGridSizer* NewGrid();
    // A titled group holding a grid of labelled fields; box is the controls' parent.
    struct FieldGroup {
        wxStaticBoxSizer* group;
        wxWindow* box;
        wxFlexGridSizer* grid;
    };
    static FieldGroup NewFieldGroup(wxWindow* window, const wxString& title);
    FieldGroup NewFieldGroup(const wxString& title) { return NewFieldGroup(this, title); }
    // A labelled edit in a grid; the label written to *label when asked.
    static wxTextCtrl* AddEdit(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& caption,
                               bool readOnly = false, wxStaticText** label = nullptr);
    // A field whose value is only shown: drawn as read-only.
    static void ShowAsReadOnly(wxTextCtrl* edit);
    // A check box spanning both columns of a grid (or appended to a sizer).
    static wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, int id, const wxString& caption);

protected:
    // OK and Cancel below the content, then fit the dialog.
    void FinishLayout(wxSizer* content);

    IKaElement* m_element;
    double* m_data = nullptr;
    LabelFlags* m_flags = nullptr;

private:
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnOkButton(wxCommandEvent& event);
};

// Width of a number field in pixels (at least; a field grows to show kWidestNumber).
inline constexpr int kEditWidth = 130;
inline constexpr const char* kWidestNumber = "-8888.88888888888e-888";

}  // namespace orv::app
