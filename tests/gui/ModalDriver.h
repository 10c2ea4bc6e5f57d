// Drives modal dialogs of the program as a user would: while it lives, every modal dialog
// that opens goes to the handler first, which may work its controls and end it (the
// dialog is initialised and shown without a modal loop) and returns its result, or
// wxID_NONE to leave the dialog to the scripted answers of ModalHook().
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>

#include "tests/gui/GuiTestSupport.h"

namespace orv::test {

class ModalDriver : public wxModalDialogHook {
public:
    using Handler = std::function<int(wxDialog* dialog)>;

    explicit ModalDriver(Handler handler) : m_handler(std::move(handler)) { Register(); }
    ~ModalDriver() override { Unregister(); }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Opens a dialog for the handler: shown (which initialises it), not modal.
    static void Open(wxDialog* dialog) {
        dialog->Show();
        Pump(20);
    }
    // The result of a dialog the handler has ended (or cancelled when it is still shown).
    static int Result(wxDialog* dialog) {
        if (dialog->IsShown()) {
            dialog->Hide();
            return wxID_CANCEL;
        }
        return dialog->GetReturnCode();
    }

protected:
    int Enter(wxDialog* dialog) override { return m_handler ? m_handler(dialog) : int(wxID_NONE); }
    void Exit(wxDialog*) override {}

private:
    Handler m_handler;
};

}  // namespace orv::test
