// Remote mode: the remote flag and bus-name map, command texts and result lines.
#include "model/PowerSystem.h"

#include "model/INotifier.h"
#include "model/IViewHost.h"
#include "model/StringTokenizer.h"
#include "model/elements/IKaElement.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

namespace {

// Result sections.
enum ResultSection : int {
    // State entered when a one-word line matches no keyword. It has no case in the parser's switch
    // and no row in kDeviceSections, so records that follow are dropped silently until a known
    // keyword arrives.
    kSectionNone = -1,
    kSectionData = 1,
    kSectionBuses = 2,
    kSectionLines = 3,
    kSectionGenerators = 4,
    kSectionLoads = 5,
    kSectionShunts = 6,
    kSectionSvcs = 7,
    kSectionReactors = 8,
    kSectionCutsets = 9,
    kSectionCapacitors = 10,
    kSectionSyncComps = 11,
    kSectionEnd = 12,
};

struct SectionKeyword {
    const char* keyword;
    int section;
};

// Scanned in order with an exact, case-sensitive comparison: "BUSES" selects section 2, while
// "buses" matches nothing and leaves the parser in kSectionNone.
constexpr SectionKeyword kSectionKeywords[] = {
    {"DATA", kSectionData},           {"BUSES", kSectionBuses},
    {"LINES", kSectionLines},         {"GENERATORS", kSectionGenerators},
    {"LOADS", kSectionLoads},         {"SHUNTS", kSectionShunts},
    {"SVCS", kSectionSvcs},           {"REACTORS", kSectionReactors},
    {"CUTSETS", kSectionCutsets},     {"CAPACITORS", kSectionCapacitors},
    {"SYNCCOMPS", kSectionSyncComps}, {"END", kSectionEnd},
};

constexpr const char* kResultCaption = "PowerSystem";

// The records of a section that name a bus by number and write into the first attached
// device of one kind.
struct DeviceSection {
    int section;
    int kind;               // list kind of the device
    // Must be greater than both qToken and pToken, because the parser indexes the tokens after
    // this one check.
    std::size_t minTokens;  // tokens the record needs
    // 0 can stand for "none" because token 0 of these records is the bus number and never a value.
    int qToken;             // token written to entry 1 (0 = none)
    int pToken;             // token written to entry 0 (0 = none)
    const char* tooFew;
    const char* noBus;
    const char* noDevice;
};

// One row drives one section. Under LOADS, "7 1.5 0.4" finds the bus numbered 7, takes its
// attached device of kind 3, and stores 1.5 in entry 0 and 0.4 in entry 1. Rows with both tokens 0
// store nothing: their records are checked and the device's labels refreshed.
constexpr DeviceSection kDeviceSections[] = {
    {kSectionGenerators, 4, 3, 2, 1, "Not enough data for generator",
     "Cannot get corresponding bus for generetor description", "Cannot get corresponding generator"},
    {kSectionLoads, 3, 3, 2, 1, "Not enough data for load",
     "Cannot get corresponding bus for load description", "Cannot get corresponding load"},
    {kSectionShunts, 7, 3, 0, 0, "Not enough data for shunt",
     "Cannot get corresponding bus for shunt description", "Cannot get corresponding shunt"},
    {kSectionSvcs, 6, 2, 1, 0, "Not enough data for VARCompensator",
     "Cannot get corresponding bus for VARCompensator description",
     "Cannot get corresponding VARCompensator"},
    {kSectionReactors, 9, 2, 0, 0, "Not enough data for reactor",
     "Cannot get corresponding bus for reactor description", "Cannot get corresponding reactor"},
    {kSectionCapacitors, 8, 2, 0, 0, "Not enough data for capacitor",
     "Cannot get corresponding capacitor", "Cannot get corresponding capacitor"},
    {kSectionSyncComps, 5, 2, 1, 0, "Not enough data for sync. comp.",
     "Cannot get corresponding bus for sync. comp. description",
     "Cannot get corresponding sync. comp."},
};

void ShowResultMessage(const char* text) {
    Notify(text, kResultCaption);
}

// A value of a result line: the number its text starts with, 0 when it starts with none or
// when the number is not finite (out of range, nan, inf).
double ResultValue(const std::string& token) {
    const double v = Atof(token);
    return std::isfinite(v) ? v : 0.0;
}

// A bus number of a result line, clamped to the integer range.
int ResultNumber(const std::string& token) {
    return Atoi(token);
}

// The data block of an element (null when it has none).
double* DataOf(IKaElement* element) {
    // Starts null so that an element which leaves the pointer alone reads as having no data.
    // Callers write results through the returned pointer, so they must test it first.
    double* data = nullptr;
    LabelFlags* flags = nullptr;
    element->GetDataAndLabelFlags(&data, &flags);
    return data;
}

// Text that goes to the server as one command: no line ends.
std::string WithoutLineEnds(const std::string& text) {
    // Line ends are dropped, not replaced by a space: "BUS=A\r\nB" becomes "BUS=AB".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out.push_back(c);
    }
    return out;
}

}  // namespace

// Rebuilds the name map whether the mode goes on or off. The map is a snapshot of the bus names at
// this call, and ParseRemoteResultLine resolves the names in BUSES records through it.
void PowerSystem::SetRemoteMode(bool on) {
    m_remote = on;
    // Needed before the loop: emplace does not overwrite, so an entry left from an earlier call
    // would keep its old id.
    m_busNameMap.clear();
    for (const auto& [id, bus] : m_buses)
        m_busNameMap.emplace(bus->GetName(), id);  // the first bus of a name keeps it
}

void PowerSystem::PostRemoteCommand(const std::string& text) {
    // Stripped before the empty test, so a text made up of line ends alone sends nothing.
    const std::string command = WithoutLineEnds(text);
    if (command.empty() || m_view == nullptr)
        return;
    // The address of a local string travels as an integer, so it is valid only until Request
    // returns.
    m_view->Request(m_messageBase + kRequestRemoteSend,
                    reinterpret_cast<std::uintptr_t>(command.c_str()),
                    static_cast<std::intptr_t>(command.size()));
}

// Builds the command from the current element and hands it to PostRemoteCommand. An in-service
// element of type 3 connected to "North" gives "ON LOAD BUS=North".
void PowerSystem::SendSwitchCommand() {
    IKaElement* element = m_currentElement;
    if (element == nullptr)
        return;
    // "<ON|OFF><middle><name>"
    const char* middle = nullptr;
    // Types 1 and 10 are identified by their own name; the other switched types are identified by
    // the name at their connection 0.
    bool ownName = false;
    switch (element->GetType(false)) {
    case 1: middle = " BUS BUS="; ownName = true; break;
    case 3: middle = " LOAD BUS="; break;
    case 4: middle = " GENERATOR BUS="; break;
    case 5: middle = " SYNCCOMP BUS="; break;
    case 6: middle = " VARCOMP BUS="; break;
    case 7: middle = " SHUNT BUS="; break;
    case 8: middle = " CAPACITOR BUS="; break;
    case 9: middle = " REACTOR BUS="; break;
    case 10: middle = " LINE LINE="; ownName = true; break;
    default: return;  // banks and annotations are not switched on the server
    }
    const char* name = ownName ? element->GetName().c_str() : element->GetConnectedName(0);
    if (name == nullptr)
        return;  // a device on no bus names nothing the server knows
    // The word reports the state the element has now, so a change of state has to be made before
    // this call for the server to receive the new one.
    std::string command = element->IsInService() != 0 ? "ON" : "OFF";
    command += middle;
    command += name;
    PostRemoteCommand(command);
}

// Takes one line per call and keeps the current section in m_resultSection between calls, so lines
// must arrive in order. BUSES records fill the number map that the line and device records need;
// before that, their bus lookups fail with a message.
void PowerSystem::ParseRemoteResultLine(const std::string& line) {
    CStringTokenizer tokenizer(" \r\n\t");
    std::vector<std::string> tokens;
    tokenizer.Tokenize(line, tokens);
    if (tokens.empty())
        return;

    // A single token is taken as a section header, never as a record. A stray "7" therefore ends
    // the current section, and the records after it are ignored until the next keyword.
    if (tokens.size() == 1) {
        m_resultSection = kSectionNone;
        for (const SectionKeyword& k : kSectionKeywords) {
            if (tokens[0] == k.keyword) {
                m_resultSection = k.section;
                break;
            }
        }
        // A new data set brings its own numbering. Since the first entry for a number wins, old
        // entries would otherwise shadow the new ones.
        if (m_resultSection == kSectionData) {
            m_busNumberMap.clear();
        } else if (m_resultSection == kSectionEnd && m_view != nullptr) {
            // Records refresh labels one by one; the whole view is repainted here, once the set is
            // complete.
            m_view->InvalidateAll(true);
            m_view->UpdateNow();
        }
        return;
    }

    // The bus of a server's bus number, or null.
    auto busByNumber = [this](const std::string& token) -> IKaElement* {
        // The map holds element ids, not pointers, so the element is looked up afresh for each
        // record.
        const auto it = m_busNumberMap.find(ResultNumber(token));
        return it == m_busNumberMap.end() ? nullptr : GetElementById(it->second);
    };

    switch (m_resultSection) {
    case kSectionData:
        m_busNumberMap.clear();
        return;

    case kSectionBuses: {
        // Tokens are bus number, name and two values. "12 North 1.02 -3.5" maps 12 to the id of
        // North, then stores 1.02 in entry 1 and -3.5 in entry 2.
        if (tokens.size() < 4) {
            ShowResultMessage("Not enough data for bus");
            return;
        }
        const auto named = m_busNameMap.find(tokens[1]);
        if (named == m_busNameMap.end()) {
            ShowResultMessage("Cannot get corresponding bus");
            return;
        }
        // Entered before the data block is checked, so the number stays mapped even when the
        // message below is shown.
        m_busNumberMap.emplace(ResultNumber(tokens[0]), named->second);  // the first keeps it
        IKaElement* bus = GetElementById(named->second);
        double* data = bus ? DataOf(bus) : nullptr;
        if (data == nullptr) {
            ShowResultMessage("Cannot get corresponding bus");
            return;
        }
        data[1] = ResultValue(tokens[2]);
        data[2] = ResultValue(tokens[3]);
        bus->RefreshLabels(nullptr);
        return;
    }

    case kSectionLines: {
        // Ten tokens are required because the highest index read is 9. Tokens 6 and 7 must be
        // present but are not stored.
        if (tokens.size() < 10) {
            ShowResultMessage("Not enough data for line");
            return;
        }
        IKaElement* from = busByNumber(tokens[0]);
        IKaElement* to = busByNumber(tokens[1]);
        // Both ends must resolve first: the search starts at one bus and is given the id of the
        // other.
        IKaElement* branch =
            from && to ? FindAttachedElement(from, kKindLine, to->GetID()) : nullptr;
        double* data = branch ? DataOf(branch) : nullptr;
        if (data == nullptr) {
            ShowResultMessage("Cannot get corresponding line");
            return;
        }
        data[19] = ResultValue(tokens[2]);
        data[20] = ResultValue(tokens[3]);
        data[21] = ResultValue(tokens[4]);
        data[22] = ResultValue(tokens[5]);
        data[13] = ResultValue(tokens[8]);
        data[12] = ResultValue(tokens[9]);
        branch->RefreshLabels(nullptr);
        return;
    }

    case kSectionCutsets: {
        if (tokens.size() < 3) {
            ShowResultMessage("Not enough data for cutset");
            return;
        }
        // Cutsets are found by name, so this section does not depend on the bus number map.
        IKaElement* corridor = FindElementByName(tokens[0], kKindFreeLine);
        if (corridor == nullptr) {
            ShowResultMessage("Cannot get corresponding cutset");
            return;
        }
        // These values are not written to a data block; they go straight to the labels as an array
        // of two.
        const double values[2] = {ResultValue(tokens[1]), ResultValue(tokens[2])};
        corridor->RefreshLabels(values);
        return;
    }

    default:
        break;
    }

    // Reached by every section without a case above. The first matching row handles the record and
    // returns.
    for (const DeviceSection& s : kDeviceSections) {
        if (s.section != m_resultSection)
            continue;
        if (tokens.size() < s.minTokens) {
            ShowResultMessage(s.tooFew);
            return;
        }
        IKaElement* bus = busByNumber(tokens[0]);
        if (bus == nullptr) {
            ShowResultMessage(s.noBus);
            return;
        }
        IKaElement* device = FindAttachedElement(bus, s.kind, 0);
        // A missing device and a device without data end in the same message, before anything is
        // written.
        double* data = device ? DataOf(device) : nullptr;
        if (data == nullptr) {
            ShowResultMessage(s.noDevice);
            return;
        }
        if (s.pToken != 0)
            data[0] = ResultValue(tokens[s.pToken]);
        if (s.qToken != 0)
            data[1] = ResultValue(tokens[s.qToken]);
        device->RefreshLabels(nullptr);
        return;
    }
    // END and unknown sections: records are ignored.
}

}  // namespace orv
