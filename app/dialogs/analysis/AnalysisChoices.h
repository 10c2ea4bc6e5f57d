// What the sensitivity and transfer-capability dialogs offer and refuse, without windows:
// the items of their bus and branch lists (text and element id, sorted by text) and the
// checks of the transfer dialog's OK.
#pragma once

#include <string>
#include <vector>

namespace orv {
class IPowerSystem;
namespace solver {
class IRecordCursor;
}
}  // namespace orv

namespace orv::app {

// One entry of a drop-down list; the id is the element id of the bus or branch.
struct ChoiceItem {
    std::string text;
    int id = 0;
};

// Sorts by text the way the lists do: letters without regard to case, then byte order.
void SortChoiceItems(std::vector<ChoiceItem>& items);

enum SensitivityMode : int { kSensitivityBuses = 1, kSensitivityBranches = 2 };

// Mode 1: every bus but the slack bus, by name. Mode 2: every branch as "name (end 0 -
// end 1)". Sorted.
std::vector<ChoiceItem> SensitivityItems(IPowerSystem& model, int mode);

// Every bus, slack bus included, by name. Sorted.
std::vector<ChoiceItem> TransferBusItems(solver::IRecordCursor& cursor);

// The positions first selected in the source and destination lists of n items (-1: none).
int DefaultSourceIndex(int count);
int DefaultDestinationIndex(int count);

// Empty when the transfer search may start with the two selections, else the message.
std::string CheckTransferBuses(int count, int source, int destination);

// Text of an element name that may be missing.
std::string NameText(const char* name);
// The first n characters of a name.
std::string FirstChars(const std::string& text, std::size_t n);

inline constexpr const char* kNoBusToChoose = "There is no bus to choose: the network has no bus besides the slack bus.";
inline constexpr const char* kNoBranchToChoose = "There is no branch to choose.";
inline constexpr const char* kNotEnoughInformation =
    "There is not enough information to proceed with calculation!";
inline constexpr const char* kSameSourceAndDestination = "Source and destination buses should be different!";

// Ranges of the transfer dialog.
inline constexpr double kMinStep = 1.0, kMaxStep = 1000.0;
inline constexpr double kMinLimit = 0.0, kMaxLimit = 1000000.0;
inline constexpr int kLimitSpinMax = 100000;

}  // namespace orv::app
