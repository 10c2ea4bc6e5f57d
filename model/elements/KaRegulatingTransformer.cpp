/*
 * Draws the fixed-tap transformer symbol and crosses it with an arrow whose direction follows the
 * first segment of the line. Unless asked for the exact class, GetType answers with the line kind,
 * so code that looks for lines finds these elements too.
 */
#include "model/elements/KaRegulatingTransformer.h"
#include "model/ElementKind.h"

#include "model/elements/KaDeviceNumbers.h"
#include "model/elements/KaLineGeometry.h"
#include "platform/gdi/Canvas.h"

#include <cmath>

namespace orv {

using line_detail::Midpoint;

const char* const KaRegulatingTransformer::kRegulationTypeNames[5] = {
    "LTC controlling voltage on a load bus with tap limits (LTC)",
    "LTC controlling Q out of 'To'  (sending) bus",
    "LTC keeping Q out of 'To' bus within MVAr limits",
    "Phase shifter controlling P out of 'To'  (sending) bus",
    "Phase shifter keeping P out of 'To' bus within MW limits",
};

KaRegulatingTransformer::KaRegulatingTransformer(PowerSystem* owner, int id, const POINT* p)
    : KaFixedTapTransformer(owner, id, p) {}

KaRegulatingTransformer::KaRegulatingTransformer() = default;

KaRegulatingTransformer::~KaRegulatingTransformer() = default;

int KaRegulatingTransformer::GetType(bool exact) { return exact ? GetClassType() : kKindLine; }

int KaRegulatingTransformer::GetClassType() { return kKindRegulatingTransformer; }

int KaRegulatingTransformer::GetTransformerKind() { return kRegulatingTransformer; }

void KaRegulatingTransformer::DrawShape(Canvas* dc) {
    if (!dc) return;
    KaFixedTapTransformer::DrawShape(dc);
    POINT c1, c2;
    // Without the symbol centres or a first segment there is nothing to align the arrow to, and
    // the base drawing stands alone.
    if (!ComputeSymbolCentres(&c1, &c2)) return;
    POINT n0, n1;
    if (!GetFirstSegment(&n0, &n1)) return;
    const double dx = static_cast<double>(n1.x) - n0.x;
    const double dy = static_cast<double>(n1.y) - n0.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The diagonal arrow across the symbol, at 45 degrees to the first segment.
    const POINT m = Midpoint(c1, c2);
    const double a = std::fabs(dx / length);
    // For a horizontal segment a is 1 and b is 0, so the arrow runs from (-13, +13) to (+13, -13)
    // around the midpoint. Using the size of dx and choosing the sign of dy by its direction gives
    // a sloping line the same arrow whichever end it was drawn from.
    const double b = dx > 0 ? -dy / length : dy / length;
    const POINT s{TruncateToInt32(m.x + 13 * b - 13 * a), TruncateToInt32(m.y + 13 * a + 13 * b)};
    const POINT e{TruncateToInt32(m.x + 13 * a - 13 * b), TruncateToInt32(m.y - 13 * a - 13 * b)};
    dc->MoveTo(s);
    dc->LineTo(e);
    const POINT head[3] = {
        {TruncateToInt32(e.x - 3 * a), TruncateToInt32(e.y + 3 * b)},
        e,
        {TruncateToInt32(e.x + 3 * b), TruncateToInt32(e.y + 3 * a)},
    };
    dc->Polygon(head, 3);
}

}  // namespace orv
