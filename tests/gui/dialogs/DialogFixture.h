// A small network for the dialog tests (buses, devices and branches placed the way the
// editing state machine places them, a recording view that keeps the remote command
// texts) and helpers that drive a dialog's controls and read what it showed.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/dialogs/PropertyDialog.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "model/elements/KaVarCompensator.h"
#include "model/elements/KaVarReactorBank.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/RecordingViewHost.h"

namespace orv::test {

class DialogNetwork {
public:
    DialogNetwork() {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
        m_model->SetElementIdSource([this] { return ++m_nextNumber; });
        m_view.SetHandler([this](std::uint32_t code, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
            if (code == UM_REMOTE_SEND) m_commands.emplace_back(reinterpret_cast<const char*>(w), std::size_t(l));
            return 0;
        });
    }
    ~DialogNetwork() { m_model->Release(); }
    DialogNetwork(const DialogNetwork&) = delete;
    DialogNetwork& operator=(const DialogNetwork&) = delete;

    PowerSystem& Model() { return *m_model; }
    // The remote command texts sent so far.
    const std::vector<std::string>& Commands() const { return m_commands; }

    KaBus* AddBus(POINT p) {
        auto* bus = new KaBus(m_model, m_model->MakeUniqueElementId(1), &p);
        EXPECT_TRUE(m_model->AddElement(bus));
        return bus;
    }
    // A device of kind 3 to 9, 16 or 17 dropped at p (beside a bus bar it attaches).
    template <class T>
    T* Add(POINT p, int kind) {
        T* device;
        if constexpr (std::is_same_v<T, KaLoad>)
            device = new KaLoad(m_model, m_model->MakeUniqueElementId(kind), &p);
        else
            device = new T(m_model, m_model->MakeUniqueElementId(kind), &p, kind);
        EXPECT_TRUE(m_model->AddElement(device));
        return device;
    }
    // A branch of class T through two points (ends on a bus bar attach).
    template <class T>
    T* Draw(POINT from, POINT to) {
        auto* line = new T(m_model, m_model->MakeUniqueElementId(10), &from);
        m_model->AddElement(line);
        line->OnPlacementEvent(0, 0, &to);
        if (!line->GetPolyline().IsFinished()) line->OnPlacementEvent(3, 0, &to);
        return line;
    }
    KaFreeText* AddFreeText(POINT p) {
        auto* text = new KaFreeText(m_model, m_model->MakeUniqueElementId(15), &p);
        m_model->AddElement(text);
        return text;
    }

private:
    PowerSystem* m_model = nullptr;
    RecordingViewHost m_view;
    int m_nextNumber = 0;
    std::vector<std::string> m_commands;
};

// ---- driving a dialog ----

// Shows a dialog without a modal loop (which opens it) and keeps it until the test ends.
template <class D>
std::unique_ptr<D> Open(D* dialog) {
    ModalHook().Clear();
    dialog->Show();
    Pump(20);
    return std::unique_ptr<D>(dialog);
}

template <class T = wxWindow>
T* Ctrl(wxWindow* dialog, int id) {
    T* control = dynamic_cast<T*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

inline wxString Text(wxWindow* dialog, int id) { return Ctrl<wxTextCtrl>(dialog, id)->GetValue(); }
inline void Type(wxWindow* dialog, int id, const wxString& text) { Ctrl<wxTextCtrl>(dialog, id)->ChangeValue(text); }
inline bool Enabled(wxWindow* dialog, int id) { return Ctrl(dialog, id)->IsEnabled(); }
inline bool Shown(wxWindow* dialog, int id) { return Ctrl(dialog, id)->IsShown(); }
inline wxString Label(wxWindow* dialog, int id) { return Ctrl<wxStaticText>(dialog, id)->GetLabel(); }

// A click on a button as the user makes it.
inline void Click(wxWindow* dialog, int id) {
    wxWindow* button = Ctrl(dialog, id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    Pump(10);
}
inline void SetCheck(wxWindow* dialog, int id, bool on) {
    auto* box = Ctrl<wxCheckBox>(dialog, id);
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(event);
}
inline void Choose(wxWindow* dialog, int id, int index) {
    auto* list = Ctrl<wxChoice>(dialog, id);
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
}
inline void Select(wxWindow* dialog, int id) {
    auto* button = Ctrl<wxRadioButton>(dialog, id);
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(button);
    event.SetInt(1);
    button->ProcessWindowEvent(event);
}

// OK: true when the dialog ended with OK.
inline bool PressOk(wxDialog* dialog) {
    dialog->SetReturnCode(0);
    Click(dialog, wxID_OK);
    return dialog->GetReturnCode() == wxID_OK && !dialog->IsShown();
}
inline void PressCancel(wxDialog* dialog) { Click(dialog, wxID_CANCEL); }

// The message boxes shown since the dialog opened.
inline std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const ModalRecord& r : ModalHook().Records())
        if (!r.message.empty()) out.push_back(r.message.utf8_string());
    return out;
}

inline std::string LabelText(KaElement* e, std::size_t i) {
    PrimitiveText* label = e->GetLabel(i);
    return label ? label->GetText() : std::string("<none>");
}

// The failed field was given the focus: it is the field the exchange reported, and, while
// the dialog is the active window (other programs on the same display may take the
// focus), the window that has the focus.
inline bool HasFocus(app::CPropertyDialog* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    if (dialog->GetFailedField() != control) return false;
    if (!dialog->IsActive()) return true;
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == control) return true;
    return false;
}

}  // namespace orv::test
