// Three-dimensional edges in the system's button colours, for controls that draw
// themselves.
#pragma once

#include <wx/gdicmn.h>

class wxDC;

namespace orv::app {

enum class Edge3D {
    SunkenOuter,  // one pixel: shadow top-left, highlight bottom-right
    Raised,       // two pixels, raised
    Sunken,       // two pixels, sunken
    Hot,          // the raised inner edge of a highlighted cell, in the selection colour
};

// Draws the edge inside the rectangle. A flat desktop theme gives shadows close to the
// face colour; they are darkened until the edge shows.
void DrawEdge3D(wxDC& dc, const wxRect& rect, Edge3D edge);

}  // namespace orv::app
