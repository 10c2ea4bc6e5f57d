// A small network for the record tests: buses, devices and branches placed the way the
// editing state machine places them, with predictable ids and a recording notifier (the
// test network), and the model's records read back.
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
#include "tests/model/TestNetwork.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::test {

class RecordNetwork : public TestNetwork {
public:
    solver::IRecordCursor& Cursor() { return *Model().GetRecordCursor(); }

    // A vertical bar from p down 40 pixels.
    KaBus* AddBus(POINT p) {
        const int id = Model().MakeUniqueElementId(1);
        auto* bus = new KaBus(&Model(), id, &p);
        EXPECT_TRUE(Model().AddElement(bus));
        return bus;
    }
    // A device of the kind attached beside the bar of the bus (slot 0..3 down the bar).
    template <class T>
    T* Attach(KaBus* bus, int kind, int slot = 0) {
        const RECT* r = bus->GetBoundingRect();
        POINT p{r->left + 7, r->top + 5 + 10 * slot};
        const int id = Model().MakeUniqueElementId(kind);
        T* device = new T(&Model(), id, &p, kind);
        EXPECT_TRUE(Model().AddElement(device));
        EXPECT_EQ(device->GetConnectionIds()[0], bus->GetID());
        return device;
    }
    KaLoad* AttachLoad(KaBus* bus, int slot = 0) {
        const RECT* r = bus->GetBoundingRect();
        POINT p{r->left + 7, r->top + 5 + 10 * slot};
        const int id = Model().MakeUniqueElementId(3);
        auto* load = new KaLoad(&Model(), id, &p);
        EXPECT_TRUE(Model().AddElement(load));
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
        const int id = Model().MakeUniqueElementId(10);
        T* line = new T(&Model(), id, &p0);
        EXPECT_TRUE(Model().AddElement(line));
        line->OnPlacementEvent(0, 0, &p1);
        EXPECT_EQ(line->GetConnectionIds()[0], a->GetID());
        EXPECT_EQ(line->GetConnectionIds()[1], b->GetID());
        return line;
    }

    // Every record the cursor delivers for the set and filter.
    std::vector<solver::BusRecord> Buses(int filter = solver::kFilterAll) {
        return Records(solver::kSetBuses, filter, &solver::SolverRecordArea::bus);
    }
    std::vector<solver::BranchRecord> Branches(int filter = solver::kFilterAll) {
        return Records(solver::kSetBranches, filter, &solver::SolverRecordArea::branch);
    }

private:
    template <class Record>
    std::vector<Record> Records(int set, int filter, Record solver::SolverRecordArea::*field) {
        std::vector<Record> out;
        Cursor().Select(set, filter);
        Cursor().Reset();
        solver::SolverRecordArea area;
        while (Cursor().Next(&area))
            out.push_back(area.*field);
        return out;
    }
};

}  // namespace orv::test
