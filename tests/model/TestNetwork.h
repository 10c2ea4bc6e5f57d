// A model to place elements in, the way the editing state machine places them (placing
// constructor, then AddElement), with predictable ids (1, 2, 3, ... above the list kind), a
// recording view and a recording notifier; and ModelFixture, the same model as a test
// fixture that files probe elements under ids of its own choosing.
#pragma once

#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "tests/model/ProbeElement.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <gtest/gtest.h>

#include <utility>

namespace orv::test {

class TestNetwork {
public:
    // Without predictable ids the model draws them itself.
    explicit TestNetwork(bool predictableIds = true) {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
        if (predictableIds)
            m_model->SetElementIdSource([this] { return ++m_nextNumber; });
    }
    ~TestNetwork() { m_model->Release(); }
    TestNetwork(const TestNetwork&) = delete;
    TestNetwork& operator=(const TestNetwork&) = delete;

    PowerSystem& Model() { return *m_model; }
    RecordingViewHost& View() { return m_view; }
    RecordingNotifier& Notifier() { return m_notifier; }

    // A fresh id of the list kind.
    int NewId(int listKind) { return m_model->MakeUniqueElementId(listKind); }

    // An element of class T placed with a new id of the list kind and the given placing
    // arguments, then filed; *filed tells whether the model took it.
    template <class T, class... Args>
    T* Place(int listKind, bool* filed, Args&&... args) {
        T* e = new T(m_model, NewId(listKind), std::forward<Args>(args)...);
        const bool added = m_model->AddElement(e);
        if (filed)
            *filed = added;
        return e;
    }

    // A bus placed at p: vertical bars run down 40 pixels from p, horizontal ones right.
    KaBus* PlaceBus(POINT p, bool vertical, bool* filed) {
        return vertical ? Place<KaBus>(1, filed, &p)
                        : static_cast<KaBus*>(Place<KaBusHorizontal>(1, filed, &p));
    }

private:
    ScopedRecordingNotifier m_notifier;
    RecordingViewHost m_view;
    PowerSystem* m_model = nullptr;
    int m_nextNumber = 0;
};

inline int MakeId(int number, int kind) {
    return (number << 8) | kind;
}

class ModelFixture : public ::testing::Test {
protected:
    // Files a probe of the list kind under the id (number << 8 | kind).
    ProbeElement* AddProbe(int kind, int number, POINT p0 = {0, 0}, POINT p1 = {10, 10},
                           int labels = 0) {
        auto* probe = new ProbeElement(model, MakeId(number, kind), p0, p1, kind, labels);
        EXPECT_TRUE(model->AddElement(probe));
        return probe;
    }

    TestNetwork network{false};
    RecordingNotifier& notifier = network.Notifier();
    RecordingViewHost& view = network.View();
    PowerSystem* const model = &network.Model();
};

}  // namespace orv::test
