/*
 * Keeps a polyline as a list of nodes plus one floating point, which is the loose end of the
 * rubber band while the line is being edited. BeginEdit opens editing, TrackRubberBand moves the
 * floating point, AddNode fixes nodes, and Finish or EndEdit closes it. The bounds are a cached
 * rectangle over the fixed nodes, so code that changes nodes has to recompute them. Distance and
 * longest-segment queries look at fixed nodes alone, while drawing also shows the rubber band.
 */
#include "model/PrimitiveLine.h"

#include "model/Archive.h"
#include "model/INotifier.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Geometry.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace orv {

namespace {

// A segment must be longer than this (squared) to carry the flow arrow: 15 pixels or less
// is too short.
constexpr std::int64_t kShortestArrowSegment2 = 226;

// The count is made signed before 1 is subtracted, so an empty polyline reports "outside 0..-1"
// and not a huge unsigned number. Index 5 of 3 nodes reports "outside 0..2".
[[noreturn]] void ThrowBadIndex(int index, std::size_t count) {
    throw std::invalid_argument("PrimitiveLine: node index " + std::to_string(index) + " outside 0.." +
                                std::to_string(static_cast<long long>(count) - 1));
}

}  // namespace

PrimitiveLine::PrimitiveLine() = default;

// The pen is a copy of the width and colour at this moment; later SetWidth or SetColor calls do
// not reach it until this is called again.
void PrimitiveLine::CreatePen() {
    m_pen = Pen::Solid(m_width, m_color);
    m_hasPen = true;
}

POINT PrimitiveLine::GetNode(int index) const {
    // Tested first, so while editing index 1 hides a stored node 1.
    if (index == 1 && !m_finished)
        return m_floating;
    // With no nodes, -1 falls through to the range check and throws.
    if (index == -1 && !m_nodes.empty())
        return m_nodes.back();
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
        ThrowBadIndex(index, m_nodes.size());
    return m_nodes[static_cast<std::size_t>(index)];
}

void PrimitiveLine::SetNode(const POINT* p, int index) {
    if (p == nullptr)
        return;
    if (m_nodes.empty()) {
        m_nodes.push_back(*p);
        return;
    }
    // The list is not empty here, so -1 always becomes a valid index.
    if (index == -1)
        index = GetNodeCount() - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
        ThrowBadIndex(index, m_nodes.size());
    m_nodes[static_cast<std::size_t>(index)] = *p;
    RecalcBounds();
}

void PrimitiveLine::AddNode(const POINT* p, int index) {
    if (p == nullptr)
        return;
    if (index == -1)
        m_nodes.push_back(*p);
    else
        Notify("PrimitiveLine::AddNode not finished");
    RecalcBounds();
    m_floating = *p;
}

void PrimitiveLine::BeginEdit() {
    if (!m_finished)
        return;
    m_finished = false;
    if (!m_nodes.empty())
        m_floating = m_nodes.back();
}

bool PrimitiveLine::TrackRubberBand(const POINT* p, RECT* area) {
    if (m_finished || p == nullptr) {
        if (area != nullptr)
            *area = m_bounds;
        return true;
    }
    // With no node yet, the old floating point stands in as the anchor of the band.
    const POINT last = m_nodes.empty() ? m_floating : m_nodes.back();
    if (area != nullptr) {
        // The area covers both the old band and the new one, so repainting it erases the first and
        // shows the second. Anchor (0, 0), old point (10, 5) and new point (4, 12) give (0, 0, 10,
        // 12).
        area->left = std::min({last.x, m_floating.x, p->x});
        area->top = std::min({last.y, m_floating.y, p->y});
        area->right = std::max({last.x, m_floating.x, p->x});
        area->bottom = std::max({last.y, m_floating.y, p->y});
    }
    // Must follow the area computation, which still needs the old floating point.
    m_floating = *p;
    return true;
}

void PrimitiveLine::Finish(const POINT* last) {
    if (last != nullptr) {
        m_nodes.push_back(*last);
        RecalcBounds();
        m_floating = *last;
    } else if (!m_nodes.empty()) {
        m_floating = m_nodes.back();
    }
    m_finished = true;
}

void PrimitiveLine::EndEdit(bool keepFloating) {
    if (keepFloating) {
        m_nodes.push_back(m_floating);
        RecalcBounds();
    }
    m_finished = true;
}

void PrimitiveLine::RecalcBounds() {
    if (m_nodes.empty())
        return;
    const POINT& first = m_nodes.front();
    // Restarting from the first node, not from the old bounds, lets the rectangle shrink when a
    // node moves inward.
    m_bounds = RECT{first.x, first.y, first.x, first.y};
    for (const POINT& n : m_nodes) {
        m_bounds.left = std::min(m_bounds.left, n.x);
        m_bounds.top = std::min(m_bounds.top, n.y);
        m_bounds.right = std::max(m_bounds.right, n.x);
        m_bounds.bottom = std::max(m_bounds.bottom, n.y);
    }
}

void PrimitiveLine::Draw(Canvas* dc, bool showNodes) const {
    if (dc == nullptr || m_nodes.empty())
        return;
    dc->MoveTo(m_nodes.front());
    for (std::size_t i = 1; i < m_nodes.size(); ++i)
        dc->LineTo(m_nodes[i]);
    if (showNodes) {
        for (const POINT& n : m_nodes)
            dc->Rectangle(WrapSub(n.x, 2), WrapSub(n.y, 2), WrapAdd(n.x, 2), WrapAdd(n.y, 2));
    }
    if (!m_finished) {
        dc->MoveTo(m_nodes.back());
        dc->LineTo(m_floating);
    }
}

std::int64_t PrimitiveLine::SegmentDistance(const POINT* a, const POINT* b, const POINT* p, POINT* nearest) {
    if (a == nullptr || b == nullptr || p == nullptr)
        return std::numeric_limits<std::int64_t>::max();
    return SegmentDistanceSquared(*a, *b, *p, nearest, NearestRounding::TowardZero);
}

std::int64_t PrimitiveLine::DistanceTo(const POINT* p, POINT* nearest) const {
    if (p == nullptr || m_nodes.empty())
        return std::numeric_limits<std::int64_t>::max();
    if (m_nodes.size() == 1) {
        if (nearest != nullptr)
            *nearest = m_nodes.front();
        return DistanceSquared(*p, m_nodes.front());
    }
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    POINT bestPoint = m_nodes.front();
    for (std::size_t i = 1; i < m_nodes.size(); ++i) {
        POINT candidate{};
        const std::int64_t d = SegmentDistance(&m_nodes[i - 1], &m_nodes[i], p, &candidate);
        // The first segment is taken unconditionally, so bestPoint always comes from a real
        // segment. The strict comparison keeps the earlier segment on a tie.
        if (i == 1 || d < best) {
            best = d;
            bestPoint = candidate;
        }
    }
    if (nearest != nullptr)
        *nearest = bestPoint;
    return best;
}

bool PrimitiveLine::GetLongestSegment(POINT* from, POINT* to) const {
    if (m_nodes.size() < 2)
        return false;
    std::size_t longest = 1;
    // Starts below any squared length, so even a zero-length first segment is accepted as a
    // candidate.
    std::int64_t longest2 = -1;
    for (std::size_t i = 1; i < m_nodes.size(); ++i) {
        const std::int64_t len2 = DistanceSquared(m_nodes[i - 1], m_nodes[i]);
        if (len2 > longest2) {
            longest2 = len2;
            longest = i;
        }
    }
    // Compares squared lengths to stay in integers: (15, 0) gives 225 and is refused, (15, 1)
    // gives 226 and passes.
    if (longest2 < kShortestArrowSegment2)
        return false;
    if (from != nullptr)
        *from = m_nodes[longest - 1];
    if (to != nullptr)
        *to = m_nodes[longest];
    return true;
}

void PrimitiveLine::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        // The loading branch reads these fields in exactly this order; a change here must be
        // mirrored there.
        ar.WritePointArray(m_nodes);
        ar.WriteByte(m_width);
        ar.WritePoint(m_floating);
        ar.WriteRect(m_bounds);
        ar.WriteColor(m_color);
        ar.WriteColor(m_pen.color);
        ar.WriteI32(m_pen.style);
        // The pen width is stored as the x of a point whose y is 0, and loading takes back x
        // alone.
        ar.WritePoint(POINT{m_pen.width, 0});
        return;
    }
    // Read everything before changing anything, so a short record leaves the line as it was.
    std::vector<POINT> nodes = ar.ReadPointArray();
    const std::uint8_t width = ar.ReadByte();
    const POINT floating = ar.ReadPoint();
    const RECT bounds = ar.ReadRect();
    const COLORREF color = ar.ReadColor();
    Pen pen;
    pen.color = ar.ReadColor();
    pen.style = ar.ReadI32();
    pen.width = ar.ReadPoint().x;

    m_nodes = std::move(nodes);
    m_width = width;
    m_floating = floating;
    m_bounds = bounds;
    m_color = color;
    m_pen = pen;
    // The record always carries pen fields, so a loaded line counts as having a pen even if
    // CreatePen was never called on the stored one.
    m_hasPen = true;
    m_finished = true;
}

}  // namespace orv
