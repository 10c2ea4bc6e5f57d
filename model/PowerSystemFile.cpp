// The document file: header, label font, the twelve list records.
#include "model/PowerSystem.h"

#include "model/Archive.h"
#include "model/elements/KaElement.h"

#include <stdexcept>

namespace orv {

namespace {

[[noreturn]] void DocumentsNotAvailable() {
    throw std::runtime_error("Reading and writing diagram documents is not available yet.");
}

}  // namespace

void PowerSystem::Serialize(Archive&) {
    DocumentsNotAvailable();
}

void ElementList::Serialize(Archive&, PowerSystem&) {
    DocumentsNotAvailable();
}

void PowerSystem::AttachListAfterLoad(ElementList& list) {
    for (const auto& [id, element] : list) {
        if (auto* base = dynamic_cast<KaElement*>(element))
            base->SanitizeLoadedState();
        element->SetOwner(this);
        element->RefreshLabels(nullptr);
    }
}

}  // namespace orv
