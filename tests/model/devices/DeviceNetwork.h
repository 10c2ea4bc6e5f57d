// The model of the device tests (TestNetwork) with helpers that place buses and devices,
// and helpers that store and reload element records.
#pragma once

#include "model/Archive.h"
#include "model/ElementFactory.h"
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
#include "tests/model/TestNetwork.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace orv::test {

class DeviceNetwork : public TestNetwork {
public:
    KaBus* AddBus(POINT p, bool vertical = true) {
        bool filed = false;
        KaBus* bus = PlaceBus(p, vertical, &filed);
        EXPECT_TRUE(filed);
        return bus;
    }

    // A device of the element kind (3 to 9, 16, 17) placed at p, as tool `kind` places it.
    template <class T>
    T* Add(POINT p, int kind) {
        bool filed = false;
        T* device = Place<T>(kind, &filed, &p, kind);
        EXPECT_TRUE(filed);
        return device;
    }
    KaLoad* AddLoad(POINT p) {
        bool filed = false;
        KaLoad* load = Place<KaLoad>(3, &filed, &p);
        EXPECT_TRUE(filed);
        return load;
    }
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
        : m_element(CreateEmptyElement(classTag)) {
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

// Byte layout of stored records, read by hand (not through the archive that wrote them).
// The number of bytes the base record of the element takes (the class part follows).
inline std::size_t BaseRecordSize(KaElement* e) {
    Archive out;
    e->KaElement::Serialize(out);
    return out.TakeBuffer().size();
}
// The little-endian value of type T at offset `at` of a record.
template <class T>
T ValueAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    T v{};
    EXPECT_LE(at + sizeof(T), bytes.size()) << "offset " << at;
    if (at + sizeof(T) <= bytes.size())
        std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}
// The stored record of label i.
inline std::vector<std::uint8_t> LabelRecord(KaElement* e, std::size_t i) {
    Archive out;
    e->GetLabel(i)->Serialize(out);
    return out.TakeBuffer();
}
// Whether the record holds the label records from offset `at` to its very end.
inline bool EndsWithLabels(const std::vector<std::uint8_t>& bytes, std::size_t at,
                           KaElement* e, std::size_t labels) {
    std::vector<std::uint8_t> expected;
    for (std::size_t i = 0; i < labels; ++i) {
        const std::vector<std::uint8_t> label = LabelRecord(e, i);
        expected.insert(expected.end(), label.begin(), label.end());
    }
    if (at > bytes.size())
        return false;
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes.end()) == expected;
}

// The calls a canvas recorded other than text, as strings: the shapes that were drawn.
inline std::vector<std::string> ShapeCalls(const RecordingCanvas& dc) {
    std::vector<std::string> shapes;
    for (const CanvasCall& call : dc.Calls())
        if (call.kind != CanvasCall::Kind::TextOut)
            shapes.push_back(call.ToString());
    return shapes;
}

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
