/*
 * Builds the sorted bus and branch lists for the analysis dialogs and checks the pair of buses
 * chosen for a transfer. The list builders walk the solver records, pair each text with its
 * element id and sort at the end, so a position in a list says nothing about record order.
 */
#include "app/dialogs/analysis/AnalysisChoices.h"

#include <algorithm>
#include <cctype>

#include "analysis/RecordWalk.h"
#include "model/IPowerSystem.h"
#include "model/elements/IKaElement.h"

namespace orv::app {

namespace {

// Returns -1, 0 or 1. When one text is the beginning of the other, the shorter comes first: "Bus"
// before "bus 1".
int CompareWithoutCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters: std::tolower is undefined for negative char values other than EOF,
        // which letters above 127 can be.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

}  // namespace

void SortChoiceItems(std::vector<ChoiceItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const ChoiceItem& a, const ChoiceItem& b) {
        const int c = CompareWithoutCase(a.text, b.text);
        // Texts equal but for case fall back to byte order, so "BUS" precedes "bus"; identical
        // texts keep their record order.
        return c != 0 ? c < 0 : a.text < b.text;
    });
}

std::string NameText(const char* name) { return name ? std::string(name) : std::string(); }

std::string FirstChars(const std::string& text, std::size_t n) { return text.substr(0, n); }

std::vector<ChoiceItem> SensitivityItems(IPowerSystem& model, int mode) {
    std::vector<ChoiceItem> items;
    solver::IRecordCursor* cursor = model.GetRecordCursor();
    if (!cursor) return items;
    if (mode == kSensitivityBuses) {
        analysis::ForEachBus(*cursor, solver::kFilterAll, [&](const solver::BusRecord& bus) {
            if (bus.busType != 0) items.push_back({NameText(bus.name), bus.busId});
            return true;
        });
    } else if (mode == kSensitivityBranches) {
        analysis::ForEachBranch(*cursor, solver::kFilterAll, [&](const solver::BranchRecord& branch) {
            IKaElement* element = model.GetElementById(branch.branchId);
            // A branch without an element in the model has no name to show and is left out.
            if (!element) return true;
            std::string text = element->GetName();
            text += " (";
            text += NameText(element->GetConnectedName(0));
            text += " - ";
            text += NameText(element->GetConnectedName(1));
            text += ")";
            items.push_back({std::move(text), branch.branchId});
            return true;
        });
    }
    SortChoiceItems(items);
    return items;
}

std::vector<ChoiceItem> TransferBusItems(solver::IRecordCursor& cursor) {
    std::vector<ChoiceItem> items;
    analysis::ForEachBus(cursor, solver::kFilterAll, [&](const solver::BusRecord& bus) {
        items.push_back({NameText(bus.name), bus.busId});
        return true;
    });
    SortChoiceItems(items);
    return items;
}

int DefaultSourceIndex(int count) { return count > 0 ? 0 : -1; }

// With a single bus both defaults are 0, which CheckTransferBuses refuses as the same bus.
int DefaultDestinationIndex(int count) { return count >= 2 ? 1 : (count == 1 ? 0 : -1); }

std::string CheckTransferBuses(int count, int source, int destination) {
    // The source is checked first, so -1 for both reports missing information rather than equal
    // buses.
    if (count <= 0 || source < 0 || source >= count) return kNotEnoughInformation;
    if (source == destination) return kSameSourceAndDestination;
    if (destination < 0 || destination >= count) return kNotEnoughInformation;
    return std::string();
}

}  // namespace orv::app
