// Branch elements drawn as polylines between two buses: the transmission line (KaLine,
// class tag 10). The transformers and the free line derive from it. The geometry lives in
// a PrimitiveLine whose first and last nodes are end 0 (From) and end 1 (To).
#pragma once

#include "model/PrimitiveLine.h"
#include "model/elements/KaElement.h"

#include <cstdint>

namespace orv {

class KaLine : public KaElement {
public:
    // Data block of lines and both transformer kinds (26 doubles; placed: all 0 but
    // kCircuits = 1).
    enum DataIndex {
        kFromId = 0,          // id at end 0 as a double (refreshed by GetDataAndLabelFlags)
        kToId = 1,            // id at end 1, likewise
        kCircuits = 2,        // number of circuits 1..3 (transformers: 1)
        kRegulationType = 3,  // regulating: 0..4
        kR = 4,               // series R, p.u.
        kX = 5,               // series X, p.u.
        kB = 6,               // shunt B, p.u.
        kG = 7,               // shunt G, p.u.
        kRating = 8,          // line: maximum current, A; transformers: Sn, MVA
        kLength = 9,          // line: length, km; regulating: side of the variable tap
                              // (0.5 From, 1.5 To)
        kControlledEnd = 10,  // regulating: 0 bus at end 0, 1 bus at end 1
        kMeteredSide = 11,    // 0 From, 1 To
        kPhaseShift = 12,     // degrees
        kRatio = 13,          // p.u.
        kTapFrom = 14,        // kV
        kTapTo = 15,          // kV
        kLoadingCurrent = 16, // line: loading current, A (solved); regulating: tap steps
        kMinTap = 17,         // kV (regulating)
        kMaxTap = 18,         // kV (regulating)
        kPij = 19,            // MW into the line at the From end (solved)
        kQij = 20,            // MVAr
        kPji = 21,            // MW into the line at the To end (solved)
        kQji = 22,            // MVAr
        kNotification = 23,   // A (line) or MVA (transformers) above which it is overloaded;
                              // 0 = no level set, never overloaded
        kReserved1 = 24,      // stored for regulating transformers only
        kReserved2 = 25,
        kDataCount = 26
    };
    // Label indices.
    enum LabelIndex {
        kNameLabel = 0,
        kFromFlowLabel = 1,
        kToFlowLabel = 2,
        kLossLabel = 3,
        kRatioLabel = 4,  // transformers only
    };
    // Values of the loss label's flag.
    enum LossLabelMode { kLossHidden = 0, kLossAsPower = 1, kLossAsLoadFactor = 2 };

    static constexpr int kLineLabelCount = 4;
    // Squared distance below which a press hits the polyline.
    static constexpr std::int64_t kHitDistance = 30;
    // Repaint margin while a line is laid down.
    static constexpr int kPlacementMargin = 15;
    // Repaint margin around the polyline when it moves: covers node squares, the flow arrow
    // and the transformer symbols.
    static constexpr int kMoveMargin = 20;
    // Shortest segment (pixels) that carries a flow arrow.
    static constexpr int kMinArrowSegment = 75;

    // Placing at p (the first node); listKind 10 for lines and transformers, 13 for free
    // lines. End 0 attaches to a bus near p; the polyline is then laid down node by node.
    KaLine(PowerSystem* owner, int id, const POINT* p, int listKind = kKindLine);
    // Loading.
    KaLine();
    ~KaLine() override;

    // ---- IKaElement ----
    void RefreshLabels(const double* values) override;
    void GetDataAndLabelFlags(double** data, LabelFlags** flags) override;
    double* GetData() override;
    void SetName(const std::string& name) override;
    // "CHANGE LINENAME=<name> TAP= <ratio>" in remote mode.
    void SendChangeCommand() override;
    // The branch record (solver::BranchRecord); false when an end is free or names no
    // element.
    bool FillSolverRecord(void* record) override;
    // The IEEE CDF branch card (lines and transformers only); false when an end is free or
    // names no element.
    bool WriteCDFRecord(std::string& card, int* swing) override;
    void Serialize(Archive& ar) override;
    int GetClassType() override;
    bool EditProperties() override;
    bool HitTest(const POINT* p) override;
    bool AutoConnect() override;
    void MoveConnectionPoint(int id, const POINT* delta) override;
    void SetConnectionPoint(const POINT* p, int end) override;
    // Events 0 (press: a node), 3 (double click: last node), 4 (move: rubber band).
    bool OnPlacementEvent(int event, int flags, const POINT* p) override;
    void Move(int dx, int dy) override;
    std::int64_t DistanceTo(const POINT* p, POINT* nearest) override;

    // ---- KaElement ----
    void PlaceLabels(const POINT* p) override;
    // Only with a notification level above 0 and in service.
    bool IsOverloaded() override;
    void DrawShape(Canvas* dc) override;
    void RecalcBoundingRect() override;
    void UpdateEndPoints() override;
    // The buses at both ends move; a bus at both ends moves once.
    void MoveConnectedElements(int dx, int dy) override;

    // ---- line family ----
    enum TransformerKind : int {
        kNoTransformer = 0,  // line or free line
        kFixedTapTransformer = 1,
        kRegulatingTransformer = 2,
    };
    virtual int GetTransformerKind();

    PrimitiveLine& GetPolyline() { return m_polyline; }
    const PrimitiveLine& GetPolyline() const { return m_polyline; }
    bool IsMoveGuardSet() const { return m_moveGuard; }

protected:
    // The line's own attachment of free ends to buses (what the placing constructor uses,
    // whatever a derived class makes of AutoConnect).
    bool AttachEndsToBuses();
    // Appends a label anchored at p with a hidden flag.
    void AddLabel(const POINT* p);
    // PrimitiveText::SetPosition that moves the whole rectangle: the edges the anchor does
    // not fix follow, so a label not yet measured (hidden ones never are) does not stretch
    // from its old place to its new one and catch clicks there.
    static void PlaceLabel(PrimitiveText* label, const POINT& p);
    // The labels' records, label 0 first, as many as the class has.
    void SerializeLabels(Archive& ar);
    // The flows as shown at both ends: the pair at the end where active power enters the
    // line is kept, the other pair negated, so both read in the direction of the flow.
    void GetShownFlows(double* pij, double* qij, double* pji, double* qji) const;
    // max(|Sij|, |Sji|) in MVA.
    double GetMaxApparentPower() const;
    // The first segment as drawn: node 0 to node 1, or to the rubber band's end while only
    // the first node is laid down. False when there is none.
    bool GetFirstSegment(POINT* from, POINT* to) const;

    PrimitiveLine m_polyline;
    double m_data[kDataCount] = {};
    bool m_moveGuard = false;
};

}  // namespace orv
