// The model of the line tests (TestNetwork) with helpers that lay line elements down node
// by node as the mouse does.
#pragma once

#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "tests/model/TestNetwork.h"

#include <initializer_list>
#include <type_traits>

namespace orv::test {

class LineNetwork : public TestNetwork {
public:
    // A bus placed at p: vertical bars run down 40 pixels from p, horizontal ones right.
    KaBus* AddBus(POINT p, bool vertical = true) { return PlaceBus(p, vertical, nullptr); }

    // The first press of a line tool: the element is created at p and filed.
    // (A free line starts in corridor mode.)
    template <class T>
    T* Start(POINT p) {
        if constexpr (std::is_same_v<T, KaFreeLine>) {
            return StartFree(p, KaFreeLine::kCorridor);
        } else {
            return Place<T>(10, nullptr, &p);
        }
    }
    KaFreeLine* StartFree(POINT p, int mode) {
        return Place<KaFreeLine>(13, nullptr, &p, mode);
    }

    // Further presses (event 0), then a double click (event 3) at the last point when
    // doubleClick is set.
    static void Press(KaLine* line, std::initializer_list<POINT> points, bool doubleClick = false) {
        POINT last{};
        for (POINT p : points) {
            line->OnPlacementEvent(0, 0, &p);
            last = p;
        }
        if (doubleClick) line->OnPlacementEvent(3, 0, &last);
    }

    // A finished element of class T through the given nodes (free ends unless they land
    // at a bus).
    template <class T>
    T* Draw(std::initializer_list<POINT> nodes) {
        auto it = nodes.begin();
        T* line = Start<T>(*it);
        for (++it; it != nodes.end(); ++it) {
            if (line->GetPolyline().IsFinished()) break;
            POINT p = *it;
            line->OnPlacementEvent(0, 0, &p);
        }
        if (!line->GetPolyline().IsFinished()) {
            POINT last = *(nodes.end() - 1);
            line->OnPlacementEvent(3, 0, &last);
        }
        return line;
    }
};

}  // namespace orv::test
