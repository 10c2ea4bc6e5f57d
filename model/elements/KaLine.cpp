/*
 * Represents a branch as a polyline with labels and a data block, and serves as base for the
 * transformer and free line variants. Placement events add nodes until an end attaches to a bus or
 * a double click ends the line; later changes come through Move, MoveConnectionPoint or
 * SetConnectionPoint. The polyline holds the geometry, and m_ends mirrors its first and last nodes
 * through UpdateEndPoints. In m_connectedIds 0 marks a free end and -1 an end barred from
 * attaching. RefreshLabels takes in results and rebuilds the texts, while GetTransformerKind
 * selects the kind-dependent parts of labels, record and movement.
 */
#include "model/elements/KaLine.h"

#include "model/Archive.h"
#include "model/PowerSystem.h"
#include "model/PrimitiveText.h"
#include "model/elements/KaLineGeometry.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/Format.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orv {

using line_detail::Midpoint;
using line_detail::Offset;
using line_detail::TruncClamped;

namespace {

// How far above its anchor point PrimitiveText::SetPosition puts a label's top.
constexpr std::int32_t kLabelRise = 18;

// Shown values never read "-0".
double Shown(double v) { return v + 0.0; }

}  // namespace

// ---- construction ----------------------------------------------------------------------

KaLine::KaLine(PowerSystem* owner, int id, const POINT* p, int listKind)
    : KaElement(owner, id, p, p, listKind) {
    const POINT at = p ? *p : POINT{};
    m_labelCount = kLineLabelCount;
    m_polyline.CreatePen();
    // Only end 0 may attach while the first node is laid down.
    m_connectedIds[0] = 0;
    m_connectedIds[1] = -1;
    // This also resets m_data, so anything stored there has to be set afterwards.
    KaLine::PlaceLabels(&at);
    // A successful attachment has already put node 0 on the bus; otherwise it goes to the given
    // point.
    if (!AttachEndsToBuses()) m_polyline.SetNode(&at, 0);
    // From here on end 1 may attach too: AttachEndsToBuses skips every end whose id is not 0.
    m_connectedIds[1] = 0;
    m_polyline.BeginEdit();
    for (int i = kPij; i <= kQji; ++i) m_data[i] = 0.0;
    ApplyLabelFonts();
    m_polyline.RecalcBounds();
    RecalcBoundingRect();
}

KaLine::KaLine() {
    const POINT origin{};
    // The labels must be there before Serialize, because loading throws when one is missing.
    KaLine::PlaceLabels(&origin);
    m_listKind = kKindLine;
    m_labelCount = kLineLabelCount;
}

KaLine::~KaLine() = default;

void KaLine::PlaceLabels(const POINT* p) {
    const POINT at = p ? *p : POINT{};
    // Labels are found by index, so the list is emptied first and the order of the appends below
    // fixes which index means what.
    ClearLabels();
    AppendLabel(&at, 0)->SetText(m_name);        // name
    AppendLabel(&at, 0);                         // From-end flow
    AppendLabel(&at, 0)->SetRightAligned(true);  // To-end flow
    AppendLabel(&at, 0);                         // losses or load factor
    // Calling this again on a filled element would wipe its whole data block, not just its labels.
    for (double& d : m_data) d = 0.0;
    m_data[kCircuits] = 1.0;
}

void KaLine::AddLabel(const POINT* p) {
    const POINT at = p ? *p : POINT{};
    AppendLabel(&at, 0);
}

void KaLine::PlaceLabel(PrimitiveText* label, const POINT& p) {
    if (!label) return;
    const RECT& r = *label->GetRect();
    // A right-aligned label is held by its right edge, so its text grows away from the line end to
    // the left.
    const std::int32_t anchorX = label->IsRightAligned() ? r.right : r.left;
    // With the left edge at 10, the top at 20 and p = (50,60), the shift is (40,22), which puts
    // the top at 42, 18 above p.
    label->Offset(WrapSub(p.x, anchorX), WrapSub(WrapSub(p.y, kLabelRise), r.top), nullptr);
    label->SetPosition(&p);
}

int KaLine::GetTransformerKind() { return kNoTransformer; }

// ---- data and labels -------------------------------------------------------------------

void KaLine::GetDataAndLabelFlags(double** data, LabelFlags** flags) {
    // The ids are refreshed on each call. Going through an unsigned type makes -1 read as
    // 4294967295 instead of a negative number.
    m_data[kFromId] = static_cast<double>(static_cast<std::uint32_t>(m_connectedIds[0]));
    m_data[kToId] = static_cast<double>(static_cast<std::uint32_t>(m_connectedIds[1]));
    // The caller gets pointers to the live members, so what it writes changes the element
    // directly.
    if (data) *data = m_data;
    if (flags) *flags = &m_labelVisible;
}

double* KaLine::GetData() { return m_data; }

void KaLine::SetName(const std::string& name) {
    KaElement::SetName(name);
    if (PrimitiveText* label = GetLabel(kNameLabel)) label->SetText(m_name);
}

void KaLine::GetShownFlows(double* pij, double* qij, double* pji, double* qji) const {
    double a = m_data[kPij], b = m_data[kQij], c = m_data[kPji], d = m_data[kQji];
    // Each end's flow counts as positive into the branch. With Pij = 50 and Pji = -49 the To end
    // is negated and the labels show 50 and 49; with Pij = -49 and Pji = 50 the From end is.
    // Reactive power flips together with the active power of its end.
    if (m_data[kPij] < 0) {
        a = -a;
        b = -b;
    } else {
        c = -c;
        d = -d;
    }
    *pij = Shown(a);
    *qij = Shown(b);
    *pji = Shown(c);
    *qji = Shown(d);
}

bool KaLine::GetFirstSegment(POINT* from, POINT* to) const {
    const int count = m_polyline.GetNodeCount();
    // During placement one node is enough, as the floating point under the cursor stands in for
    // the second. A finished line of one node has no segment.
    if (count == 0 || (count == 1 && m_polyline.IsFinished())) return false;
    *from = m_polyline.GetNodes()[0];
    *to = count >= 2 ? m_polyline.GetNodes()[1] : m_polyline.GetFloatingPoint();
    return true;
}

double KaLine::GetMaxApparentPower() const {
    // Losses make the two ends differ, so both are computed and the larger counts: P = 3 and Q = 4
    // at one end give 5.
    const double sij = std::sqrt(m_data[kPij] * m_data[kPij] + m_data[kQij] * m_data[kQij]);
    const double sji = std::sqrt(m_data[kPji] * m_data[kPji] + m_data[kQji] * m_data[kQji]);
    return std::max(sij, sji);
}

void KaLine::RefreshLabels(const double* values) {
    if (values) {
        // Exactly ten leading entries are copied, so values must hold at least that many.
        for (int i = 0; i < 10; ++i) m_data[i] = values[i];
    }
    const bool inService = m_inService != 0;
    if (!inService) {
        // Clearing the stored flows, not just the texts, also removes the flow arrow, since
        // DrawShape draws none for equal flows.
        for (int i = kPij; i <= kQji; ++i) m_data[i] = 0.0;
    }

    double pij, qij, pji, qji;
    GetShownFlows(&pij, &qij, &pji, &qji);
    // Losses come from the signed entries, not from the shown ones: 50 + (-49) = 1.
    const double ploss = Shown(m_data[kPij] + m_data[kPji]);
    const double qloss = Shown(m_data[kQij] + m_data[kQji]);
    // The visibility entry of this label doubles as a display mode. The size test covers a flag
    // list too short to have one.
    const bool loadFactor =
        m_labelVisible.size() > kLossLabel && m_labelVisible[kLossLabel] == kLossAsLoadFactor;

    std::string from, to, loss;
    // Remote mode is tested before the service state, so a branch out of service shows its zeroed
    // flows in the short form.
    if (IsRemoteMode()) {
        from = Format("%.3g/%.3g", pij, qij);
        to = Format("%.3g/%.3g", pji, qji);
        loss = Format("%.3g/%.3g", ploss, qloss);
    } else if (inService) {
        from = Format("S=%.4g/%.4g", pij, qij);
        to = Format("S=%.4g/%.4g", pji, qji);
        if (loadFactor) {
            const double rating = m_data[kRating];
            if (GetTransformerKind() != kNoTransformer) {
                // Transformers compare apparent power with the rating: 150 at a rating of 200
                // reads 75.0%. Without a rating the result is 0.0%.
                const double percent = rating > 0 ? GetMaxApparentPower() / rating * 100.0 : 0.0;
                loss = Format("%.1f%%", Shown(percent));
            } else if (rating > 0) {
                // Plain lines compare the loading current with the rating and report a missing
                // rating in words.
                loss = Format("%.1f%%", Shown(m_data[kLoadingCurrent] / rating * 100.0));
            } else {
                loss = "Imax not defined";
            }
        } else {
            loss = Format("Sloss=%.4g/%.4g", ploss, qloss);
        }
    } else {
        from = "S=0/0";
        to = "S=0/0";
        loss = loadFactor ? "0%" : "Sloss=0/0";
    }
    if (PrimitiveText* label = GetLabel(kFromFlowLabel)) label->SetText(from);
    if (PrimitiveText* label = GetLabel(kToFlowLabel)) label->SetText(to);
    if (PrimitiveText* label = GetLabel(kLossLabel)) label->SetText(loss);
    if (PrimitiveText* label = GetLabel(kNameLabel)) label->SetText(m_name);
}

bool KaLine::IsOverloaded() {
    // No level set (0) means no rating was entered: never overloaded. A branch out of service
    // carries nothing.
    const double level = m_data[kNotification];
    // Written as a negation, the test also turns away a NaN level.
    if (!(level > 0) || m_inService == 0) return false;
    return m_data[kLoadingCurrent] > level;
}

// ---- record ----------------------------------------------------------------------------

namespace {

constexpr std::int64_t kU32Max = std::numeric_limits<std::uint32_t>::max();

// Negative entries are clamped to 0, so ids must come in already mapped to unsigned, as Serialize
// does; a raw -1 would be lost.
void WriteU32Entry(Archive& ar, double v) {
    ar.WriteU32(static_cast<std::uint32_t>(TruncClamped(v, 0, kU32Max)));
}
// Values above 255 are stored as 255, not wrapped round.
void WriteU8Entry(Archive& ar, double v) {
    ar.WriteByte(static_cast<std::uint8_t>(TruncClamped(v, 0, 255)));
}
void WriteI8Entry(Archive& ar, double v) {
    ar.WriteI8(static_cast<std::int8_t>(TruncClamped(v, -128, 127)));
}
// The entry truncated to a 32-bit integer (nan 0, beyond the range its nearest bound) and
// stored in its low bits: -1 comes back as 255 or 4294967295, never as 0.
std::uint32_t TruncatedBits(double v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(
        TruncClamped(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

void KaLine::Serialize(Archive& ar) {
    KaElement::Serialize(ar);
    m_polyline.Serialize(ar);
    // The kind decides which fields follow the common part, so an object must be of the same kind
    // when loading as when storing.
    const int kind = GetTransformerKind();
    if (ar.IsStoring()) {
        // The ids in the data block may be stale, so they are taken from the connections just
        // before writing.
        m_data[kFromId] = static_cast<double>(static_cast<std::uint32_t>(m_connectedIds[0]));
        m_data[kToId] = static_cast<double>(static_cast<std::uint32_t>(m_connectedIds[1]));
        WriteU32Entry(ar, m_data[kFromId]);
        WriteU32Entry(ar, m_data[kToId]);
        WriteU8Entry(ar, m_data[kCircuits]);
        ar.WriteByte(static_cast<std::uint8_t>(TruncatedBits(m_data[kRegulationType])));
        for (int i = kR; i <= kRating; ++i) ar.WriteF64(m_data[i]);
        WriteI8Entry(ar, m_data[kMeteredSide]);
        for (int i = kPij; i <= kNotification; ++i) ar.WriteF64(m_data[i]);
        ar.WriteF64(m_data[kLoadingCurrent]);
        if (kind != kFixedTapTransformer) ar.WriteF64(m_data[kLength]);
        if (kind == kFixedTapTransformer) {
            for (int i : {kRatio, kPhaseShift, kTapFrom, kTapTo}) ar.WriteF64(m_data[i]);
        } else if (kind == kRegulatingTransformer) {
            ar.WriteU32(TruncatedBits(m_data[kControlledEnd]));
            for (int i : {kRatio, kPhaseShift, kTapFrom, kTapTo, kMinTap, kMaxTap, kReserved1,
                          kReserved2})
                ar.WriteF64(m_data[i]);
        }
    } else {
        m_data[kFromId] = ar.ReadU32();
        m_data[kToId] = ar.ReadU32();
        m_data[kCircuits] = ar.ReadByte();
        m_data[kRegulationType] = ar.ReadByte();
        for (int i = kR; i <= kRating; ++i) m_data[i] = ar.ReadF64();
        m_data[kMeteredSide] = ar.ReadI8();
        for (int i = kPij; i <= kNotification; ++i) m_data[i] = ar.ReadF64();
        m_data[kLoadingCurrent] = ar.ReadF64();
        // Kinds that store no tap fields would otherwise keep values from before the load.
        for (int i = kPhaseShift; i <= kTapTo; ++i) m_data[i] = 0.0;
        // This default stays for the fixed-tap kind, whose record has no length; the others
        // overwrite it on the next line.
        m_data[kLength] = 0.1;
        if (kind != kFixedTapTransformer) m_data[kLength] = ar.ReadF64();
        if (kind == kFixedTapTransformer) {
            for (int i : {kRatio, kPhaseShift, kTapFrom, kTapTo}) m_data[i] = ar.ReadF64();
            // The stored value was still read above to keep the stream in step, but this kind
            // replaces it with 1.0.
            m_data[kLoadingCurrent] = 1.0;
        } else if (kind == kRegulatingTransformer) {
            m_data[kControlledEnd] = ar.ReadU32();
            for (int i : {kRatio, kPhaseShift, kTapFrom, kTapTo, kMinTap, kMaxTap, kReserved1,
                          kReserved2})
                m_data[i] = ar.ReadF64();
        }
    }
    SerializeLabels(ar);
    if (ar.IsLoading()) {
        ReconcileLabelFlags();
        // The nodes have just been read, so m_ends is brought into line with them.
        UpdateEndPoints();
    }
}

void KaLine::SerializeLabels(Archive& ar) {
    // m_labelCount sets the size of the record, not the number of labels held: 4 for a line, 5
    // with a ratio label, 1 for a free line. Changing it changes the stored layout.
    for (int i = 0; i < m_labelCount; ++i) {
        PrimitiveText* label = GetLabel(static_cast<std::size_t>(i));
        if (!label) {
            // Never happens for the classes of this family: each creates its labels first.
            if (ar.IsLoading()) throw ArchiveError("line element: missing label");
            continue;
        }
        label->Serialize(ar);
    }
}

int KaLine::GetClassType() { return kKindLine; }

bool KaLine::EditProperties() {
    if (!m_owner) return false;
    return m_owner->RequestElementProperties(this, GetTransformerKind()) == 1;
}

// ---- geometry --------------------------------------------------------------------------

void KaLine::UpdateEndPoints() {
    // Without nodes the ends keep their values; with one node both ends become that node.
    if (m_polyline.GetNodeCount() == 0) return;
    m_ends[0] = m_polyline.GetNodes().front();
    m_ends[1] = m_polyline.GetNodes().back();
}

// The rectangle is copied from the polyline and leaves the labels out, so it must be renewed after
// nodes change.
void KaLine::RecalcBoundingRect() { m_rect = *m_polyline.GetBounds(); }

std::int64_t KaLine::DistanceTo(const POINT* p, POINT* nearest) {
    // The largest distance keeps a null point from ever counting as near.
    if (!p) return std::numeric_limits<std::int64_t>::max();
    return m_polyline.DistanceTo(p, nearest);
}

bool KaLine::HitTest(const POINT* p) {
    if (!p) return false;
    // The line is tested before its labels, so it wins where both lie under the point.
    if (m_polyline.DistanceTo(p, nullptr) < kHitDistance) {
        SetSelected(true);
        return true;
    }
    m_selected = false;
    return SelectLabelAt(p);
}

bool KaLine::AttachEndsToBuses() {
    // Free lines are refused here by list kind as well, which also covers the call from the
    // constructor, where their AutoConnect override is not yet active.
    if (m_listKind == kKindFreeLine || !m_owner) return false;
    bool attached = false;
    for (int end = 0; end < 2; ++end) {
        if (m_connectedIds[end] != 0) continue;
        POINT nearest{};
        int busId = 0;
        // An end with no bus near it stays free, and the loop goes on to the other end.
        if (!m_owner->FindNearestElement(&m_ends[end], kKindVerticalBus, &nearest, &busId)) continue;
        m_ends[end] = nearest;
        // Index -1 addresses the last node, whatever the number of bends.
        m_polyline.SetNode(&nearest, end == 0 ? 0 : -1);
        m_connectedIds[end] = busId;
        m_owner->ConnectToElement(busId, m_id, &nearest);
        PlaceLabel(GetLabel(end == 0 ? kFromFlowLabel : kToFlowLabel), nearest);
        attached = true;
    }
    if (attached) {
        // The middle labels wait until both ends are settled. Ends (0,0) and (100,40) put the loss
        // label at (50,20) and the name at (45,45).
        const POINT mid = Midpoint(m_ends[0], m_ends[1]);
        PlaceLabel(GetLabel(kLossLabel), mid);
        PlaceLabel(GetLabel(kNameLabel), Offset(mid, -5, 25));
    }
    return attached;
}

bool KaLine::AutoConnect() { return AttachEndsToBuses(); }

void KaLine::SetConnectionPoint(const POINT* p, int end) {
    if (!p) return;
    UpdateEndPoints();
    const int index = end == 0 ? 0 : 1;
    // The old end has to be read before SetNode. The label moves by the difference, so (10,10) to
    // (15,30) shifts it by (5,20) and keeps any offset it had.
    const POINT old = m_ends[index];
    if (PrimitiveText* label = GetLabel(index == 0 ? kFromFlowLabel : kToFlowLabel))
        label->Offset(WrapSub(p->x, old.x), WrapSub(p->y, old.y), m_owner);
    m_polyline.SetNode(p, index == 0 ? 0 : -1);
    KaElement::SetConnectionPoint(p, end);
}

void KaLine::Move(int dx, int dy) {
    // While this is set MoveConnectionPoint returns at once, so a neighbour moved along with the
    // line cannot shift its ends a second time.
    m_moveGuard = true;
    // With a single label selected only that label moves; the line and its neighbours stay.
    if (m_selectedLabel >= 0) {
        if (PrimitiveText* label = GetLabel(static_cast<std::size_t>(m_selectedLabel)))
            label->Offset(dx, dy, m_owner);
        m_moveGuard = false;
        return;
    }
    const SIZE margin{kMoveMargin, kMoveMargin};
    const int count = m_polyline.GetNodeCount();
    // The area is invalidated before and after the move, so the old image is erased as well as the
    // new one drawn.
    if (m_owner && count > 0) m_owner->InvalidateElementRect(m_polyline.GetBounds(), &margin);
    m_ends[0] = Offset(m_ends[0], dx, dy);
    m_ends[1] = Offset(m_ends[1], dx, dy);
    for (int i = 0; i < count; ++i) {
        const POINT moved = Offset(m_polyline.GetNodes()[static_cast<std::size_t>(i)], dx, dy);
        m_polyline.SetNode(&moved, i);
    }
    UpdateEndPoints();
    RecalcBoundingRect();
    if (m_owner && count > 0) m_owner->InvalidateElementRect(m_polyline.GetBounds(), &margin);
    for (auto& label : m_labels) {
        if (label) label->Offset(dx, dy, m_owner);
    }
    // This must run before the guard is cleared.
    MoveConnectedElements(dx, dy);
    m_moveGuard = false;
}

void KaLine::MoveConnectedElements(int dx, int dy) {
    // With both ends on one element, say ids 7 and 7, the second is hidden for the call so that
    // the base meets that element once. It is restored afterwards.
    if (m_connectedIds[0] != 0 && m_connectedIds[0] == m_connectedIds[1]) {
        const int other = m_connectedIds[1];
        m_connectedIds[1] = 0;
        KaElement::MoveConnectedElements(dx, dy);
        m_connectedIds[1] = other;
        return;
    }
    KaElement::MoveConnectedElements(dx, dy);
}

void KaLine::MoveConnectionPoint(int id, const POINT* delta) {
    // The ids 0 and -1 are marks, not elements, and would otherwise match an unattached end.
    if (m_moveGuard || !delta || id == 0 || id == -1) return;
    const bool atEnd0 = id == m_connectedIds[0];
    // Both tests can hold at once, when the two ends sit on the same element; then both ends move.
    const bool atEnd1 = id == m_connectedIds[1];
    if (!atEnd0 && !atEnd1) return;
    UpdateEndPoints();
    // The old middle must be taken before either end changes.
    const POINT oldMid = Midpoint(m_ends[0], m_ends[1]);
    const SIZE margin{kMoveMargin, kMoveMargin};
    const int count = m_polyline.GetNodeCount();
    if (m_owner && count > 0) m_owner->InvalidateElementRect(m_polyline.GetBounds(), &margin);

    if (atEnd0) {
        m_ends[0] = Offset(m_ends[0], delta->x, delta->y);
        if (count > 0) m_polyline.SetNode(&m_ends[0], 0);
        if (PrimitiveText* label = GetLabel(kFromFlowLabel))
            label->Offset(delta->x, delta->y, m_owner);
        // The symbol sits on the first segment, so its ratio label follows end 0 only.
        if (GetTransformerKind() != kNoTransformer) {
            if (PrimitiveText* label = GetLabel(kRatioLabel))
                label->Offset(delta->x, delta->y, m_owner);
        }
    }
    if (atEnd1) {
        m_ends[1] = Offset(m_ends[1], delta->x, delta->y);
        // A polyline of one node has end 0 and end 1 on the same node: move it once.
        if (count > 1 || (count == 1 && !atEnd0)) m_polyline.SetNode(&m_ends[1], -1);
        if (PrimitiveText* label = GetLabel(kToFlowLabel))
            label->Offset(delta->x, delta->y, m_owner);
    }
    RecalcBoundingRect();
    if (m_owner && count > 0) m_owner->InvalidateElementRect(m_polyline.GetBounds(), &margin);

    // Moving one end by (20,0) shifts the middle labels by 10, moving both ends by 20. Using the
    // difference of two middles, not half of delta, keeps rounding from adding up over many small
    // moves.
    const POINT newMid = Midpoint(m_ends[0], m_ends[1]);
    const std::int32_t mdx = WrapSub(newMid.x, oldMid.x);
    const std::int32_t mdy = WrapSub(newMid.y, oldMid.y);
    if (mdx != 0 || mdy != 0) {
        if (PrimitiveText* label = GetLabel(kLossLabel)) label->Offset(mdx, mdy, m_owner);
        if (PrimitiveText* label = GetLabel(kNameLabel)) label->Offset(mdx, mdy, m_owner);
    }
}

// ---- placement -------------------------------------------------------------------------

bool KaLine::OnPlacementEvent(int event, int /*flags*/, const POINT* p) {
    // False tells the caller that the line no longer takes placement events; an unknown event
    // still returns true.
    if (m_polyline.IsFinished() || !p) return false;
    const SIZE margin{kPlacementMargin, kPlacementMargin};
    switch (event) {
    case 0:  // press: a further node
        m_polyline.AddNode(p, -1);
        // AutoConnect searches from m_ends, so the new node must be copied there first.
        m_ends[1] = *p;
        // This is a virtual call: a transformer also places its ratio label here, and a free line
        // answers false.
        if (AutoConnect()) {
            m_polyline.Finish(nullptr);
            if (m_owner) m_owner->CancelEdit();
        }
        RecalcBoundingRect();
        if (m_owner) m_owner->InvalidateElementRect(nullptr, nullptr);
        break;
    case 3: {  // double click: the last node
        RECT area{};
        m_polyline.TrackRubberBand(p, &area);
        if (m_owner) m_owner->InvalidateElementRect(&area, &margin);
        m_ends[1] = *p;
        // The press of the double click has already laid this node down: no second copy.
        if (m_polyline.GetNodeCount() > 1 && m_polyline.GetNodes().back() == *p)
            m_polyline.Finish(nullptr);
        else
            m_polyline.EndEdit(true);
        RecalcBoundingRect();
        break;
    }
    case 4: {  // mouse move: rubber band
        RECT area{};
        // The call fills area with the region that the rubber band touches, which is then
        // repainted with a margin.
        m_polyline.TrackRubberBand(p, &area);
        if (m_owner) {
            m_owner->InvalidateElementRect(&area, &margin);
            m_owner->InvalidateElementRect(nullptr, nullptr);
        }
        RecalcBoundingRect();
        break;
    }
    default:
        break;
    }
    return true;
}

// ---- drawing ---------------------------------------------------------------------------

void KaLine::DrawShape(Canvas* dc) {
    if (!dc) return;
    m_polyline.Draw(dc, m_selected);

    // Flow arrow at the middle of the line (of its longest segment when it has bends).
    POINT a = m_ends[0], b = m_ends[1];
    // Up to two nodes the ends themselves form the segment. With more, no arrow is drawn if no
    // longest segment is found.
    if (m_polyline.GetNodeCount() > 2 && !m_polyline.GetLongestSegment(&a, &b)) return;
    const double pij = m_data[kPij], pji = m_data[kPji];
    // Equal flows give no direction; this includes a branch out of service, where both are 0.
    if (pji == pij) return;
    const double abx = static_cast<double>(b.x) - a.x;
    const double aby = static_cast<double>(b.y) - a.y;
    const double length = std::sqrt(abx * abx + aby * aby);
    // Segments too short to carry the arrow are left plain, and the negated test also stops on
    // NaN.
    if (!(length >= kMinArrowSegment)) return;
    double sx = abx / length, sy = aby / length;
    // The arrow follows the active power: Pij = 50 and Pji = -49 point it from a to b, the reverse
    // turns it round.
    if (!(pij > pji)) {
        sx = -sx;
        sy = -sy;
    }
    const double nx = sy, ny = -sx;
    const POINT mid = Midpoint(a, b);
    // With the middle at (50,0) and the direction (1,0), the corners are (50,-4), (59,0) and
    // (50,4).
    const POINT triangle[3] = {
        {RoundToNearest(mid.x + 4 * nx), RoundToNearest(mid.y + 4 * ny)},
        {RoundToNearest(mid.x + 9 * sx), RoundToNearest(mid.y + 9 * sy)},
        {RoundToNearest(mid.x - 4 * nx), RoundToNearest(mid.y - 4 * ny)},
    };
    dc->Polygon(triangle, 3);
}

}  // namespace orv
