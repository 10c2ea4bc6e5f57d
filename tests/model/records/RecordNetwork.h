// A small network for the record tests: buses, devices and branches placed the way the
// editing state machine places them, with predictable ids and a recording notifier.
#pragma once

#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaGenerator.h"
#include "model/elements/KaLine.h"
#include "model/elements/KaLoad.h"
#include "model/elements/KaReactor.h"
#include "model/elements/KaRegulatingTransformer.h"
#include "model/elements/KaShunt.h"
#include "model/elements/KaSyncCompensator.h"
#include "model/elements/KaVarCapacitorBank.h"
#include "model/elements/KaVarCompensator.h"
#include "model/elements/KaVarReactorBank.h"
#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::test {

class RecordNetwork {
public:
    RecordNetwork() {
        m_model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
        m_model->SetElementIdSource([this] { return ++m_nextNumber; });
    }
    ~RecordNetwork() { m_model->Release(); }
    RecordNetwork(const RecordNetwork&) = delete;
    RecordNetwork& operator=(const RecordNetwork&) = delete;

    PowerSystem& Model() { return *m_model; }
    RecordingNotifier& Notifier() { return m_notifier; }
    solver::IRecordCursor& Cursor() { return *m_model->GetRecordCursor(); }

    // A vertical bar from p down 40 pixels.
    KaBus* AddBus(POINT p) {
        const int id = m_model->MakeUniqueElementId(1);
        auto* bus = new KaBus(m_model, id, &p);
        EXPECT_TRUE(m_model->AddElement(bus));
        return bus;
    }
    // A device of the kind attached beside the bar of the bus (slot 0..3 down the bar).
    template <class T>
    T* Attach(KaBus* bus, int kind, int slot = 0) {
        const RECT* r = bus->GetBoundingRect();
        POINT p{r->left + 7, r->top + 5 + 10 * slot};
        const int id = m_model->MakeUniqueElementId(kind);
        T* device = new T(m_model, id, &p, kind);
        EXPECT_TRUE(m_model->AddElement(device));
        EXPECT_EQ(device->GetConnectionIds()[0], bus->GetID());
        return device;
    }
    KaLoad* AttachLoad(KaBus* bus, int slot = 0) {
        const RECT* r = bus->GetBoundingRect();
        POINT p{r->left + 7, r->top + 5 + 10 * slot};
        const int id = m_model->MakeUniqueElementId(3);
        auto* load = new KaLoad(m_model, id, &p);
        EXPECT_TRUE(m_model->AddElement(load));
        EXPECT_EQ(load->GetConnectionIds()[0], bus->GetID());
        return load;
    }
    // A branch of class T from bus a (left) to bus b (right), two presses.
    template <class T>
    T* Join(KaBus* a, KaBus* b) {
        const RECT* ra = a->GetBoundingRect();
        const RECT* rb = b->GetBoundingRect();
        POINT p0{(ra->left + ra->right) / 2 + 4, ra->top + 20};
        POINT p1{(rb->left + rb->right) / 2 - 4, rb->top + 25};
        const int id = m_model->MakeUniqueElementId(10);
        T* line = new T(m_model, id, &p0);
        EXPECT_TRUE(m_model->AddElement(line));
        line->OnPlacementEvent(0, 0, &p1);
        EXPECT_EQ(line->GetConnectionIds()[0], a->GetID());
        EXPECT_EQ(line->GetConnectionIds()[1], b->GetID());
        return line;
    }

    // Every record the cursor delivers for the set and filter.
    std::vector<solver::BusRecord> Buses(int filter = solver::kFilterAll) {
        std::vector<solver::BusRecord> out;
        Cursor().Select(solver::kSetBuses, filter);
        Cursor().Reset();
        solver::SolverRecordArea area;
        while (Cursor().Next(&area))
            out.push_back(area.bus);
        return out;
    }
    std::vector<solver::BranchRecord> Branches(int filter = solver::kFilterAll) {
        std::vector<solver::BranchRecord> out;
        Cursor().Select(solver::kSetBranches, filter);
        Cursor().Reset();
        solver::SolverRecordArea area;
        while (Cursor().Next(&area))
            out.push_back(area.branch);
        return out;
    }

private:
    ScopedRecordingNotifier m_notifier;
    RecordingViewHost m_view;
    PowerSystem* m_model = nullptr;
    int m_nextNumber = 0;
};

}  // namespace orv::test
