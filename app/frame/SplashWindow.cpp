/*
 * Shows a borderless picture window over the frame and takes it down on a timeout or on the first
 * key or button press. One static pointer holds the live window: showing sets it, and both the
 * timer and the event hook end in HideSplashScreen, which clears it. The splash has to be enabled
 * before it is asked for, since the flag starts false.
 */
#include "app/frame/SplashWindow.h"

#include <wx/app.h>
#include <wx/dcclient.h>

#include "app/art/Artwork.h"

namespace orv::app {

bool CSplashWindow::s_enabled = false;
CSplashWindow* CSplashWindow::s_window = nullptr;

void CSplashWindow::EnableSplashScreen(bool enable) { s_enabled = enable; }

bool CSplashWindow::IsSplashScreenEnabled() { return s_enabled; }

CSplashWindow* CSplashWindow::Current() { return s_window; }

void CSplashWindow::ShowSplashScreen(wxWindow* parent) {
    if (!s_enabled || s_window) return;
    const wxBitmap bitmap = art::SplashBitmap();
    if (!bitmap.IsOk()) return;  // no picture, no splash
    s_window = new CSplashWindow(parent, bitmap);
    s_window->Show();
    // Paints at once instead of waiting for the event loop to deliver a paint event.
    s_window->Update();
}

CSplashWindow::CSplashWindow(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), bitmap.GetSize(),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxSTAY_ON_TOP),
      m_bitmap(bitmap),
      m_timer(this) {
    SetSize(bitmap.GetSize());  // borderless: the window is the picture
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(*wxSTANDARD_CURSOR);
    CentreOnParent();
    Bind(wxEVT_PAINT, &CSplashWindow::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashWindow::OnTimer, this);
    m_timer.StartOnce(kTimeoutMs);
}

CSplashWindow::~CSplashWindow() {
    m_timer.Stop();
    // wxWidgets deletes a destroyed frame later, at idle time, so s_window may by then be null or
    // name a newer splash, which must stay.
    if (s_window == this) s_window = nullptr;
}

void CSplashWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0, false);
}

void CSplashWindow::OnTimer(wxTimerEvent&) { HideSplashScreen(); }

void CSplashWindow::HideSplashScreen() {
    CSplashWindow* window = s_window;
    if (!window) return;
    // Cleared before the teardown, so a call arriving during Hide or Destroy finds null and
    // returns.
    s_window = nullptr;
    window->m_timer.Stop();
    window->Hide();
    window->Destroy();
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) top->Update();
}

bool CSplashWindow::PreTranslateAppMessage(const wxEvent& event) {
    if (!s_window) return false;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK || type == wxEVT_LEFT_DOWN ||
        type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_LEFT_DCLICK ||
        type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK) {
        HideSplashScreen();
        return true;
    }
    return false;
}

}  // namespace orv::app
