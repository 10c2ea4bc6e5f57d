// Three-dimensional edges in the system's button colours, for controls that draw
// themselves.
#pragma once

#include <wx/gdicmn.h>

class wxDC;

namespace orv::app {

enum class Edge3D {
    RaisedInner,  // one pixel: highlight top-left, shadow bottom-right
    SunkenOuter,  // one pixel: shadow top-left, highlight bottom-right
    Raised,       // two pixels, raised
    Sunken,       // two pixels, sunken
};

// Draws the edge inside the rectangle.
void DrawEdge3D(wxDC& dc, const wxRect& rect, Edge3D edge);

}  // namespace orv::app
