// Lets one kind of dialog run modally and hands it to a script once it is up; other
// modal windows (message boxes) are left to the scripted hook.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/gui/GuiTestSupport.h"

namespace orv::test {

template <class Dialog>
class ModalScript : public wxModalDialogHook {
public:
    using Script = std::function<void(Dialog*)>;
    explicit ModalScript(Script script) : m_script(std::move(script)) { Register(); }
    ~ModalScript() override { Unregister(); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The titles of the dialogs the script was given, in order.
    std::vector<wxString> titles;
    int Runs() const { return int(titles.size()); }

protected:
    int Enter(wxDialog* dialog) override {
        auto* d = dynamic_cast<Dialog*>(dialog);
        if (!d) return wxID_NONE;
        titles.push_back(d->GetTitle());
        ModalHook().QueueAnswer(wxID_NONE);  // the scripted hook (asked next) lets it run
        d->CallAfter([this, d] {
            m_script(d);
            if (d->IsModal()) d->EndModal(wxID_CANCEL);  // never leave a test waiting
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    Script m_script;
};

}  // namespace orv::test
