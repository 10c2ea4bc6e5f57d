// Integer geometry of the diagram: squared distances in 64-bit, nearest points on segments,
// rounding, and the arc rule of the device context shared by every Canvas implementation.
#pragma once

#include <cstdint>

#include "platform/gdi/WinTypes.h"

namespace orv {

// |a - b|^2 in 64-bit. Saturates at INT64_MAX for points at opposite ends of the 32-bit range.
std::int64_t DistanceSquared(POINT a, POINT b);

// Nearest integer with exact halves going down: floor(v) + 1 when v - floor(v) > 0.5, else
// floor(v); 2.5 gives 2, -2.5 gives -3. Clamped to the 32-bit range; NaN gives 0.
std::int32_t RoundToNearest(double v);

// How the nearest point on a segment is made integral.
enum class NearestRounding {
    // nearest = a + RoundToNearest(d * t), per coordinate (the elements' rule).
    HalfDown,
    // nearest = trunc(a + d * t), toward zero, per coordinate (the polyline's rule).
    TowardZero,
};

// Squared distance from p to the segment a-b, with the nearest point written when asked for:
//   d = b - a, len2 = |d|^2; len2 == 0: nearest = a;
//   t = ((p - a) . d) / len2 in floating point, rounded to single precision;
//   t <= 0: nearest = a; t >= 1: nearest = b; otherwise a + d * t made integral by the rule.
// The result is |p - nearest|^2 in 64-bit (see DistanceSquared).
std::int64_t SegmentDistanceSquared(POINT a, POINT b, POINT p, POINT* nearest,
                                    NearestRounding rounding);

// ---- arcs ----------------------------------------------------------------------------------

// An arc of the ellipse inscribed in a box, resolved by the device context's rule: the arc
// starts where the ray from the centre through the start point meets the ellipse and runs
// counter-clockwise (as seen on the screen, y down) to where the ray through the end point
// meets it. Equal rays (or a point at the centre for both) give the whole ellipse.
struct ArcShape {
    double cx = 0, cy = 0;            // centre
    double rx = 0, ry = 0;            // radii (>= 0)
    double startX = 0, startY = 0;    // first point on the ellipse
    double endX = 0, endY = 0;        // last point on the ellipse
    double startAngle = 0;            // parametric angle of the start, radians, y up
    double sweep = 0;                 // counter-clockwise extent, radians, in (0, 2*pi]
    bool fullEllipse = false;         // sweep is the whole turn
};

// Resolves an arc on the ellipse with centre (cx, cy) and radii (rx, ry) from the two ray
// points (sx, sy) and (ex, ey). All values in the same continuous coordinates.
ArcShape ResolveArc(double cx, double cy, double rx, double ry, double sx, double sy, double ex,
                    double ey);

// The point of that ellipse at a parametric angle (radians, y up, counter-clockwise).
void EllipsePoint(const ArcShape& arc, double angle, double* x, double* y);

}  // namespace orv
