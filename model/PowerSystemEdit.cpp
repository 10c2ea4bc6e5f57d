// Editing: the edit events of the view, cancelling an edit and selecting by a point.
#include "model/PowerSystem.h"

#include "model/ElementFactory.h"
#include "model/IViewHost.h"
#include "model/elements/KaElement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv {

namespace {

constexpr int kSelectionTool = 0;         // the arrow of the palette
constexpr unsigned kLeftButtonAlone = 1;  // key-state flags of a drag
constexpr unsigned kDeleteKey = 46;

// Lists tried by a selection press, first hit wins.
constexpr ElementKind kSelectionOrder[] = {
    kKindVerticalBus,    kKindLine,     kKindGenerator, kKindSyncCompensator,
    kKindVarCompensator, kKindLoad,     kKindShunt,     kKindCapacitor,
    kKindVarCapacitorBank, kKindReactor, kKindFreeLine, kKindFreeText,
};

// Placement steps of the line family.
constexpr int kPlaceNode = 0;
constexpr int kPlaceFinish = 3;
constexpr int kPlaceRubberBand = 4;

// The subtraction runs in 64 bits because it can overflow an int. From -2000000000 to 2000000000
// the difference is 4000000000, which is clamped to 2147483647.
int ClampedDelta(int to, int from) {
    const std::int64_t d = std::int64_t{to} - from;
    return static_cast<int>(std::clamp<std::int64_t>(d, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

bool IsBusTool(int tool) { return tool == kKindVerticalBus || tool == kKindHorizontalBus; }

// One-terminal devices, free text and banks: placed by one press.
bool IsDeviceTool(int tool) {
    // The range test relies on the kinds from load to reactor having consecutive values. A kind
    // inserted between them would be placed as a device too.
    return (tool >= kKindLoad && tool <= kKindReactor) || tool == kKindFreeText ||
           tool == kKindVarCapacitorBank || tool == kKindVarReactorBank;
}

// Lines, transformers, free and arrowed lines: placed node by node.
bool IsLineTool(int tool) { return tool >= kKindLine && tool <= kKindArrowedLine; }

// Events a document in remote mode acts on: the selection press, the context menu and the
// commands of the remote context menu (and cancel).
bool ReachesRemoteModel(int event, int tool) {
    switch (event) {
    case kEventPress: return tool == kSelectionTool;
    case kEventRightRelease:
    case kEventCancel:
    case kEventSwitch:
    case kEventProperties:
    case kEventFormat: return true;
    default: return false;
    }
}

}  // namespace

// Handlers share m_editState and m_currentElement: a press selects or places, and later events act
// on what it left there. A false result does not mean nothing happened, since selecting,
// cancelling, auto-connecting on release and rubber-band tracking all return false.
bool PowerSystem::OnEditEvent(int event, int tool, unsigned flags, POINT* point, IViewHost* view) {
    m_view = view;
    if (m_remote && !ReachesRemoteModel(event, tool))
        return false;
    // Handlers take the point by reference, so a missing one becomes (0, 0). A selection press
    // without a point therefore hit-tests at the origin.
    const POINT p = point ? *point : POINT{0, 0};
    switch (event) {
    case kEventPress: return OnPress(tool, flags, p);
    case kEventRelease: return OnRelease();
    case kEventRightRelease: return OnRightRelease(tool, flags, p);
    case kEventDoubleClick: return OnDoubleClick(flags, p);
    case kEventMove: return OnMove(flags, p);
    case kEventCancel: CancelEdit(); return false;
    // For a key event the flags argument carries the key code.
    case kEventKey: return OnKey(flags);
    case kEventSwitch: return OnSwitch();
    case kEventDisconnect: return OnDisconnect();
    case kEventDelete: return OnDelete();
    case kEventProperties: return OnProperties();
    case kEventFormat: return OnFormat();
    default: return false;
    }
}

// Takes over the element: either AddElement accepts it or it is deleted here. After a false result
// the caller must not touch its pointer again.
bool PowerSystem::FilePlacedElement(KaElement* element) {
    if (AddElement(element))
        return true;
    // Devices and lines are made current before they are filed, so the pointer is dropped first or
    // it would outlive the element.
    if (m_currentElement == element)
        m_currentElement = nullptr;
    element->Delete();
    return false;
}

// Needs a current element; both callers check that. DeleteSelectedLabel decides whether the whole
// element goes: on false it stays in its list and only the editing state is reset.
void PowerSystem::DeleteCurrentElement() {
    IKaElement* element = m_currentElement;
    if (element->DeleteSelectedLabel()) {
        RemoveElementById(element->GetID());
        element->Delete();
    }
    // Cleared before CancelEdit, which would otherwise call SetSelected on an element that may
    // just have been deleted.
    m_currentElement = nullptr;
    CancelEdit();
    RepaintView();
}

bool PowerSystem::OnPress(int tool, unsigned flags, const POINT& p) {
    if (tool == kSelectionTool) {
        SelectElementAt(&p);
        return false;
    }
    if (IsBusTool(tool))
        return PlaceBus(tool, p);
    if (IsDeviceTool(tool))
        return PlaceDevice(tool, p);
    if (IsLineTool(tool))
        return PlaceLine(tool, flags, p);
    return false;
}

bool PowerSystem::PlaceBus(int tool, const POINT& p) {
    // Both bus tools ask for an id of the vertical bus kind, because the two share one list and
    // its file record accepts a single id kind.
    const int id = MakeUniqueElementId(kKindVerticalBus);
    if (id == 0)
        return false;
    if (!FilePlacedElement(CreatePlacedElement(this, tool, id, &p)))
        return false;
    m_editState = kStateIdle;
    return true;
}

bool PowerSystem::PlaceDevice(int tool, const POINT& p) {
    const int id = MakeUniqueElementId(tool);
    if (id == 0)
        return false;
    KaElement* device = CreatePlacedElement(this, tool, id, &p);
    m_currentElement = device;
    if (!FilePlacedElement(device))
        return false;
    m_editState = kStateIdle;
    return true;
}

// The first press creates and files the line and enters the placing state; later presses add nodes
// to it. A double click finishes it, except that an arrowed line already ends with its second
// press.
bool PowerSystem::PlaceLine(int tool, unsigned flags, const POINT& p) {
    if (m_editState == kStatePlacing) {
        if (m_currentElement == nullptr)
            return false;
        m_currentElement->OnPlacementEvent(kPlaceNode, static_cast<int>(flags), &p);
        if (tool == kKindArrowedLine) {
            // The second press places the end point and finishes the arrow.
            if (m_currentElement != nullptr)
                m_currentElement->OnPlacementEvent(kPlaceFinish, static_cast<int>(flags), &p);
            m_editState = kStateIdle;
        }
        return true;
    }
    // Transformers share the list of the lines, so the id is made from the list's kind and not
    // from the tool itself.
    const int id = MakeUniqueElementId(ListKindOf(tool));
    if (id == 0)
        return false;
    KaElement* line = CreatePlacedElement(this, tool, id, &p);
    m_currentElement = line;
    m_editState = kStatePlacing;
    if (!FilePlacedElement(line)) {
        m_editState = kStateIdle;
        return false;
    }
    return true;
}

bool PowerSystem::OnRelease() {
    // The state stays at dragging after the release, until the next selection press or cancel.
    // That is why other handlers accept both the selected and the dragging state.
    if (m_editState == kStateDragging && m_currentElement != nullptr &&
        m_currentElement->AutoConnect())
        RepaintView();
    return false;
}

bool PowerSystem::OnRightRelease(int tool, unsigned flags, const POINT& p) {
    // The order matters: SelectElementAt may replace the current element, so the menu request
    // below concerns the element under the pointer. With no current element beforehand, no menu is
    // requested.
    if (m_currentElement != nullptr && tool == kSelectionTool && SelectElementAt(&p) &&
        m_currentElement != nullptr && m_view != nullptr) {
        const std::intptr_t remote = m_currentElement->IsRemoteMode() ? 1 : 0;
        m_view->Request(m_messageBase + kRequestElementMenu, flags, remote);
    }
    return false;
}

bool PowerSystem::OnDoubleClick(unsigned flags, const POINT& p) {
    if (m_editState != kStatePlacing || m_currentElement == nullptr)
        return false;
    m_currentElement->OnPlacementEvent(kPlaceFinish, static_cast<int>(flags), &p);
    m_editState = kStateIdle;
    return true;
}

bool PowerSystem::OnMove(unsigned flags, const POINT& p) {
    if (m_editState == kStatePlacing) {
        if (m_currentElement != nullptr)
            m_currentElement->OnPlacementEvent(kPlaceRubberBand, static_cast<int>(flags), &p);
        return false;
    }
    // The flags are compared for equality, so a further button or modifier key held with the left
    // button stops the drag from moving anything.
    if (flags != kLeftButtonAlone || m_currentElement == nullptr ||
        (m_editState != kStateSelected && m_editState != kStateDragging))
        return false;
    m_editState = kStateDragging;
    if (p.x == m_lastPoint.x && p.y == m_lastPoint.y)
        return false;
    // The element adds its old and new area to the repaint area; only that is repainted.
    m_currentElement->Move(ClampedDelta(p.x, m_lastPoint.x), ClampedDelta(p.y, m_lastPoint.y));
    InvalidateElementRect(nullptr, nullptr);
    // Each move is relative to the previous point. A press at x = 100 followed by moves to 103 and
    // 110 gives steps of 3 and 7, together 10; without this update the second step would be 10 and
    // the element would run ahead.
    m_lastPoint = p;
    return true;
}

bool PowerSystem::OnKey(unsigned key) {
    // Unlike OnDelete, the key is ignored while a line is being placed.
    if (key != kDeleteKey || m_currentElement == nullptr ||
        (m_editState != kStateSelected && m_editState != kStateDragging))
        return false;
    DeleteCurrentElement();
    return true;
}

bool PowerSystem::OnSwitch() {
    if (m_currentElement == nullptr)
        return false;
    m_currentElement->SetInService(m_currentElement->IsInService() == 0);
    RepaintView();
    if (m_currentElement->IsRemoteMode())
        SendSwitchCommand();
    return true;
}

bool PowerSystem::OnDisconnect() {
    if (m_currentElement == nullptr)
        return false;
    m_currentElement->DisconnectAll();
    RepaintView();
    return true;
}

bool PowerSystem::OnDelete() {
    if (m_currentElement == nullptr)
        return false;
    DeleteCurrentElement();
    return true;
}

bool PowerSystem::OnProperties() {
    if (m_currentElement == nullptr || !m_currentElement->EditProperties())
        return false;
    RepaintView();
    return true;
}

bool PowerSystem::OnFormat() {
    if (m_currentElement == nullptr || !m_currentElement->EditFormat())
        return false;
    RepaintView();
    return true;
}

void PowerSystem::CancelEdit() {
    if ((m_editState == kStateSelected || m_editState == kStateDragging) &&
        m_currentElement != nullptr)
        m_currentElement->SetSelected(false);
    m_editState = kStateIdle;
    m_currentElement = nullptr;
}

bool PowerSystem::SelectElementAt(const POINT* point) {
    if (point == nullptr)
        return false;
    IKaElement* hit = nullptr;
    bool found = false;
    // Where elements overlap, the order decides: a line end lying on a bus selects the bus.
    for (int kind : kSelectionOrder) {
        if (FindElementAt(point, kind, &hit)) {
            found = true;
            break;
        }
    }
    if (found && hit == nullptr) {
        ShowMessage("Nesto je krenulo lose: INDEKS ne postoji");
        m_editState = kStateSelected;
        return true;
    }

    bool repaint = false;
    // Must run before m_currentElement is overwritten. On a miss hit is null, so this also
    // deselects the old element.
    if ((m_editState == kStateSelected || m_editState == kStateDragging) &&
        m_currentElement != nullptr && m_currentElement != hit) {
        m_currentElement->SetSelected(false);
        repaint = true;
    }
    if (found) {
        // Pressing an element that is already selected needs no repaint, but after a drag the
        // state differs and it is repainted.
        if (hit != m_currentElement || m_editState != kStateSelected)
            repaint = true;
        m_editState = kStateSelected;
        m_currentElement = hit;
        // The starting point from which OnMove measures the first drag step.
        m_lastPoint = *point;
    } else {
        // The current element pointer is kept on a miss; the state alone keeps moves and the
        // Delete key from acting on it.
        m_editState = kStateNothingSelected;
    }
    if (repaint)
        InvalidateElementRect(nullptr, nullptr);
    return found;
}

}  // namespace orv
