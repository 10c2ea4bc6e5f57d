// Bus bars: the vertical bar (KaBus, class tag 1) and the horizontal bar (KaBusHorizontal,
// class tag 2). Both live in the bus list (list kind 1). A bus does not use its two end
// points for connections: it keeps the ids of everything attached to it, draws a stub and a
// breaker square to each, drags their connection points along when it moves and passes
// in/out-of-service switching on to all of them.
#pragma once

#include "model/elements/KaElement.h"

#include <cstdint>
#include <vector>

namespace orv {

struct BusDirection;

class KaBus : public KaElement {
public:
    // The bus type of a bus whose voltage a variable bank controls.
    static constexpr int kBankControlledBusType = 7;

    // Data block entries.
    enum DataIndex {
        kBaseVoltage = 0,     // kV, input
        kVoltage = 1,         // p.u., solved
        kAngle = 2,           // degrees, solved
        kDesiredVoltage = 3,  // p.u., input
        kBusType = 4,         // 0..8, input
        kVmin = 5,            // p.u.
        kVmax = 6,            // p.u.
        kReserved = 7,        // stored only (16 bits)
        kControlledBus = 8,   // element id (type 8)
        kRemoteShare = 9,     // per cent 0..100 (type 8)
        kDataCount = 10
    };
    // Label indices.
    enum LabelIndex { kNameLabel = 0, kVoltageLabel = 1, kLabelCount = 2 };

    static constexpr int kDefaultBarLength = 40;
    static constexpr int kBarHalfThickness = 2;
    // How far off the bar's centre line a device or line end is placed.
    static constexpr int kConnectionOffset = 20;

    // Placing: bar from p, 40 pixels long; vertical 1 runs down from p, 0 right from p.
    KaBus(PowerSystem* owner, int id, const POINT* p, int vertical = 1);
    // Loading: every field from the record.
    KaBus();
    ~KaBus() override;

    // ---- IKaElement ----
    void RefreshLabels(const double* values) override;
    void GetDataAndLabelFlags(double** data, LabelFlags** flags) override;
    double* GetData() override;
    void SetBarLength(int length) override;
    int GetBarLength() override;
    void SetName(const std::string& name) override;
    // The bus record (solver::BusRecord); false for a bus with fewer than two attachments.
    bool FillSolverRecord(void* record) override;
    // The IEEE CDF bus card; *swing := 1 for the slack bus. False with fewer than two
    // attachments, a slack bus without a generator, or no line in service.
    bool WriteCDFRecord(std::string& card, int* swing) override;
    void GetConnectedElements(std::vector<IKaElement*>& out) override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    void SetInService(bool on) override;
    bool EditProperties() override;
    void DisconnectAll() override;
    bool AutoConnect() override;
    void MoveConnectionPoint(int id, const POINT* delta) override;
    bool Connect(int id, const POINT* point) override;
    void Disconnect(int id) override;
    std::int64_t DistanceTo(const POINT* p, POINT* nearest) override;

    // ---- KaElement ----
    void DrawShape(Canvas* dc) override;
    void RecalcBoundingRect() override;
    void DetachFromNeighbours() override;
    void MoveConnectedElements(int dx, int dy) override;

    // ---- bus ----
    // Ids of the attached elements in the order they attached (duplicates kept).
    std::vector<std::int32_t>& GetConnectedIds() { return m_attached; }
    const std::vector<std::int32_t>& GetConnectedIds() const { return m_attached; }
    // Raises the bus type for a device of the given list kind that attaches:
    // 4, 5, 6 turn type 1 into 4; 16, 17 make any type 7.
    void UpdateTypeForConnection(int kind);
    // Loading-direction factors into the first attached generator and load.
    void SetDirections(const BusDirection* d) override;

    bool IsVertical() const { return m_vertical != 0; }
    // The bar's centre line: top to bottom at the centre x (vertical), left to right at the
    // centre y (horizontal).
    void GetCentreLine(POINT* from, POINT* to) const;
    // Bus type (entry 4) as an integer.
    int GetBusType() const;
    bool GetReservedFlag() const { return m_reserved; }

protected:
    // The point on the centre line moved 20 pixels across the bar toward a point.
    POINT OffBar(POINT onLine, const POINT& toward) const;

    std::int32_t m_barLength = kDefaultBarLength;
    double m_data[kDataCount] = {};
    std::vector<std::int32_t> m_attached;
    bool m_reserved = false;
    std::int32_t m_vertical = 1;
    // Set while the bus passes a switching on, so that a bus listed under another is
    // switched once.
    bool m_switching = false;
};

class KaBusHorizontal : public KaBus {
public:
    KaBusHorizontal(PowerSystem* owner, int id, const POINT* p);
    KaBusHorizontal();

    int GetClassType() override;
};

}  // namespace orv
