// Builds networks through the model the way editing places them: bus bars at grid
// positions, devices dropped beside a bar, lines laid from a slot on one bar to a slot on
// another (optionally over bend points). The builder chooses the id numbers, so ids (and
// the bus numbers derived from them) are predictable. RecordBuilder builds a network's
// solver records alone, the way the model fills them, for the engine's tests.
#pragma once

#include "model/PowerSystem.h"
#include "platform/gdi/WinTypes.h"
#include "platform/solver/SolverRecords.h"

#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orv {
class IKaElement;
class KaBus;
class KaElement;
class KaFreeLine;
class KaFreeText;
class KaLine;
}  // namespace orv

namespace orv::test {

// Sets data entries (index, value) of an element and refreshes its labels.
void SetData(IKaElement* element, std::initializer_list<std::pair<int, double>> values);

class NetworkBuilder {
public:
    // Bus bars are 80 pixels long unless told otherwise; slots run down a bar 12 pixels apart.
    static constexpr int kBarLength = 80;
    static constexpr int kSlotTop = 10;
    static constexpr int kSlotPitch = 12;
    enum Side { kLeft = -1, kRight = 1 };

    // Installs its id source on the model (numbers from 100 up unless a number is given).
    explicit NetworkBuilder(PowerSystem& model);
    NetworkBuilder(const NetworkBuilder&) = delete;
    NetworkBuilder& operator=(const NetworkBuilder&) = delete;

    PowerSystem& Model() { return m_model; }

    // A bar whose top (vertical) or left end (horizontal) is at p; number 0 draws the next
    // free number. The model names it "Bus<n>"; a non-empty name replaces that.
    KaBus* AddBus(POINT p, int number = 0, const char* name = nullptr, bool vertical = true,
                  int barLength = kBarLength);

    // A one-terminal device of the element kind (3..9, 16, 17) dropped beside the bar at the
    // next free slot of that side.
    KaElement* AddDevice(KaBus* bus, int kind, Side side = kLeft);

    // A line (kind 10), fixed-tap (11) or regulating (12) transformer from the next free slot
    // of bus a to the next free slot of bus b, over the bend points given. The sides face
    // each other; buses in one column are joined on their right sides.
    KaLine* AddBranch(int kind, KaBus* a, KaBus* b, const std::vector<POINT>& bends = {});

    // Free annotations: a corridor (kind 13) or arrowed (14) line through the points, and a
    // free text at p.
    KaFreeLine* AddFreeLine(int kind, const std::vector<POINT>& points);
    KaFreeText* AddFreeText(POINT p);

    // The point of the next free slot on a side of the bar (and takes it).
    POINT TakeSlot(KaBus* bus, Side side);

private:
    int NextId(int kind, int number);
    // Hands the element to the model; one the model refuses is deleted and reported.
    void File(IKaElement* element, const char* what);

    PowerSystem& m_model;
    int m_counter = 100;
    int m_pending = 0;
    std::map<int, int> m_slots[2];  // bus id -> slots used, left and right
};

// Bus and branch records of a network without a model (references to them stay valid).
class RecordBuilder {
public:
    // Bus number n gets element id n * 256 + 1.
    solver::BusRecord& Bus(int number, int type, double vset = 1.0);
    solver::BranchRecord& Line(int from, int to, double r, double x, double b = 0.0);
    // The bus of that number (the first bus when there is none).
    solver::BusRecord& BusNumber(int number);

    std::deque<solver::BusRecord> buses;
    std::deque<solver::BranchRecord> branches;
};

}  // namespace orv::test
