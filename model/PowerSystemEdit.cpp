// Editing: the edit events of the view, cancelling an edit and selecting by a point.
#include "model/PowerSystem.h"

#include "model/elements/IKaElement.h"

namespace orv {

bool PowerSystem::OnEditEvent(int, int, unsigned, POINT*, IViewHost* view) {
    m_view = view;
    // Editing is not built yet: nothing changes.
    return false;
}

void PowerSystem::CancelEdit() {
    if ((m_editState == 3 || m_editState == 4) && m_currentElement != nullptr)
        m_currentElement->SetSelected(false);
    m_editState = 1;
    m_currentElement = nullptr;
}

bool PowerSystem::SelectElementAt(const POINT*) {
    // Not built yet: nothing is hit.
    return false;
}

}  // namespace orv
