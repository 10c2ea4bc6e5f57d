// libFuzzer target: the document reader. Whatever the bytes, reading either fails with an
// exception and leaves the model as it was, or yields a model that writes a document which
// reads back to the same bytes.
#include "model/Archive.h"
#include "model/DocumentFile.h"
#include "model/INotifier.h"
#include "model/PowerSystem.h"
#include "model/elements/IKaElement.h"
#include "platform/solver/IRecordCursor.h"
#include "platform/solver/SolverRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class SilentNotifier final : public orv::INotifier {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

std::vector<std::uint8_t> Save(orv::PowerSystem& model) {
    orv::Archive ar;
    model.Serialize(ar);
    return ar.TakeBuffer();
}

// What the rest of the program does with a loaded network: walk it as records, format its
// cards, measure it.
void UseModel(orv::PowerSystem& model) {
    orv::solver::IRecordCursor* cursor = model.GetRecordCursor();
    orv::solver::SolverRecordArea area;
    for (int set : {orv::solver::kSetBuses, orv::solver::kSetBranches}) {
        cursor->Select(set, orv::solver::kFilterAll);
        cursor->Reset();
        while (cursor->Next(&area)) {
        }
    }
    std::string card;
    for (int kind : {1, 10}) {
        for (const auto& [id, element] : *model.FindElementList(kind))
            model.WriteElementCDF(element, card);
    }
    orv::RECT extent{0, 0, 100, 100};
    model.GetExtent(&extent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentNotifier silent;
    static orv::ScopedNotifier scope(silent);

    auto* model = static_cast<orv::PowerSystem*>(orv::CreatePowerSystemModel());
    model->AddRef();
    const std::vector<std::uint8_t> empty = Save(*model);
    bool loaded = false;
    try {
        orv::Archive ar(data, size);
        model->Serialize(ar);
        loaded = true;
    } catch (const orv::ArchiveError&) {
    }
    if (!loaded) {
        // A refused document changes nothing.
        if (Save(*model) != empty)
            std::abort();
    } else {
        UseModel(*model);
        const std::vector<std::uint8_t> once = Save(*model);
        auto* again = static_cast<orv::PowerSystem*>(orv::CreatePowerSystemModel());
        again->AddRef();
        orv::Archive ar(once);
        again->Serialize(ar);  // must not throw: what the model wrote, it reads
        if (Save(*again) != once)
            std::abort();
        again->Release();
    }
    model->Release();
    return 0;
}
