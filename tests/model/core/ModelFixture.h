// A model with a recording view and a recording notifier, and helpers that file probes.
#pragma once

#include "ProbeElement.h"
#include "model/PowerSystem.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <gtest/gtest.h>

namespace orv::test {

inline int MakeId(int number, int kind) {
    return (number << 8) | kind;
}

class ModelFixture : public ::testing::Test {
protected:
    ModelFixture() {
        model = static_cast<PowerSystem*>(CreatePowerSystemModel());
        model->AddRef();
        model->AttachView(&view, 0);
        model->SetMessageBase(kRequestMessageBase);
    }
    ~ModelFixture() override {
        if (model) model->Release();
    }

    // Files a probe of the list kind under the id (number << 8 | kind).
    ProbeElement* AddProbe(int kind, int number, POINT p0 = {0, 0}, POINT p1 = {10, 10},
                           int labels = 0) {
        auto* probe = new ProbeElement(model, MakeId(number, kind), p0, p1, kind, labels);
        EXPECT_TRUE(model->AddElement(probe));
        return probe;
    }

    ScopedRecordingNotifier notifier;
    RecordingViewHost view;
    PowerSystem* model = nullptr;
};

}  // namespace orv::test
