/*
 * Gives a document a child frame with an empty scrolled window inside, and takes that frame down
 * again when the view closes.
 */
#include "app/view/LedraView.h"

#include "app/KavlinApp.h"
#include "app/frame/ChildFrame.h"
#include "app/frame/MainFrame.h"

namespace orv::app {

wxIMPLEMENT_DYNAMIC_CLASS(CLedraView, wxView);

bool CLedraView::OnCreate(wxDocument* doc, long flags) {
    if (!wxView::OnCreate(doc, flags)) return false;
    CKavlinApp* app = CKavlinApp::Get();
    CMainFrame* main = app ? app->GetMainFrame() : nullptr;
    // The child frame needs the main frame as its parent, so creation fails without one.
    if (!main) return false;
    auto* frame = new CChildFrame(doc, this, main, doc->GetUserReadableName(), CMainFrame::CreateMainMenuBar());
    m_window = new wxScrolledWindow(frame);
    SetFrame(frame);
    frame->Show(true);
    return true;
}

bool CLedraView::OnClose(bool deleteWindow) {
    if (!wxView::OnClose(deleteWindow)) return false;
    Activate(false);
    if (deleteWindow && GetFrame()) {
        GetFrame()->Destroy();
        // Destroy may be deferred, so the view drops its pointer at once.
        SetFrame(nullptr);
    }
    return true;
}

void CLedraView::OnDraw(wxDC*) {}

}  // namespace orv::app
