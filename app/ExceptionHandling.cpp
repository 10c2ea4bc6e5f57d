// What happens to an exception that escapes an event handler: the user is told and the
// program goes on, so that unsaved work is not lost.
#include "app/KavlinApp.h"

#include "app/MessageBox.h"

namespace orv::app {
namespace {

constexpr const char* kCommandFailed = "Command failed.";
constexpr const char* kInternalError = "Internal application error.";

bool IsCommand(const wxEvent& event) {
    const wxEventType type = event.GetEventType();
    return type == wxEVT_MENU || type == wxEVT_BUTTON;  // menus, accelerators, toolbars, buttons
}

}  // namespace

void CKavlinApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const {
    try {
        wxApp::CallEventHandler(handler, functor, event);
    } catch (...) {
        ShowMessageBox(IsCommand(event) ? kCommandFailed : kInternalError);
    }
}

bool CKavlinApp::OnExceptionInMainLoop() {
    // anything that escaped outside a handler: the same message, and the loop goes on
    ShowMessageBox(kInternalError);
    return true;
}

}  // namespace orv::app
