// What the fuzz targets that build a network share: a notifier and a view that do
// nothing, and a new model attached to such a view.
#pragma once

#include "model/INotifier.h"
#include "model/IViewHost.h"
#include "model/PowerSystem.h"

#include <cstdint>
#include <string>

namespace orv::fuzz {

class QuietNotifier final : public INotifier {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

class NullView final : public IViewHost {
public:
    std::intptr_t Request(std::uint32_t, std::uintptr_t, std::intptr_t) override { return 0; }
    void InvalidateRect(const RECT&, bool) override {}
    void InvalidateAll(bool) override {}
    void UpdateNow() override {}
    POINT GetScrollPosition() const override { return POINT{0, 0}; }
};

// A new empty model (one reference held by the caller) drawing on view.
inline PowerSystem* NewAttachedModel(IViewHost* view) {
    auto* model = static_cast<PowerSystem*>(CreatePowerSystemModel());
    model->AddRef();
    model->AttachView(view, 0);
    model->SetMessageBase(kRequestMessageBase);
    return model;
}

}  // namespace orv::fuzz
