// Editing: the edit events of the view, cancelling an edit and selecting by a point.
#include "model/PowerSystem.h"

#include "model/IViewHost.h"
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

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv {

namespace {

// Edit events of the view.
// Edit states.
enum EditState : int {
    // These values are kept in m_editState, which other sources set by bare number: ExportCDF
    // writes 3 when it selects a failed element and Serialize writes 1 after a load. Renumbering
    // the states would silently change what those two do.
    kStateNothingSelected = 0,
    kStateIdle = 1,
    kStatePlacing = 2,
    kStateSelected = 3,
    kStateDragging = 4,
};

// Compared for equality, not as a bit mask, so a move with a further key or button flag set is not
// a drag.
constexpr unsigned kLeftButtonAlone = 1;  // key-state flags of a drag
constexpr unsigned kDeleteKey = 46;

// Lists tried by a selection press, first hit wins.
constexpr int kSelectionOrder[] = {1, 10, 4, 5, 6, 3, 7, 8, 16, 9, 13, 15};

// Placement steps of the line family.
constexpr int kPlaceNode = 0;
constexpr int kPlaceFinish = 3;
constexpr int kPlaceRubberBand = 4;

// The difference is taken in 64 bits because two int coordinates can lie further apart than an int
// can hold. From -2000000000 to 2000000000 gives 4000000000, which is clamped to 2147483647.
int ClampedDelta(int to, int from) {
    const std::int64_t d = std::int64_t{to} - from;
    return static_cast<int>(std::clamp<std::int64_t>(d, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// A one-terminal device, free text or bank of the tool's kind placed at p.
KaElement* CreatePlacedDevice(PowerSystem* model, int tool, int id, const POINT* p) {
    // The press branch of OnEditEvent uses the result without a null test, so every kind admitted
    // there needs a case here.
    switch (tool) {
    case kKindLoad: return new KaLoad(model, id, p);
    case kKindGenerator: return new KaGenerator(model, id, p, tool);
    case kKindSyncCompensator: return new KaSyncCompensator(model, id, p, tool);
    case kKindVarCompensator: return new KaVarCompensator(model, id, p, tool);
    case kKindShunt: return new KaShunt(model, id, p, tool);
    case kKindCapacitor: return new KaCapacitor(model, id, p, tool);
    case kKindReactor: return new KaReactor(model, id, p, tool);
    case kKindFreeText: return new KaFreeText(model, id, p);
    case kKindVarCapacitorBank: return new KaVarCapacitorBank(model, id, p, tool);
    case kKindVarReactorBank: return new KaVarReactorBank(model, id, p, tool);
    default: return nullptr;
    }
}

// The line-family element a line tool starts at p.
KaElement* CreatePlacedLine(PowerSystem* model, int tool, int id, const POINT* p) {
    // Corridor and arrowed lines are one class told apart by the last argument.
    switch (tool) {
    case kKindLine: return new KaLine(model, id, p, kKindLine);
    case kKindFixedTapTransformer: return new KaFixedTapTransformer(model, id, p);
    case kKindRegulatingTransformer: return new KaRegulatingTransformer(model, id, p);
    case kKindFreeLine: return new KaFreeLine(model, id, p, KaFreeLine::kCorridor);
    case kKindArrowedLine: return new KaFreeLine(model, id, p, KaFreeLine::kArrowed);
    default: return nullptr;
    }
}

// Events a document in remote mode acts on: the selection press, the context menu and the
// commands of the remote context menu (and cancel).
bool ReachesRemoteModel(int event, int tool) {
    // Placing, moving, deleting and disconnecting are all refused, so the layout of a remote
    // diagram cannot be edited by events, while switching and the property dialogs still get
    // through.
    switch (event) {
    case kEventPress: return tool == 0;
    case kEventRightRelease:
    case kEventCancel:
    case kEventSwitch:
    case kEventProperties:
    case kEventFormat: return true;
    default: return false;
    }
}

}  // namespace

// Returns true when an element was placed, extended, moved, switched, disconnected, edited or
// deleted. Selecting, cancelling, rubber-banding and releasing return false, even where they cause
// a repaint.
bool PowerSystem::OnEditEvent(int event, int tool, unsigned flags, POINT* point, IViewHost* view) {
    // Stored ahead of the remote test, so even a refused event updates the view used for later
    // requests.
    m_view = view;
    if (m_remote && !ReachesRemoteModel(event, tool))
        return false;
    const POINT p = point ? *point : POINT{0, 0};

    // Files a placed element; an element the model cannot take is given up again.
    auto file = [this](KaElement* element) {
        if (AddElement(element))
            return true;
        // The current pointer must not outlive the element, and devices and lines are made current
        // before they are filed.
        if (m_currentElement == element)
            m_currentElement = nullptr;
        element->Delete();
        return false;
    };
    // Removes the current element, or hides its selected label, and ends the edit.
    auto deleteCurrent = [this] {
        IKaElement* element = m_currentElement;
        // True means that the element itself has to go. It leaves the model's lists first and is
        // deleted afterwards, so no list is left holding it.
        if (element->DeleteSelectedLabel()) {
            RemoveElementById(element->GetID());
            element->Delete();
        }
        // Cleared before CancelEdit, which would otherwise call SetSelected on the element just
        // deleted.
        m_currentElement = nullptr;
        CancelEdit();
        RepaintView();
    };

    switch (event) {
    case kEventPress: {
        if (tool == 0) {
            SelectElementAt(&p);
            return false;
        }
        if (tool == kKindVerticalBus || tool == kKindHorizontalBus) {
            // Both orientations take ids of the vertical bus kind because they share one list, and
            // the loader accepts a single id kind for that list.
            const int id = MakeUniqueElementId(kKindVerticalBus);
            if (id == 0)
                return false;
            KaBus* bus = tool == kKindVerticalBus ? new KaBus(this, id, &p)
                                                  : new KaBusHorizontal(this, id, &p);
            if (!file(bus))
                return false;
            m_editState = kStateIdle;
            return true;
        }
        // The range test relies on the kinds from load to reactor being numbered without a gap
        // that CreatePlacedDevice does not handle.
        if ((tool >= kKindLoad && tool <= kKindReactor) || tool == kKindFreeText ||
            tool == kKindVarCapacitorBank || tool == kKindVarReactorBank) {
            const int id = MakeUniqueElementId(tool);
            if (id == 0)
                return false;
            KaElement* device = CreatePlacedDevice(this, tool, id, &p);
            m_currentElement = device;
            if (!file(device))
                return false;
            m_editState = kStateIdle;
            return true;
        }
        // A line is built over several events: the first press creates and files it, further
        // presses add nodes, moves stretch the rubber band and a double click finishes it. An
        // arrowed line ends at its second press.
        if (tool >= kKindLine && tool <= kKindArrowedLine) {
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
            // Ids name the list, not the tool, so tools whose elements share a list must draw from
            // the same id kind.
            const int id = MakeUniqueElementId(ListKindOf(tool));
            if (id == 0)
                return false;
            KaElement* line = CreatePlacedLine(this, tool, id, &p);
            m_currentElement = line;
            m_editState = kStatePlacing;
            if (!file(line)) {
                // On refusal the current element is already cleared, but the state has to be put
                // back here. Left at placing, the next press would be taken for a node, find no
                // current element and start no line.
                m_editState = kStateIdle;
                return false;
            }
            return true;
        }
        return false;
    }

    case kEventRelease:
        // Connecting waits for the end of a drag. The state stays at dragging afterwards, which
        // the Delete key and CancelEdit treat like selected.
        if (m_editState == kStateDragging && m_currentElement != nullptr &&
            m_currentElement->AutoConnect())
            RepaintView();
        return false;

    case kEventRightRelease:
        // Selecting first makes the menu refer to the element under the pointer. The current
        // element is tested again since SelectElementAt can return true without setting one.
        if (m_currentElement != nullptr && tool == 0 && SelectElementAt(&p) &&
            m_currentElement != nullptr && m_view != nullptr) {
            const std::intptr_t remote = m_currentElement->IsRemoteMode() ? 1 : 0;
            m_view->Request(m_messageBase + kRequestElementMenu, flags, remote);
        }
        return false;

    case kEventDoubleClick:
        if (m_editState != kStatePlacing || m_currentElement == nullptr)
            return false;
        m_currentElement->OnPlacementEvent(kPlaceFinish, static_cast<int>(flags), &p);
        m_editState = kStateIdle;
        return true;

    case kEventMove:
        if (m_editState == kStatePlacing) {
            if (m_currentElement != nullptr)
                m_currentElement->OnPlacementEvent(kPlaceRubberBand, static_cast<int>(flags), &p);
            return false;
        }
        if (flags != kLeftButtonAlone || m_currentElement == nullptr ||
            (m_editState != kStateSelected && m_editState != kStateDragging))
            return false;
        // Set before the distance test, so a move event at an unchanged point still counts as a
        // drag and the release tries to connect.
        m_editState = kStateDragging;
        if (p.x == m_lastPoint.x && p.y == m_lastPoint.y)
            return false;
        // The element adds its old and new area to the repaint area; only that is repainted.
        m_currentElement->Move(ClampedDelta(p.x, m_lastPoint.x), ClampedDelta(p.y, m_lastPoint.y));
        InvalidateElementRect(nullptr, nullptr);
        // Each step is measured from the previous point: going from (10, 10) to (13, 9) moves the
        // element by 3 and -1. Without this update, earlier steps would be added again.
        m_lastPoint = p;
        return true;

    case kEventCancel:
        CancelEdit();
        return false;

    case kEventKey:
        // The key needs a selected or dragged element, whereas kEventDelete needs only a current
        // one.
        if (flags != kDeleteKey || m_currentElement == nullptr ||
            (m_editState != kStateSelected && m_editState != kStateDragging))
            return false;
        deleteCurrent();
        return true;

    case kEventSwitch:
        if (m_currentElement == nullptr)
            return false;
        // Toggles the state: an element out of service (0) is put in, any other value is taken
        // out. The remote command follows the local change.
        m_currentElement->SetInService(m_currentElement->IsInService() == 0);
        RepaintView();
        if (m_currentElement->IsRemoteMode())
            SendSwitchCommand();
        return true;

    case kEventDisconnect:
        if (m_currentElement == nullptr)
            return false;
        m_currentElement->DisconnectAll();
        RepaintView();
        return true;

    case kEventDelete:
        if (m_currentElement == nullptr)
            return false;
        deleteCurrent();
        return true;

    case kEventProperties:
        if (m_currentElement == nullptr || !m_currentElement->EditProperties())
            return false;
        RepaintView();
        return true;

    case kEventFormat:
        if (m_currentElement == nullptr || !m_currentElement->EditFormat())
            return false;
        RepaintView();
        return true;

    default:
        return false;
    }
}

void PowerSystem::CancelEdit() {
    // Only these two states carry a highlight to remove. The null test lets deleteCurrent call
    // this after clearing the pointer.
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
    // Buses (1) come first, then lines (10), with free lines (13) and free texts (15) last, so a
    // point on both a bus and a line selects the bus.
    for (int kind : kSelectionOrder) {
        if (FindElementAt(point, kind, &hit)) {
            found = true;
            break;
        }
    }
    // A hit without an element leaves the current element as it was and still returns true, so
    // callers must test m_currentElement.
    if (found && hit == nullptr) {
        ShowMessage("Nesto je krenulo lose: INDEKS ne postoji");
        m_editState = kStateSelected;
        return true;
    }

    bool repaint = false;
    if ((m_editState == kStateSelected || m_editState == kStateDragging) &&
        m_currentElement != nullptr && m_currentElement != hit) {
        m_currentElement->SetSelected(false);
        repaint = true;
    }
    if (found) {
        // Pressing the element that is already selected needs no repaint, but one still in the
        // dragging state does.
        if (hit != m_currentElement || m_editState != kStateSelected)
            repaint = true;
        m_editState = kStateSelected;
        m_currentElement = hit;
        // The first move of a drag is measured from this point.
        m_lastPoint = *point;
    } else {
        // With this state, later moves and the Delete key are ignored until something is selected.
        m_editState = kStateNothingSelected;
    }
    if (repaint)
        InvalidateElementRect(nullptr, nullptr);
    return found;
}

}  // namespace orv
