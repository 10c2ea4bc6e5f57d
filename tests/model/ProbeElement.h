// A minimal element for exercising the base and the model: any list kind, a given number of
// labels, an overload switch, and a log of its destruction.
#pragma once

#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaElement.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::test {

class ProbeElement : public KaElement {
public:
    // Called from the destructor with the probe's id, while the probe is still whole.
    using DeathHook = std::function<void(ProbeElement&)>;

    ProbeElement(PowerSystem* owner, int id, POINT p0, POINT p1, int listKind, int labels = 0)
        : KaElement(owner, id, &p0, &p1, listKind) {
        for (int i = 0; i < labels; ++i) {
            POINT at{p0.x + 10 * i, p0.y + 30};
            AppendLabel(&at, 1);
        }
        ApplyLabelFonts();
        m_rect = NormalizedRect(RECT{p0.x, p0.y, p1.x, p1.y});
    }
    // Loading form with a number of labels, as a class's default constructor makes them.
    explicit ProbeElement(int listKind, int labels = 0) {
        m_listKind = listKind;
        for (int i = 0; i < labels; ++i) {
            POINT origin{};
            AppendLabel(&origin, 0);
        }
    }
    ~ProbeElement() override {
        if (onDeath) onDeath(*this);
    }

    int GetClassType() override { return 100 + m_listKind; }
    bool IsOverloaded() override { return overloaded; }

    void SetRect(const RECT& r) { m_rect = r; }
    void SetEnd(int end, POINT p) { m_ends[end] = p; }
    void SetConnectedId(int end, int id) { m_connectedIds[end] = id; }
    void SetLabelFlag(std::size_t i, std::uint8_t flag) { m_labelVisible.at(i) = flag; }
    void SelectLabel(int i) { m_selectedLabel = static_cast<std::int8_t>(i); }
    void SetInServiceByte(std::int8_t v) { m_inService = v; }

    bool overloaded = false;
    DeathHook onDeath;
};

}  // namespace orv::test
