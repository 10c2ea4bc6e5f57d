/*
 * Builds test networks in two separate ways: as real elements filed in a PowerSystem, and as bare
 * solver records in deques. For model elements, NextId makes the model draw a predictable number,
 * TakeSlot gives the next contact point on a bar, and File hands the new element over before any
 * further placement events are sent. Buses have to exist before the devices and branches that hang
 * on them. Any step that does not give the expected id or connection throws std::logic_error, so a
 * test stops at its setup.
 */
#include "tests/support/NetworkBuilder.h"

#include "model/elements/KaBus.h"
#include "model/elements/KaCapacitor.h"
#include "model/elements/KaFixedTapTransformer.h"
#include "model/elements/KaFreeLine.h"
#include "model/elements/KaFreeText.h"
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

#include <stdexcept>
#include <string>

namespace orv::test {

void SetData(IKaElement* element, std::initializer_list<std::pair<int, double>> values) {
    double* d = element->GetData();
    for (const auto& [i, v] : values)
        d[i] = v;
    // The values went straight into the element's array, so the labels are refreshed once, after
    // the last of them.
    element->RefreshLabels(nullptr);
}

NetworkBuilder::NetworkBuilder(PowerSystem& model) : m_model(model) {
    // The lambda captures this builder, so the builder must still exist whenever the model asks
    // for an element number.
    m_model.SetElementIdSource([this] {
        // A requested number is handed out once and then forgotten. If the model asks again within
        // the same call it gets the running counter, which NextId notices as a mismatch.
        if (m_pending != 0) {
            const int n = m_pending;
            m_pending = 0;
            return n;
        }
        return m_counter++;
    });
}

// Until AddElement accepts the element the builder still owns it, so a refused one is deleted here
// before throwing.
void NetworkBuilder::File(IKaElement* element, const char* what) {
    if (!m_model.AddElement(element)) {
        element->Delete();
        throw std::logic_error(std::string("NetworkBuilder: ") + what + " not filed");
    }
}

int NetworkBuilder::NextId(int kind, int number) {
    m_pending = number;
    const int id = m_model.MakeUniqueElementId(kind);
    // Cleared again in case the model never asked for it; a leftover would turn up as the number
    // of some later element.
    m_pending = 0;
    // The number sits above the low eight bits of an id: asking for 5 must give an id from 1280 to
    // 1535. Zero counts as failure for automatic numbers too.
    if (id == 0 || (number != 0 && (id >> 8) != number))
        throw std::logic_error("NetworkBuilder: id number " + std::to_string(number) + " is taken");
    return id;
}

KaBus* NetworkBuilder::AddBus(POINT p, int number, const char* name, bool vertical, int barLength) {
    // Horizontal bars also draw their id with the vertical bus kind.
    const int id = NextId(kKindVerticalBus, number);
    KaBus* bus = vertical ? new KaBus(&m_model, id, &p, 1) : new KaBusHorizontal(&m_model, id, &p);
    File(bus, "bus");
    bus->SetBarLength(barLength);
    if (name != nullptr && *name != '\0')
        bus->SetName(name);
    return bus;
}

// Slots are counted per bus and side, start at 0 and are never given back. On a vertical bar with
// top 100, the third slot on the left is at y = 100 + 10 + 2 * 12 = 134, 4 pixels left of the
// middle. The count is not limited by the bar: the seventh slot is 82 pixels down, past a length
// of 80, so busy buses need a longer bar.
POINT NetworkBuilder::TakeSlot(KaBus* bus, Side side) {
    const RECT* r = bus->GetBoundingRect();
    const int slot = m_slots[side == kLeft ? 0 : 1][bus->GetID()]++;
    if (bus->IsVertical()) {
        const int cx = (r->left + r->right) / 2;
        return POINT{cx + 4 * side, r->top + kSlotTop + kSlotPitch * slot};
    }
    // On a horizontal bar the slots run to the right, and kLeft means 4 pixels above the middle,
    // kRight 4 below.
    const int cy = (r->top + r->bottom) / 2;
    return POINT{r->left + kSlotTop + kSlotPitch * slot, cy + 4 * side};
}

KaElement* NetworkBuilder::AddDevice(KaBus* bus, int kind, Side side) {
    POINT p = TakeSlot(bus, side);
    const int id = NextId(kind, 0);
    KaElement* device = nullptr;
    switch (kind) {
    case kKindLoad: device = new KaLoad(&m_model, id, &p); break;
    case kKindGenerator: device = new KaGenerator(&m_model, id, &p); break;
    case kKindSyncCompensator: device = new KaSyncCompensator(&m_model, id, &p); break;
    case kKindVarCompensator: device = new KaVarCompensator(&m_model, id, &p); break;
    case kKindShunt: device = new KaShunt(&m_model, id, &p); break;
    case kKindCapacitor: device = new KaCapacitor(&m_model, id, &p); break;
    case kKindReactor: device = new KaReactor(&m_model, id, &p); break;
    case kKindVarCapacitorBank: device = new KaVarCapacitorBank(&m_model, id, &p); break;
    case kKindVarReactorBank: device = new KaVarReactorBank(&m_model, id, &p); break;
    default: throw std::logic_error("NetworkBuilder: not a device kind");
    }
    File(device, "device");
    // The connection comes from where the device was dropped, not from an explicit link, so this
    // confirms that the slot point really met this bar.
    if (device->GetConnectionIds()[0] != bus->GetID())
        throw std::logic_error("NetworkBuilder: device did not attach to its bus");
    return device;
}

KaLine* NetworkBuilder::AddBranch(int kind, KaBus* a, KaBus* b, const std::vector<POINT>& bends) {
    const RECT* ra = a->GetBoundingRect();
    const RECT* rb = b->GetBoundingRect();
    // Both right sides are kept for bars in one column and whenever either bar is horizontal; only
    // two vertical bars at different x positions get facing sides.
    Side sideA = kRight;
    Side sideB = kRight;
    if (a->IsVertical() && b->IsVertical()) {
        const int ax = (ra->left + ra->right) / 2;
        const int bx = (rb->left + rb->right) / 2;
        if (bx < ax) {
            sideA = kLeft;
            sideB = kRight;
        } else if (bx > ax) {
            sideA = kRight;
            sideB = kLeft;
        }
    }
    POINT p0 = TakeSlot(a, sideA);
    POINT p1 = TakeSlot(b, sideB);
    // Both transformer kinds draw their id with the line kind as well; the class alone tells them
    // apart here.
    const int id = NextId(kKindLine, 0);
    KaLine* line = nullptr;
    switch (kind) {
    case kKindLine: line = new KaLine(&m_model, id, &p0); break;
    case kKindFixedTapTransformer: line = new KaFixedTapTransformer(&m_model, id, &p0); break;
    case kKindRegulatingTransformer: line = new KaRegulatingTransformer(&m_model, id, &p0); break;
    default: throw std::logic_error("NetworkBuilder: not a branch kind");
    }
    File(line, "branch");
    // The constructor took the first end, so the events carry the bends in order and then the far
    // end. The order matters, as the check below expects bus a at end 0 and bus b at end 1.
    for (const POINT& bend : bends)
        line->OnPlacementEvent(0, 0, &bend);
    line->OnPlacementEvent(0, 0, &p1);
    const int* ends = line->GetConnectionIds();
    if (ends[0] != a->GetID() || ends[1] != b->GetID())
        throw std::logic_error("NetworkBuilder: branch did not attach to both buses");
    return line;
}

KaFreeLine* NetworkBuilder::AddFreeLine(int kind, const std::vector<POINT>& points) {
    if (points.size() < 2)
        throw std::logic_error("NetworkBuilder: a free line needs two points");
    const int id = NextId(kKindFreeLine, 0);
    // Every kind other than the arrowed one gives a corridor.
    auto* line = new KaFreeLine(&m_model, id, &points[0],
                                kind == kKindArrowedLine ? KaFreeLine::kArrowed : KaFreeLine::kCorridor);
    File(line, "free line");
    // Only the inner points are sent here: none for two points, just index 1 for three.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        line->OnPlacementEvent(0, 0, &points[i]);
    // The last node ends the placement like a double click.
    line->OnPlacementEvent(0, 0, &points.back());
    line->OnPlacementEvent(3, 0, &points.back());
    return line;
}

KaFreeText* NetworkBuilder::AddFreeText(POINT p) {
    const int id = NextId(kKindFreeText, 0);
    auto* text = new KaFreeText(&m_model, id, &p);
    File(text, "free text");
    return text;
}

namespace {

// Names outlive every builder and its copies.
std::deque<std::string>& RecordNames() {
    // Records keep bare c_str() pointers into these strings. A deque does not move its elements on
    // push_back; a vector would, and short names stored inside the string object would then leave
    // dangling pointers.
    static std::deque<std::string> all;
    return all;
}

}  // namespace

solver::BusRecord& RecordBuilder::Bus(int number, int type, double vset) {
    solver::BusRecord b;
    b.busNumber = number;
    b.busId = number * 256 + 1;
    RecordNames().push_back("Bus " + std::to_string(number));
    b.name = RecordNames().back().c_str();
    b.busType = type;
    // Both desired voltages and the starting voltage get the same value, so a bus begins at its
    // set point.
    b.desiredVoltage = b.desiredVoltage2 = vset;
    b.voltage = vset;
    b.baseKV = 110.0;
    buses.push_back(b);
    return buses.back();
}

solver::BranchRecord& RecordBuilder::Line(int from, int to, double r, double x, double b) {
    solver::BranchRecord br;
    // Ids follow the order of adding: the first branch gets 1 * 256 + 10 = 266, the second 522.
    br.branchId = static_cast<int>(branches.size() + 1) * 256 + 10;
    RecordNames().push_back("L" + std::to_string(from) + "-" + std::to_string(to));
    br.name = RecordNames().back().c_str();
    br.fromName = br.toName = "";
    br.fromBusNumber = from;
    br.toBusNumber = to;
    br.r = r;
    br.x = x;
    br.b = b;
    br.fromBaseKV = br.toBaseKV = 110.0;
    br.rating = 1000.0;
    branches.push_back(br);
    return branches.back();
}

// Searches from the front, so the first of several buses with one number wins. The fallback needs
// at least one bus in the deque.
solver::BusRecord& RecordBuilder::BusNumber(int number) {
    for (solver::BusRecord& b : buses)
        if (b.busNumber == number)
            return b;
    return buses.front();
}

}  // namespace orv::test
