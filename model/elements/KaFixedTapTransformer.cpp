/*
 * Puts a two-circle symbol on the first segment of a line and a ratio label beside it.
 * ComputeSymbolCentres derives both centres from that segment and the stored fraction; DrawShape
 * and PlaceRatioLabel call it and keep the result in m_circle1 and m_circle2. Label refresh,
 * attachment, drawing and the record run the KaLine step first and then add the transformer's
 * part.
 */
#include "model/elements/KaFixedTapTransformer.h"
#include "model/ElementKind.h"

#include "model/Archive.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaLineGeometry.h"
#include "platform/gdi/Canvas.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstdlib>

namespace orv {

using line_detail::Midpoint;

KaFixedTapTransformer::KaFixedTapTransformer(PowerSystem* owner, int id, const POINT* p)
    : KaLine(owner, id, p, 10) {
    const POINT at = p ? *p : POINT{};
    // SerializeLabels handles exactly m_labelCount labels, so the count must cover the fifth label
    // added next.
    m_labelCount = kTransformerLabelCount;
    AddLabel(&at);
    // The base constructor applied the fonts before the ratio label existed, so they are applied
    // again.
    ApplyLabelFonts();
}

KaFixedTapTransformer::KaFixedTapTransformer() {
    const POINT origin{};
    m_labelCount = kTransformerLabelCount;
    AddLabel(&origin);
}

KaFixedTapTransformer::~KaFixedTapTransformer() = default;

int KaFixedTapTransformer::GetType(bool exact) { return exact ? GetClassType() : kKindLine; }

int KaFixedTapTransformer::GetClassType() { return kKindFixedTapTransformer; }

int KaFixedTapTransformer::GetTransformerKind() { return kFixedTapTransformer; }

void KaFixedTapTransformer::RefreshLabels(const double* values) {
    KaLine::RefreshLabels(values);
    double first = m_data[kTapFrom], second = m_data[kTapTo];
    // Read the taps in drawing order: swapped when the first segment runs leftward and is at
    // least as wide as it is tall.
    POINT n0, n1;
    if (GetFirstSegment(&n0, &n1)) {
        const double dx = static_cast<double>(n1.x) - n0.x;
        const double dy = static_cast<double>(n1.y) - n0.y;
        // From (100,0) to (0,40) dx is -100 and dy 40, so the taps swap; from (100,0) to (0,140)
        // they stay.
        if (n1.x < n0.x && std::fabs(dx) >= std::fabs(dy)) std::swap(first, second);
    }
    // Adding 0.0 turns a negative zero into plain zero, so the label never reads "-0".
    if (PrimitiveText* label = GetLabel(kRatioLabel))
        label->SetText(Format("n=%.3g/%.3g", first + 0.0, second + 0.0));
}

bool KaFixedTapTransformer::IsOverloaded() {
    const double level = m_data[kNotification];
    // The negated comparison also treats a NaN level as no level set.
    if (!(level > 0) || m_inService == 0) return false;
    return GetMaxApparentPower() > level;
}

bool KaFixedTapTransformer::AutoConnect() {
    if (!KaLine::AutoConnect()) return false;
    PlaceRatioLabel();
    return true;
}

void KaFixedTapTransformer::PlaceRatioLabel() {
    POINT c1, c2;
    // When the segment is too short for a symbol, the label is placed from the centres kept
    // earlier.
    if (ComputeSymbolCentres(&c1, &c2)) {
        m_circle1 = c1;
        m_circle2 = c2;
    }
    const POINT mid = Midpoint(m_circle1, m_circle2);
    // Centres (30,0) and (40,0) have their middle at (35,0), which gives x = 35 - 5 + 11 = 41 and
    // y = 0 + 0 - 11 = -11.
    const std::int64_t x = std::int64_t{mid.x} - std::llabs(std::int64_t{m_circle2.x} - mid.x) + 11;
    const std::int64_t y = std::int64_t{mid.y} + std::llabs(std::int64_t{m_circle2.y} - mid.y) - 11;
    const POINT at{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    PlaceLabel(GetLabel(kRatioLabel), at);
}

bool KaFixedTapTransformer::ComputeSymbolCentres(POINT* c1, POINT* c2) const {
    POINT n0, n1;
    if (!GetFirstSegment(&n0, &n1)) return false;
    const double dx = static_cast<double>(n1.x) - n0.x;
    const double dy = static_cast<double>(n1.y) - n0.y;
    // The limit is on the squared length: 44 units give 1936 and no symbol, 45 give 2025 and pass.
    // It also keeps a zero length out of the divisions below.
    if (dx * dx + dy * dy < static_cast<double>(kMinSymbolSegment)) return false;
    const double f = m_symbolPosition;
    const double length = std::sqrt(dx * dx + dy * dy);
    // node 0 plus an offset truncated toward zero per coordinate
    auto at = [&](double offX, double offY) {
        return POINT{WrapAdd(n0.x, TruncateToInt32(offX)), WrapAdd(n0.y, TruncateToInt32(offY))};
    };
    if (dy == 0) {
        // With dx = -200 and f = 0.1, t is -20 and sg is -1, so the centres lie 30 and 40 units
        // left of node 0.
        const double t = TruncateToInt32(dx * f);
        const int sg = dx > 0 ? 1 : -1;
        *c1 = at(t + 10 * sg, 0);
        *c2 = at(t + 20 * sg, 0);
    } else if (dx == 0) {
        const double t = TruncateToInt32(dy * f);
        const int sg = dy > 0 ? 1 : -1;
        *c1 = at(0, t + 10 * sg);
        *c2 = at(0, t + 20 * sg);
    } else {
        // For dx = 60, dy = 80 and f = 0.1 the length is 100, k1 is 0.2 and k2 is 0.3, giving
        // offsets (12,16) and (18,24).
        const double k1 = (length * f + 10) / length;
        const double k2 = (length * f + 20) / length;
        *c1 = at(k1 * dx, k1 * dy);
        *c2 = at(k2 * dx, k2 * dy);
    }
    return true;
}

void KaFixedTapTransformer::DrawShape(Canvas* dc) {
    if (!dc) return;
    KaLine::DrawShape(dc);
    POINT c1, c2;
    if (!ComputeSymbolCentres(&c1, &c2)) return;
    m_circle1 = c1;
    m_circle2 = c2;
    const int r = kCircleRadius;
    const RECT box1{WrapSub(c1.x, r), WrapSub(c1.y, r), WrapAdd(c1.x, r), WrapAdd(c1.y, r)};
    const RECT box2{WrapSub(c2.x, r), WrapSub(c2.y, r), WrapAdd(c2.x, r), WrapAdd(c2.y, r)};
    dc->Ellipse(box1);
    dc->Ellipse(box2);
    // The first circle's outline again, over the second circle's fill.
    dc->Arc(box1, POINT{box1.right, c1.y}, POINT{box1.right, WrapAdd(c1.y, 1)});
}

void KaFixedTapTransformer::Serialize(Archive& ar) {
    // The fraction follows the whole line record, labels included; both directions must keep that
    // order.
    KaLine::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteF64(m_symbolPosition);
    else
        m_symbolPosition = ar.ReadF64();
}

}  // namespace orv
