// Acts on modal dialogs instead of showing them: each queued action receives the next
// dialog that opens (not yet initialised: call Initialise) and returns the code its
// ShowModal gives back. It stands in front of the scripted hook, so dialogs and message
// boxes without an action still go to the script.
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace orv::test {

class ModalActions : public wxModalDialogHook {
public:
    using Action = std::function<int(wxDialog*)>;
    ModalActions() { Register(); }
    ~ModalActions() override { Unregister(); }
    ModalActions(const ModalActions&) = delete;
    ModalActions& operator=(const ModalActions&) = delete;

    void Queue(Action action) { m_actions.push_back(std::move(action)); }
    bool AllUsed() const { return m_actions.empty(); }
    // Titles of the dialogs the actions answered, in order.
    const std::vector<wxString>& Titles() const { return m_titles; }

    // What showing the dialog does first: its initialisation (the data goes in).
    static void Initialise(wxDialog* dialog) { dialog->InitDialog(); }
    // The code a dialog that ends itself without a modal loop left.
    static int ResultOf(wxDialog* dialog) {
        return dialog->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

protected:
    int Enter(wxDialog* dialog) override {
        if (m_actions.empty()) return wxID_NONE;
        Action action = std::move(m_actions.front());
        m_actions.pop_front();
        m_titles.push_back(dialog->GetTitle());
        return action(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<Action> m_actions;
    std::vector<wxString> m_titles;
};

}  // namespace orv::test
