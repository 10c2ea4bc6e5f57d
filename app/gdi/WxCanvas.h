// The Canvas of a wxWidgets device context: the model draws the diagram through it on
// the screen, into bitmaps and on paper.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>

#include "platform/gdi/Canvas.h"

namespace orv::app {

// Maps a logical font (Windows-1252 face name, height in pixels as the model stores it)
// to a wxFont.
wxFont FontFromLogFont(const LOGFONT& lf);
wxColour ColourFromColorref(COLORREF c);
COLORREF ColorrefFromColour(const wxColour& c);

class WxCanvas final : public Canvas {
public:
    // surface: the colour of what lies under the drawing (the window background); raster
    // operations other than copy are drawn as the colour they give on that surface.
    explicit WxCanvas(wxDC& dc, COLORREF surface = RGB(255, 255, 255));
    // Lines are drawn at least this wide (logical units): on a context scaled below one
    // device pixel a unit, so that thin lines do not vanish.
    void SetMinimumPenWidth(int width) { m_minimumPenWidth = width; }

protected:
    void DoLine(POINT from, POINT to) override;
    void DoPolyline(std::span<const POINT> points) override;
    void DoPolygon(std::span<const POINT> points) override;
    void DoRectangle(const RECT& box) override;
    void DoEllipse(const RECT& box) override;
    void DoArc(const RECT& box, POINT start, POINT end) override;
    void DoFillRect(const RECT& r, const Brush& brush) override;
    void DoTextOut(POINT reference, std::string_view text) override;
    SIZE DoGetTextExtent(const LOGFONT& font, std::string_view text) const override;
    TEXTMETRIC DoGetTextMetrics(const LOGFONT& font) const override;

private:
    COLORREF Effective(COLORREF c) const;  // colour after the raster operation
    bool Skipped() const;                   // R2_NOP draws nothing
    void Stroke(const std::vector<wxPoint>& path, bool closed);
    void FillShape(const std::vector<wxPoint>& outline);
    void ApplyBrush(const Brush& brush, bool backgroundPass);
    const wxFont& CachedFont(const LOGFONT& lf) const;

    wxDC& m_dc;
    COLORREF m_surface;
    mutable LOGFONT m_fontKey{};
    mutable wxFont m_font;
    mutable bool m_fontValid = false;
    int m_minimumPenWidth = 1;
};

}  // namespace orv::app
