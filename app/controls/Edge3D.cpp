#include "app/controls/Edge3D.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace orv::app {
namespace {

// One pixel frame: topLeft colour on the top and left sides, bottomRight on the others.
void Frame(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight) {
    if (r.width <= 0 || r.height <= 0) return;
    const int right = r.x + r.width - 1;
    const int bottom = r.y + r.height - 1;
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(r.x, bottom, r.x, r.y);
    dc.DrawLine(r.x, r.y, right, r.y);
    dc.SetPen(wxPen(bottomRight));
    dc.DrawLine(right, r.y, right, bottom);
    dc.DrawLine(right, bottom, r.x - 1, bottom);
}

wxColour Sys(wxSystemColour c) { return wxSystemSettings::GetColour(c); }

int Luminance(const wxColour& c) { return (299 * c.Red() + 587 * c.Green() + 114 * c.Blue()) / 1000; }

// The shadow colour, or the face darkened where the theme's shadow hardly differs from it.
wxColour Shadow() {
    const wxColour face = Sys(wxSYS_COLOUR_3DFACE);
    const wxColour shadow = Sys(wxSYS_COLOUR_3DSHADOW);
    return Luminance(face) - Luminance(shadow) >= 64 ? shadow : face.ChangeLightness(60);
}

}  // namespace

void DrawEdge3D(wxDC& dc, const wxRect& rect, Edge3D edge) {
    const wxPen oldPen = dc.GetPen();
    switch (edge) {
    case Edge3D::SunkenOuter:
        Frame(dc, rect, Shadow(), Sys(wxSYS_COLOUR_3DHIGHLIGHT));
        break;
    case Edge3D::Raised:
        Frame(dc, rect, Sys(wxSYS_COLOUR_3DLIGHT), Sys(wxSYS_COLOUR_3DDKSHADOW));
        Frame(dc, rect.Deflate(1, 1), Sys(wxSYS_COLOUR_3DHIGHLIGHT), Shadow());
        break;
    case Edge3D::Sunken:
        Frame(dc, rect, Shadow(), Sys(wxSYS_COLOUR_3DHIGHLIGHT));
        Frame(dc, rect.Deflate(1, 1), Sys(wxSYS_COLOUR_3DDKSHADOW), Sys(wxSYS_COLOUR_3DLIGHT));
        break;
    case Edge3D::Hot:
        Frame(dc, rect, Sys(wxSYS_COLOUR_HIGHLIGHT), Sys(wxSYS_COLOUR_HIGHLIGHT));
        break;
    }
    dc.SetPen(oldPen);
}

}  // namespace orv::app
