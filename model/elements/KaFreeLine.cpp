/*
 * Turns the line into a pure annotation that keeps the polyline and the placement steps of KaLine
 * but never attaches or overloads. The mode steers the rest: a corridor is drawn dashed and shows
 * its name and two values in a single label, while an arrowed line hides that label and gets an
 * open head at its last node. The mode must be set before PlaceLabels runs, because the label's
 * visibility is taken from it.
 */
#include "model/elements/KaFreeLine.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/Format.h"

#include <cmath>

namespace orv {

KaFreeLine::KaFreeLine(PowerSystem* owner, int id, const POINT* p, int mode)
    : KaLine(owner, id, p, 13) {
    // Any value other than kArrowed falls back to corridor mode.
    m_mode = mode == kArrowed ? kArrowed : kCorridor;
    m_labelCount = 1;
    const POINT at = p ? *p : POINT{};
    // The base constructor laid down the four line labels, as no override of this class can run
    // there; this call replaces them with one.
    KaFreeLine::PlaceLabels(&at);
}

KaFreeLine::KaFreeLine() {
    m_labelCount = 1;
    m_mode = kCorridor;
    m_listKind = kKindFreeLine;
    const POINT origin{};
    KaFreeLine::PlaceLabels(&origin);
}

KaFreeLine::~KaFreeLine() = default;

void KaFreeLine::PlaceLabels(const POINT* p) {
    const POINT at = p ? *p : POINT{};
    ClearLabels();
    AppendLabel(&at, m_mode == kCorridor ? 1 : 0);
    ApplyLabelFonts();
}

void KaFreeLine::SetName(const std::string& name) {
    KaElement::SetName(name);
    if (m_mode == kCorridor) {
        if (PrimitiveText* label = GetLabel(kNameLabel)) label->SetText(m_name);
    }
}

void KaFreeLine::RefreshLabels(const double* values) {
    if (m_mode != kCorridor) return;
    PrimitiveText* label = GetLabel(kNameLabel);
    if (!label) return;
    if (values) {
        // Only the first two values are read, and the line's data block is left untouched.
        label->SetText(Format("%s : %.3g/%.3g", m_name.c_str(), values[0] + 0.0, values[1] + 0.0));
    } else if (label->GetText().empty()) {
        // A loaded corridor (its label record carries no text) shows its name.
        label->SetText(m_name);
    }
}

int KaFreeLine::GetClassType() { return kKindFreeLine; }

bool KaFreeLine::EditProperties() {
    if (!m_owner) return false;
    return m_owner->RequestElementProperties(this, 0) == 1;
}

// OnPlacementEvent asks this after each press; with false the line goes on taking nodes until the
// double click.
bool KaFreeLine::AutoConnect() { return false; }

bool KaFreeLine::IsOverloaded() { return false; }

void KaFreeLine::DrawShape(Canvas* dc) {
    if (!dc) return;
    if (m_mode == kCorridor) {
        // The pen Draw selected (the element's, or blue while selected), dashed.
        Pen dashed = dc->GetPen();
        dashed.style = PS_DASH;
        const Pen previous = dc->SelectPen(dashed);
        m_polyline.Draw(dc, m_selected);
        dc->SelectPen(previous);
        return;
    }
    m_polyline.Draw(dc, m_selected);
    UpdateEndPoints();
    const POINT a = m_ends[0], b = m_ends[1];
    // Coinciding ends have no direction, and the division by length below would be by zero.
    if (a == b) return;
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double sx = dx / length, sy = dy / length;
    const double nx = sy, ny = -sx;
    // For a = (0,0) and b = (100,0) the head runs (92,-4), (100,0), (92,4).
    const POINT head[3] = {
        {RoundToNearest(b.x - 8 * sx + 4 * nx), RoundToNearest(b.y - 8 * sy + 4 * ny)},
        b,
        {RoundToNearest(b.x - 8 * sx - 4 * nx), RoundToNearest(b.y - 8 * sy - 4 * ny)},
    };
    dc->Polyline(head, 3);
}

void KaFreeLine::Serialize(Archive& ar) {
    KaLine::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteI32(m_mode);
    } else {
        // The value is checked in a local first, so an unknown mode throws without changing
        // m_mode.
        const std::int32_t mode = ar.ReadI32();
        if (mode != kArrowed && mode != kCorridor) throw ArchiveError("free line: unknown mode");
        m_mode = mode;
    }
}

}  // namespace orv
