// The base of every device that hangs off one bus (generators, compensators, loads, shunts,
// capacitors, reactors, switched banks). End 0 is the connection point 20 pixels off the bus
// bar and holds the bus id; end 1 is the device end where the lead ends and the symbol
// begins, and holds -1 (it takes no connection).
#pragma once

#include "model/elements/KaElement.h"

#include <cstdint>

namespace orv {

class KaOneTerminal : public KaElement {
public:
    // Placing at p with the given list kind: both ends at p, end 1 takes no connection, then
    // the device attaches itself to a bus near p (AutoConnect).
    KaOneTerminal(PowerSystem* owner, int id, const POINT* p, int listKind);
    // Loading.
    explicit KaOneTerminal(int listKind);
    ~KaOneTerminal() override;

    // ---- IKaElement ----
    void Serialize(Archive& ar) override;
    // Asks the view for the element's property dialog (extra parameter 0); true on OK.
    bool EditProperties() override;
    // Attaches end 0 to the nearest bus when it is still free; the bus may raise its type.
    bool AutoConnect() override;
    void MoveConnectionPoint(int id, const POINT* delta) override;
    // Drags the device end, the symbol and the labels; end 0 stays at its bus.
    void Move(int dx, int dy) override;
    // Squared distance to the centre of the symbol rectangle; no nearest point.
    std::int64_t DistanceTo(const POINT* p, POINT* nearest) override;

    // 1 when end 0 lies at or to the right of end 1 (generators and loads compute it).
    std::uint8_t GetSide() const { return m_side; }
    // The id of the bus at end 0 (0 when unconnected).
    int GetBusId() const;

protected:
    // GetDataAndLabelFlags of the classes: their data block and the label flags.
    void HandOutData(double* block, double** data, LabelFlags** flags);
    // The record of label 0, which every device has and writes last in its record; a
    // loaded element that has no label yet gets one first.
    void SerializeLabel(Archive& ar);
    // Extra rows of the repaint area below the symbol rectangle (ground signs of the shunt
    // family hang below it).
    int GroundDrop() const;
    // The rectangle spanned by end 0 and end 1.
    RECT LeadRect() const;
    // The symbol rectangle with what hangs below or beside it.
    RECT SymbolRepaintRect() const;
    // Adds the lead and the symbol, inflated by the given amounts, to the repaint area.
    void InvalidateArea(int leadInflate, int symbolInflate);
    // 4 x 4 squares at end 0 and end 1 (selected devices).
    void DrawEndSquares(Canvas* dc);
    // Voltage (p.u.) of the one bus the device is attached to, with whether it is attached
    // to exactly one element.
    bool GetBusVoltage(double* voltage);
    // The bus name a change command carries, or null when no command is to be sent (not in
    // remote mode, no bus, or a name that cannot travel in one command line).
    const char* CommandBusName();

    std::uint8_t m_side = 0;
};

}  // namespace orv
