// A small model for the device tests: buses and devices placed the way the editing state
// machine places them (placing constructor, then AddElement), with predictable ids, a
// recording view and a recording notifier.
#pragma once

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "model/elements/KaVarCompensator.h"
#include "model/elements/KaVarReactorBank.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

class DeviceNetwork {
public:
    DeviceNetwork() {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
        m_model->SetElementIdSource([this] { return ++m_nextNumber; });
    }
    ~DeviceNetwork() { m_model->Release(); }
    DeviceNetwork(const DeviceNetwork&) = delete;
    DeviceNetwork& operator=(const DeviceNetwork&) = delete;

    PowerSystem& Model() { return *m_model; }
    RecordingViewHost& View() { return m_view; }
    RecordingNotifier& Notifier() { return m_notifier; }

    KaBus* AddBus(POINT p, bool vertical = true) {
        const int id = m_model->MakeUniqueElementId(1);
        KaBus* bus = vertical ? new KaBus(m_model, id, &p) : new KaBusHorizontal(m_model, id, &p);
        EXPECT_TRUE(m_model->AddElement(bus));
        return bus;
    }

    // A device of the element kind (3 to 9, 16, 17) placed at p, as tool `kind` places it.
    template <class T>
    T* Add(POINT p, int kind) {
        const int id = m_model->MakeUniqueElementId(kind);
        T* device = new T(m_model, id, &p, kind);
        EXPECT_TRUE(m_model->AddElement(device));
        return device;
    }
    KaLoad* AddLoad(POINT p) {
        const int id = m_model->MakeUniqueElementId(3);
        auto* load = new KaLoad(m_model, id, &p);
        EXPECT_TRUE(m_model->AddElement(load));
        return load;
    }

private:
    ScopedRecordingNotifier m_notifier;
    RecordingViewHost m_view;
    PowerSystem* m_model = nullptr;
    int m_nextNumber = 0;
};

// A bare element of the line list (kind 10) whose two ends are free: what a bus catches
// when it is dropped onto line ends, and what joins two buses for the neighbour search.
class ProbeLine : public KaElement {
public:
    ProbeLine(PowerSystem* owner, int id, POINT p0, POINT p1)
        : KaElement(owner, id, &p0, &p1, 10) {
        RecalcBoundingRect();
    }
    void RecalcBoundingRect() override {
        m_rect = NormalizedRect(RECT{m_ends[0].x, m_ends[0].y, m_ends[1].x, m_ends[1].y});
    }
};

inline ProbeLine* AddProbeLine(DeviceNetwork& net, POINT p0, POINT p1) {
    const int id = net.Model().MakeUniqueElementId(10);
    auto* line = new ProbeLine(&net.Model(), id, p0, p1);
    EXPECT_TRUE(net.Model().AddElement(line));
    return line;
}

// Writes an element's record and reads it back into a fresh element of its class tag,
// filed in a second model like the document reader does (owner set, labels refreshed).
inline std::vector<std::uint8_t> StoreRecord(KaElement* e) {
    Archive out;
    e->Serialize(out);
    return out.TakeBuffer();
}

// An element read back from a record by its class tag, as the document reader makes it. It
// may be given an owner for its label refresh; it forgets the owner before it goes, so that
// deleting it does not detach the original element it was copied from.
class Reloaded {
public:
    Reloaded(const std::vector<std::uint8_t>& bytes, int classTag, PowerSystem* owner = nullptr)
        : m_element(PowerSystem::CreateElementOfType(classTag)) {
        if (m_element == nullptr)
            return;
        Archive in(bytes);
        m_element->Serialize(in);
        m_consumedAll = in.AtEnd();
        if (owner) {
            m_element->SetOwner(owner);
            m_element->RefreshLabels(nullptr);
        }
    }
    ~Reloaded() {
        if (m_element) {
            m_element->SetOwner(nullptr);
            m_element->Delete();
        }
    }
    Reloaded(const Reloaded&) = delete;
    Reloaded& operator=(const Reloaded&) = delete;

    KaElement* get() const { return m_element; }
    KaElement* operator->() const { return m_element; }
    template <class T>
    T* As() const { return dynamic_cast<T*>(m_element); }
    bool ConsumedAll() const { return m_consumedAll; }

private:
    KaElement* m_element = nullptr;
    bool m_consumedAll = false;
};

// The text of label i of an element.
inline std::string LabelText(KaElement* e, std::size_t i) {
    PrimitiveText* label = e->GetLabel(i);
    return label ? label->GetText() : std::string("<no label>");
}

inline POINT LabelCorner(KaElement* e, std::size_t i) {
    PrimitiveText* label = e->GetLabel(i);
    return label ? POINT{label->GetRect()->left, label->GetRect()->top} : POINT{-99999, -99999};
}

}  // namespace orv::test
