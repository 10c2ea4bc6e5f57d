// The scroll bars of a window that scrolls by itself, set only when something changed:
// setting a bar resizes the window, whose size handler would set the bars again.
#pragma once

class wxWindow;

namespace orv::app {

class CScrollBars {
public:
    explicit CScrollBars(wxWindow* window) : m_window(window) {}

    // Position, visible part and whole range of the bar of an orientation (wxVERTICAL or
    // wxHORIZONTAL); a range not above the visible part hides the bar.
    void Set(int orientation, int pos, int thumb, int range);
    void SetPos(int orientation, int pos);
    // Sets the bar again even when nothing changed (after the user dragged it somewhere
    // the owner did not follow).
    void Reset(int orientation);

private:
    struct Bar {
        int pos = -1, thumb = -1, range = -1;
    };
    Bar& Of(int orientation);

    wxWindow* m_window;
    Bar m_horizontal, m_vertical;
};

}  // namespace orv::app
