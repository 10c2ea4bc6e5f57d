// Record cursor over the solver's present state.
#pragma once

#include "platform/solver/IRecordCursor.h"

#include <cstddef>

namespace orv::solver {

class PowerFlow;

class ResultCursor final : public IRecordCursor {
public:
    explicit ResultCursor(const PowerFlow& flow) : flow_(flow) {}
    int Reset() override;
    bool Next(void* record) override;
    int GetCount() override { return 0; }
    bool SetCursor(int) override { return false; }
    void Select(int set, int filter) override {
        set_ = set;
        filter_ = filter;
    }
    void Release() override {}  // lives as long as the solver

private:
    const PowerFlow& flow_;
    int set_ = 0, filter_ = 0;
    int currentSet_ = 0;
    std::size_t pos_ = 0;
};

} // namespace orv::solver
