// A network holding every element kind, with data, states and settings that differ from
// the defaults, for the document tests.
#pragma once

#include "model/PowerSystem.h"
#include "model/elements/KaBus.h"
#include "model/elements/KaElement.h"
#include "tests/support/NetworkBuilder.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/RecordingViewHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

// A model with a recording view, owned by one reference.
class OwnedModel {
public:
    OwnedModel() : m_model(static_cast<PowerSystem*>(CreatePowerSystemModel())) {
        m_model->AddRef();
        m_model->AttachView(&m_view, 0);
        m_model->SetMessageBase(kRequestMessageBase);
    }
    ~OwnedModel() { m_model->Release(); }
    OwnedModel(const OwnedModel&) = delete;
    OwnedModel& operator=(const OwnedModel&) = delete;

    PowerSystem& operator*() { return *m_model; }
    PowerSystem* operator->() { return m_model; }
    RecordingViewHost& View() { return m_view; }

private:
    RecordingViewHost m_view;
    PowerSystem* m_model;
};

// Fills the model with every element kind (both bus orientations, every device, every
// branch, both free-line modes, a free text) and changes settings, data and states.
void BuildEveryKindNetwork(PowerSystem& model);

// A small network of its own (two buses, a line, a load), so a model that must stay
// unchanged has something to lose.
void BuildSmallNetwork(PowerSystem& model);

// The model's document bytes.
std::vector<std::uint8_t> DocumentOf(PowerSystem& model);

// Where the parts of a model's document lie: the offset of each list's count, and of each
// element entry (its class tag) with the entry's length.
struct DocumentMap {
    struct Entry {
        KaElement* element;
        std::size_t offset;
        std::size_t length;
    };
    std::size_t listsStart = 0;
    std::vector<std::size_t> listCounts;  // twelve, in document order
    std::vector<Entry> entries;           // in document order
    std::size_t size = 0;
};
DocumentMap MapDocument(PowerSystem& model);

// Empty when both are equal, else where they first differ.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// Every element of the model in list order (lists in document order, ids ascending).
std::vector<KaElement*> ElementsOf(PowerSystem& model);

}  // namespace orv::test
