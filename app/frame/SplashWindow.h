// The splash picture shown over the main frame at start: it goes away after 750 ms or
// at the first key or mouse-button press anywhere in the program, which it swallows.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace orv::app {

class CSplashWindow : public wxFrame {
public:
    static void EnableSplashScreen(bool enable);
    static bool IsSplashScreenEnabled();
    // Shows the splash over the parent unless it is disabled or already showing.
    static void ShowSplashScreen(wxWindow* parent);
    // Called by the application for every event first: a key or button press while the
    // splash shows hides it and is consumed (true).
    static bool PreTranslateAppMessage(const wxEvent& event);
    // The splash window now showing, or null.
    static CSplashWindow* Current();
    // Hides and destroys the splash window.
    static void HideSplashScreen();

    static constexpr int kTimeoutMs = 750;

private:
    CSplashWindow(wxWindow* parent, const wxBitmap& bitmap);
    ~CSplashWindow() override;
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxBitmap m_bitmap;
    wxTimer m_timer;
    static bool s_enabled;
    static CSplashWindow* s_window;
};

}  // namespace orv::app
