// The polyline of a line element: laid down node by node with a rubber band that follows
// the mouse, drawn, hit-tested and stored in the element's record.
#pragma once

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WinTypes.h"

#include <cstdint>
#include <vector>

namespace orv {

class Archive;
class Canvas;

// Point arguments are pointers as elsewhere in the model; a null point does nothing
// (a null result pointer is simply not written).
class PrimitiveLine {
public:
    // No nodes, finished, black, width 0, no pen yet, bounds (0, 0, 0, 0).
    PrimitiveLine();

    // Makes the primitive's pen: solid, of the current width and colour.
    void CreatePen();
    // The primitive's own pen (Draw uses whatever pen the canvas holds).
    const Pen& GetPen() const { return m_pen; }
    bool HasPen() const { return m_hasPen; }

    std::uint8_t GetWidth() const { return m_width; }
    void SetWidth(std::uint8_t width) { m_width = width; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

    // The smallest rectangle holding all nodes (right and bottom are node coordinates).
    const RECT* GetBounds() const { return &m_bounds; }
    bool IsFinished() const { return m_finished; }
    POINT GetFloatingPoint() const { return m_floating; }

    int GetNodeCount() const { return static_cast<int>(m_nodes.size()); }
    const std::vector<POINT>& GetNodes() const { return m_nodes; }

    // Index 1 while editing gives the floating point; -1 gives the last node; otherwise
    // 0 .. count - 1. Any other index throws std::invalid_argument.
    POINT GetNode(int index) const;
    // Without nodes: creates node 0 := p whatever the index, bounds untouched. Otherwise
    // index -1 is the last node; node[index] := p and the bounds are recomputed. An index
    // outside the polyline throws std::invalid_argument and changes nothing.
    void SetNode(const POINT* p, int index);
    // Appends p (only index -1 is supported; another index shows a message and appends
    // nothing). Either way the bounds are recomputed and the floating point becomes p.
    void AddNode(const POINT* p, int index = -1);

    // Starts laying down nodes: the floating point goes to the last node.
    void BeginEdit();
    // While editing: area := the rectangle of the last node, the old floating point and
    // p; the floating point becomes p. When finished: area := bounds. Always true.
    bool TrackRubberBand(const POINT* p, RECT* area);
    // Ends editing; with a point it is appended first, without one the floating point
    // goes back to the last node.
    void Finish(const POINT* last);
    // Ends editing; with keepFloating the floating point is appended as the last node.
    void EndEdit(bool keepFloating);
    void RecalcBounds();

    // The polyline with the canvas's current pen; node squares with showNodes; while
    // editing, the rubber band from the last node to the floating point.
    void Draw(Canvas* dc, bool showNodes) const;

    // Squared distance from p to the segment a-b (64-bit); nearest gets the nearest
    // point, its coordinates truncated toward zero.
    static std::int64_t SegmentDistance(const POINT* a, const POINT* b, const POINT* p, POINT* nearest);
    // The smallest segment distance over the polyline; nearest is the nearest point of the
    // first segment reaching it. One node: the distance to it; none: INT64_MAX.
    std::int64_t DistanceTo(const POINT* p, POINT* nearest) const;
    // The first strictly longest segment when it is longer than 15 pixels.
    bool GetLongestSegment(POINT* from, POINT* to) const;

    // The stored record: nodes, width, floating point, bounds, colour, then the pen's
    // colour, style and width. Loading leaves the polyline finished.
    void Serialize(Archive& ar);

private:
    std::vector<POINT> m_nodes;
    POINT m_floating{};
    bool m_finished = true;
    Pen m_pen{};
    bool m_hasPen = false;
    COLORREF m_color = 0;
    std::uint8_t m_width = 0;
    RECT m_bounds{};
};

}  // namespace orv
