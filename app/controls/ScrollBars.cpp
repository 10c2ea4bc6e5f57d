/*
 * Keeps the last position, thumb and range for each orientation, so that Set can drop a repeated
 * call and Reset can replay the stored values.
 */
#include "app/controls/ScrollBars.h"

#include <wx/window.h>

namespace orv::app {

CScrollBars::Bar& CScrollBars::Of(int orientation) { return orientation == wxVERTICAL ? m_vertical : m_horizontal; }

void CScrollBars::Set(int orientation, int pos, int thumb, int range) {
    Bar& bar = Of(orientation);
    if (bar.pos == pos && bar.thumb == thumb && bar.range == range) return;
    // Stored before the window is told, so a nested call with the same values returns above.
    bar = {pos, thumb, range};
    m_window->SetScrollbar(orientation, pos, thumb, range);
}

void CScrollBars::SetPos(int orientation, int pos) {
    const Bar& bar = Of(orientation);
    Set(orientation, pos, bar.thumb, bar.range);
}

void CScrollBars::Reset(int orientation) {
    const Bar& bar = Of(orientation);
    m_window->SetScrollbar(orientation, bar.pos, bar.thumb, bar.range);
}

}  // namespace orv::app
