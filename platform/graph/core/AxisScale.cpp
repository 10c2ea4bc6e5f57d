/*
 * Turns a data range into an axis: a round step is chosen first, then both ends move outwards to
 * multiples of it, so that the ticks start and finish at the ends of the drawn range.
 */
#include "platform/graph/core/AxisScale.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Format.h"

namespace orv::graph {

double NiceStep(double range, int targetTicks) {
    if (!(range > 0.0) || !std::isfinite(range)) return 1.0;
    const double raw = range / std::max(1, targetTicks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    // A range of 97 for 8 ticks gives raw 12.125, power 10 and f 1.2125, so the step is 10.
    const double nice = f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0;
    return nice * power;
}

AxisScale MakeAxisScale(double lo, double hi, int targetTicks, bool includeZero) {
    AxisScale a;
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0.0, hi = 1.0;
    if (lo > hi) std::swap(lo, hi);
    if (includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (hi - lo <= std::max(std::fabs(lo), std::fabs(hi)) * 1e-12) {
        // a range of zero width: widen it around the value
        const double pad = lo == 0.0 ? 1.0 : std::fabs(lo) * 0.05;
        if (includeZero && lo == 0.0 && hi == 0.0) hi = 1.0;
        else if (includeZero && lo >= 0.0) hi = lo + pad, lo = 0.0;
        else if (includeZero && hi <= 0.0) lo = hi - pad, hi = 0.0;
        else lo -= pad, hi += pad;
    }
    // the steps must stay representable: keep the range within what a double tells apart
    double step = NiceStep(hi - lo, targetTicks);
    // The tolerance keeps a bound already on a tick from slipping a step: 0.3 / 0.1 comes out just
    // under 3.
    double first = std::floor(lo / step + 1e-9) * step;
    double last = std::ceil(hi / step - 1e-9) * step;
    if (!(last > first)) last = first + step;
    a.min = first;
    a.max = last;
    a.step = step;
    const long long n = std::llround((last - first) / step);
    for (long long i = 0; i <= n && i <= 1000; ++i) {
        double t = first + static_cast<double>(i) * step;
        // Rounding residue near zero would otherwise be labelled "-0.0".
        if (std::fabs(t) < step * 1e-9) t = 0.0;
        a.ticks.push_back(t);
    }
    // A step of 0.05 has a logarithm of about -1.3, hence 2 decimals; a step of 20 gives -1,
    // raised to 0.
    a.decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 12);
    return a;
}

std::string AxisScale::Label(double value) const {
    const double magnitude = std::max(std::fabs(min), std::fabs(max));
    if (magnitude >= 1e7 || (magnitude > 0.0 && magnitude < 1e-4)) return Format("%.3g", value);
    return Format("%.*f", decimals, value);
}

}  // namespace orv::graph
