// A small model for the line tests: buses and line elements placed the way the editing
// state machine places them, with predictable ids and a recording view.
#pragma once

#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "tests/support/RecordingViewHost.h"

#include <initializer_list>
#include <type_traits>

namespace orv::test {

class LineNetwork {
public:
    LineNetwork() {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
        m_model->SetElementIdSource([this] { return ++m_nextNumber; });
    }
    ~LineNetwork() { m_model->Release(); }
    LineNetwork(const LineNetwork&) = delete;
    LineNetwork& operator=(const LineNetwork&) = delete;

    PowerSystem& Model() { return *m_model; }
    RecordingViewHost& View() { return m_view; }

    // A bus placed at p: vertical bars run down 40 pixels from p, horizontal ones right.
    KaBus* AddBus(POINT p, bool vertical = true) {
        const int id = m_model->MakeUniqueElementId(1);
        KaBus* bus = vertical ? new KaBus(m_model, id, &p) : new KaBusHorizontal(m_model, id, &p);
        m_model->AddElement(bus);
        return bus;
    }

    // The first press of a line tool: the element is created at p and filed.
    // (A free line starts in corridor mode.)
    template <class T>
    T* Start(POINT p) {
        if constexpr (std::is_same_v<T, KaFreeLine>) {
            return StartFree(p, KaFreeLine::kCorridor);
        } else {
            const int id = m_model->MakeUniqueElementId(10);
            T* line = new T(m_model, id, &p);
            m_model->AddElement(line);
            return line;
        }
    }
    KaFreeLine* StartFree(POINT p, int mode) {
        const int id = m_model->MakeUniqueElementId(13);
        auto* line = new KaFreeLine(m_model, id, &p, mode);
        m_model->AddElement(line);
        return line;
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

private:
    PowerSystem* m_model = nullptr;
    RecordingViewHost m_view;
    int m_nextNumber = 0;
};

}  // namespace orv::test
